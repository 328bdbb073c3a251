// How a page reaches out to the screen beneath it. Both act when the page shows, not when it is built.
#pragma once

#include "game/widgets/tutorial/page_chain.h"

namespace apsis {

// "arrowTo": an arrow at a point of a tagged sprite, or of the layer.
void addPageArrow(TutorialPage& page);
// "closeWith": only the controls with that tag answer, and a tap on one closes the page.
void addClosingControl(TutorialPage& page);

}  // namespace apsis
