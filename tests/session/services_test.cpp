/*
 * Exercises the smaller services offered to a player who is already logged in: ladders, clans,
 * visits to friends, parcels, messages, notices and statistics. A call queues a command, the test
 * answers or refuses it, and the effect is read from a cache, from the live record or from the
 * names gathered in calls. Ladders, clans and friends' records are remembered between calls, so
 * several tests repeat a call to see whether a new command goes out.
 */
#include "session/session_fixture.h"

namespace apsis {
namespace {

class Services : public SessionTest {
protected:
    Services() { logIn(); }

    // Ignores the answer and records only that the handler ran. The name is captured by value
    // because the handler may run long after this call has returned.
    AnswerHandler note(std::string what) {
        return [this, what](const Value&) { calls.push_back(what); };
    }
};

TEST_F(Services, ALadderIsCachedUntilItIsCleared) {
    Core::getLadder("corp1", note("lost"), note("failed"));
    refuse("ladder_get");
    // A refused read is not cached, so the same ladder is asked for again.
    Core::getLadder("corp1", note("read"));
    answer("ladder_get", R"({"data2": {"total_k": 4}})");

    Core::tapLadder("corp1", 9);
    EXPECT_EQ(answer("ladder_tap")["ladder_inf"], Value("<title='Кира'><uid='me'><src='pic'>"));
    // Answered from the cache without a command, which the empty queue below confirms.
    Core::getLadder("corp1", note("cached"));
    EXPECT_THAT(calls, ElementsAre("failed", "read", "cached"));
    EXPECT_THAT(pending(), IsEmpty());
    EXPECT_THAT(core.fatals, IsEmpty());

    // Storing null clears the entry, so the next read goes to the server.
    Core::cacheLadder("corp1", nullptr);
    Core::getLadder("corp1", {});
    EXPECT_THAT(pending(), ElementsAre("ladder_get"));
}

TEST_F(Services, SilentCommandsThatFailNeverAnswer) {
    Core::tapLadderCounter("corp1", "total_k", 3, {.onOk = note("counted")});
    Core::tapDiceContest(50, {"me"}, {"ann"}, note("rolled"));
    Core::getTotz("pool", note("pool"));
    Core::clanList(note("clans"));
    for (const char* method : {"ladder_inccounter", "totz_dicecall", "totz_get", "clan_get"}) refuse(method);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(core.fatals, IsEmpty());
    EXPECT_EQ(alertText(), "");
}

TEST_F(Services, ClanReadsSpareOurRecordButWritesUpdateIt) {
    // The two copies of clan 7 differ in v, which shows which one was stored: 1 comes from the
    // list and 2 from the single clan. The users entry puts our own player into clan 7.
    const char* reply = R"({"clans": [null, {"clan_id": 7, "v": 1}], "clan": {"clan_id": 7, "v": 2},
                            "users": [{"uid": "me", "artf_data": "{\"dats\": {\"clan\": 7}}"}]})";
    Core::clanList({});
    answer("clan_get", reply);
    EXPECT_EQ(me->stat_clan, "");

    Core::clanCacheReset("7");
    // A reset only marks the entry as stale. Doing it twice must not lose the old copy, which can
    // still be had by passing true.
    Core::clanCacheReset("7");
    EXPECT_TRUE(Core::clanCache("7").isNull());
    EXPECT_EQ(Core::clanCache("7", true)["v"], Value(1));

    Core::clanPush(Value::record({{"title", "Орион"}}));
    // The player belongs to no clan yet, so the id goes out as question marks.
    EXPECT_EQ(answer("clan_upd", reply)["clan_id"], Value("???"));
    EXPECT_EQ(Core::clanCache("7", true)["v"], Value(2));

    Core::clanLoad({}, {}, me);
    // The 7 is taken from the player's record, so this also checks that the answer to clan_upd
    // updated it.
    EXPECT_EQ(answer("clan_get"), parseJson(R"({"clan_id": "7", "clan_user_id": "me"})"));
}

TEST_F(Services, AFriendsRecordIsReloadedAtMostOnceAMinute) {
    const char* ann = R"({"user": {"uid": "ann", "u_json": "{}"}})";
    Core::jump2friend("nobody");
    // An answer without a user leaves the player on the station.
    answer("user_get");
    EXPECT_EQ(screen(), Constants::UISTATE_MAINSTATION);

    Core::jump2friend("ann");
    EXPECT_TRUE(spinner);
    answer("user_get", ann);
    core.advance(100);
    EXPECT_EQ(screen(), Constants::UISTATE_MAINBUILDST);
    EXPECT_FALSE(spinner);

    Core::jump2friend("ann");
    // Ann was loaded less than a minute ago and the player's own record is at hand, so neither
    // visit sends a command.
    Core::jump2friend("me");
    EXPECT_THAT(pending(), IsEmpty());
    core.advance(61'000);
    Core::jump2friend("ann");
    refuse("user_get");
    EXPECT_FALSE(spinner);
}

TEST_F(Services, AParcelEndsWhenBothPlayersAreReloaded) {
    recordBroadcasts(Constants::EVENTID_VITRIN);
    GameDBv3::setUserSrvPropI(me, "unsent", 1);
    // The notice to the friend is worded by the sender's gender, as the verb form below shows.
    me->gender = TUser::GENDER_F;

    EXPECT_TRUE(Core::pochtaSend("ann", 1234, "hi"));
    EXPECT_FALSE(Core::pochtaReceive(0));
    EXPECT_THAT(pending(), ElementsAre("user_pochta", "user_get", "user_get"));

    answer("user_pochta", R"({"exchanged": 1})");
    EXPECT_EQ(alertText(), "Посылка отправлена!");
    EXPECT_THAT(take(host.shares, "UNOTF").params["body"].text(), HasSubstr("Кира отправила"));
    answerUser();
    // One of the two reloads is still missing, so the change must not be announced yet.
    EXPECT_THAT(calls, IsEmpty());

    EXPECT_EQ(answer("user_get", R"({"user": {"uid": "ann"}})"),
              parseJson(R"({"uid": "ann", "mode": "basic", "nocache": 1})"));
    EXPECT_THAT(calls, ElementsAre(Constants::EVENTID_VITRIN));
    EXPECT_FALSE(spinner || Core::tapsInProgress(true));
}

TEST_F(Services, AnEmptyMailSlotSaysSo) {
    GameDBv3::setUserSrvPropI(me, "unsent", 1);
    EXPECT_TRUE(Core::pochtaReceive(2));
    // Receiving first sends the change that was waiting, which the parcel sent in the test above
    // left unsent.
    EXPECT_THAT(pending(), ElementsAre("user_set", "user_pochta", "user_get"));
    answer("user_pochta");
    EXPECT_THAT(alertText(), HasSubstr("Не удалось"));
    EXPECT_THAT(statPages(), Contains("stat/pochta/receive_err"));
}

TEST_F(Services, ADiaryMessageShowsAtOnce) {
    Core::sendFriendMessage("me", "first");
    Core::sendFriendMessage("me", nullptr, "emo|kind|me");
    EXPECT_EQ(me->ro_items.at(0)["sysmsg"], Value("emo|kind|me"));
    // The newest message stands first, so the first command in the queue matches entry 1. What is
    // sent is the very entry shown, as JSON text.
    EXPECT_EQ(parseJson(answer("user_addmsg")["text"].text()), me->ro_items.at(1));
}

TEST_F(Services, EvenARefusedNoticeUsesUpTheThrottle) {
    EXPECT_FALSE(Core::batchNotfForUser(me, "back", 3600));
    EXPECT_FALSE(Core::batchNotfForUser(me, "back", 7200));
    EXPECT_TRUE(Core::batchNotfForUser(me, "back", 7200, true));
    // The only command comes from the third call, whose last argument lets it past the throttle.
    EXPECT_THAT(pending(), ElementsAre("dadd_notf"));
}

TEST_F(Services, StatisticsAreSampledByPlayer) {
    config.set("sys_triggers", parseJson(R"({"stat_third": 3, "stat_fifth": 5, "stat_off": 0})"));
    // A statistic goes out when its rate divides this number: 9 is divisible by 3 but not by 5. A
    // rate of 0 or an unknown category sends nothing.
    me->stat_crc = 9;
    for (const char* category : {"fifth", "off", "unknown", "third"}) Core::sendUserStat("item", category);
    EXPECT_EQ(answer("user_uistat")["categ"], Value("third"));
    EXPECT_THAT(pending(), IsEmpty());
}

TEST_F(Services, TapStatisticsNameTheKindOfTapOnceSwitchedOn) {
    core.stat_hits.clear();
    // Tapped before the statistics are switched on, so it must not appear among the pages below.
    Core::tapArtikul("25");
    GameServer::ignore_artk_stats = false;
    config.set("money_game_from_real", 10);
    Core::tapArtifact("1234|use");
    Core::tapArtikul("26", 2);
    EXPECT_THAT(statPages(), ElementsAre("sys/artk/artf/use/26,", "sys/artk/artk_real/default_nomoney/26,"));
    EXPECT_EQ(core.stat_hits.back().event_int, Value(50));
}

TEST_F(Services, TheTopListNamesUsWithoutOverwritingUs) {
    Core::requestUserRatings();
    answer("users_top", R"({"users": [{"uid": "ann"}, {"uid": "me", "u_mgame": 1}, {"uid": "ann"}]})");
    // A player listed twice is kept once, at the first place.
    EXPECT_THAT(Core::ratings_list.value(), ElementsAre("ann", "me"));
    // The list's u_mgame of 1 is not taken over into the player's own record.
    EXPECT_EQ(me->money_game, 300);
}

}  // namespace
}  // namespace apsis
