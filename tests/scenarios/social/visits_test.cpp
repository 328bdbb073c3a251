// The ways from the chat, the friends bar and the ratings into other players' rooms.
#include "core/string_util.h"
#include "data/game_db.h"
#include "game/rooms/buildst_room.h"
#include "game/social/u_friends.h"
#include "scenarios/social/peer.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

const Query kRating = byTag("urate_loading");

// Gives the host's nick.
std::string waitForVisit(GameDriver& game, const std::string& uid) {
    // There may be no room on the stage before the visit starts, so the condition tests onStage()
    // before it reads currentUser. Comparing ref_nick makes sure the room belongs to the wanted
    // host.
    game.waitUntil("the visit has begun", [&] {
        return BuildstRoom::onStage() && BuildstRoom::onStage()->currentUser->ref_nick == uid;
    });
    waitForRoom(game, Constants::UISTATE_MAINBUILDST);
    return UFriends::getUserWarNick(BuildstRoom::onStage()->currentUser);
}

TEST(Visits, FromTheChatShowTheHostsRatingAndMailRoom) {
    GameDriver game({.player = kira()});
    joinChat(game);
    openChat(game);
    tapRow(game, byText("Искра"));
    game.tap(byText(_l("LABEL.CHATACTION_VISIT")));
    const std::string nick = waitForVisit(game, "pilot01");
    game.waitFor(byTextPart(nick).inside(kRating));
    EXPECT_FALSE(game.sees(byTag(MenuChat::SPRITE_TAG)));
    EXPECT_FALSE(game.sees(byPicture("defbt_edit2")) || game.sees(byPicture("friend_icon2")));
    game.picture("visit_traits");

    game.tap(byText(_l("LABEL.RATING_PAGE1")));
    // One label holds the nick, a line break and the page's word, so finding it proves that the
    // new page still belongs to the host.
    game.waitFor(byTextPart(nick + "\nПобеды").inside(byNode(BuildstRoom::onStage())));
    EXPECT_FALSE(game.sees(byText(_l("LABEL.DIALOG_CLOSE")).inside(kRating)));
    EXPECT_EQ(game.findAll(kRating).size(), 1u);
    game.picture("visit_wins");

    game.tap(byTag(UFriends::kMailButtonTag));
    waitForRoom(game, Constants::UISTATE_MAINPOCHT);
    game.waitFor(byText(_l("LABEL.INVIT_SEND")));
}

TEST(Visits, BeginAtATileOrALineOfALadder) {
    GameDriver game({.player = kira()});
    joinChat(game);
    game.tap(byPicture("friend_icon2"));
    game.waitFor(byText(_l("LABEL.CORPSTAT_BT")));
    // The list is read only after the CORPSTAT_BT button has appeared. Its first entry gives both
    // the tile to tap and the host to expect.
    const std::string best = Core::ratings_list->front();
    game.tap(byTag("useravat_" + MenuChat::userKeyOf(best)));
    game.tap(byPicture("defbt_visit"));
    waitForVisit(game, best);

    game.tap(byPicture("ua_ppic"));
    game.tap(byText(_l("LABEL.CORPSTAT_BT")));
    game.waitUntilGone(byTag("rate_loading"));
    Value ladder;
    // The answer arrives through a callback that writes to the local ladder, so the wait for the
    // server has to come before ladder[1] is read.
    Core::getLadder("corp2", [&ladder](const Value& answer) { ladder = answer["data"]; });
    game.waitForServer();
    // Cuts one value out of the second row's tag text: for the name uid, a tag with uid='pilot01'
    // yields pilot01.
    const auto field = [tags = ladder[1]["anystr"].text()](const std::string& name) {
        return zunStringUtil::between(tags, "<" + name + "='", "'>");
    };
    game.tap(byTextPart(field("title")).inside(byTag(UIDialogUtil::DIALOGTAGS_SECONDARY)));
    waitForVisit(game, field("uid"));
}

TEST(Visits, AreRefusedToANewcomerAndAcrossNetworks) {
    GameDriver game({.player = kira()});
    joinChat(game);
    EXPECT_FALSE(UFriends::visitFriendWithLoad("pilot01", "VKONTAKTE"));
    acknowledge(game, "LABEL.USER_IN_ANOTHERNETWORK");

    // The level is lowered and the quest_comix2_u record emptied before the second call. That call
    // names no network, so its refusal gives the newcomer's message instead.
    game.user().level = 1;
    GameDBv3::setUserSrvPropO(nullptr, "quest_comix2_u", Value::record());
    EXPECT_FALSE(UFriends::visitFriendWithLoad("pilot01"));
    acknowledge(game, "TUTORIAL.STEPS_READREQ");
    EXPECT_FALSE(BuildstRoom::onStage());
}

}  // namespace
}  // namespace apsis
