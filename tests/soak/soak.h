// What the endurance tests share. They are short by default; APSIS_SOAK=long asks for their long form, and
// APSIS_SOAK_SEED=N for the run that began with that seed. A seed always gives the same run.
#pragma once

#include <cstdint>
#include <functional>

namespace apsis {

bool isLongSoak();

// Plays each of `count` seeds from 1 up in a process of its own, and names the seed of one that fails.
void forEachSeed(int count, const std::function<void(std::uint64_t seed)>& play);

// Once called, it must be called again within two minutes of processor time, or the process ends as hung.
void feedWatchdog();

}  // namespace apsis
