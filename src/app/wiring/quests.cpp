/*
 * Lets session code submit quest events through a hook, without including GameQuests.
 */
#include "app/wiring/wiring.h"
#include "game/quests/game_quests.h"
#include "session/hooks.h"

namespace apsis {

void wireQuests() {
    sessionHooks().submitQuestEvent = [](const Value& data_add) { GameQuests::submitQuestEvent(data_add); };
}

}  // namespace apsis
