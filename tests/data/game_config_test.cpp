/*
 * Checks how a server configuration is accepted and how its parameters are then looked up.
 * configure() parses a text, adds a small level table if the text has none, and passes it to the
 * database; the getters then weigh a plain key against its overrides, the host's own configuration
 * and the given default. Many results depend on the current player "me", whose fields the tests
 * set before they ask.
 */
#include "core/constants.h"
#include "data/database_fixture.h"

namespace apsis {
namespace {

using Config = DatabaseTest;

TEST_F(Config, AcceptsAVersionWhoseTokenOccursInOurs) {
    const std::pair<const char*, bool> cases[] = {
        {"limsublim", true}, {"limsub/42", true}, {"", true}, {"limsublim2", false}, {"/limsub", false},
    };
    for (const auto& [version, accepted] : cases) {
        // Clearing here ties the count below to this version alone, and the ASSERT there stops the
        // test before fatals[0] is read from an empty list.
        core.fatals.clear();
        EXPECT_EQ(configure(toJson(Value::record({{"__version", version}}))), accepted) << version;
        ASSERT_EQ(core.fatals.size(), accepted ? 0u : 1u);
        if (!accepted) EXPECT_EQ(core.fatals[0].error_code, IConstants::ERRC_SERVER_WRONGCLIENT);
    }
}

TEST_F(Config, ARefusedConfigurationSwitchesNothingAndAddsNothing) {
    // Accepted, this text would switch payments off and add entry 1, so the two checks below show
    // that the version is tested before anything is applied.
    configure(R"({"__version": "other", "_disablePayments": 1, "_artikuls": [{"_id": 1}]})");
    EXPECT_TRUE(zunConfigs::ALLOW_BANK);
    EXPECT_FALSE(TArtikul::artReestrGet(1));
}

TEST_F(Config, OverridesWinInTheirOrder) {
    configure(R"({"k": "plain", "k:dsq": [{"level.le": 99, "value": "dsq"}], "k:lang:ru": "lang",
                  "k:client_exe": "type", "k:client_v9": "version", "k:premium": "payer", "k:abtest:b": "group"})");
    // These three lines make the language, group and payer overrides apply to the current player,
    // so all seven forms of the key compete.
    zunI18nMan::switchLocale("ru");
    me->abtest = "b";
    me->flags = TUser::FLAG_IS_PAYER;

    const std::pair<const char*, const char*> order[] = {
        {"k:abtest:b", "group"},  {"k:premium", "payer"}, {"k:client_v9", "version"},
        {"k:client_exe", "type"}, {"k:lang:ru", "lang"},  {"k:dsq", "dsq"},
        {"k", "plain"},
    };
    TUser* stranger = TUser::reestrGetOrCreate("stranger");
    // The stranger is neither a payer nor in group "b", so the client version is the strongest
    // form left. This has to be asked before the loop starts erasing definitions.
    EXPECT_EQ(GameDBv3::getUserGameParamS(stranger, "k"), "version");
    for (const auto& [key, value] : order) {
        EXPECT_EQ(GameDBv3::getUserGameParamS(nullptr, "k"), value);
        // Removing the winner lets the next form in the order show itself in the next round. A
        // null user means the current player here, as the group value of the first round shows.
        GameDBv3::SERVER_GD_DEFINITIONS.erase(key);
    }
    EXPECT_EQ(GameDBv3::getUserGameParamS(nullptr, "k", "default"), "default");
}

TEST_F(Config, TheHostShadowsAKeyButNotItsOverrides) {
    // The host's 1 hides the server's plain 0 for sharing. For inviting, the server has a client
    // override, which is stronger than the host's value.
    host.config = parseJson(R"({"_disableSharing": 1, "_disableInviting": 1})");
    configure(R"({"_disableSharing": 0, "_disableInviting:client_exe": 0})");
    EXPECT_FALSE(zunConfigs::ALLOW_SHARING);
    EXPECT_TRUE(zunConfigs::ALLOW_INVITING);
}

TEST_F(Config, TheFirstConditionThatHoldsDecides) {
    // The entry without a clause is passed over. At level 25 the first match has a null value, and
    // that ends the search: the result is the plain value, not "high", although 25 is above 10
    // too.
    configure(R"({"k": "plain", "k:dsq": [{"value": "no clause"}, {"level.ge": 20, "value": null},
                                          {"level.ge": 10, "value": "high"}, {"level.ge": 0, "value": "low"}]})");
    for (const auto& [level, value] : {std::pair{3, "low"}, {12, "high"}, {25, "plain"}}) {
        me->level = level;
        EXPECT_EQ(GameDBv3::getUserGameParamS(me, "k"), value);
    }

    const Value own_level = Value::record({{"level", 0}});
    // The caller's record wins over the player's fields: me still has level 25, but the condition
    // sees 0.
    EXPECT_EQ(GameDBv3::getUserGameParam(me, "k", {}, {}, own_level), Value("low"));
    const Value completed = Value::record();
    // Fields missing from the caller's record are filled into that same record, so an empty one
    // comes back with the values the conditions were tested against.
    GameDBv3::getUserGameParam(me, "k", {}, {}, completed);
    EXPECT_EQ(completed["day"], Value(3));
    EXPECT_EQ(completed["host"], Value("TEST"));
}

TEST_F(Config, AParameterOfTheWrongTypeIsNotTheDefault) {
    configure(R"({"k": "x"})");
    // The default is only for a missing value. A text that is no number reads as 0, and one that
    // is no list gives null.
    EXPECT_EQ(GameDBv3::getUserGameParamI(me, "k", 5), 0);
    EXPECT_TRUE(GameDBv3::getUserGameParamA(me, "k", Value::list({1})).isNull());
    EXPECT_EQ(GameDBv3::getUserGameParamA(me, "absent"), Value::list());
}

TEST_F(Config, AnEmptyTextOrListIsNoValue) {
    configure(R"({"text": "", "list": []})");
    for (const char* key : {"text", "list"}) {
        EXPECT_EQ(GameDBv3::getUserGameParamS(me, key, "default"), "default");
        EXPECT_EQ(GameDBv3::getUserGameParamI(me, key, 5), 5);
        EXPECT_EQ(GameDBv3::getUserGameParamN(me, key, 2.5), 2.5);
        EXPECT_EQ(GameDBv3::getUserGameParamA(me, key, Value::list({1})), Value::list({1}));
    }
}

TEST_F(Config, FindsRecordsByEitherId) {
    const Value list = parseJson(R"([null, {"_id": "5", "id2": "five"}, {"id": 6, "_id2": "5"}])");
    // A number is compared with "_id" or "id", even if stored as text, and a text with "id2" or
    // "_id2". That is why 5 and "5" find different records.
    EXPECT_EQ(GameDBv3::getById(5, list), list[1]);
    EXPECT_EQ(GameDBv3::getById("5", list), list[2]);
    EXPECT_TRUE(GameDBv3::getById(7, list).isNull());
}

TEST_F(Config, LevelsFollowTheTable) {
    // The fixture's table starts levels at 0, 100 and 300, with two unusable rows in between that
    // must not count as levels. Values beyond either end stay at level 1 or 3.
    for (const auto& [exp, level] : {std::pair{-5, 1}, {99, 1}, {100, 2}, {5000, 3}}) {
        EXPECT_EQ(GameDBv3::getLevelByExp(exp), level);
    }
    EXPECT_EQ(GameDBv3::getExpByLevel(2), 100);
    EXPECT_EQ(GameDBv3::getExpByLevel(9), 300);

    // The key is present, though null, so configure() does not add its own table and the levels
    // are really gone.
    configure(R"({"_progress": null})");
    EXPECT_EQ(GameDBv3::getLevelByExp(5000), 1);
    EXPECT_EQ(GameDBv3::getExpByLevel(2), 0);
}

}  // namespace
}  // namespace apsis
