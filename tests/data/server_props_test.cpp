/*
 * Checks how a player's props are changed, gathered for sending and read back, and how an outgoing
 * command is signed. The setters write to server_data and note the changed keys, which
 * getUserSrvPropChangeset(me, true) hands out and empties. Daily counters and item props take the
 * same path, nested under one key. The Signature tests sign data with protectSrvParams and then
 * check it as the receiver would.
 */
#include <cmath>

#include "core/md5.h"
#include "core/settings.h"
#include "data/command_signature.h"
#include "data/database_fixture.h"

namespace apsis {
namespace {

using Props = DatabaseTest;

TEST_F(Props, OnlyEffectiveChangesOfTheCurrentPlayerAreSent) {
    me->server_data = parseJson(R"({"same": "5", "other": "5", "list": [1], "gone": 1, "zero": 0})");

    // The stored "5" equals 5 loosely, so no change is noted. A stored 0 counts as present and
    // blocks the default.
    GameDBv3::setUserSrvProp(me, "same", 5);
    EXPECT_FALSE(GameDBv3::defUserSrvProp(me, "zero", 9));
    EXPECT_FALSE(me->srvprop_ms.takeChange());

    // A null player stands for the current one, and "5" is read as a number.
    GameDBv3::incUserSrvProp(nullptr, "other", 1);
    // A list set anew counts as a change even with equal content, unlike the number above.
    GameDBv3::setUserSrvProp(me, "list", Value::list({1}));
    // Null and a missing value both go out as null, even for a key that was not there before.
    GameDBv3::setUserSrvProp(me, "gone", nullptr);
    GameDBv3::setUserSrvProp(me, "never", Value());
    EXPECT_TRUE(GameDBv3::defUserSrvProp(me, "new", 9));
    GameDBv3::setUserSrvPropRaw(me, "local", 1);
    GameDBv3::setUserSrvProp(TUser::reestrGetOrCreate("ann"), "hers", 1);

    EXPECT_EQ(GameDBv3::getUserSrvPropChangeset(me, true),
              parseJson(R"({"other": 6, "list": [1], "gone": null, "never": null, "new": 9})"));
    EXPECT_FALSE(me->server_data.has("gone"));
    EXPECT_TRUE(GameDBv3::getUserSrvPropChangeset(me, false).empty());
}

TEST_F(Props, ChangesWithinOneMillisecondAreEachNoticed) {
    for (int i = 0; i < 3; ++i) {
        GameDBv3::setUserSrvPropI(me, "k", i);
        // takeChange uses the mark up, so the second call in a turn finds nothing.
        EXPECT_TRUE(me->srvprop_ms.takeChange());
        EXPECT_FALSE(me->srvprop_ms.takeChange());
    }
}

TEST_F(Props, GettersFallBackOnWhatIsEmptyOrUnreadable) {
    me->server_data = parseJson(R"({"number": "12.9", "word": "abc", "blank": "", "none": [], "list": [1]})");
    EXPECT_EQ(GameDBv3::getUserSrvPropI(me, "number", 7), 12);
    EXPECT_EQ(GameDBv3::getUserSrvPropI(me, "word", 7), 7);
    EXPECT_EQ(GameDBv3::getUserSrvPropI(me, "blank", 7), 7);
    // An empty list counts as no value and gives the default; without one, text gives an empty
    // list.
    EXPECT_EQ(GameDBv3::getUserSrvPropA(me, "none", Value::list({2})), Value::list({2}));
    EXPECT_EQ(GameDBv3::getUserSrvPropA(me, "word"), Value::list());
    EXPECT_TRUE(GameDBv3::getUserSrvPropA(me, "list").strictEquals(me->server_data["list"]));
}

TEST_F(Props, TheDaysCountersAreSavedAsOneRecord) {
    EXPECT_TRUE(GameDBv3::getUserDailyProp(me, "shares_ok").isMissing());
    GameDBv3::incUserDailyProp(me, "shares_ok");
    GameDBv3::incUserDailyProp(nullptr, "shares_ok");
    GameDBv3::setUserDailyProp(me, "ombrium", 2.5);
    EXPECT_EQ(GameDBv3::getUserDailyProp(nullptr, "shares_ok"), Value(2));
    EXPECT_EQ(GameDBv3::getUserSrvPropChangeset(me, true),
              parseJson(R"({"server_daily": {"shares_ok": 2, "ombrium": 2.5}})"));

    // An existing record keeps its other keys, while the plain 5 further down is replaced by a
    // fresh record.
    me->server_data.set("server_daily", Value::record({{"ts", 7}}));
    GameDBv3::incUserDailyProp(me, "addbug_ok");
    EXPECT_EQ(me->server_data["server_daily"], parseJson(R"({"ts": 7, "addbug_ok": 1})"));

    me->server_data.set("server_daily", 5);
    GameDBv3::incUserDailyProp(me, "addbug_ok");
    EXPECT_EQ(me->server_data["server_daily"], parseJson(R"({"addbug_ok": 1})"));
}

TEST_F(Props, AnItemIsSavedAsOneProp) {
    unpackShort(R"({"uid": "me", "artf_data": {"a": {"id": 1024, "ar": 10}}})");
    TArtifact* item = me->getArtf(1024).get();

    EXPECT_EQ(GameDBv3::setUserArtfSrvPropDef(me, item, "wins", 2), Value(2));
    // The call returns what is stored now, so the later default gives 2.
    EXPECT_EQ(GameDBv3::setUserArtfSrvPropDef(me, item, "wins", 9), Value(2));
    EXPECT_EQ(GameDBv3::incUserArtfSrvPropI(me, item, "kills", 3), 3);
    EXPECT_EQ(GameDBv3::getUserSrvPropChangeset(me, true),
              parseJson(R"({"af.1024": {"wins": 2, "kills": 3}})"));
}

TEST_F(Props, DebugModeSpendsNoEnergy) {
    zunConfigs::IS_DEBUG = 1;
    GameDBv3::incUserEnergy(me, 5);
    // Gains still count in debug mode; the loss of 3 is dropped.
    GameDBv3::incUserEnergy(me, -3);
    EXPECT_EQ(me->energy, 5);
}

class Signature : public DatabaseTest {
protected:
    Signature() {
        settings().energy_marker = "ene";
        settings().experience_marker = "exp";
        settings().signature_marker = "marks";
        GameDBv3::setUserEnergy(me, 17.8);
        GameDBv3::setUserExp(me, 40);
    }

    // Passes data through JSON first, as the receiver sees only what survives that. It reads data
    // when called, so a test can change it after signing.
    bool serverAccepts(const std::string& signature) const {
        return isSignatureValid("user_set", parseJson(toJson(data)), signature);
    }

    Value data = parseJson(R"({"props": {"b": 1, "a": "я"}, "fields": {"u_energy": 3, "u_exp": 0}})");
};

TEST_F(Signature, CoversTheValuesAtTheTimeOfSending) {
    const std::string signature = GameDBv3::protectSrvParams(me, "user_set", data);

    EXPECT_EQ(data["fields"], parseJson(R"({"u_energy": "17", "u_exp": "40"})"));
    // The digest covers the command name, a digest per marked value, and the data with sorted keys
    // and no quotes. Energy 17.8 enters as 17.
    EXPECT_EQ(signature, zunMd5::hex_md5("user_set" + zunMd5::hex_md5("ene17") + zunMd5::hex_md5("exp40") +
                                         "marks{fields:{u_energy:17,u_exp:40},props:{a:я,b:1}}"));
    EXPECT_TRUE(serverAccepts(signature));
    data["props"].set("b", 2);
    EXPECT_FALSE(serverAccepts(signature));
}

TEST_F(Signature, HoldsForDataThatJsonCannotCarry) {
    // JSON has no NaN and no missing value, so the signed text must match what is left after the
    // round trip.
    data["props"].set("nested", Value::record({{"missing", Value()}, {"nan", std::nan("")}}));
    EXPECT_TRUE(serverAccepts(GameDBv3::protectSrvParams(me, "user_set", data)));
}

TEST_F(Signature, FailsForAnotherPlayerAndForTamperedMemory) {
    EXPECT_FALSE(
        serverAccepts(GameDBv3::protectSrvParams(TUser::reestrGetOrCreate("ann"), "user_set", data)));
    // Writing the field directly skips setUserEnergy, and the signature then no longer holds.
    me->energy = 999;
    EXPECT_FALSE(serverAccepts(GameDBv3::protectSrvParams(me, "user_set", data)));
}

}  // namespace
}  // namespace apsis
