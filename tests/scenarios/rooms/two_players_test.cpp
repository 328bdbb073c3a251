// Two players take turns at one server, each turn in a game of its own.
#include "scenarios/rooms/rooms_steps.h"
#include "support/duel_steps.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

// What passes from one turn to the next is the folder with the server's database and the device
// storage, along with the time. The game itself and its memory are gone after each turn, so
// whatever a later turn sees has been stored.
class TwoPlayers : public Rooms {
protected:
    // Each turn begins twenty minutes after the one before. A player's first needs a name.
    void turnOf(const std::string& uid, const std::optional<std::string>& name,
                const std::function<void()>& play) {
        // The time moves on outside the function played in its own process, so the next turn
        // counts from it: the first begins 20 minutes after the default start, the second 40.
        now_ms_ += 20 * kMsPerMinute;
        // A later turn depends on what the earlier one stored, so after a failure the rest is
        // skipped.
        if (HasFailure()) return;
        playInOwnProcess([&] {
            GameOptions options = {.tutorials = false, .uid = uid, .wall_ms = now_ms_};
            // One machine, whose data folder holds both players' device credentials.
            options.server.database = (folder_.path() / "server.db").string();
            // Both turns share this folder, and the uid picks whose credentials are used. Without
            // a name no player is set up, which leaves the stored one as the last turn left it.
            options.storage_folder = folder_.path() / "home";
            if (name) options.player = veteran(builder({.items = {"2x110|loot", "100|loot"}, .name = name}));
            game.emplace(std::move(options));
            game->logIn();
            game->waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
            goToCity(*game);
            play();
            // Requests still under way have to reach the database before the game is taken down.
            game->waitForServer();
            game.reset();
        });
    }

    // Reads and closes the pages that greet a player.
    void readNotice(const std::string& words) {
        // Closing one page can bring up the next, so the loop goes on until there is nothing left
        // to cancel.
        game->waitFor(byTextPart(words));
        while (GameTutorial::cancelAllTutors()) game->wait(1500);
    }

private:
    TempFolder folder_;
    std::int64_t now_ms_ = ManualClock::kDefaultStart;
};

// The clan passes through three stored states: founded by Boris, joined by Anna, and left with
// Boris alone. Each player learns of the other's step at the next login.
TEST_F(TwoPlayers, FoundJoinAndFireFromAClan) {
    turnOf("boris", "Борис", [&] {
        goToOwnClan();
        game->tap(byKey("LABEL.ARTEL_BT_CREATE"));
        pay();
        game->tap(byPicture("defbt_edit2"));
        game->tap(byPicture("bg_elem_inputfield"));
        for (int letter = 0; letter < 5; ++letter) game->pressKey(Key::kBackspace);
        game->type("Полярники");
        game->picture("clan_editor", 1500);
        game->tap(byKey("LABEL.SELECTOR_OK"));
        pay();
        game->waitFor(byTextPart("Полярники"));
        EXPECT_FALSE(game->sees(byKey("LABEL.ARTEL_BT_LEAVE")));
        // Founding costs 800 and the edit 150, which leaves 1050 of the 2000. Joining costs Anna
        // 200, and firing her takes another 100 from Boris, down to 950.
        expectSettled(2000 - 800 - 150, 10);
    });
    turnOf("anna", "Анна", [&] {
        visit("boris");
        game->tap(byKey("LABEL.ARTEL_BT"));
        game->waitFor(byTextPart("Полярники"));
        game->tap(byKey("LABEL.ARTEL_BT_JOIN"));
        pay();
        game->waitFor(byName("member_anna"));
        expectSettled(1800, 10);
    });
    turnOf("boris", {}, [&] {
        readNotice("Теперь я в твоей артели");
        goToOwnClan();
        // Boris taps his own entry twice and finds neither a button to fire nor one to visit
        // himself. Anna's entry does offer firing.
        game->tap(byName("member_boris"));
        EXPECT_FALSE(game->sees(byPicture("defbt_fire")));
        game->tap(byName("member_boris"));
        EXPECT_FALSE(game->sees(byPicture("defbt_visit")));
        game->tap(byName("member_anna"));
        game->picture("clan");
        game->tap(byPicture("defbt_fire"));
        pay();
        EXPECT_FALSE(game->sees(byName("member_anna")));
        expectSettled(950, 10);
    });
    turnOf("anna", {}, [&] {
        readNotice("ты больше не в моей артели");
        // The clan is gone from Anna's own record too, and not just from the list that Boris sees.
        EXPECT_EQ(game->user().stat_clan, "");
    });
}

// Boris needs a first turn even though he does nothing in it, since Anna can visit him only once
// he is stored.
TEST_F(TwoPlayers, PlantAndCureAVirus) {
    const auto attack = [&](const char* hardness, DuelPlay style) {
        // The hardness is read from the client's definitions, so it has to be set before the virus
        // button starts the duel.
        GameDBv3::SERVER_GD_DEFINITIONS.set("virus_hardness", parseJson(hardness));
        game->tap(byTag(BuildstRoom::kVirusButtonTag));
        game->picture("virus_offer");
        pay();
        playDuel(*game, style);
    };
    turnOf("boris", "Борис", [] {});
    turnOf("anna", "Анна", [&] {
        visit("boris");
        attack(R"({"ww": 12, "hh": 9, "colors": 5, "winrate": 60, "dumpness": 0})", DuelPlay::kHopeless);
        dismissAlert(byKey("LABEL.COLORG.LOOSE"));
        // A lost duel leaves no message on the victim's board, and therefore no virus.
        EXPECT_TRUE(game->server().commands("user_addmsg").empty());
        game->waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
        attack(R"({"ww": 12, "hh": 9, "colors": 5, "winrate": 20, "dumpness": 100})", DuelPlay::kGreedy);
        game->waitFor(byTextPart("Вирус запущен"));
        game->picture("virus_planted");
        game->wait(6000);
        // Each try costs 120 whether it is won or lost, so two leave 1760. The daily count goes up
        // for the successful one alone.
        expectSettled(2000 - 2 * 120, 10);
        EXPECT_EQ(game->storedPlayer().props["server_daily"]["addbug_ok"], Value(1));
    });
    turnOf("boris", {}, [&] {
        // The infected player meets the same lock at the shop, at the second city button and at
        // the clan. Putting it off closes the page and changes nothing, so the next button can be
        // tried.
        const auto expectLock = [&](const std::string& button_tag) {
            game->tap(byTag(button_tag));
            game->waitFor(byKey("LABEL.BUGQURE_BT"));
            game->picture("virus_lock");
            game->tap(byText("Потом"));
            game->waitUntilGone(byTag(GameTutorial::SPRITE_TAG));
        };
        expectLock("city_magbt");
        expectLock("city_selkbt");
        game->tap(byTag(MainCity::kPlayButtonTag));
        expectLock("buildst_artel");
        game->tap(byKey("LABEL.RETURN_HOME"));
        goToSite();
        // At the site an action is answered by a question that names Anna. Declining it leaves
        // both the virus and the purse as they were, so the cure below is the first payment.
        game->tap(byTag("bldact_mine"));
        game->waitFor(byTextPart("Анна"));
        answer("CANCEL");
        game->tap(byTag(BuildstRoom::kCloseButtonTag));
        settleIn(Constants::UISTATE_MAINCITY);

        game->tap(byTag("city_magbt"));
        game->tap(byKey("LABEL.BUGQURE_BT"));
        game->tap(byKey("LABEL.BUGA_GO_BT"));
        dismissAlert(byTextPart("Вирус удалён"));
        // The shop opens now that its lock is gone. The cure costs 60 of the 2000. Then either
        // Boris gains 150 for 2090, or Anna adds 200 to her 1760.
        openShop();
        game->waitForServer();
        // Whoever the dice favour is paid.
        EXPECT_THAT(std::pair(game->storedPlayer().money_game, stored("anna").money_game),
                    testing::AnyOf(std::pair(1940 + 150, 1760), std::pair(1940, 1760 + 200)));
    });
    turnOf("anna", {}, [&] { readNotice("Твой вирус вылечен"); });
}

// Both start with two spare parts. One travels by mail, so Anna ends with one and Boris with
// three, and neither pays anything.
TEST_F(TwoPlayers, MailAnItem) {
    turnOf("boris", "Борис", [] {});
    turnOf("anna", "Анна", [&] {
        visit("boris");
        goToMail();
        game->picture("mail_form");
        // Sending before an item is chosen must end in an alert, with the form still usable
        // afterwards.
        game->tap(byKey("LABEL.INVIT_SEND"));
        dismissAlert(byKey("LABEL.SEND_MAIL_INFO_ERR"));
        game->tap(byKey("LABEL.MAG_ACTION_SELECT"));
        tapTile(kSparePart);
        game->waitUntilGone(shopDialog());
        game->tap(byPicture("bg_elem_inputfield"));
        game->type("Держи, пригодится!");
        game->picture("mail_send");
        // A pasted line break leaves the message as it stood.
        game->platform().window().setClipboardText(" Ещё\nстрока");
        game->pressKey(Key::kV, {.control = true});
        // The double tap must send one parcel: a second would take Anna's last spare part.
        doubleTap(byKey("LABEL.INVIT_SEND"));
        dismissAlert(byText("Посылка отправлена!"));
        expectSettled(2000, 10);
        EXPECT_EQ(owned(kSparePart), 1);
    });
    turnOf("boris", {}, [&] {
        goToMail();
        game->waitFor(byTextPart("Анна"));
        game->waitFor(byText("Держи, пригодится!"));
        game->tap(byKey("LABEL.READ_MAIL_BT"));
        dismissAlert(byTextPart("Посылка получена"));
        expectSettled(2000, 10);
        EXPECT_EQ(owned(kSparePart), 3);
    });
}

}  // namespace
}  // namespace apsis
