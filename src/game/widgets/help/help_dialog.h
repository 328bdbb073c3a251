// The help browser's dialog: the tabs of a page's level on the left, and its article on the right.
#pragma once

#include "game/widgets/help/help_site.h"

namespace apsis {

// Replaces the open one. Without an article it shows the tabs alone.
void showHelpDialog(const HelpIndex& index, const HelpPage& page, const HelpArticle* article);

}  // namespace apsis
