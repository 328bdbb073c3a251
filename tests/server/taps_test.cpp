/*
 * Taps goods of a small test catalogue through the API of one joined player and reads the stored
 * player back to see what was charged and given. Goods from the catalogue go through buy(), which
 * sends a batch of one command, and items already owned go through tapOwned(), which names them by
 * the id that a purchase returned. The player lives in the service, so within one test each tap
 * builds on the balance, stacks and effects that the taps before it left. A test that needs a
 * known balance again calls preparePlayer().
 */
#include "server/api/goods.h"
#include "server/service_fixture.h"

namespace apsis::server {
namespace {

// A positive amount is charged and a negative one is paid out: 9001 costs 15 coins to buy and
// brings 4 when sold. The two goods with the uniqness "weap" share one effect and differ in its
// hours, so that one can push the other out.
constexpr char kCatalogue[] = R"([
    {"_id": 9001, "profiles": {"buy": {"mgame": 15}, "pack": {"mreal": 2, "cnt": 5}, "sell": {"mgame": -4}}},
    {"_id": 9002, "max_count": 2, "profiles": {"buy": {"mgame": 1}, "loot": {}}},
    {"_id": 9003, "uniqness": "weap", "max_count": 1, "profiles": {"buy": {"mgame": 5, "effect": "dopweap", "hours": 1}}},
    {"_id": 9004, "uniqness": "weap", "max_count": 1, "profiles": {"buy": {"mgame": 5, "effect": "dopweap", "hours": 2}}},
    {"_id": 9005, "profiles": {"apply": {"mreal": 1, "mexp": 3, "dats": {"c2": 1}, "batch": ["2x9001", "1|apply|7"]}}},
    {"_id": 9006, "profiles": {"buy": {}, "use": {"effect": "sniprx", "hours": 0.5}}}
])";

class Taps : public ServiceTest {
protected:
    // kira is a member with an initialiser, so she has joined before this body puts the goods into
    // the configuration.
    Taps() {
        for (const Value& entry : json(kCatalogue).items()) service.config().setArtikul(entry);
    }

    // The number of taps is sent apart from the reference, which may carry a count of its own:
    // "2x9001|pack" tapped 3 times gives 2 x 5 x 3 = 30 items.
    static ApiClient::Command buying(const std::string& reference, int times = 1) {
        return {"artk_tap", Value::record({{"artk_idd", reference}, {"artk_cnt", times}})};
    }
    Value buy(const std::string& reference, int times = 1) {
        return kira.batch({buying(reference, times)})[0];
    }
    // The id here is that of an owned stack and not of a catalogue entry, and the command and its
    // field names differ from those of a purchase.
    Value tapOwned(const std::string& reference, int times = 1) {
        return kira.call("artf_tap", Value::record({{"artf_idd", reference}, {"artf_cnt", times}}));
    }
    Player stored() { return service.player("kira"); }
    // An effect keeps its end as its first element, in seconds on the same clock as the record's
    // _stamp, so the difference is what is left of it.
    double secondsLeft(std::string_view effect) {
        return stored().effects[effect][0].toNumber() - kira.record()["_stamp"].toNumber();
    }

    ApiClient kira = join("kira", {.money_game = 100, .money_real = 10, .without_items = true});
};

// Each row gives the balance and the count of 9001 that must remain from 100 coins and 10
// crystals. A row with no items is one that must be refused, and it must leave both balances as
// they were.
TEST_F(Taps, ChargeAndGiveAsTheClientReckons) {
    struct Case {
        const char* reference;
        int times, coins, crystals, items;
    };
    // A count before the id multiplies the items but not the price: "3x9001|buy" costs 15. An
    // unknown profile falls back to the price of buy. The last part scales the price, and the
    // fraction is dropped for each tap: half of 15 is 7, and three taps cost 21, which leaves 79.
    // For 9005 with a factor of 2 and two taps, the crystals are 10 - 1 x 2 x 2 = 6, while its
    // batch runs once a tap, unscaled and without charge for the 9001: 2 x 7 coins and 2 x 2
    // items.
    for (const auto& [reference, times, coins, crystals, items] : std::initializer_list<Case>{
             {"9001", 1, 85, 10, 1},
             {"9001|no_such_profile", 2, 70, 10, 2},
             {"3x9001|buy", 1, 85, 10, 3},
             {"9001||0.5", 3, 79, 10, 3},
             {"2x9001|pack", 3, 100, 4, 30},
             {"9005|apply|2", 2, 114, 6, 4},
             // Refused.
             {"9001", 7, 100, 10, 0},
             {"9001|pack", 6, 100, 10, 0},
             {"9001", -1, 100, 10, 0},
             {"-1x9001", -1, 100, 10, 0},
             {"9001|buy|-5", 1, 100, 10, 0},
             {"9001|buy|Infinity", 1, 100, 10, 0},
             {"100000x9001|pack", 100000, 100, 10, 0},
             {"9001|buy|1e300", 1, 100, 10, 0},
             {"9001|sell", 1, 100, 10, 0},
             {"8999", 1, 100, 10, 0},
         }) {
        SCOPED_TRACE(reference);
        // Puts the balance back and takes the items away, so that no row sees what the one before
        // it bought.
        service.preparePlayer("kira", {.money_game = 100, .money_real = 10, .without_items = true});
        EXPECT_EQ(buy(reference, times).has("error_code"), items == 0);
        EXPECT_EQ(stored().money_game, coins);
        EXPECT_EQ(stored().money_real, crystals);
        EXPECT_EQ(stored().countOf(9001), items);
    }
    // The experience is 3 x 2 x 2 from the row of 9005, and it outlasts the later calls of
    // preparePlayer. The counter c2 is 1 after the same two taps, so it is set and not added up.
    EXPECT_EQ(stored().experience, 12);
    EXPECT_EQ(kira.dats()["c2"], 1);
    EXPECT_EQ(stored().countOf(9005), 0);
}

// The stack holds 4 + 3 = 7 items for 30 coins. Selling three at a time, twice, takes 6 of them,
// which leaves one.
TEST_F(Taps, OwnedItemsShareAStackAndAreUsedUpByTheCount) {
    const Value ids = buy("4x9001")["artf_ids"];
    EXPECT_EQ(buy("3x9001")["artf_ids"], ids);
    const std::string id = ids[0].toText();

    // The count in the reference and the count of taps multiply for owned items too.
    EXPECT_FALSE(tapOwned("3x" + id + "|sell|1", 2).has("error_code"));
    // One item is left, so a sale of two is refused as a whole and the one stays.
    EXPECT_EQ(tapOwned(id + "|sell", 2)["error_code"], code(ErrorCode::kNotFound));
    EXPECT_EQ(tapOwned(id + "|sell", -2)["error_code"], code(ErrorCode::kMalformed));
    EXPECT_EQ(stored().money_game, 70 + 6 * 4);

    // Deleting is lenient where selling is not: the second round finds the stack gone, and below
    // five are asked of a stack of two, yet neither is an error.
    for (int repeat = 0; repeat < 2; ++repeat) EXPECT_FALSE(tapOwned(id + "|del").has("error_code"));
    EXPECT_TRUE(stored().items.empty());
    const std::string part_gone = buy("2x9001")["artf_ids"][0].toText();
    EXPECT_FALSE(tapOwned("5x" + part_gone + "|del").has("error_code"));
    EXPECT_TRUE(stored().items.empty());
    EXPECT_NE(buy("9001")["artf_ids"], ids) << "the props of the old stack must not pass to the new one";
}

// With a limit of 2 and one owned, buying two more is refused outright and costs nothing. A free
// profile is cut down to what fits instead: of five looted items one is kept.
TEST_F(Taps, NobodyPaysForWhatDoesNotFit) {
    buy("9002");
    EXPECT_EQ(buy("9002", 2)["error_code"], code(ErrorCode::kForbidden));
    EXPECT_FALSE(buy("5x9002|loot").has("error_code"));
    EXPECT_EQ(stored().countOf(9002), 2);
    EXPECT_EQ(stored().money_game, 99);
}

// The same item bought again adds its time to what is left: 3600 - 600 + 3600 = 6600 seconds. It
// is not refused although its max_count is 1, and the count stays at 1.
TEST_F(Taps, EffectsAreProlongedAndAGroupHoldsOneItem) {
    buy("9003");
    pass(10 * kMsPerMinute, kMsPerMinute);
    buy("9003");
    EXPECT_EQ(secondsLeft("dopweap"), 6600);
    EXPECT_EQ(stored().countOf(9003), 1);

    // Another item of the group replaces the first one along with its time: 7200 is the two hours
    // of 9004 alone, with nothing carried over.
    buy("9004");
    EXPECT_EQ(secondsLeft("dopweap"), 7200);
    EXPECT_EQ(stored().effects["dopweap"][1], "9004");
    EXPECT_EQ(stored().countOf(9003), 0);

    tapOwned(buy("9006")["artf_ids"][0].toText() + "|use");
    EXPECT_EQ(secondsLeft("sniprx"), 1800);
    EXPECT_EQ(stored().countOf(9006), 0);
}

// A refused payment inside the fence breaks it: later changes are refused even when they are free,
// as the loot is, while reading still works.
TEST_F(Taps, WhatFollowsAnUnpaidTapInAFenceIsRefused) {
    const Value first = kira.batch({{"user_updafence_on"},
                                    buying("4|apply|101"),
                                    {"user_get", json(R"({"uid": "kira"})")},
                                    buying("9002|loot")});
    EXPECT_EQ(first[1]["error_code"], code(ErrorCode::kNoMoney));
    EXPECT_EQ(first[2]["user"]["u_mgame"], 100);
    EXPECT_EQ(first[3]["error_code"], code(ErrorCode::kFenceBroken));

    // The break outlasts the batch, so the first command here is refused too. Once the fence is
    // off, a tap that cannot be paid holds back nothing after it, and the purchase of 9001 goes
    // through.
    const Value second = kira.batch({{"clan_upd", json(R"({"clan_id": "???"})")},
                                     {"user_updafence_off"},
                                     buying("4|apply|101"),
                                     buying("9001")});
    EXPECT_EQ(second[0]["error_code"], code(ErrorCode::kFenceBroken));
    EXPECT_FALSE(second[3].has("error_code"));
    EXPECT_EQ(stored().items.size(), 1u);
}

// The balance is large and the player owns nothing, so that neither a price nor a limit on the
// count is what refuses a profile.
TEST_F(Taps, EveryProfileOfTheCatalogueCanBeTapped) {
    for (const Value& entry : service.config()["_artikuls"].items()) {
        for (const std::string& profile : entry["profiles"].keys()) {
            service.preparePlayer("kira",
                                  {.money_game = 1'000'000, .money_real = 10'000, .without_items = true});
            Value answer;
            // These profiles act on an item that is owned, so one is put straight into the world
            // first. An entry need not have a profile that sells it, as 9005 shows.
            if (profile == "use" || profile == "del" || profile.starts_with("sell")) {
                int id = 0;
                service.edit(
                    [&](World& world) { id = addItems(world, world.players.get("kira"), entry, 1); });
                answer = tapOwned(std::to_string(id) + "|" + profile);
            } else {
                answer = buy(entry["_id"].toText() + "|" + profile);
            }
            EXPECT_FALSE(answer.has("error_code")) << entry["_id"] << "|" << profile << ": " << answer;
        }
    }
}

}  // namespace
}  // namespace apsis::server
