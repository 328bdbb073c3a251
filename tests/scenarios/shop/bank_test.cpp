// Paid actions, the way from a price that is too high to the bank, and the bank's offers.
#include "core/configs.h"
#include "scenarios/shop/shop_steps.h"
#include "scene/debug_console.h"

namespace apsis {
namespace {

using testing::ElementsAre;

// Pays in the ways a player can: through a bank pack whose payment page is settled on the server,
// or through MenuBank::execWithPayment, which weighs a price before it lets an action run. Browser
// payments go from a tap on a pack to an address in the fake system's list, then to the server,
// and the coins reach the client later. Direct payments answer at once with kDone, kRefused or
// kAsking, while the server's part is checked afterwards. Both sides are mostly compared through
// expectSettled, which waits for the server first.
class Bank : public Shopping {
protected:
    static Query pack(int service) { return byPicture("bank_pack" + std::to_string(service)); }

    // The services of the packs, page by page.
    std::string packOrder() {
        // One character is kept per slot, the last of its name, so bank_pack4 adds "4". This suits
        // service numbers of a single digit.
        std::string order;
        for (int page = 0; page < 3; ++page) {
            for (const Ref<Node>& slot : game->findAll(byPicture("bank_pack"))) order += slot->name.back();
            game->tap(byPicture("page_next").inside(byTag(MenuBank::SPRITE_TAG)));
        }
        return order;
    }

    void payOnThePage() {
        // The page opens some time after the tap, so the wait must come before the count. The
        // assertion protects the index below; if it fails, it leaves only this helper and the
        // calling test runs on.
        game->wait(2000);
        ASSERT_EQ(game->platform().system().opened_addresses.size(), 1U);
        game->server().payOnPage(game->platform().system().opened_addresses[0]);
    }

    // The action does nothing but count, so a test can tell a payment that ran its action from one
    // that was refused or is still asking.
    int pay(const std::optional<std::string>& price, const std::string& key = {}, const Value& options = {}) {
        return MenuBank::execWithPayment([this] { ++actions; }, price, key, options);
    }

    // The framework builds a fresh fixture for each test, so the count starts from zero every
    // time.
    int actions = 0;
};

TEST_F(Bank, ACapsuleThatIsTooDearIsBoughtAfterAPack) {
    arrive({.money_game = 40, .money_real = 0});
    openShop();
    tapTile(kComet);
    answer("LABEL.MAG_ACTION_BUY");
    game->picture("bank_shortage");
    EXPECT_FALSE(game->sees(shopDialog()));
    answer("LABEL.BANK.OPENMINI_BT.NOMGAME");
    game->picture("bank");
    EXPECT_EQ(packOrder(), "415263");

    game->tap(byPicture("deftab_200").inside(pack(6)));
    payOnThePage();
    // The payment is made on the server, not by a request of the client, so the client's own purse
    // has to be watched until the coins show up.
    game->waitUntil("the pack has arrived", [&] { return game->user().money_game > 40; });
    // 40 coins plus the pack's 18000 make 18040, and the 10 crystals come on top.
    expectSettled(18040, 10);
    game->picture("bank_paid", 2000);
    dismissBoast();

    openShop();
    tapTile(kComet);
    answer("LABEL.MAG_ACTION_BUY");
    // The same capsule that 40 coins could not pay for costs 90: 18040 - 90 = 17950.
    expectSettled(17950, 10);
    EXPECT_EQ(owned(kComet), 1);
    EXPECT_GT(game->storedPlayer().props["bank_open"].toInt(), 0);

    MenuBank::openBankMenu();
    EXPECT_FALSE(game->sees(shopDialog()));
    // After the payment the same six packs come in another order: read in pairs, 41 52 63 has
    // become 63 52 41.
    EXPECT_EQ(packOrder(), "635241");
}

TEST_F(Bank, APromotionalLoginHasItsOwnListAndAnEmptyPackHasNoSlot) {
    arrive({.logins = 14}, [](server::GameConfig& config) {
        // The list is altered on a deep copy and then set as a whole. The callback runs before the
        // login, so the client starts with the changed packs.
        const Value packs = config["_bank_stackes_promo"].deepCopy();
        packs[0].set("out_value_real", 0.5);
        config.set("_bank_stackes_promo", packs);
    });
    game->tap(byTag("buy_button"));
    game->waitFor(byKey("LABEL.BANK.PROMO_ACTION"));
    game->picture("bank_promotion");
    EXPECT_TRUE(game->sees(byTextPart("28 за").inside(pack(1))));
    // No 3 is left among the digits, and 2 comes twice: read in pairs, 41 52 26, the last page
    // repeats a slot of the page before.
    EXPECT_EQ(packOrder(), "415226");
}

// Opening a page reports no failure to the player, only to the log, and puts nothing on the clipboard.
TEST_F(Bank, WithoutABrowserThePaymentOpensNothingAndSaysNothing) {
    arrive({.money_game = 40, .money_real = 0});
    game->platform().system().browser_available = false;
    game->tap(byPicture("uinfo_btbank"));
    game->tap(byPicture("deftab_200").inside(pack(4)));
    // As long as payOnThePage waits for an address, so an empty list below does not merely mean
    // that the check came too early.
    game->wait(2000);
    EXPECT_THAT(DebugConsole::allLog(), testing::HasSubstr("ExeSetup: no browser opened"));
    EXPECT_EQ(game->platform().window().clipboardText(), "");
    EXPECT_TRUE(game->platform().system().opened_addresses.empty());
    EXPECT_EQ(game->user().money_game, 40);
}

TEST_F(Bank, PaymentAndActionTravelBetweenOnePairOfFences) {
    arrive({.money_game = 100, .money_real = 0});
    // Changes left over from the arrival are sent and answered first; otherwise their commands
    // would mix with those of the payment in the list compared below.
    Core::sendChanges();
    game->waitForServer();
    game->server().forgetRequests();
    const auto act = [] { GameDBv3::setUserSrvPropI(nullptr, "paid_for", 1); };
    EXPECT_EQ(MenuBank::execWithPayment(act, "4|apply|30"), MenuBank::kDone);
    EXPECT_EQ(game->user().money_game, 70);
    // Nothing is awaited between the two calls, and 70 coins would cover another 30, so this
    // refusal is not for want of money. With a question key and no payment under way the answer
    // would be kAsking.
    EXPECT_EQ(pay("4|apply|30", "LABEL.MAGHACK_YESNO"), MenuBank::kRefused);
    expectSettled(70, 0);
    // The order matters: the payment goes out before the property that the action sets, and both
    // lie between the fences. A single artk_tap shows that the refused call sent nothing.
    EXPECT_THAT(game->server().commandNames(),
                ElementsAre("user_updafence_on", "artk_tap", "user_get", "user_set", "user_updafence_off"));
}

TEST_F(Bank, AnActionRunsOnlyWhenItsPriceIsMet) {
    arrive({.items = {"200", "4x110"}, .money_game = 200, .money_real = 0});
    // Without a price the action runs at once, even though a question key is given.
    EXPECT_EQ(pay(std::nullopt, "LABEL.MAGHACK_YESNO"), MenuBank::kDone);
    // An empty price is not the same as none: it is refused, as is one that names an unknown
    // artikul.
    for (const char* unknown : {"", "9999|buy"}) EXPECT_EQ(pay(unknown), MenuBank::kRefused);
    game->wait(100);
    EXPECT_FALSE(game->sees(question()));

    EXPECT_EQ(pay("3x110|del"), MenuBank::kDone);
    expectSettled(200, 0);
    // One of the four parts is left, so three cannot be paid. The notice names the full need of 3,
    // not the 2 that are short.
    EXPECT_EQ(pay("3x110|del"), MenuBank::kRefused);
    game->waitFor(byText(_l("LABEL.BANK.NOARTF:110", {{"need_count", 3}})));
    answer("LABEL.DIALOG_CLOSE");

    // The "x" of a profile's name is no count.
    EXPECT_EQ(pay("110|buy_extra"), MenuBank::kDone);
    // One part is bought for 120, so 200 coins become 80, and with the one left over the player
    // owns 2.
    expectSettled(80, 0);
    EXPECT_EQ(owned(kSparePart), 2);

    bool cancelled = false;
    const Value on_cancel = Value::function([&](const Value::List&) { return Value(cancelled = true); });
    EXPECT_EQ(pay("4|apply|10", "LABEL.MAGHACK_YESNO", Value::record({{"action_cancel", on_cancel}})),
              MenuBank::kAsking);
    answer("CANCEL");
    EXPECT_TRUE(cancelled);
    expectSettled(80, 0);
    // The three that ran are the free one, the deletion of three parts and the purchase of one.
    // The refused and the cancelled calls added nothing.
    EXPECT_EQ(actions, 3);
}

TEST_F(Bank, AKioskOffersNoBank) {
    arrive({.money_real = 0});
    zunConfigs::IS_KIOSKMODE = 1;
    MenuBank::openBankMenu();
    EXPECT_FALSE(game->sees(byTag(MenuBank::SPRITE_TAG)));
    // The player has no crystals, so the price is refused and the shortage is still told, but
    // without the button or the words that would lead to the bank.
    EXPECT_EQ(pay("5|apply|3"), MenuBank::kRefused);
    game->waitFor(byTextPart("Не хватает кристаллов"));
    EXPECT_FALSE(game->sees(byKey("LABEL.BANK.OPENMINI_BT.NOMREAL")));
    EXPECT_FALSE(game->sees(byTextPart("в банке")));
}

}  // namespace
}  // namespace apsis
