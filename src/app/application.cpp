#include "app/application.h"

#include "app/host/view_core.h"
#include "app/startup/bootstrap_core.h"
#include "base/clock.h"
#include "core/functor.h"
#include "display/state_man.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace apsis {
namespace {

// With nothing to do, the game still looks at the time now and then.
constexpr double kLongestRestMs = 1000;

template <class Work>
void guarded(Work work) {
    try {
        work();
    } catch (const std::exception& error) {
        zunBootstrapCore::uncaughtErrorHandler(&error);
    } catch (...) {
        zunBootstrapCore::uncaughtErrorHandler(nullptr);
    }
}

double nowMs() {
    return static_cast<double>(currentClock().tickMs());
}

}  // namespace

Application::Application() : pacer_(nowMs()) {
    platform().window().close_requested.connect(&ViewCore::exitGame);
    draw();
}

// Screens run their removal actions as they go, and those expect the scene and the host to be there.
Application::~Application() {
    guarded(&zunStateMan::reset);
    zunFunctor::resetTimers();
}

double Application::frame() {
    poll();
    for (int due = pacer_.take(nowMs()); due > 0; --due) advance();
    draw();
    return restMs();
}

void Application::tick() {
    poll();
    advance();
}

void Application::draw() {
    guarded([this] { scene_.render(); });
}

void Application::poll() {
    guarded([] { platform().poll(); });
}

void Application::advance() {
    guarded(&zunFunctor::runFrame);
    guarded([this] { scene_.advance(); });
}

double Application::restMs() const {
    if (scene_.wantsTicks() || !scene_.isDrawn()) return 0;
    const std::optional<std::int64_t> due = zunFunctor::nextDueMs();
    return due ? std::clamp(static_cast<double>(*due) - nowMs(), 0.0, kLongestRestMs) : kLongestRestMs;
}

}  // namespace apsis
