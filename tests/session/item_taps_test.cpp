/*
 * Follows a tap on an item from the balance, which changes at once, through the queued commands to
 * the reload of the player's record. A tap queues its own command and then a user_get, and
 * normally its caller hears of the outcome only when that reload is in. Until then the spinner
 * turns and the tap counts as in progress. The tests play the server with answer, refuse and
 * answerUser, so the order of those calls is the order in which answers arrive.
 */
#include "session/session_fixture.h"

namespace apsis {
namespace {

class ItemTap : public SessionTest {
protected:
    ItemTap() {
        logIn();
        // Keeps the options instead of opening a bank. Reading refusal with value() therefore also
        // checks that the bank was asked for.
        sessionHooks().openBankOnTapError = [this](const ItemTapOptions& options) { refusal = options; };
    }

    // lock_ui turns the spinner on. onOk runs after a refusal too, and TapResult::failed tells the
    // two apart.
    ItemTapOptions watched() {
        return {.lock_ui = true, .onOk = [this](const TapResult& outcome) { result = outcome; }};
    }

    std::optional<ItemTapOptions> refusal;
    std::optional<TapResult> result;
};

TEST_F(ItemTap, BuyingPaysAtOnceAndFollowsThePendingChanges) {
    recordBroadcasts(IConstants::EVNT_USER_ARTFCHANGED);
    GameDBv3::setUserSrvPropI(me, "seen", 1);

    // Three at 100 each use up the whole 300 before the server has answered. The waiting property
    // change goes out ahead of the tap.
    EXPECT_TRUE(Core::tapArtikul("25|buy", 3, watched()));
    EXPECT_EQ(me->money_game, 0);
    EXPECT_THAT(pending(), ElementsAre("user_set", "artk_tap", "user_get"));
    EXPECT_TRUE(spinner);

    EXPECT_EQ(answer("user_set"), parseJson(R"({"props": {"seen": 1}})"));
    EXPECT_EQ(answer("artk_tap", R"({"artf_ids": [9]})"),
              parseJson(R"({"artk_idd": "25|buy", "artk_cnt": 3})"));
    EXPECT_TRUE(Core::tapsInProgress());
    // The tap's own answer is not enough, because the caller waits for the reloaded record.
    EXPECT_FALSE(result);

    answerUser();
    EXPECT_FALSE(result.value().failed);
    EXPECT_EQ(result->answer["artf_ids"][0], Value(9));
    EXPECT_FALSE(spinner || Core::tapsInProgress());
    EXPECT_THAT(calls, ElementsAre(IConstants::EVNT_USER_ARTFCHANGED));
}

TEST_F(ItemTap, WhatIsTooDearOffersTheBankAndSendsNothing) {
    EXPECT_FALSE(Core::tapArtikul("25|buy", 4, watched()));
    // The full price is named, 4 * 100 = 400, not the 100 that are missing from the balance of
    // 300.
    EXPECT_EQ(refusal.value().error_nomgame, 400);

    EXPECT_FALSE(Core::tapArtikul("26", 2));
    EXPECT_EQ(refusal->error_nomreal, 10);
    EXPECT_FALSE(refusal->error_nomgame);

    EXPECT_FALSE(Core::tapArtikul("999"));
    EXPECT_FALSE(Core::tapArtifact("999|use"));
    EXPECT_THAT(pending(), IsEmpty());
    EXPECT_EQ(me->money_game, 300);
    EXPECT_FALSE(result || spinner);
}

TEST_F(ItemTap, SomeTapsLeaveTheBalanceAlone) {
    EXPECT_TRUE(Core::tapArtikul("25|sell"));
    EXPECT_TRUE(Core::tapArtikul("25|buy", 1, {.no_balance_predict = true}));
    EXPECT_TRUE(Core::tapArtikul("25|buy", 99, {.skip_balance_check = true}));
    EXPECT_EQ(me->money_game, 300);

    // The 9x before the id does not multiply the price, as the count argument would: 300 - 100 =
    // 200.
    EXPECT_TRUE(Core::tapArtikul("9x25|buy"));
    EXPECT_EQ(me->money_game, 200);
}

TEST_F(ItemTap, AnOwnedItemRunsItsProfilesAction) {
    EXPECT_TRUE(Core::tapArtifact("3x1234|use", 0, watched()));
    // A count of 0 goes out as 1, and the prefix stays part of the id.
    EXPECT_EQ(answer("artf_tap"), parseJson(R"({"artf_idd": "3x1234|use", "artf_cnt": 1})"));
    answerUser();
    EXPECT_TRUE(result.value().answer.isNull());
    EXPECT_THAT(calls, ElementsAre("selectCorporation"));
    EXPECT_EQ(Core::taps_inhandling, 0);
}

// The refresh completes the tap all the same, and the refused command keeps its share.
TEST_F(ItemTap, ARefusedTapTellsItsCallerAndHasNoEffect) {
    Core::tapArtikul("26", 1, watched());
    refuse("artk_tap");
    answerUser();

    EXPECT_TRUE(result.value().failed);
    EXPECT_EQ(core.fatals.size(), 1u);
    EXPECT_EQ(me->money_real, 5);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(spinner);
    EXPECT_TRUE(Core::tapsInProgress());
}

// A tap whose refresh fails is never complete, but its caller stops waiting.
TEST_F(ItemTap, ALostBatchEndsTheSpinnerToo) {
    recordBroadcasts(IConstants::EVNT_USER_ARTFCHANGED);
    Core::tapArtifact("1234|use", 1, watched());
    refuse("artf_tap");
    refuse("user_get");
    EXPECT_TRUE(result.value().failed);
    EXPECT_FALSE(spinner);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(Core::taps_inhandling, 1);
}

TEST_F(ItemTap, AFailedSendEndsItsSpinnerAndNothingElse) {
    GameDBv3::setUserSrvPropI(me, "a", 1);
    Core::sendChanges(nullptr, true);
    EXPECT_TRUE(spinner);
    refuse("user_set");
    EXPECT_FALSE(spinner);
    EXPECT_EQ(core.fatals.size(), 1u);
    // The refused change is not queued again, so a second send finds nothing to do.
    Core::sendChanges(nullptr, true);
    EXPECT_THAT(pending(), IsEmpty());
}

TEST_F(ItemTap, AScreensResetDoesNotHideTheNextTap) {
    Core::tapArtikul("30");
    // A screen may zero the counter while a tap is under way, so tapsInProgress cannot rest on it
    // alone. When that tap completes, the counter must not drop to -1, or the next tap would bring
    // it to 0 and go unseen.
    Core::taps_inhandling = 0;
    EXPECT_TRUE(Core::tapsInProgress());
    answer("artk_tap");
    answerUser();

    Core::tapArtikul("30");
    answer("artk_tap");
    EXPECT_TRUE(Core::tapsInProgress());
}

TEST_F(ItemTap, ChangesAroundFencesAreEachSentOnce) {
    GameDBv3::setUserSrvPropI(me, "a", 1);
    Core::tapTransactionOpen();
    GameDBv3::setUserSrvPropI(me, "b", 2);
    GameDBv3::setUserEnergy(me, 7);
    Core::tapTransactionClose();
    Core::sendChanges();

    // The change made before the fence travels in a user_set of its own, and the two made inside
    // it share another. The final sendChanges finds nothing left.
    EXPECT_THAT(pending(), ElementsAre("user_set", "user_updafence_on", "user_set", "user_updafence_off"));
    EXPECT_EQ(host.requests[2].params, parseJson(R"({"props": {"b": 2}, "fields": {"u_energy": 7}})"));
    EXPECT_FALSE(Core::tapsInProgress());
    // With true, commands that are not taps count as well.
    EXPECT_TRUE(Core::tapsInProgress(true));
}

// 70 ticks of 100 ms make 7 seconds, in which two flushes five seconds apart have room. Every tick
// changes a property, so there is something to send at each check.
TEST_F(ItemTap, ScreenTimersFlushEveryFiveSeconds) {
    for (int tick = 0; tick < 70; ++tick) {
        GameDBv3::setUserSrvPropI(me, "tick", tick);
        Core::checkUserPings();
        core.advance(100);
    }
    EXPECT_THAT(pending(), ElementsAre("user_set", "user_set"));
}

}  // namespace
}  // namespace apsis
