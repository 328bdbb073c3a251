// What a battlefield has besides blocks and participants: its layers, the background, decor, dust and the
// debris that falls where legs have struck. The debris is the screen's own, as `addRandomFloaps`.
#pragma once

#include <vector>

#include "game/battle/battle_definition.h"

namespace apsis {

class MainBattle;

// Makes every layer of the screen, with the background at a random turn.
void buildLayers(MainBattle& screen);
// Draws the decor, if the graphics level allows, and gives the points of the marks that stop the scrolling.
std::vector<Point> buildDecor(MainBattle& screen, const std::vector<BlockEntry>& entries);
void addDust(MainBattle& screen);
// Two lines through the own capsule, which show where it is when the field is scrolled away from it.
void addOwnAxes(MainBattle& screen);

}  // namespace apsis
