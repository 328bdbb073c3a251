// The colour duel that stands between a paid hacker and the prize: a virus planted, or the shop's prices cut.
#pragma once

#include <functional>
#include <string>

#include "base/value.h"

namespace apsis {

// How long the duel's outcome stays on screen before anything else is said.
inline constexpr double kDuelVerdictDelayMs = 2500;

// Starts the duel and explains its rules. The outcome is counted as `stat_page` and "_win" or "_loose", and a
// loss ends in an alert.
void startHackerDuel(const Value& settings, const std::string& stat_page, std::function<void()> onWin);

}  // namespace apsis
