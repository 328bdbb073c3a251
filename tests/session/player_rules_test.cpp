/*
 * Checks the rules applied to a player's record: dearer prices for a penalized player, daily
 * counters, levels and their rewards, energy and free capsules. Where a rule is decided during the
 * login, the test shapes the record, the properties or the config before logIn and reads the
 * outcome from first_changes. Rules that act later are triggered on the live record and read from
 * the commands left waiting. The fixture's clock and prices enter into the expected numbers.
 */
#include "session/session_fixture.h"

namespace apsis {
namespace {

using Rules = SessionTest;

struct PenaltyCase {
    int crystals, money, flags, penalty_end;
    bool penalized;
    int new_end;
};

class Penalty : public SessionTest, public testing::WithParamInterface<PenaltyCase> {};

TEST_P(Penalty, IsDecidedAtTheLogin) {
    const PenaltyCase test = GetParam();
    player.set("u_mreal", test.crystals);
    player.set("u_mgame", test.money);
    player.set("flags", test.flags);
    props.set("_penalt", test.penalty_end);
    // Maps a normal id to the one tapped in its place while the penalty lasts, here at 150 instead
    // of 100.
    config.set("penalize_prices", Value::record({{"25|buy", "25|buy_skidka"}}));
    logIn();

    // A new_end of 0 means that the login wrote no new end. A penalty that is still running is not
    // prolonged.
    EXPECT_EQ(first_changes["_penalt"].intOr(0), test.new_end);
    Core::tapArtikul("25|buy");
    EXPECT_EQ(answer("artk_tap")["artk_idd"], Value(test.penalized ? "25|buy_skidka" : "25|buy"));
    EXPECT_EQ(me->money_game, test.money - (test.penalized ? 150 : 100));
}

// The clock stands at 1000, so an end of 999 is over and one of 2000 still runs, even for a payer.
// Up to 500 crystals and 10000 money are free of penalty, while 501 or 10001 starts one unless the
// player is a payer. A new one lasts three days: 1000 + 3 * 86400 = 260200.
INSTANTIATE_TEST_SUITE_P(Rules, Penalty,
                         testing::Values(PenaltyCase{500, 10000, 0, 999, false, 0},
                                         PenaltyCase{501, 200, 0, 0, true, 260'200},
                                         PenaltyCase{0, 10001, 0, 0, true, 260'200},
                                         PenaltyCase{501, 10001, TUser::FLAG_IS_PAYER, 0, false, 0},
                                         PenaltyCase{0, 200, TUser::FLAG_IS_PAYER, 2000, true, 0}));

TEST_F(Rules, ANewDayClearsTheDailyCounters) {
    props = parseJson(R"({"server_daily": {"ts": 1, "crystals": 9}, "battles_inrow": 4})");
    logIn(R"({"isnewday_login": 1})");
    // server_daily is replaced as a whole, so its crystals vanish instead of being set to 0.
    EXPECT_EQ(first_changes, parseJson(R"({"server_daily": {"ts": 1000}, "battles_inrow": 0})"));
}

TEST_F(Rules, RisingSeveralLevelsGivesOneReward) {
    Value event;
    sessionHooks().queueGameEvent = [&](std::string_view, const Value& params) { event = params; };
    logIn();

    GameDBv3::incUserExp(me, 5000);
    Core::requestUserUpdates();
    answerUser();
    EXPECT_EQ(event, parseJson(R"({"level": 3, "artk_idd": "30|apply"})"));
    // The event variable keeps only the latest event, so the single artk_tap here is what proves
    // that there is one reward.
    EXPECT_THAT(pending(), ElementsAre("user_set", "artk_tap", "user_get"));

    answerUser();
    // A further reload must not bring the reward a second time.
    EXPECT_THAT(pending(), ElementsAre("user_set", "artk_tap"));
}

TEST_F(Rules, NeitherTheFirstRecordNorAnotherPlayerIsCelebrated) {
    player.set("u_exp", 150);
    logIn();
    EXPECT_EQ(me->level, 2);

    GameDBv3::parseUserList_Short(parseJson(R"([{"uid": "ann", "u_exp": 0}])"));
    // The first list makes ann known, so this one is a real rise from 0 to 300. It still must not
    // be celebrated, and her negative energy is kept as it came.
    GameDBv3::parseUserList_Short(parseJson(R"([{"uid": "ann", "u_exp": 300, "u_energy": -2}])"));
    EXPECT_EQ(TUser::reestrGet("ann")->level, 3);
    EXPECT_EQ(TUser::reestrGet("ann")->energy, -2);
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(Rules, NegativeEnergyIsSentBackAsZero) {
    logIn();
    GameServer::userAddEnergy(me, -5);
    Core::sendChanges();
    EXPECT_EQ(answer("user_set"), parseJson(R"({"fields": {"u_energy": 0}})"));
}

TEST_F(Rules, UnpackingReadsDiaryAndMaturity) {
    // Diary entries are divided by !###!, and one that cannot be parsed is dropped without losing
    // the others.
    player.set("u_diary", R"(!###!{"msg": "hi"}!###!{broken)");
    player.set("modstamp", 6 * GameDBv3::kSecondsPerDay - 1);
    logIn();
    EXPECT_THAT(me->ro_items, ElementsAre(parseJson(R"({"msg": "hi"})")));
    EXPECT_EQ(me->stat_ismatureuser, 1);
}

TEST_F(Rules, OnlyACorporationGivesFreeCapsules) {
    std::vector<SessionHooks::GiftedItem> gifted;
    int pages = 0;
    sessionHooks().queueInfoPage = [&](auto, auto, const auto& page_items) {
        gifted = page_items;
        ++pages;
    };
    // One item of each kind: 30 can be tapped, 25|buy cannot be paid for with no money, and 404 is
    // not a known item and is left out of the page too.
    config.set("corp_free_bonus", parseJson(R"([["30", "25|buy", "404"]])"));
    player.set("u_mgame", 0);
    logIn();

    GameServer::addDailyCapsules();
    EXPECT_THAT(pending(), IsEmpty());
    EXPECT_EQ(pages, 0);

    // The page shows the whole set, also an item whose tap did not go out.
    GameDBv3::setUserSrvPropRaw(me, "home_corporation", 0);
    GameServer::addDailyCapsules();
    EXPECT_THAT(pending(), ElementsAre("artk_tap", "user_get"));
    EXPECT_EQ(pages, 1);
    ASSERT_EQ(gifted.size(), 2u);
    EXPECT_EQ(gifted[0].count, 2);
    EXPECT_EQ(gifted[1].artk, TArtikul::getArtikulById(25));
}

}  // namespace
}  // namespace apsis
