// Buying, selling and using in the shop and the inventory.
#include "base/json.h"
#include "core/mixins.h"
#include "scenarios/shop/shop_steps.h"
#include "server/api/boards.h"
#include "server/world.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Shop = Shopping;

// Plays the shop and the inventory from the tile to the server: a tap on a tile asks a question,
// its answer sends a tap command, and the reply changes money and items on both sides. The
// scenarios check the two ends, what the player sees and what expectSettled and catalogueTaps find
// at the server. Some put client and server at odds on purpose, to see that a refusal is not shown
// as success. Others open Magaz directly with their own filters, tabs and callbacks. Much of the
// arithmetic rests on the catalogue's prices, such as 30 coins for a swift and 90 for a comet.
constexpr int kParcel = 410;
constexpr int kToolbox = 411;
constexpr int kSquadron = 412;
constexpr int kArsenal = 413;

TEST_F(Shop, SellsFiveOfAnItemThenAUsableOneWhoseUseIsOffered) {
    arrive({.money_game = 1000, .money_real = 10});
    openShop();
    game->picture("shop", 1700);
    tapTile(kSwift);
    // The fast button goes from 1 to 6 and one step back gives 5. The step back is looked for
    // inside the question, since the shop behind it turns pages with buttons of its own.
    game->tap(byPicture("page_next_fast"));
    game->tap(byPicture("page_prev").inside(question()));
    game->waitFor(byText("5/99").inside(question()));
    game->picture("shop_count");
    answer("LABEL.MAG_ACTION_BUY");
    game->waitFor(byPicture("confirm_ok"));
    // Five swifts at 30 coins each: 1000 - 150 = 850.
    expectSettled(850, 10);
    EXPECT_EQ(owned(kSwift), 5);

    game->tap(byKey("TITLE.MAGAZ_TAB4"));
    game->picture("shop_supplies", 1200);
    tapTile(kMagnet);
    game->picture("shop_buy");
    answer("LABEL.MAG_ACTION_BUY");
    // An item that can be used offers its use where others show the plain confirmation, so the two
    // must not appear together.
    game->waitFor(byKey("LABEL.MAG_ACTION_USE").inside(question()));
    EXPECT_FALSE(game->sees(byPicture("confirm_ok")));
    expectSettled(700, 10);
    game->picture("shop_use");
    answer("LABEL.MAG_ACTION_USE");
    // Using the magnet costs nothing more. It leaves the inventory and lives on as a timed effect.
    expectSettled(700, 10);
    EXPECT_EQ(owned(kMagnet), 0);
    EXPECT_TRUE(GameDBv3::getUserTimedEffects(nullptr).has("bonsmag"));
}

TEST_F(Shop, TheInventorySellsUpToWhatIsOwnedAndAVisitorOnlyLooks) {
    arrive({.items = {"3x200", "204", "4x110", "53", "7x100", "402"}, .money_game = 0, .money_real = 0});
    game->tap(byKey("LABEL.INVENTORY"));
    game->picture("inventory");
    EXPECT_TRUE(game->sees(byPicture("money_game").inside(tileOf(kShard))))
        << "a sale reads as a purchase does";
    game->tap(byPicture("swift").inside(tileOf(kSwift)));
    game->picture("inventory_hint");
    tapTile(kSparePart);
    EXPECT_TRUE(game->sees(byPicture("money_game").inside(question()))) << "a part sells for coins";
    EXPECT_FALSE(game->sees(byPicture("skill_part").inside(question())));
    // The same fast step that reaches 6 in the shop stops at 4 here, the number of parts owned.
    // They bring 30 coins each, 120 together.
    game->tap(byPicture("page_next_fast"));
    answer("LABEL.MAG_ACTION_SELL");
    const Ref<Node> parts_gone = game->waitFor(byText("-4"));
    // The number needs time to move before its place is measured; right after it appears it would
    // not have risen yet.
    game->wait(600);
    game->picture("inventory_sale_flyoff");
    const Rect bar = game->find(byPicture("uinfo_exp_hbar"))->boundsIn(nullptr);
    const Rect flyoff = parts_gone->parent()->boundsIn(nullptr);
    EXPECT_GE(flyoff.left(), bar.right()) << "what leaves the card's bar starts at its end";
    EXPECT_LT(flyoff.center().y, bar.bottom()) << "and rises from there";
    expectSettled(120, 0);
    EXPECT_FALSE(game->sees(tileOf(kSparePart)));

    game->pressKey(Key::kEscape);
    game->waitUntilGone(shopDialog());
    TUser* host = TUser::reestrGetOrCreate("host");
    // The visited player gets the same items in the client only, so the magnet that its owner
    // could use is on show here as well.
    host->user_artifacts = game->user().user_artifacts;
    Magaz::openInventory(host);
    game->tap(tileOf(kMagnet));
    // The second tap on the same tile would bring the question in an inventory of one's own; a
    // visitor must get neither that question nor an action button.
    game->tap(tileOf(kMagnet));
    game->wait(500);
    EXPECT_FALSE(game->sees(byPicture("artkslot_btn").inside(shopDialog())));
    EXPECT_FALSE(game->sees(byKey("TITLE.MAG_ASK_USE").inside(question())));
}

// The count offers up to 99 whatever the purse holds; a count that it cannot pay is refused before it is
// sent, and the shortage offers the bank.
TEST_F(Shop, ACountBeyondThePurseIsRefusedWithTheShortage) {
    // 160 coins pay for five swifts at 30 but not for six, which cost 180, so the fast step to 6
    // is just beyond the purse.
    arrive({.money_game = 160, .money_real = 0});
    openShop();
    tapTile(kSwift);
    game->waitFor(byText("1/99").inside(question()));
    game->tap(byPicture("page_next_fast").inside(question()));
    game->waitFor(byText("6/99").inside(question()));
    answer("LABEL.MAG_ACTION_BUY");
    game->waitFor(byKey("LABEL.BANK.OPENMINI_BT.NOMGAME"));
    EXPECT_FALSE(game->sees(shopDialog()));
    expectSettled(160, 0);
    EXPECT_EQ(owned(kSwift), 0);
    // The refusal is the client's own: no purchase may have been sent at all.
    EXPECT_THAT(catalogueTaps(), IsEmpty());
}

TEST_F(Shop, ADoubleTapOnAConfirmationPaysOnce) {
    arrive({.money_game = 1000, .money_real = 0});
    openShop();
    tapTile(kSwift);
    doubleTap(byKey("LABEL.MAG_ACTION_BUY"));
    // Two clicks, one purchase: 970 is 1000 - 30, while a second one would leave 940.
    expectSettled(970, 0);

    game->tap(byKey("LABEL.MAGHACK.BT"));
    doubleTap(byKey("OK"));
    // The hack costs 80 coins, again paid once. Four clicks in all have led to the two taps listed
    // below.
    expectSettled(890, 0);
    EXPECT_THAT(catalogueTaps(), ElementsAre("200|buy", "21|apply_magazine"));
}

TEST_F(Shop, ATapThatTheServerRefusesShowsNoSuccess) {
    arrive({.money_game = 1000, .money_real = 0});
    game->allowWarning("");
    int announced = 0;
    // Counts the announcements of a purchase, which must not be made for one that the server
    // turned down.
    zunMixins::GLOBAL_SUBSCRIBE(Constants::EVENTID_ARTKBUY, [&](auto, auto) { ++announced; });
    openShop();
    // The purse shrinks on the server only, after the shop has opened. The client still believes
    // in 1000 coins and sends the tap instead of refusing it itself.
    game->server().service().preparePlayer("pilot", {.money_game = 5});
    tapTile(kSwift);
    answer("LABEL.MAG_ACTION_BUY");
    game->waitUntil("the answer has come", [&] { return game->user().money_game == 5; });
    // Gives a wrong confirmation the time to show up before its absence is checked.
    game->wait(100);
    EXPECT_FALSE(game->sees(byPicture("confirm_ok")));
    EXPECT_EQ(announced, 0);
    expectSettled(5, 0);
}

TEST_F(Shop, ALevelLockIsBoughtOffOnlyWhereThereIsAPriceForThat) {
    arrive({.money_game = 1000, .money_real = 10});
    openShop();
    // The hint of a locked tile is that of any tile; the reason comes with the tap on it.
    const std::string reason = _l("TITLE.MAG_BLOCKED_LEVEL", {{"level", 7}});
    const TArtikul* bastion = TArtikul::getArtikulById(kBastion);
    ASSERT_TRUE(bastion);
    const Query hint = byTag(UIHinting::HINT_TAG);
    game->tap(byPicture("artkslot_zamok").inside(tileOf(kBastion)));
    game->waitFor(byTextPart(bastion->description).inside(hint));
    EXPECT_TRUE(game->sees(byTextPart(bastion->title).inside(hint)));
    EXPECT_FALSE(game->sees(byTextPart(reason).inside(hint)));
    game->picture("shop_locked_hint");
    // The first tap on the lock shows the item's hint and the second one asks, so the same tap is
    // made twice.
    game->tap(byPicture("artkslot_zamok").inside(tileOf(kBastion)));
    game->waitFor(byTextPart(reason).inside(question()));
    game->picture("shop_unblock");
    answer("LABEL.SHORT.MONEY_BUY");
    // The lock is bought off for 4 crystals, and the coins stay as they were.
    expectSettled(1000, 6);

    game->tap(byKey("TITLE.MAGAZ_TAB4"));
    tapTile(kArsenal);
    game->waitFor(byText(_l("TITLE.MAG_BLOCKED_LEVEL", {{"level", 6}})));
    // A tap that had been sent by mistake would be in the list by now. The arsenal has no price
    // for its lock, so only the bastion's may be there.
    game->waitForServer();
    EXPECT_THAT(catalogueTaps(), ElementsAre("206|unblock"));
}

TEST_F(Shop, APurchaseStartsATimeLockThatOutlastsTheRefreshAndEnds) {
    arrive({.money_game = 1000, .money_real = 10});
    openShop("TITLE.MAGAZ_TAB4");
    tapTile(kParcel);
    answer("LABEL.MAG_ACTION_BUY");
    expectSettled(950, 10);
    tapTile(kParcel);
    game->waitFor(byTextPart("Следующий привоз"));
    answer("LABEL.SHORT.MONEY_BUY");
    // The lock is bought off for 2 crystals and the parcel comes with it, as no further coins are
    // paid.
    expectSettled(950, 8);
    // The player began with capsule 201 and no swift, so these 4 come from the two parcels.
    EXPECT_EQ(owned(kSwift), 4);
    // The lock is filed under the artikul's number. It is saved apart from the purchase, so its
    // arrival at the server has to be awaited.
    game->waitUntil("the lock is saved", [&] { return game->storedPlayer().props["cl_hlocks"].has("410"); });

    // Eight hours, given in milliseconds. Tapping the tab again makes the shop list its tiles
    // anew.
    game->clock().advance(8 * 3600 * 1000);
    game->tap(byKey("TITLE.MAGAZ_TAB4"));
    pageTo(kParcel);
    EXPECT_FALSE(game->sees(byPicture("artkslot_zamok").inside(tileOf(kParcel))));
}

TEST_F(Shop, APriceStepHoldsForTheRunAndAnOfferNeedsItsRequirement) {
    // The stored count says that one toolbox has been bought before, so this run starts on a later
    // purchase than the first.
    arrive({.money_game = 1000, .money_real = 0, .props = parseJson(R"({"cl_hlocks": {"cnt411": 1}})")});
    openShop("TITLE.MAGAZ_TAB4");
    // Both purchases cost 180, although the count climbs from 1 to 3 meanwhile: the step in the
    // price is not taken during the run.
    for (const int left : {820, 640}) {
        tapTile(kToolbox);
        answer("LABEL.MAG_ACTION_BUY");
        expectSettled(left, 0);
    }
    EXPECT_EQ(GameDBv3::getUserSrvPropO(nullptr, "cl_hlocks")["cnt411"], 3);
    // pageTo stops at the page that shows the tile and gives up quietly after three, so not seeing
    // it afterwards speaks for the pages passed as well.
    pageTo(kSquadron);
    EXPECT_FALSE(game->sees(tileOf(kSquadron)));

    game->tap(byKey("TITLE.MAGAZ_TAB1"));
    tapTile(kComet);
    answer("LABEL.MAG_ACTION_BUY");
    // The comet costs 90 coins, 640 - 550, and owning it is what brings the squadron into the
    // list.
    expectSettled(550, 0);
    game->tap(byKey("TITLE.MAGAZ_TAB4"));
    pageTo(kSquadron);
    EXPECT_TRUE(game->sees(tileOf(kSquadron)));
    game->picture("shop_bundles");
}

TEST_F(Shop, ASelectorMixesOwnedItemsWithOffersAndHeedsItsCallbacks) {
    arrive({.items = {"2x200", "53"}, .money_game = 1000, .money_real = 3});
    std::vector<std::string> heard;
    const auto before = [&](const MagazTap& tap) {
        heard.push_back(tap.artk_idd + " " + tap.artf_idd);
        // The false keeps a tap from going any further, so the callback hears of it but nothing is
        // sent or paid.
        return false;
    };
    MagazSlot extra = {{TArtikul::getArtikulById(205)}};
    // The count and the profile set here come back in the tap's reference as "205|buy_penalty|2".
    extra.artk_mul = 2;
    extra.profile_id_lock = "buy_penalty";
    const MagazOptions options = {
        .added_inventory = true,
        .allowShowflags4ArtkDsq = parseJson(R"({"flags.contain": "cl_capcla2"})"),
        .allowUseflagsDsq = parseJson(R"({"flags.contain": "noone", "title": "noone"})"),
        .balance = true,
        .fillEmptySlotsWith = TArtikul::getArtikulById(29),
        .massbuy = false,
        .onTapBefore = before,
        .selectorAdditional = {extra}};
    ASSERT_TRUE(Magaz::openMagaz(parseJson(R"({"id.anyof": [53, 200, 201, 203, 204]})"), options));
    // A second shop is refused while the first is open.
    EXPECT_FALSE(Magaz::openMagaz(nullptr));
    game->picture("shop_selector");
    EXPECT_FALSE(game->sees(tileOf(201)));
    // Artikul 29 fills the slots that the filters left empty, and its title is what is counted
    // here.
    EXPECT_EQ(game->findAll(byText("Пусто")).size(), 4U);

    for (const int id : {kSwift, kComet, 205, kMagnet}) tapTile(id);
    // No item passes the filter for uses, so the magnet is stopped before the callback, and the
    // filter's title ends up in the refusal's key.
    game->waitFor(byKey("LABEL.MAG_ASK_USE_FORBIDDEN:noone"));
    const std::string stack = std::to_string(game->user().getArtfsByArtkId(kSwift)[0]->artifact_id);
    // An owned stack is named by its artifact id with the sale behind it. An offer has no stack,
    // so its line ends in the bare space.
    EXPECT_THAT(heard, ElementsAre("200 " + stack + "|sell", "204|buy ", "205|buy_penalty|2 "));
    expectSettled(1000, 3);
    EXPECT_THAT(catalogueTaps(), IsEmpty());
}

TEST_F(Shop, ATabMayListOwnedItemsAndAnOfferMayLimitItsCount) {
    arrive({.items = {"2x200", "53"}, .money_game = 1000, .money_real = 0});
    MagazSlot limited = {{TArtikul::getArtikulById(201)}};
    // Caps the count at 3: the fast step, which would go from 1 to 6, stops there, and the tap is
    // sent as "201|buy *3".
    limited.capacity_freespace = 3;
    // The filter on the type holds for every tab. The magnet is named by the first tab and owned
    // for the second, yet appears in neither.
    Magaz::openMagaz(nullptr, {.allowShowflagsDsq = parseJson(R"({"artikul_type.anyof": [2]})"),
                               .animate_slide = true,
                               .selectorAdditional = {limited},
                               .tabs = {{.dsq = parseJson(R"({"id.anyof": [53, 204]})"), .title = "Склад"},
                                        {.inventory = true, .title = "Моё"}}});
    game->waitFor(tileOf(kComet));
    EXPECT_FALSE(game->sees(tileOf(kMagnet)) || game->sees(tileOf(kSwift)));
    game->tap(byText("Моё"));
    game->waitFor(tileOf(kSwift));
    EXPECT_FALSE(game->sees(tileOf(kMagnet)) || game->sees(tileOf(kComet)));

    tapTile(201);
    game->tap(byPicture("page_next_fast"));
    answer("LABEL.MAG_ACTION_BUY");
    game->waitForServer();
    EXPECT_THAT(catalogueTaps(), ElementsAre("201|buy *3"));
}

TEST_F(Shop, ANewcomerMustReadOnBeforeShopAndInventory) {
    arrive({.level = 1});
    // An empty record stands for a story not read yet. Both ways in must then stop at the same
    // notice, which is closed before the next one is tried.
    GameDBv3::setUserSrvPropO(nullptr, "quest_comix2_u", Value::record());
    for (const Query& button : {byTag("city_magbt"), byKey("LABEL.INVENTORY")}) {
        game->tap(button);
        game->waitFor(byKey("TUTORIAL.STEPS_READREQ"));
        EXPECT_FALSE(game->sees(shopDialog()));
        answer("OK");
    }
}

TEST_F(Shop, AVirusBlocksShopAndSaleButNotTheInventoryUntilItIsCured) {
    // Written out instead of calling arrive, whose callback reaches only the configuration. The
    // message must be on the player's board before the login.
    game.emplace(GameOptions{.player = veteran({.items = {"100"}, .money_game = 1000})});
    game->server().service().edit([](server::World& world) {
        postToBoard(world, world.players.get("pilot"), "gone", Value::record({{"sysmsg", "bug0|cid0|crc1"}}));
    });
    game->logIn();
    goToCity(*game);
    game->tap(byKey("LABEL.INVENTORY"));
    game->waitFor(tileOf(kShard));
    game->wait(500);
    game->pressKey(Key::kEscape);
    game->waitUntilGone(shopDialog());

    game->tap(byTag("city_selkbt"));
    game->waitFor(byKey("LABEL.BUGQURE_BT"));
    // The sale is met by the page about the virus, not by the shutters. It is closed without a
    // cure, so that the shop's button can be tried in the same state.
    GameTutorial::cancelAllTutors();
    game->waitUntilGone(byKey("LABEL.BUGQURE_BT"));
    game->tap(byTag("city_magbt"));
    game->picture("shop_virus_lock");
    EXPECT_FALSE(game->sees(shopDialog()));
    game->tap(byKey("LABEL.BUGQURE_BT"));
    game->tap(byKey("LABEL.BUGA_GO_BT"));
    game->waitFor(byKey("LABEL.BUGA_VIRUS_NOTCURED"));
    answer("OK");
    openShop();
    // The shard is still there, so the blocked attempt sold nothing.
    EXPECT_EQ(owned(kShard), 1);
}

TEST_F(Shop, TheFinalNoteClosesItAndAnActionOnAppearingAsksAtOnce) {
    arrive({.money_game = 1000, .money_real = 10});
    // The question comes up with the shop, without a tap on a tile. Cancelling it leaves the shop
    // open, and only the tap on the note closes it.
    Magaz::openMainMagaz({.actionOnAppear = MagazSlot{{TArtikul::getArtikulById(kMagnet)}, "buy"},
                          .finalItemNote = "Остальное строят"});
    game->waitFor(byTextPart("Магнит").inside(question()));
    answer("CANCEL");
    game->tap(byText("Остальное строят"));
    EXPECT_FALSE(game->sees(shopDialog()));
    expectSettled(1000, 10);
}

TEST_F(Shop, EveryItemThatAnInventoryListsIsUsedOrSoldAndSoNeverDeletedUnasked) {
    arrive({});
    for (const ItemSlot& slot : TArtikul::getArtikulsByDsq(MainCity::magazDsq_maini)) {
        // Walks through the catalogue rather than the screen. An item passes if it is hidden or
        // has a profile for use or sale; one that fails is named by its title.
        EXPECT_TRUE(slot.artk->isHidden || slot.artk->getProfileRaw("use") ||
                    slot.artk->getProfileRaw("sell"))
            << slot.artk->title;
    }
}

}  // namespace
}  // namespace apsis
