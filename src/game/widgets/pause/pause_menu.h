// The pause menu: a dark strip down one side of the screen with the options, support and exit.
#pragma once

namespace apsis {

enum class MenuSide { Left, Right };

void showPauseMenu(MenuSide side);

}  // namespace apsis
