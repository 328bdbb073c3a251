// Players made to order for scenarios.
#include "core/object_util.h"
#include "support/game_driver.h"

namespace apsis {

// The name defaults to the same "Кира" in war_nick, which is read before more.name is filled in
// below.
server::PlayerSetup veteran(server::PlayerSetup more) {
    const Value progress = Value::record({
        {"bo_games_wins", 3},
        {"home_corporation", 1},
        {"war_nick", more.name.value_or("Кира")},
        {"quest_comix2", Value::list({Value::list({"c1_1", 0, Value::record()})})},
        {"quest_comix2_u", Value::record({{"tutr_done_tutor1", "1"}})},
    });
    more.props = zunObjectUtil::merged({more.props, progress});
    // A test that gives only experience keeps its level unset, so the two cannot contradict each
    // other.
    if (!more.level && !more.experience) more.level = 5;
    if (!more.logins) more.logins = 10;
    if (!more.name) more.name = "Кира";
    return more;
}

}  // namespace apsis
