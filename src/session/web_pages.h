// Pages that the host opens outside the game, in the player's browser.
#pragma once

#include <string_view>

namespace apsis {

void openWebPage(std::string_view url);
// The one that the configuration names.
void openSupportPage();

}  // namespace apsis
