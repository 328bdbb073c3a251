// What the scenarios of the building site, the clan room, the mail room and the workshop have in common.
#pragma once

#include "base/json.h"
#include "game/rooms/buildst_room.h"
#include "game/social/u_friends.h"
#include "scenarios/shop/shop_steps.h"
#include "server/api/boards.h"
#include "server/api/ladders.h"
#include "server/refusal.h"
#include "server/world.h"
#include "ui/dialog.h"

namespace apsis {

// Fixture of steps that drive one running game and its local server. They all work through the
// inherited game, which has to be set up before a step is called.
class Rooms : public Shopping {
protected:
    // A player of the second corporation who is past the site's tutorial.
    static server::PlayerSetup builder(server::PlayerSetup more = {}) {
        // Props given by the caller are replaced here, not merged. The count of one matters later:
        // after one prize has been taken, a test expects to read two.
        more.props = Value::record({{"bld_prizes_wins", 1}});
        // Expected balances count down from this purse, so a payment of 40 leaves 1960.
        if (!more.money_game) more.money_game = 2000;
        more.money_real = 10;
        return more;
    }

    void edit(const std::function<void(server::World&)>& change) { game->server().service().edit(change); }
    server::Player stored(const std::string& uid) { return game->server().service().player(uid); }

    void setScores(const std::string& building, std::array<int, 3> scores) {
        // The ladder is cleared before the points are added, so that a second call for the same
        // building doesn't pile onto the first. The scores run from corporation 1 to 3, and the
        // player's own stands in the middle: {5, 20, 9} puts the player ahead.
        edit([&](server::World& world) {
            world.documents.open("ladder", "bld" + building).clear();
            for (int index = 0; index < 3; ++index) {
                addToLadderCounter(world, "bld" + building, server::corporationCode(index), scores[index]);
            }
        });
    }

    // Replaces the server's handler for one command, so that the client meets a refusal however
    // valid its request is.
    void refuse(const std::string& command) {
        edit([&](server::World& world) {
            world.commands[command] = [](server::Call&) -> Value {
                server::require(false, server::ErrorCode::kForbidden, "staged");
                return {};
            };
        });
    }

    void settleIn(std::string_view state) {
        waitForRoom(*game, state);
        game->waitForServer();
        game->wait(500);
    }

    void goToSite() {
        game->tap(byTag("city_buildbt"));
        settleIn(Constants::UISTATE_MAINBUILDST);
    }

    // The current user is checked before the room, because a player who stands at a site already
    // is in the same state before the visit as after it.
    void visit(const std::string& uid) {
        ASSERT_TRUE(UFriends::visitFriendWithLoad(uid));
        game->waitUntil("the visit has begun", [&] {
            return BuildstRoom::onStage() && BuildstRoom::onStage()->currentUser->ref_nick == uid;
        });
        settleIn(Constants::UISTATE_MAINBUILDST);
    }

    void goToOwnClan() {
        game->tap(byTag(MainCity::kPlayButtonTag));
        game->tap(byTag("buildst_artel"));
        settleIn(Constants::UISTATE_MAINARTEL);
    }

    void goToMail() {
        game->tap(byTag(UFriends::kMailButtonTag));
        settleIn(Constants::UISTATE_MAINPOCHT);
    }

    // The double tap on OK makes the balance checks that follow also prove that a payment is taken
    // once.
    void pay() {
        game->waitFor(byKey("TITLE.BANK.EXECWPAYMENT"));
        doubleTap(byKey("OK").inside(question()));
        game->waitForServer();
        game->wait(300);
    }

    void dismissAlert(const Query& text) {
        game->waitFor(text);
        game->tap(byKey("OK"));
        game->waitUntilGone(text);
        game->wait(300);
    }

    // The commands that change anything, in order.
    std::vector<std::string> writes() {
        // Reads, chat and user_set are told apart by name alone, so a new reading command without
        // the _get suffix would be counted as a write.
        std::vector<std::string> names = game->server().commandNames();
        std::erase_if(names, [](const std::string& name) {
            return name.ends_with("_get") || name.starts_with("chat_") || name == "user_set";
        });
        return names;
    }
};

}  // namespace apsis
