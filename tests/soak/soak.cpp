#include "soak/soak.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <csignal>
#include <cstdlib>

#include "support/game_driver.h"

namespace apsis {
namespace {

constexpr int kHangSeconds = 120;

}  // namespace

bool isLongSoak() {
    const char* form = std::getenv("APSIS_SOAK");
    return form && std::string_view(form) == "long";
}

void forEachSeed(int count, const std::function<void(std::uint64_t)>& play) {
    const char* only = std::getenv("APSIS_SOAK_SEED");
    const std::uint64_t first = only ? std::stoull(only) : 1;
    const std::uint64_t last = only ? first : count;
    for (std::uint64_t seed = first; seed <= last && !testing::Test::HasFailure(); ++seed) {
        EXPECT_NO_THROW(playInOwnProcess([&] { play(seed); })) << "Repeat it with APSIS_SOAK_SEED=" << seed;
    }
}

// Processor time, so that a busy machine does not pass for a hang. The sanitizers answer a bus error with
// the stack, which shows the loop.
void feedWatchdog() {
    std::signal(SIGPROF, [](int) { std::raise(SIGBUS); });
    const itimerval once{.it_value = {.tv_sec = kHangSeconds}};
    setitimer(ITIMER_PROF, &once, nullptr);
}

}  // namespace apsis
