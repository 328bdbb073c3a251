// The keys that move, turn, size and mirror the editor's selected block.
#pragma once

#include "game/battle/editor/field_layout.h"
#include "platform/input.h"

namespace apsis {

// False when the key means nothing for this block.
bool applyBlockKey(EditorBlock& block, const KeyInput& key);

}  // namespace apsis
