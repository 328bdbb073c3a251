// The styles that dialogs and notices share across the game. A background's size follows its '#': the
// width, then the height, which its content may stretch.
#pragma once

namespace apsis::dialog_looks {

// Short questions, refusals and alerts.
inline constexpr char kNoticeBackground[] = "popup_bg_cs30_t30#550.200";
// Information panels, which speak up and go.
inline constexpr char kInfoPanelBackground[] = "popup_bg_cs30_t30#550.100";
// A question with an explanation, and its two buttons.
inline constexpr char kQuestionBackground[] = "dialog_bg_cs55_t55#600.300";
inline constexpr char kSquareBackground[] = "dialog_bg_cs55_t55#600.600";
inline constexpr char kLargeBackground[] = "dialog_bg_cs55_t55#740.500";
inline constexpr char kTallBackground[] = "dialog_bg_cs55_t55#740.600";

// The OK button of a confirmation.
inline constexpr char kConfirmationButton[] = "btdef_norm_cl30_ct3#150";
// Stands in for a large dialog while it pops in.
inline constexpr char kPopStandIn[] = "defhint_cs20_t65";

}  // namespace apsis::dialog_looks
