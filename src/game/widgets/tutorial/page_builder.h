// Builds the dialog of one tutorial page.
#pragma once

#include "game/widgets/tutorial/page_chain.h"

namespace apsis {

// The page stands hidden on its layer, ready for the chain.
PageRef buildPage(const PageSource& source, const TutorialOptions& options);

}  // namespace apsis
