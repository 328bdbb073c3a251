// How the extra buttons of an information page join its bottom row.
#pragma once

#include "ui/dialog.h"

namespace apsis {

// At the row's left end.
inline void addPageButton(const Ref<UISprite>& page, const Ref<UIButton>& button) {
    constexpr double kGapToTheLeft = -10;
    UIDialog::addDialogBottomControl(page, button, kGapToTheLeft, {.fit_center = true});
}

}  // namespace apsis
