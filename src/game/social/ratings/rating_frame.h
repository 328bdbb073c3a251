// What the three rating dialogs have in common, and the buttons that lead from one to another.
#pragma once

#include <functional>
#include <string_view>

#include "ui/button.h"
#include "ui/dialog.h"

namespace apsis {

// With the title and, unless it is refused, a close button in the bottom row.
Ref<UISprite> createRatingDialog(ContentList content, std::string_view bg_style, bool closable = true);
void showRatingDialog(const Ref<UISprite>& dialog);

// A tap on the line closes the dialogs and runs the action.
void leadAway(const Ref<UISprite>& line, std::function<void()> action);

Ref<UIButton> createCorpRatingButton();
Ref<UIButton> createClanRatingButton();

}  // namespace apsis
