// Entering the tournament, staking on it, and its start.
#include <gmock/gmock.h>

#include "game/quests/game_quests.h"
#include "game/quests/game_totz.h"
#include "game/social/game_ratings.h"
#include "game/social/u_friends.h"
#include "game/widgets/artk_icon.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/quests/tournament_steps.h"
#include "scenarios/social/peer.h"
#include "server/world.h"
#include "support/temp_folder.h"
#include "support/two_clients.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

// The tournaments' period, in seconds. The kept-stake test lands half of it past a start, and
// waitUntilLeft() takes the whole of it as its time limit.
constexpr int kPeriodSec = 1800;
// In whole seconds since the epoch, on a period boundary. Dividing drops the part period, so
// adding 2 puts the start more than one and at most two periods after the clock's default: 5000 s
// would give 2 + 2 = 4 periods, 7200 s. The longest lead used here, 1200 s, is therefore still
// later than the default.
constexpr int kStart = (ManualClock::kDefaultStart / 1000 / kPeriodSec + 2) * kPeriodSec;
constexpr int kCoins = 500;
constexpr int kCrystals = 10;
constexpr int kTicketPrice = 2;

// Text key of a label in the tournament's dialogs; tournamentButton() does the same for button
// captions, under another prefix.
std::string key(const std::string& name) {
    return "LABEL.MAIN_TOTALIZATORBOJ." + name;
}

// The three seconds let the city bring up its tutorials, so that the cancelling afterwards finds
// them and they do not cover what the test taps.
void arriveInCity(GameDriver& game) {
    game.logIn();
    goToCity(game);
    game.wait(3000);
    GameTutorial::cancelAllTutors();
}

// A watched battle has no result for the viewer, and the city opens its shutters at once.
void returnFromWatching(GameDriver& game) {
    // Shown and simulated to its end, a battle can take minutes, hence a limit of 300 seconds.
    game.waitUntil("the battle is over", [] { return !MainBattle::onStage(); }, 300'000);
    waitForRoom(game, Constants::UISTATE_MAINCITY);
    game.waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
}

void openDialog(GameDriver& game) {
    // The arena's picture is on the map. The play button is tapped only while the map is not up,
    // so this can be called again with the map open. It does not serve while a battle is pending:
    // the play button then goes to that battle.
    if (!game.sees(byTag(MainCity::MAPSPRITE_TAG))) game.tap(byTag(MainCity::kPlayButtonTag));
    game.tap(byPicture("defbt_arena"));
}

// Answers whatever page with an OK is on top. The pause lets it go before the next search, which
// could otherwise find the old page.
void confirm(GameDriver& game) {
    game.tap(byText(_l("OK")));
    game.wait(500);
}

// Waits on both sides of the key press, so that the Escape meets a settled dialog and the next
// step meets the city.
void closeDialog(GameDriver& game) {
    game.wait(500);
    game.pressKey(Key::kEscape);
    game.wait(500);
}

class Tournament : public testing::Test {
protected:
    // `location` changes the tournament's record. With a home, the server and the client keep what they
    // store there for the next start.
    void arrive(int seconds_before_start, std::string_view location = "{}",
                const TempFolder* home = nullptr) {
        // The clock is set so that the start is the given number of seconds away. The value is
        // widened before the multiplication, so the milliseconds are reckoned in 64 bits.
        GameOptions options{.player = veteran({.money_game = kCoins, .money_real = kCrystals}),
                            .wall_ms = std::int64_t{kStart - seconds_before_start} * 1000};
        if (home) keepIn(options, *home);
        game.emplace(std::move(options));
        server::GameConfig& config = game->server().service().config();
        // A Value can be changed through a const handle, as the loop below does, so the work is
        // done on a copy and handed back whole with set().
        const Value locations = config["__rt_zarvo_locs"].deepCopy();
        // Fields given here replace or add to those of the last location only; the default "{}"
        // has no entries and leaves the record as it is.
        for (const auto& [field, value] : parseJson(location).entries())
            locations.items().back().set(field, value);
        config.set("__rt_zarvo_locs", locations);
        // Login comes last: the client has to meet the changed record from its first read on.
        arriveInCity(*game);
    }

    // Both halves go into the same home, the server's database and the client's own storage. It
    // must run before the options are moved into the driver.
    static void keepIn(GameOptions& options, const TempFolder& home) {
        options.server.database = home / "server.db";
        options.storage_folder = home / "home";
    }

    // Reckoned by the client's idea of the server's time. Negative once the start has passed: 70
    // seconds after it, this is -70.
    int secondsLeft() const { return kStart - GameDBv3::getUserServerTs(); }
    // Returns at once if that moment has already gone by, so successive calls in a test must count
    // downwards.
    void waitUntilLeft(int seconds) {
        game->waitUntil(
            "the time has come", [&] { return secondsLeft() <= seconds; }, kPeriodSec * 1000);
    }

    // Empty until arrive() or the test itself fills it. Resetting it ends a session, and filling
    // it anew begins another.
    std::optional<GameDriver> game;
};

// Follows an entry from the dialog to the battle: the ticket's price, the quest, the icon with the
// countdown, three warnings, and the lookup that opens by itself.
TEST_F(Tournament, AnEntrantIsWarnedAndTakenIntoTheBattle) {
    arrive(780);
    // Taken before the entry, which is what completes it; its state is checked below.
    GameQuests::takeNewQuest(111);
    openDialog(*game);
    game->waitFor(tournamentButton("CHOICE1"));
    game->picture("tournament");
    game->tap(tournamentButton("CHOICE1"));
    game->picture("tournament_ticket");
    // This OK accepts the ticket's price. The next one puts away the page that tells how long it
    // is until the battle.
    confirm(*game);
    game->waitFor(byTextPart("До твоего боя"));
    confirm(*game);
    game->picture("tournament_entered");
    // 10 crystals less 2 for the ticket leave 8, read from the server's record and not from the
    // client's copy.
    EXPECT_EQ(game->storedPlayer().money_real, kCrystals - kTicketPrice);
    EXPECT_EQ(GameQuests::getUserActiveQuests(true).at(0).state, GameQuests::QUESTSTATE_DONE_SUCCESS);
    closeDialog(*game);
    game->tap(byText(_l("LABEL.RETURN_HOME")));
    game->waitFor(byPicture(TArtikul::getArtikulByIdd(GameTotz::last_entr_mreal_immediate)->icon_url));
    waitUntilLeft(700);
    // 700 seconds are 11:40, so the next value of the countdown is 11:39. The short limit catches
    // a countdown that stands still.
    game->waitFor(byText("11:39"), 2500);
    game->picture("city_tournament_ticket");

    // A second client stakes on the player, so the driven client can learn of the stake only
    // through the server.
    Peer fan(*game, "fan", R"({"nick": "Болельщик"})");
    fan.client.ask("totz_add_viewer",
                   R"({"cluster": "arena", "on_uid": "pilot", "artk_id": 30, "game_mot": "fan"})");
    for (const int band : {600, 300, 30}) {
        // Searching the screen at every tick of these minutes would be slow. An early page would still be up.
        waitUntilLeft(band + 5);
        game->waitFor(byTextPart("До твоего боя"));
        // For the 600 band the search starts at 605. A page already up then would be found at
        // once, 5 seconds off, and fail the tolerance of 2.
        EXPECT_NEAR(secondsLeft(), band, 2);
        confirm(*game);
    }
    // An assertion, because the next line reads through the optional.
    ASSERT_TRUE(MainCity::BATTLE2AUTOSTART);
    EXPECT_EQ(MainCity::BATTLE2AUTOSTART->options.viewers, "fan");

    waitUntilLeft(11);
    // Cleared one second before the lookup is due, so that the count at the end covers the
    // lookup's own reads and not those of the minutes before.
    game->server().forgetRequests();
    game->waitUntil("the lookup opens", MainCity::isStartboyOpen);
    // The lookup is due at 10 seconds; more than 5 must be left when it is seen open.
    EXPECT_GT(secondsLeft(), 5);

    const Ref<MainBattle> battle = waitForBattle(*game);
    EXPECT_EQ(MainBattle::current_battle_queue, "htot");
    EXPECT_TRUE(battle->current_player_me);
    // The lookup's own read of the pool queues the warnings of this start again, and they do not read it
    // anew.
    EXPECT_EQ(game->server().commands("totz_get").size(), 1u);
}

// The lookup is tried once, when the start is 10 seconds away. Whatever keeps it from opening then leaves
// the battle to the play button.
TEST_F(Tournament, AnEntrantWhoseLookupCouldNotStartStartsItByHand) {
    // With 200 seconds to go the 600 and 300 bands are past, so the warning at 30 is the only one
    // still to come.
    arrive(200);
    openDialog(*game);
    game->tap(tournamentButton("CHOICE1"));
    confirm(*game);
    game->waitFor(byTextPart("До твоего боя"));
    confirm(*game);
    closeDialog(*game);
    game->tap(byText(_l("LABEL.RETURN_HOME")));
    waitUntilLeft(35);
    game->waitFor(byTextPart("До твоего боя"));
    confirm(*game);

    waitUntilLeft(11);
    // A raised counter makes the client take another request to be under way, and the read that
    // the lookup needs is skipped, with the warning allowed below. It is raised at 11 seconds and
    // held until 6, which covers the single try at 10.
    ++GameRatings::corprinprogress;
    game->allowWarning("totalizatorReadData: skipped");
    waitUntilLeft(6);
    // The counter is a static shared by the whole client and has to be given back, or the start by
    // hand below would be blocked as well.
    --GameRatings::corprinprogress;
    // Two more seconds with the way free show that the lookup is not tried again.
    game->wait(2000);
    EXPECT_FALSE(MainCity::isStartboyOpen());
    ASSERT_TRUE(MainCity::BATTLE2AUTOSTART);
    // The pending battle has kept its slot, which the start by hand depends on.
    EXPECT_FALSE(MainCity::BATTLE2AUTOSTART->options.totz_slot.isNil());

    // With a battle pending, the play button opens the lookup and not the map.
    game->tap(byTag(MainCity::kPlayButtonTag));
    game->waitUntil("the lookup opens", MainCity::isStartboyOpen);
    EXPECT_EQ(MainBattle::current_battle_queue, "htot");
}

// Only a read that finds the player's entry or stake puts new warnings in place of the old ones.
TEST_F(Tournament, AReadThatMissesTheEntryLeavesItsWarnings) {
    arrive(200);
    openDialog(*game);
    game->tap(tournamentButton("CHOICE1"));
    confirm(*game);
    game->waitFor(byTextPart("До твоего боя"));
    confirm(*game);
    closeDialog(*game);
    // Put in only after the entry has gone through, since entering needs the real pool.
    game->server().service().edit([](server::World& world) {
        // The capture copies the standing handler before the assignment replaces it. Looking it up
        // in the map during the call would find this wrapper again and recurse without end.
        world.commands["totz_get"] = [read = world.commands["totz_get"]](server::Call& call) {
            const Value pool = read(call);
            pool.set("players", Value::list());
            return pool;
        };
    });
    GameTotz::totalizatorReadData();
    game->waitForServer();
    // Shows that the read did arrive and did miss the entry; without this the warning below would
    // prove nothing.
    EXPECT_EQ(GameTotz::totz_isPlayer, 0);

    waitUntilLeft(35);
    game->waitFor(byTextPart("До твоего боя"));
    // The page shown on entry was confirmed earlier, so this is a new one, and it comes on time,
    // between 32 and 28 seconds.
    EXPECT_NEAR(secondsLeft(), 30, 2);
}

// Plays two sessions joined only by what is stored in home. The first runs in a process of its
// own, so the client's statics from it cannot stand in for what the second has to load.
TEST_F(Tournament, AViewerStakesWatchesAndHearsTheResultOnTheNextVisit) {
    const TempFolder home;
    playInOwnProcess([&] {
        arrive(200, "{}", &home);
        GameQuests::takeNewQuest(109);
        openDialog(*game);
        game->tap(tournamentButton("CHOICE2"));
        game->waitFor(byText(_l(key("PLAYERS_TITLE"))));
        // Read from the pool, so the test does not depend on who happens to be listed first.
        const std::string favourite = GameTotz::totz_data["players"][0].text();
        // The nick could also be shown elsewhere on the screen, so the search is limited to the
        // dialog's own content.
        game->tap(byTextPart(UFriends::getUserWarNick(TUser::reestrGet(favourite)))
                      .inside(byTag(UIDialogUtil::DIALOGTAGS_SECONDARY)));
        game->picture("tournament_stake");
        // The same button as before: the first tap opened the list of players, and this one places
        // the stake on the one picked.
        game->tap(tournamentButton("CHOICE2"));
        game->waitFor(byTextPart("Бойцы выходят на арену"));
        confirm(*game);
        confirm(*game);
        game->picture("tournament_staked");
        EXPECT_EQ(GameTotz::totz_mystake["on_uid"].text(), favourite);
        EXPECT_EQ(game->storedPlayer().money_game, kCoins - 50);
        EXPECT_EQ(GameQuests::getUserActiveQuests(true).at(0).state, GameQuests::QUESTSTATE_DONE_SUCCESS);
        closeDialog(*game);

        // A viewer's warning is worded differently from an entrant's. The limit of 200 seconds
        // covers all the time left to the start.
        game->waitFor(byTextPart("До турнира"), 200'000);
        confirm(*game);
        game->waitUntil("the lookup opens", MainCity::isStartboyOpen, 30'000);
        const Ref<MainBattle> battle = waitForBattle(*game);
        EXPECT_FALSE(battle->current_player_me);
        game->picture("tournament_watched");

        // A viewer has no result of the battle to book: the pending battle stays until its start is found
        // to have passed.
        returnFromWatching(*game);
        ASSERT_TRUE(MainCity::BATTLE2AUTOSTART);
        EXPECT_TRUE(MainCity::BATTLE2AUTOSTART->options.totz_view);
        // The play button goes to the pending battle, finds its start gone by, says so and drops
        // it without opening a lookup.
        game->tap(byTag(MainCity::kPlayButtonTag));
        game->waitFor(byTextPart("Турнир начался без тебя"));
        confirm(*game);
        EXPECT_FALSE(MainCity::BATTLE2AUTOSTART);
        EXPECT_FALSE(MainCity::isStartboyOpen());
        // Ends the session here, inside its own process, before the next one opens the same home.
        game.reset();
    });

    // The stake's outcome waits on the board, which the full record of the next login brings to the city.
    GameOptions options{.tutorials = false, .wall_ms = std::int64_t{kStart + kPeriodSec / 2} * 1000};
    // No player is described in these options: the one stored in home is to come back. The clock
    // stands 900 seconds past the start, halfway to the next.
    keepIn(options, home);
    game.emplace(std::move(options));
    game->logIn();
    game->waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
    goToCity(*game);
    game->waitFor(byTextPart("Твой боец"));
    game->picture("tournament_result", 2000);
    // Either outcome is accepted, and the money must agree with the one shown: 450 after a lost
    // stake, 450 + 150 = 600 after a won one.
    const bool has_won = game->sees(byTextPart(_l(key("ACTIVE_VIEWER_Z.STAKEWIN"))));
    EXPECT_EQ(game->storedPlayer().money_game, kCoins - 50 + (has_won ? 150 : 0));
    EXPECT_EQ(game->user().money_game, game->storedPlayer().money_game);
}

// Someone with neither entry nor stake gets a single announcement, just under 600 seconds before
// the start. Coming 630 seconds ahead leaves about half a minute for it, within the limit of 40
// seconds.
TEST_F(Tournament, IsAnnouncedOnceToWhoeverHasNoPartInIt) {
    arrive(630);
    const Query announcement = byTextPart("До начала турнира меньше");
    game->waitFor(announcement, 40'000);
    EXPECT_NEAR(secondsLeft(), 598, 3);
    EXPECT_NEAR(MainCity::startBattleGetTurnirTime(GameTotz::totz_location), secondsLeft(), 1);
    game->picture("tournament_announced");
    game->tap(byText(_l("LABEL.TUTORIAL.NEXT")));
    // Ten seconds are still well before the start, so a repeated announcement would have reason to
    // show.
    game->wait(10'000);
    EXPECT_FALSE(game->sees(announcement));
}

// The caption carries the time to the start only while that start lies ahead.
TEST_F(Tournament, TheMapsButtonNamesNoStartThatHasPassed) {
    // The caption of the map's tournament button.
    const auto shownOnTheMap = [&] {
        if (!game->sees(byTag(MainCity::MAPSPRITE_TAG))) game->tap(byTag(MainCity::kPlayButtonTag));
        // The picture is a node inside the button, so the search climbs the parents to the
        // UIButton that holds the caption. Without one the result is an empty string.
        Node* node = game->waitFor(byPicture("defbt_arena")).get();
        while (node && !dynamic_cast<UIButton*>(node)) node = node->parent();
        return node ? dynamic_cast<UIButton*>(node)->label_text.value_or("") : "";
    };
    arrive(1200);
    game->wait(2000);
    const std::string start = " (" + ArtkIcon::getRashodnikAbsSpanHint(secondsLeft()) + ")";
    EXPECT_EQ(shownOnTheMap(), _l("LABEL.BOYBP") + start);
    // Until the pool is read again, the start that it gave is all that is known: once that has gone by, the
    // button names none.
    GameTotz::totz_next_ts = GameDBv3::getUserServerTs() - 60;
    // Gives the city time to work the label out again from the time just set.
    game->wait(2000);
    EXPECT_EQ(GameTotz::totz_next_lbl, "") << "the start has passed";
}

// Withdraws while the dialog is still open, then lets the start go by to see that nothing opens.
TEST_F(Tournament, WithdrawingCallsTheStartOff) {
    arrive(200);
    openDialog(*game);
    game->tap(tournamentButton("CHOICE1"));
    confirm(*game);
    game->waitFor(byTextPart("До твоего боя"));
    confirm(*game);
    // Waiting for the pending battle first gives the withdrawal something to clear; otherwise the
    // check after it could pass on a value that was not yet set.
    game->waitUntil("the battle is pending", [] { return MainCity::BATTLE2AUTOSTART.has_value(); });

    game->tap(tournamentButton("CLEAR_CHOICE"));
    game->picture("tournament_withdrawal");
    confirm(*game);
    game->waitFor(tournamentButton("CHOICE1"));
    EXPECT_FALSE(MainCity::BATTLE2AUTOSTART);
    closeDialog(*game);

    // 70 seconds past the start, so both the lookup's moment and the start itself have gone by.
    waitUntilLeft(-70);
    EXPECT_FALSE(MainCity::isStartboyOpen());
    openDialog(*game);
    game->waitFor(byTextPart("На арене уже сражаются"));
}

// Three refusals in one dialog: no money to enter, no money to stake, and a player whose stakes
// are full. The changed record allows one stake on a player, and the fan takes it up.
TEST_F(Tournament, ARefusalCostsNothing) {
    arrive(1200, R"({"entr_mreal": 9, "stackes": [32, 30], "stakes_max": 1})");
    const std::string backed = GameTotz::totz_data["players"][0].text();
    Peer fan(*game, "fan", "{}");
    fan.client.ask("totz_add_viewer",
                   R"({"cluster": "arena", "artk_id": 30, "game_mot": "fan", "on_uid": ")" + backed + "\"}");
    // The fan's own stake is a totz_add_viewer too, so the log is cleared after it and before the
    // player's first tap.
    game->server().forgetRequests();

    openDialog(*game);
    game->tap(tournamentButton("CHOICE1"));
    acknowledge(*game, key("ACTIVE_PLAYER_Z.NOMONEY"));
    game->tap(tournamentButton("CHOICE2"));
    game->waitFor(byText(_l(key("PLAYERS_TITLE"))));
    game->tap(tournamentButton("CHOICE2"));
    acknowledge(*game, key("ACTIVE_VIEWER_Z.NOMONEY"));
    // Picks the player the fan has backed, by the count of stakes shown in the list.
    game->tap(byTextPart("ставок: 1"));
    game->tap(tournamentButton("CHOICE2"));
    // Nothing has been paid in since the last refusal, yet the limit on stakes is now the reason
    // given.
    acknowledge(*game, key("PLAYER_TOOMANYSTK"));

    // The client has to refuse by itself: none of the commands that pay, enter or stake may reach
    // the server.
    for (const char* command : {"artk_tap", "totz_add_player", "totz_add_viewer"})
        EXPECT_TRUE(game->server().commands(command).empty()) << command;
    EXPECT_EQ(game->user().money_real, kCrystals);
}

// Fails one read of the pool, then opens the dialog again to see that the failure did not block
// the next read.
TEST_F(Tournament, AFailedReadLeavesNothingLocked) {
    arrive(1200);
    game->server().service().edit([](server::World& world) {
        world.commands["totz_get"] = [read = world.commands["totz_get"],
                                      calls = 0](server::Call& call) mutable {
            // The count lives in the handler and starts after the arrival, so earlier reads do not
            // use it up. The first call makes it 1 and is refused; from the second on the pool is
            // read as usual.
            server::require(++calls > 1, server::ErrorCode::kNotFound, "no pool yet");
            return read(call);
        };
    });
    openDialog(*game);
    game->wait(2000);
    EXPECT_FALSE(game->sees(tournamentButton("CHOICE1")));
    EXPECT_FALSE(game->sees(byPicture("miniprl_arc")));
    EXPECT_EQ(GameRatings::corprinprogress, 0);
    openDialog(*game);
    game->waitFor(tournamentButton("CHOICE1"));
}

TEST_F(Tournament, AFailedStakeLeavesNothingLocked) {
    arrive(1200);
    // The refused stake makes the client log these, so they are announced beforehand.
    game->allowWarning("FATAL");
    game->allowWarning("showFatalError");
    game->server().service().edit([](server::World& world) {
        world.commands["totz_add_viewer"] = [](server::Call&) {
            server::require(false, server::ErrorCode::kForbidden, "staged");
            return Value();
        };
    });
    openDialog(*game);
    game->tap(tournamentButton("CHOICE2"));
    game->waitFor(byText(_l(key("PLAYERS_TITLE"))));
    game->tap(tournamentButton("CHOICE2"));
    game->wait(2000);
    // Sent exactly once: the refusal came from the server, and the client did not repeat the
    // request.
    EXPECT_EQ(game->server().commands("totz_add_viewer").size(), 1u);
    EXPECT_FALSE(game->sees(byPicture("miniprl_arc")));
    EXPECT_EQ(GameRatings::corprinprogress, 0);
    EXPECT_EQ(GameTotz::totz_isViewer, 0);
}

// Two driven clients share one server, and one stakes on the other. Checks on statics such as
// GameTotz and MainCity concern Boris only inside the lambdas given to second().
TEST(TournamentOfTwoClients, OneFightsAndTheOtherStakesOnHerAndWatches) {
    const auto pilot = [](const std::string& uid, const std::string& name) {
        return GameOptions{.player = veteran({.money_game = kCoins, .money_real = kCrystals, .name = name}),
                           .uid = uid,
                           .wall_ms = std::int64_t{kStart - 90} * 1000};
    };
    TwoClients players(pilot("kira", "Кира"), pilot("boris", "Борис"));
    GameDriver& kira = players.first();
    // Kira enters first, so that she is already in the pool when Boris looks for her in the list.
    arriveInCity(kira);
    openDialog(kira);
    kira.tap(tournamentButton("CHOICE1"));
    confirm(kira);
    kira.waitFor(byTextPart("До твоего боя"));
    confirm(kira);
    closeDialog(kira);

    players.second([](GameDriver& boris) {
        arriveInCity(boris);
        openDialog(boris);
        boris.tap(tournamentButton("CHOICE2"));
        boris.tap(byTextPart("Кира").inside(byTag(UIDialogUtil::DIALOGTAGS_SECONDARY)));
        boris.tap(tournamentButton("CHOICE2"));
        boris.waitFor(byTextPart("Бойцы выходят на арену"));
        confirm(boris);
        confirm(boris);
        EXPECT_EQ(GameTotz::totz_mystake["on_uid"].text(), "kira");
        closeDialog(boris);
        // The start was 90 seconds away at login, so this limit reaches past the lookup's moment.
        boris.waitUntil("the lookup opens", MainCity::isStartboyOpen, 90'000);
    });
    EXPECT_TRUE(waitForBattle(kira)->current_player_me);
    players.second([](GameDriver& boris) {
        EXPECT_FALSE(waitForBattle(boris)->current_player_me);
        boris.waitFor(byTextPart("Кира"));
    });

    // By leaving the battle Kira loses it, which settles the outcome for Boris: his stake is lost.
    kira.tap(byPicture("defbt_exit3"));
    confirm(kira);
    players.second([](GameDriver& boris) { returnFromWatching(boris); });
    // Until the next login.
    const server::Player boris = kira.server().service().player("boris");
    // Both are read from the server's record: the loss is the first entry of the diary, and the
    // stake of 50 is not returned, 500 - 50 = 450.
    EXPECT_EQ(boris.diary[0]["by_uid"], "system_stake_loose");
    EXPECT_EQ(boris.money_game, kCoins - 50);
}

}  // namespace
}  // namespace apsis
