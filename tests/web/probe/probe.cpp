/*
 * Answers queries about the running game with a record of what is on the screen and how the
 * session stands. The constructor starts collecting warnings, watch is to be called repeatedly and
 * turns the tutorials off once the host is there, and look builds the answer from the query and
 * the current state.
 */
#include "web/probe/probe.h"

#include "app/startup/bootstrap_web.h"
#include "audio/host_specials.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "game/battle/main_battle.h"
#include "game/social/menu_chat.h"
#include "scene/debug_console.h"
#include "scene/scene.h"
#include "session/core.h"
#include "support/driver/screen.h"
#include "support/driver/tutorials.h"
#include "support/driver/warning_watch.h"

namespace apsis {
namespace {

// The first field present decides, in this order. A key is translated first, so it matches the
// text as the player sees it.
Query ownQueryOf(const Value& query) {
    if (query.has("key")) return byText(_l(query["key"].text()));
    if (query.has("picture")) return byPicture(query["picture"].text());
    if (query.has("tag")) return byTag(query["tag"].text());
    return byTextPart(query["text"].text());
}

// The outer query may itself have an "inside", so the nesting can go to any depth.
Query queryOf(const Value& query) {
    return query.has("inside") ? ownQueryOf(query).inside(queryOf(query["inside"])) : ownQueryOf(query);
}

// A node can be shown without a place, when no point of it can be reached. The place is in window
// coordinates, not those of the stage.
void addMatch(const Value& sight, const Query& query) {
    sight.set("shown", !matchesOnScreen(query).empty());
    if (const std::optional<Point> point = reachablePoint(query)) {
        const Point place = scene().stageToWindow(*point);
        sight.set("place", Value::record({{"x", place.x}, {"y", place.y}}));
    }
}

// Needs a current user, which look checks before the call. The room is left out while the
// preloader or the shutters cover it.
void addState(const Value& sight) {
    const bool is_covered = zunBootstrapMiniWeb::preloaderLocked() > 0 || Shutters::isStvorkiActive() ||
                            Shutters::isStateTranGrad();
    if (!is_covered) sight.set("room", zunStateMan::currentState(Constants::UISTATE_GAMEROOT));
    sight.set("crystals", Core::getCurrentUser()->money_real);
    sight.set("coins", Core::getCurrentUser()->money_game);
    sight.set("story", GameDBv3::getUserSrvPropO(nullptr, "quest_comix2_u"));
    sight.set("inChat", MenuChat::isChatJoined());
    sight.set("musicLevel", zunHostSpecials::enableSfxM());
    if (const Ref<MainBattle> battle = MainBattle::onStage()) {
        sight.set("turn", battle->combat_sturn);
        sight.set("aiming", battle->waiting4server == MainBattle::kAiming);
    }
}

}  // namespace

Probe::Probe() {
    // The handler holds its own handle to the record that look returns, so it does not refer to
    // the probe.
    DebugConsole::logged.connect([warnings = warnings_](std::string_view line, LogLevel level) {
        if (level != LogLevel::kLog && !isRoutineWarning(line)) warnings.push(line);
    });
}

void Probe::watch() {
    // The flag is touched only once HOST is set, so earlier calls do not use up the single run.
    if (zunMixins::HOST && !std::exchange(tutorials_are_off_, true)) markTutorialsAsRead();
}

Value Probe::look(const Value& query) const {
    const Value sight = Value::record({{"warnings", warnings_}});
    if (!zunMixins::HOST) return sight;
    sight.set("seconds", scene().time());
    if (Core::getCurrentUser()) addState(sight);
    if (query == "everything") {
        sight.set("description", DebugConsole::allLog() + "\n\n" + describeShownNodes());
    } else if (query.isRecord()) {
        addMatch(sight, queryOf(query));
    }
    return sight;
}

}  // namespace apsis
