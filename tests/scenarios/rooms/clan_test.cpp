/*
 * Plays through a clan's room: joining, leaving, visiting by way of other pilots, failing to read
 * a clan and failing to found one. The tests act on the screen and then compare what it offers
 * with the commands that reached the server and with the player's money. Where a clan cannot be
 * opened, they also require the shared corprinprogress counter to be back at zero.
 */
#include "game/social/game_ratings.h"
#include "scenarios/rooms/rooms_steps.h"

namespace apsis {
namespace {

using testing::ElementsAre;

class Clan : public Rooms {
protected:
    // Goes the way a player would, by the pilot's own place and the clan button there, and returns
    // once the clan's room has settled.
    void visitClanOf(const std::string& uid) {
        visit(uid);
        game->tap(byKey("LABEL.ARTEL_BT"));
        settleIn(Constants::UISTATE_MAINARTEL);
    }

    // Tells which membership button is on screen; an empty string means neither.
    std::string offer() {
        if (game->sees(byKey("LABEL.ARTEL_BT_JOIN"))) return "join";
        return game->sees(byKey("LABEL.ARTEL_BT_LEAVE")) ? "leave" : "";
    }
};

TEST_F(Clan, IsJoinedThroughTheTopListAndLeftFromHome) {
    arrive(builder());
    goToOwnClan();
    game->picture("clan_none");
    game->tap(byKey("LABEL.ARTELSTAT_BT"));
    game->tap(byTextPart("Орбита").inside(question()));
    game->waitFor(byName("member_pilot04"));
    game->picture("clan_visit");
    game->server().forgetRequests();
    game->tap(byKey("LABEL.ARTEL_BT_JOIN"));
    pay();
    // The order matters as much as the set: payment and clan change lie between the two fence
    // commands.
    EXPECT_THAT(writes(), ElementsAre("user_updafence_on", "artk_tap", "clan_upd", "user_addmsg",
                                      "user_updafence_off"));
    EXPECT_EQ(game->user().stat_clan, "clan1");
    EXPECT_EQ(offer(), "leave");

    game->tap(byKey("LABEL.RETURN_HOME"));
    settleIn(Constants::UISTATE_MAINCITY);
    game->waitFor(byTag(MainCity::MAPSPRITE_TAG));
    game->tap(byTag("buildst_artel"));
    game->tap(byKey("LABEL.ARTEL_BT_LEAVE"));
    pay();
    game->waitFor(byKey("LABEL.ARTEL_BT_CREATE"));
    // The two payments, 200 and 50, leave 1750 of 2000.
    expectSettled(2000 - 200 - 50, 10);
    EXPECT_EQ(game->server().commands("user_addmsg").back()["target_uid"].text(), "pilot01");
}

TEST_F(Clan, AVisitorIsOfferedWhatTheirMembershipAllows) {
    arrive(builder({.level = 2}));
    visitClanOf("pilot04");
    EXPECT_EQ(offer(), "");
    // The same clan lists pilot01, and by way of that pilot's site the join button is there, which
    // it was not by way of pilot04's.
    game->tap(byName("member_pilot01"));
    EXPECT_FALSE(game->sees(byPicture("defbt_fire")));
    game->tap(byPicture("defbt_visit"));
    settleIn(Constants::UISTATE_MAINBUILDST);
    game->picture("site_visit", 2500);
    game->tap(byKey("LABEL.ARTEL_BT"));
    game->tap(byKey("LABEL.ARTEL_BT_JOIN"));
    dismissAlert(byText("В эту артель принимают с 3-го уровня."));
    // The level is checked before anything is paid.
    EXPECT_TRUE(catalogueTaps().empty());

    visitClanOf("pilot03");
    game->tap(byKey("LABEL.ARTEL_BT_JOIN"));
    pay();
    visitClanOf("pilot06");
    EXPECT_EQ(offer(), "leave");
    visitClanOf("pilot02");
    EXPECT_EQ(offer(), "");
    game->tap(byKey("LABEL.RETURN_HOME"));
    settleIn(Constants::UISTATE_MAINBUILDST);
    // The way back leads to the pilot just visited, not to the player's own site.
    EXPECT_EQ(BuildstRoom::onStage()->currentUser->ref_nick, "pilot02");

    visit("pilot35");
    BuildstRoom::openArtel(TUser::reestrGet("pilot35"), false);
    dismissAlert(byKey("LABEL.ARTEL_LOCKED_NOTCREATED"));
    EXPECT_EQ(GameRatings::corprinprogress, 0);
}

TEST_F(Clan, OneThatCannotBeReadBlocksNothing) {
    game.emplace(GameOptions{.player = veteran(builder())});
    // Needs the server that emplace() creates and has to precede the login, so arrive() is not
    // used here.
    refuse("clan_get");
    game->logIn();
    goToCity(*game);
    visitClanOf("pilot01");
    game->waitUntilGone(byPicture("miniprl_arc"));
    EXPECT_FALSE(game->sees(byName("member_pilot01")));
    EXPECT_EQ(GameRatings::corprinprogress, 0);
}

TEST_F(Clan, IsNotFoundedWithoutTheMoney) {
    arrive(builder({.money_game = 799}));
    goToOwnClan();
    game->server().forgetRequests();
    game->tap(byKey("LABEL.ARTEL_BT_CREATE"));
    game->picture("clan_price");
    answer("OK");
    game->waitFor(byKey("LABEL.DIALOG_CLOSE"));
    expectSettled(799, 10);
    // An empty list of matchers: not one write was sent, not even the fence.
    EXPECT_THAT(writes(), ElementsAre());
}

}  // namespace
}  // namespace apsis
