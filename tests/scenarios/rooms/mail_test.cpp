/*
 * Covers parcels in the mail room and the return from there to the city. Letters are put straight
 * into the server's world before login, then read through the screen, and the result is checked in
 * the stored player, whose pochta_mem remembers letters already taken. The last test uses the room
 * only as a detour, to see that coming back does not pay out a finished battle twice.
 */
#include "core/string_util.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/rooms/rooms_steps.h"

namespace apsis {
namespace {

using Mail = Rooms;

TEST_F(Mail, GiftsArePagedThroughTakenOnceAndRemembered) {
    game.emplace(GameOptions{.player = veteran(builder())});
    edit([](server::World& world) {
        const std::string sender = userTag(world.players.get("pilot02"));
        deliverGift(world.players.get("pilot"), "pilot02", kMagnet, sender + "Нашлось в трюме. Тебе нужнее.");
        deliverGift(world.players.get("pilot"), "pilot02", kSparePart,
                    sender + "Лови %(nick) <b>запчасть" + zunStringUtil::padChar("", ", и ещё привет", 20));
    });
    game->logIn();
    goToCity(*game);
    goToMail();
    game->picture("mail");
    game->tap(byPicture("page_prev"));
    game->waitFor(byTextPart("трюме"));
    game->tap(byPicture("page_next"));
    // The tag has been dropped from between the two words, while the rest of the placeholder is
    // shown as plain text.
    game->waitFor(byTextPart("nick) запчасть"));
    // The second tap must not take the parcel again: one spare part is owned afterwards, and the
    // magnet in the other letter stays untaken.
    doubleTap(byKey("LABEL.READ_MAIL_BT"));
    dismissAlert(byTextPart("Посылка получена"));
    expectSettled(2000, 10);
    EXPECT_EQ(std::pair(owned(kSparePart), owned(kMagnet)), std::pair(1, 0));
    EXPECT_EQ(game->storedPlayer().props["pochta_mem"].size(), 1u);

    game->tap(byPicture("page_next"));
    game->waitFor(byKey("LABEL.POCHTA_INFO_ALREADY"));
    EXPECT_FALSE(game->sees(byKey("LABEL.READ_MAIL_BT")));
    game->picture("mail_remembered");
    game->tap(byPicture("page_next"));
    game->waitFor(byTextPart("трюме"));
    game->tap(byPicture("defbt_visit"));
    settleIn(Constants::UISTATE_MAINBUILDST);
    EXPECT_EQ(BuildstRoom::onStage()->currentUser->ref_nick, "pilot02");
}

TEST_F(Mail, AnEleventhLetterPushesTheOldestOut) {
    game.emplace(GameOptions{.player = veteran(builder())});
    edit([](server::World& world) { deliverGift(world.players.get("pilot"), "pilot02", kMagnet, "new"); });
    game->logIn();
    goToCity(*game);
    const Value letters = Value::list();
    for (int age = 1; age <= 10; ++age) letters.push(Value::record({{"text", std::to_string(age)}}));
    // Fills the memory with ten letters, "1" first, before the mail room is opened.
    GameDBv3::setUserSrvPropA(nullptr, "pochta_mem", letters);
    goToMail();
    game->tap(byKey("LABEL.READ_MAIL_BT"));
    dismissAlert(byTextPart("Посылка получена"));
    const Value kept = game->storedPlayer().props["pochta_mem"];
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept[0]["text"].text(), "new");
    // The new letter goes to the front and the rest move down by one, so "9" is now last and "10"
    // is gone.
    EXPECT_EQ(kept[9]["text"].text(), "9");
}

TEST_F(Mail, GoingBackToTheCityDoesNotBookTheLastBattleAgain) {
    arrive(builder({.items = {"3x201"}}));
    stageBattles(*game, parseJson(R"({"fields": ["firing_range"], "seats": 2, "shuffle": false, "bonuses": 0,
        "crystals": 0, "bots": [{"capsule": 203, "abils": {"health": 1}, "skill": 0, "plan": [[""]]}]})"));
    tapLocation(*game, 0);
    const Ref<MainBattle> battle = waitForBattle(*game);
    // Ten turns at most, so a battle that does not finish cannot hold the test here.
    for (int turn = 0; turn < 10 && !battle->battle_finished; ++turn)
        shootAt(*game, *battle, placeOfOpponent(*battle));
    game->waitForScreen(Constants::UISTATE_MAINCITY, 60'000);
    // Clears away whatever the city brings up after a battle and lets the booking finish, so that
    // the snapshot below is final.
    for (int second = 0; second < 15; ++second) {
        game->wait(1000);
        GameTutorial::cancelAllTutors();
        UIDialog::cancelModals();
    }
    const auto booked = [&] {
        return std::tuple(GameDBv3::getUserSrvPropI(nullptr, "battles_def_win"), game->user().money_game,
                          game->user().money_real, game->user().expirience);
    };
    const auto after_battle = booked();
    // Exactly one win must be booked; with none, the comparison at the end would hold without
    // proving anything.
    ASSERT_EQ(std::get<0>(after_battle), 1);

    goToMail();
    game->picture("mail_empty");
    game->pressKey(Key::kEscape);
    settleIn(Constants::UISTATE_MAINCITY);
    // Time for a second booking to show itself, if the return to the city set one off.
    game->wait(5000);
    EXPECT_EQ(booked(), after_battle);
}

}  // namespace
}  // namespace apsis
