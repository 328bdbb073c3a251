// What the timer queue costs a frame. The program fails if a scan allocates.
#include <fmt/format.h>

#include <cstdlib>

#include "base/clock.h"
#include "core/functor.h"
#include "support/measure.h"

namespace apsis {
namespace {

constexpr int kFrames = 600;

// Equal shares of repeats that are due at every frame, screen timers, animations and calls still far off.
void queueTimers(int count, int& calls) {
    constexpr std::string_view kName = "a name too long for a string to hold in place";
    const auto count_call = [&calls] { ++calls; };
    for (int i = 0; i < count / 4; ++i) {
        zunFunctor::pingCall_tf(kName, 1, count_call);
        zunFunctor::pingCall_tf(kName, 100, count_call);
        zunFunctor::setTimeoutMS(count_call, zunFunctor::kEveryFrame, 0, kName);
        zunFunctor::delayCall(kMsPerDay, count_call);
    }
}

// Gives the number of allocations.
std::int64_t measure(int count) {
    const std::string name = fmt::format("timers.{}", count);
    ManualClock clock;
    const auto frame = [&clock] {
        clock.advanceOneTick();
        zunFunctor::runFrame();
    };
    int calls = 0;
    frame();
    queueTimers(count, calls);

    // Timing comes first, which lets the list grow to its working size: a repeat is queued again before its
    // old slot is swept.
    bench::report(name + ".frame_us", bench::medianUs(kFrames, frame));
    calls = 0;
    const std::int64_t allocations = bench::allocationsIn([&frame] {
        for (int i = 0; i < kFrames; ++i) frame();
    });
    bench::report(name + ".calls_per_frame", static_cast<double>(calls) / kFrames);
    bench::report(name + ".allocations", static_cast<double>(allocations));

    zunFunctor::resetTimers();
    return allocations;
}

}  // namespace
}  // namespace apsis

int main() {
    std::int64_t allocations = 0;
    for (const int count : {100, 1000}) allocations += apsis::measure(count);
    return allocations == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
