/*
 * Checks how player records from the server are unpacked into the registered TUser objects. Short
 * and full records, single or in lists, update existing objects in place, so the tests send
 * several records in turn and look at what a later one replaces, keeps or drops. The player's own
 * record follows stricter rules than those of others, for energy, stale item properties and
 * damaged data. record() lets the nested texts be written as plain JSON.
 */
#include "core/constants.h"
#include "core/settings.h"
#include "data/database_fixture.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Players = DatabaseTest;

TEST_F(Players, ListsSkipRepeatsOlderCopiesAndWhatIsNoRecord) {
    unpackShort(R"({"uid": "ann", "modstamp": 120, "u_mgame": 1})");
    // The number 7 and the text "7" are the same uid, so the second is a repeat and its 4 is
    // ignored. The older copy of "ann" does not replace the newer one.
    const Value list = parseJson(R"([null, {}, {"uid": "ann", "modstamp": 100, "u_mgame": 2},
        {"uid": 7, "u_mgame": 3}, {"uid": "7", "u_mgame": 4}, {"uid": "me", "u_mgame": 5}])");

    // A uid in the second argument is listed but not unpacked, which is why the money of "me" is
    // still 0 below. Only the full variant also lists "ann", whose record is too old to be
    // applied.
    EXPECT_THAT(GameDBv3::parseUserList_Short(list, {"me"}), ElementsAre("7", "me"));
    EXPECT_THAT(GameDBv3::parseUserList_Full(list, {"me"}), ElementsAre("ann", "7", "me"));
    EXPECT_EQ(TUser::reestrGet("ann")->money_game, 1);
    EXPECT_EQ(TUser::reestrGet("7")->money_game, 3);
    EXPECT_EQ(me->money_game, 0);

    // A record with an equal modstamp is still applied; only a smaller one counts as old.
    unpackShort(R"({"uid": "ann", "modstamp": 120, "u_mgame": 6})");
    EXPECT_EQ(TUser::reestrGet("ann")->money_game, 6);
}

TEST_F(Players, TheNickComesFromTheFirstNamesSeen) {
    unpackShort(R"({"uid": "me", "first_name": "Аня", "last_name": "Б"})");
    // The empty first name does not erase the known one, while the last name is taken anew.
    unpackShort(R"({"uid": "me", "first_name": "", "last_name": "Бо"})");
    EXPECT_EQ(me->getNick(true), "Аня Бо");
    EXPECT_EQ(me->getNick(), "Аня");
}

TEST_F(Players, ItemsKeepTheirIdentityUntilARecordDropsThem) {
    unpackShort(R"({"uid": "me", "artf_data": {"dats": {"clan": "c", "clan_role": 9, "pays": 2},
        "a": {"id": 1, "ar": 10, "cnt": 3}, "b": {"id": 2, "ar": 11}, "c": {"id": 3, "ar": 999}, "d": null}})");
    const Ref<TArtifact> capsules = me->getArtf(1);
    // Entry 999 is not in the catalogue and "d" is null, so two of the four items remain. The
    // missing cnt of item 2 counts as 1, which gives 3 + 1 = 4 below.
    EXPECT_EQ(me->user_artifacts.size(), 2u);
    EXPECT_EQ(me->getArtfCountByArtkTypes({2, 10}), 4);
    EXPECT_EQ(me->getArtfByArtkUniqness("mehan"), me->getArtf(2));
    EXPECT_EQ(capsules->getVisualUrl(), "/v0.png");
    // The list of visuals has one address, so index 1 is past its end and the icon is used.
    capsules->visual_id = 1;
    EXPECT_EQ(capsules->getVisualUrl(), "/a.png");

    // A record without item data leaves the items and the clan as they were; the clan check
    // returns the role, 9.
    unpackShort(R"({"uid": "me"})");
    EXPECT_EQ(GameDBv3::getUserIsInClan(me), 9);

    // The item comes under another key but with the same id, so the existing object is updated and
    // a held reference stays valid. Item 2 and the clan data are missing from this record and
    // disappear.
    unpackShort(R"({"uid": "me", "artf_data": {"z": {"id": 1, "ar": 10, "cnt": 2}}})");
    EXPECT_THAT(me->user_artifacts, ElementsAre(capsules));
    EXPECT_EQ(capsules->count, 2);
    EXPECT_EQ(GameDBv3::getUserIsInClan(me), 0);

    // Empty item data, unlike absent data, removes the items, and -1 is the highest id of none.
    unpackShort(R"({"uid": "me", "artf_data": ""})");
    EXPECT_EQ(me->getMaxArtfId(), -1);
}

TEST_F(Players, OwnEnergyIsTakenOnceAndAgainOnRequest) {
    for (const char* json : {R"({"uid": "me", "u_energy": 1})", R"({"uid": "me", "u_energy": 2})",
                             R"({"uid": "ann", "u_energy": 1})", R"({"uid": "ann", "u_energy": 2})"}) {
        unpackShort(json);
    }
    EXPECT_EQ(me->energy, 1);
    EXPECT_EQ(TUser::reestrGet("ann")->energy, 2);

    // Clearing the flag makes the next record's energy count again for the player; other players
    // take it each time.
    me->expen_preinited = false;
    unpackShort(R"({"uid": "me", "u_energy": 3})");
    EXPECT_EQ(me->energy, 3);
    // A value that comes from the server must not be seen as a local change to send back.
    EXPECT_FALSE(me->srvfield_energy_ms.takeChange());
}

TEST_F(Players, ServerTimeRunsOnThroughRecordsWithoutAStamp) {
    unpackShort(
        R"({"uid": "me", "_stamp": 1000, "artf_data": {"effects": {"boost": [1030, "10|use"], "x": []}}})");
    core.clock.advance(20'000);
    unpackShort(R"({"uid": "me"})");
    // The stamp of 1000 runs on with the clock for 20 seconds, although the last record brought
    // none.
    EXPECT_EQ(GameDBv3::getUserServerTs(me), 1020);

    const Value left = Value::record();
    EXPECT_EQ(GameDBv3::getUserTimedEffects(me, left), parseJson(R"({"boost": "10|use"})"));
    // The effect ends at 1030, so 10 seconds are left at 1020; the empty entry "x" is skipped. At
    // exactly 1030 the effect is already gone.
    EXPECT_EQ(left, parseJson(R"({"boost": 10})"));
    core.clock.advance(10'000);
    EXPECT_TRUE(GameDBv3::getUserTimedEffects(me).empty());
}

TEST_F(Players, AFullRecordHandsOutItemPropsAndDeletesOnlyOurStaleOnes) {
    // Only item 1 exists, so "af.2" and "af.0" are left over from items the player no longer has.
    Value full = record(R"({"uid": "me", "artf_data": {"a": {"id": 1, "ar": 10}},
                            "u_json": {"af.1": {"wear": 4}, "af.2": {}, "af.0": {}, "keep": 1}})");
    Value props_at_broadcast;
    zunMixins::GLOBAL_SUBSCRIBE(IConstants::EVNT_USER_PROPSCHANGED, [&](std::string_view, const Value& user) {
        props_at_broadcast = TUser::fromValue(user)->server_data;
    });

    EXPECT_EQ(GameDBv3::parseUser_Full(full), me);
    // Subscribers run while server_data is still empty, so a handler cannot read the new
    // properties from it yet.
    EXPECT_EQ(props_at_broadcast, Value::record());
    EXPECT_EQ(GameDBv3::getUserArtfSrvPropI(me, me->getArtf(1).get(), "wear"), 4);
    // A null in the changeset stands for a deletion. Passing true also empties the changeset,
    // which the later check for an empty one relies on.
    EXPECT_EQ(GameDBv3::getUserSrvPropChangeset(me, true), parseJson(R"({"af.2": null, "af.0": null})"));

    full.set("uid", "ann");
    // In another player's record the left-over properties are kept, and no deletion is scheduled
    // for them.
    EXPECT_TRUE(GameDBv3::parseUser_Full(full)->server_data.has("af.2"));
    EXPECT_TRUE(GameDBv3::getUserSrvPropChangeset(me, false).empty());

    EXPECT_TRUE(GameDBv3::isUserLoaded(me, GameDBv3::TUSER_LOADLEVEL_FULL));
    GameDBv3::parseUser_Full(record(R"({"uid": "me"})"));
    EXPECT_FALSE(GameDBv3::isUserLoaded(me, GameDBv3::TUSER_LOADLEVEL_FULL));
}

TEST_F(Players, ItemPropsSurviveARecordWithoutItemData) {
    // Without item data nobody can tell whether item 1 still exists, so its properties must not be
    // scheduled for deletion.
    GameDBv3::parseUser_Full(record(R"({"uid": "me", "u_json": {"af.1": {"wear": 4}}})"));
    EXPECT_TRUE(GameDBv3::getUserSrvPropChangeset(me, false).empty());
}

TEST_F(Players, ADamagedRecordChangesNothing) {
    const Value list = parseJson(R"([{"uid": "ann", "u_mgame": 5, "artf_data": "{oops"}, {"uid": "bob"}])");
    EXPECT_THAT(GameDBv3::parseUserList_Short(list), ElementsAre("bob"));
    EXPECT_FALSE(TUser::reestrGet("ann"));

    // The player's own ends the unpack, and the list, on the uncaught-error path.
    EXPECT_THROW(GameDBv3::parseUser_Full(record(R"({"uid": "me", "u_mgame": 5, "u_json": "7"})")),
                 JsonError);
    const Value ours = parseJson(R"([{"uid": "ann"}, {"uid": "me", "artf_data": "[1"}, {"uid": "cy"}])");
    // The list is worked through in order: "ann" is registered before the error, and "cy" is never
    // reached.
    EXPECT_THROW(GameDBv3::parseUserList_Full(ours), JsonError);
    EXPECT_TRUE(TUser::reestrGet("ann"));
    EXPECT_FALSE(TUser::reestrGet("cy"));
    EXPECT_EQ(me->money_game, 0);
    EXPECT_THAT(core.warnings, IsEmpty());
    EXPECT_THAT(core.fatals, IsEmpty());
}

TEST_F(Players, TheHonourMarkLastsTwoDays) {
    me->stat_login_ttl = 500;
    // The mark counts while its day is at most two below the login day: 500 - 498 is 2, and 497 is
    // one too far.
    for (const auto& [day, expected] : {std::pair{498, 498}, {497, 0}}) {
        me->stat_pochet_ttl = day;
        EXPECT_EQ(GameDBv3::getUserIsPochet(me), expected);
    }
}

TEST_F(Players, AGeneratedAvatarDependsOnlyOnTheId) {
    settings().avatar_generator_url = "/";
    const std::string url = TUser::getAvatarPPic("ann");
    // The address must join with exactly one slash although the setting is a slash itself. The
    // number of steps varies with the id, from four to seven after the first.
    EXPECT_THAT(url, testing::MatchesRegex(".*[^/]/php_c/avagen.php\\?steps=-x[0-9A-F]{4}-0000ff00ff..00.."
                                           "(-x[1-9A-F]{3}[89A-F]-[0-9a-f]{16}){4,7}&size=100&.*"));
    EXPECT_EQ(TUser::getAvatarPPic("ann"), url);
    EXPECT_NE(TUser::getAvatarPPic("bob"), url);
}

}  // namespace
}  // namespace apsis
