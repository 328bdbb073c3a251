#include "app/application.h"

#include "app/host/view_core.h"
#include "app/startup/bootstrap_core.h"
#include "base/clock.h"
#include "base/number.h"
#include "core/functor.h"
#include "display/state_man.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace apsis {
namespace {

constexpr double kTickMs = 1000.0 / kTicksPerSecond;
// After a stall the game skips ahead rather than race to catch up.
constexpr int kMostTicksAFrame = 4;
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

Application::Application() : next_tick_ms_(nowMs()) {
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
    for (int due = takeDueTicks(); due > 0; --due) advance();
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

int Application::takeDueTicks() {
    // Rounding to the nearest tick keeps a 60 Hz display at one tick a frame despite its jitter.
    const int due = std::max(toInt(roundHalfUp((nowMs() - next_tick_ms_) / kTickMs)) + 1, 0);
    next_tick_ms_ += due * kTickMs;
    return std::min(due, kMostTicksAFrame);
}

}  // namespace apsis
