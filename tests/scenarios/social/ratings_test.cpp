/*
 * Plays through the rating dialogs against the test server: votes on traits, the leaders by wins,
 * the clans, the corporations' ladder, and the vote on an opponent after a battle. The tests
 * prepare data through the player's properties or the server's world, then open the dialogs by
 * taps and read the numbers shown. GameRatings keeps its state in statics, such as the clan list
 * and the count of ratings in progress, and some tests read or replace these directly once the
 * server has answered.
 */
#include "data/artikul.h"
#include "data/game_db.h"
#include "game/social/game_ratings.h"
#include "game/social/game_sharing.h"
#include "game/social/u_friends.h"
#include "scenarios/social/peer.h"
#include "server/api/boards.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

// Two votes for one trait and one for another give 66% and 33%. The unknown trait must be left out
// of the total, or the shares would be 50% and 25%. The 11 wins are the two kinds of win added up,
// 7 + 4.
TEST(Ratings, ShowVotesAndLeadersTabByTab) {
    GameDriver game({.player = kira(Value::record({{"battles_def_win", 7}, {"battles_noob_win", 4}}))});
    game.server().service().edit([](server::World& world) {
        for (const char* trait : {"es_razum", "es_razum", "es_uporn", "es_unknown"}) {
            server::postToBoard(world, *world.players.find("pilot"), "pilot01",
                                Value::record({{"sysmsg", "emo|" + std::string(trait) + "|pilot01"}}));
        }
    });
    joinChat(game);
    game.tap(byPicture("uinfo_stata"));
    game.waitFor(byTextPart("66%"));
    EXPECT_TRUE(game.sees(byTextPart("33%")));
    game.picture("ratings_traits");

    game.tap(byText(_l("LABEL.RATING_PAGE1")));
    game.waitFor(byTextPart("Победы: 11"));
    std::vector<int> wins;
    for (const Ref<Node>& line : game.findAll(byTextPart("Победы: ")))
        wins.push_back(std::stoi(split(*shownText(*line), ": ").back()));
    ASSERT_EQ(wins.size(), 4u);
    // Reading backwards, the numbers must not fall. Ending at rend() - 1 leaves out the first line
    // found, so only the other three have to run from most wins to fewest.
    EXPECT_TRUE(std::is_sorted(wins.rbegin(), wins.rend() - 1));
    game.picture("ratings_wins");

    game.tap(byPicture("defbt_edit2"));
    game.waitUntilGone(byTag("urate_loading"));
    game.waitFor(
        byTextPart(TArtikul::getArtikulById(25)->title).inside(byTag(UIDialogUtil::DIALOGTAGS_SECONDARY)));
}

// The counter at zero shows that the request behind the dialog has ended, and a tap on a clan's
// line must close the list.
TEST(Ratings, ListTheTopClans) {
    GameDriver game({.player = kira()});
    joinChat(game);
    game.tap(byPicture("uinfo_stata"));
    game.tap(byText(_l("LABEL.ARTELSTAT_BT")));
    const Query line = byTextPart("глава").inside(byTag("alrates"));
    game.waitFor(line);
    EXPECT_EQ(game.findAll(line).size(), 3u);
    EXPECT_EQ(GameRatings::corprinprogress, 0);
    game.picture("ratings_clans");
    game.tap(line);
    game.waitUntilGone(byTag("alrates"));
}

// Four clans a page for 13 pages makes 52, although the 60 entries would fill 15 pages. Twelve
// taps lead from the first page to the thirteenth.
TEST(Ratings, TheClanTopEndsAfterThirteenPages) {
    GameDriver game({.player = kira()});
    joinChat(game);
    GameRatings::getTopClans();
    game.waitForServer();
    // One real clan, repeated, serves as the whole list. The answer has to be in by now, both to
    // supply that clan and so that it can't overwrite the copies.
    GameRatings::tops_clans = Value::listOf(std::vector<Value>(60, GameRatings::tops_clans[0]));
    GameRatings::showArtleRating();
    for (int page = 0; page < 12; ++page) game.tap(byPicture("page_next").inside(byTag("alrates")));
    game.wait(1000);
    game.waitFor(byTextPart("52."));
    const Ref<Node> next = game.find(byPicture("page_next").inside(byTag("alrates")));
    // The button may or may not still be there on the last page; if it is, a tap on it must not
    // bring up number 53.
    if (next) game.tapAt(next->boundsIn(nullptr).center());
    game.wait(1000);
    EXPECT_FALSE(game.sees(byTextPart("53.")));
}

// With nothing to credit, both callbacks run at once, "closed" before "stated". With an amount,
// "closed" still runs at once, but "stated" waits until the server has counted. The credits add
// up: 900 + 12 = 912.
TEST(Ratings, CreditedCrystalsShowInTheCorporationsLadder) {
    GameDriver game({.player = kira()});
    joinChat(game);
    std::string calls;
    GameRatings::StatUserOmb(
        0, [&] { calls += "stated "; }, [&] { calls += "closed "; });
    // The exchange also empties the string, so the next expectation starts afresh.
    EXPECT_EQ(std::exchange(calls, {}), "closed stated ");
    GameRatings::StatUserOmb(900, {});
    GameRatings::StatUserOmb(
        12, [&] { calls += "stated "; }, [&] { calls += "closed "; });
    EXPECT_EQ(calls, "closed ");
    game.waitUntil("the ladder has counted", [&] { return calls == "closed stated "; });
    EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "battles_any_ombrl"), 912);

    game.tap(byPicture("uinfo_stata"));
    game.tap(byText(_l("LABEL.CORPSTAT_BT")));
    game.waitFor(byText("Кира\nДобыто кристаллов: 912"));
    game.picture("ratings_corporation");
    // Two pages on stands another corporation, where the player's 912 must not appear.
    for (int turn = 0; turn < 2; ++turn) game.tap(byPicture("page_next"));
    game.waitFor(byTextPart(_l("LABEL.CORPNAME3")));
    EXPECT_FALSE(game.sees(byTextPart("912")));
}

// With both ladder commands taken out of the server's world, the requests fail. The rating must
// still bring its counter back to zero and remove its loading sign.
TEST(Ratings, AFailedRequestLeavesNothingWaiting) {
    GameDriver game({.player = kira()});
    game.server().service().edit([](server::World& world) {
        for (const std::string_view name :
             {CommandNames::SERVERCMD_LADDER_INCCNT, CommandNames::SERVERCMD_LADDER_GET}) {
            world.commands.erase(std::string(name));
        }
    });
    joinChat(game);
    bool stated = false;
    GameRatings::StatUserOmb(3, [&] { stated = true; });
    GameRatings::showCorpRating(0);
    game.waitUntil("the rating has ended", [&] { return GameRatings::corprinprogress == 0; });
    EXPECT_FALSE(game.sees(byTag("rate_loading")));
    // A count that failed silently never reports.
    game.waitForServer();
    EXPECT_FALSE(stated);

    // A location outside the table, below or above, gives a bonus of 0 instead of an error.
    EXPECT_EQ(GameRatings::getLocationWinBns(-1), 0);
    EXPECT_EQ(GameRatings::getLocationWinBns(99), 0);
}

// The two queued entries differ only in their host, and a single vote comes out of them. The
// second trait tapped changes nothing: the one message sent carries es_hitrost, the first choice.
TEST(Ratings, AVoteGoesToTheOpponentsBoard) {
    GameDriver game({.player = kira()});
    joinChat(game);
    for (const char* host : {"ELSEWHERE", "HEXLUME"}) {
        GameSharing::queueUserScor(Value::record({{"ppic", TUser::getAvatarPPic("pilot20")},
                                                  {"title", "Борис"},
                                                  {"host", host},
                                                  {"ref_id", "pilot20"}}));
    }
    game.waitFor(byText(_l("LABEL.RATING_USCORE_TITLE")));
    // This tap near the left edge must leave the question open, as it is still answered below.
    game.tapAt({20, 400});

    game.picture("trait_vote");
    game.tap(byText(_l("LABEL.RATING_USCORE_es_hitrost")));
    game.tap(byPicture("es_egoist.png"));
    game.waitUntilGone(byText(_l("LABEL.RATING_USCORE_TITLE")));
    game.waitForServer();
    EXPECT_EQ(game.server().commands("user_addmsg").size(), 1u);
    EXPECT_EQ(game.server().service().player("pilot20").diary[0]["sysmsg"], "emo|es_hitrost|pilot");
}

}  // namespace
}  // namespace apsis
