// The styles that the rooms have in common.
#pragma once

namespace apsis::room_looks {

inline constexpr char kCardBackground[] = "bg_mehan_cs30_t30";
inline constexpr double kNoticeWidth = 500;
// Moves a label clear of the round icon at its button's end.
inline constexpr double kIconLabelShift = 20;
inline constexpr double kFanfareGapMs = 300;

}  // namespace apsis::room_looks
