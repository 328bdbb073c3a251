// Finds the pictures that a talk may show without playing it, by looking for the refs in its JSON text.
#pragma once

#include <string>
#include <vector>

#include "game/story/game_comix.h"
#include "game/story/player/talk_settings.h"

namespace apsis {

// Fills the two lists.
ScreenplayResult scanAssets(const Value& talk, const Value& refs, const TalkSettings& settings);

void reportUndefinedRefs(const std::string& screenplay_id, const std::vector<std::string>& macros);

}  // namespace apsis
