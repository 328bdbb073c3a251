/*
 * Sells packs for real money in a dialog and reports each step to the statistics. openBankMenu
 * checks that the bank may open, closes the primary dialogs and shows a new MenuBank, whose
 * constructor asks getBankStackes for the packs and lays out the slots and the offer panel. A tap
 * on a slot reaches tryMakePayment, which closes the dialog and hands the pack to the host. The
 * host's report comes back to the static onBankPaymentSuccess, which needs no open dialog.
 */
#include "game/shop/menu_bank.h"

#include <fmt/format.h>

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "game/shop/bank/pack_slot.h"
#include "game/shop/dialog/looks.h"
#include "game/social/game_sharing.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/list.h"

namespace apsis {
namespace {

struct PackPlace {
    int pack;  // The position in the list of packs.
    const char* icon;
};

// Coins beside crystals, the largest first. Who has never paid is shown the smallest first.
using PackPair = std::array<PackPlace, 2>;
// The positions fix the order that a configured list must follow: crystals at 0 to 2 and coins at
// 3 to 5, each from the largest to the smallest. A promotion's list is read by the same positions.
constexpr std::array<PackPair, 3> kPackPairs = {{
    {{{3, "store_coins_3"}, {0, "store_crystals_3"}}},
    {{{4, "store_coins_2"}, {1, "store_crystals_2"}}},
    {{{5, "store_coins_1"}, {2, "store_crystals_1"}}},
}};
constexpr int kPacksPerPage = 2;
constexpr int kFullPagesOnly = 2;

constexpr Point kListSize = {550, 250};
constexpr double kListShift = 25;
constexpr double kPackGap = 30;
// Beside the list, a little above its middle.
constexpr double kPageButtonHeight = 0.4;
constexpr double kPageButtonGap = 10;
constexpr Placement kListPlace = {0.5, 0.5, 0, -22};
constexpr Placement kHeaderPlace = {0.5, 0, 0, 68};
constexpr double kHeaderWidth = 450;
constexpr Placement kOfferPlace = {0.5, 1, 0, -84};
constexpr double kOfferWidthBesidePicture = 450;
constexpr double kOfferWidthAlone = 600;
constexpr Placement kOfferTextPlace = {0.5, 0.5, 0, 10};
constexpr double kOfferTextShiftBesidePicture = 35;
constexpr Placement kOfferPicturePlace = {0, 0.5, 52, -3};
constexpr double kOfferPictureScale = 0.5;
constexpr double kOfferPictureBobSeconds = 2;
constexpr double kOfferPictureBob = 5;
constexpr Placement kOfferTitlePlace = {0.5, 0, 0, 4};
constexpr double kOfferTitleWidth = 200;

// Numbers the page by the payment being attempted, not by those already made: a player with no
// payments who opens the bank gives "bank_show/pay1_open" after the configured path.
std::string paymentPage(const TUser& user, std::string_view step) {
    return fmt::format("{}bank_show/pay{}{}", zunConfigs::GA_PATHS.PAYMENTS, user.stat_pays_count + 1, step);
}

}  // namespace

void MenuBank::openBankMenu() {
    if (testNagMove()) return;
    // A debug build skips the check of whether the bank is allowed.
    if (!zunConfigs::IS_DEBUG && !isBankAllowed()) return;
    if (UIDialogUtil::getContainer(SPRITE_TAG)) return zunMixins::LOG("Error: Bank opened already");

    // Counted only after the checks above, so a refused or repeated opening leaves no hit.
    zunMixins::STAT_HIT({.page = paymentPage(*Core::getCurrentUser(), "_open")});
    // An open shop carries the primary tag and goes away here. The bank is tagged secondary below,
    // so closing the primary dialogs does not touch it.
    UIDialogUtil::closeContainerByTag(UIDialogUtil::DIALOGTAGS_PRIMARY);
    UIDialog::cancelModals();

    const auto bank = make<MenuBank>();
    zunStateMan::overlayLayer(Constants::UISTATE_BANK)->addChildAlignedA(bank, uiLayout().bank_pos);
    UIHinting::addDialogDim(bank, true, true);
    UIDialogUtil::tagContainer(bank, UIDialogUtil::DIALOGTAGS_SECONDARY);
    UIDialogUtil::modalityLock(bank, SPRITE_TAG);
    UIDialogUtil::animateFromLastButton(bank, {.anim_fake = dialog_looks::kPopStandIn});
}

BankStacks MenuBank::getBankStackes(const TUser* user) {
    user = GameDBv3::userOrCurrent(user);
    // The bonus table is keyed by login count and holds the name of another parameter. At the
    // fifth login the key is "login5"; if it names one, the packs are read from that parameter,
    // and if it is empty, from "_bank_stackes".
    const std::string promotion =
        GameDBv3::getUserGameParam(user, "_bank_paybonus")[fmt::format("login{}", user->stat_logins)]
            .textOr();
    return {.stackes = GameDBv3::getUserGameParamA(user, promotion.empty() ? "_bank_stackes" : promotion),
            .firstpay_gift = user->stat_pays_count == 0,
            .promo_action = !promotion.empty(),
            .pays = user->stat_pays_count};
}

void MenuBank::onBankPaymentSuccess(const Value& pack) {
    const std::string service = pack["bank_srvid"].textOr();
    zunMixins::STAT_HIT(
        {.abtest = "paym_ok" + service, .page = paymentPage(*Core::getCurrentUser(), "_done" + service)});
    // Magaz redraws on this event, so an open shop shows what the payment brought.
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_ARTFCHANGED);
    GameSharing::queueGameEvent(IConstants::EVNT_GAME_PAYMENTOK);
    zunMixins::LOG("MenuBank: onBankPaymentSuccess");
}

MenuBank::MenuBank(const TransitionParams& params) : currentUser(GameDBv3::userOrCurrent(params.user)) {
    UIDialog::addDialogBg(this, UIDialogUtil::constructBackgroundByStyle(dialog_looks::kLargeBackground));
    // Fetched once, so that the packs and the offer panel follow the same promotion.
    const BankStacks offer = getBankStackes(currentUser);
    addBankButtons2(offer);
    UIDialog::getDialogFg(this)->addChildAlignedA(
        UIHtmlLabel::create(hostText("LABEL.BANK.OPT_TITLE:"), kHeaderWidth), kHeaderPlace);
    UIDialog::addDialogBgCloseButton(this);
    UIDialog::addDialogBgTitle(this, _l("TITLE.BANK"));
    addOfferPanel(offer.promo_action);
    pinToStage(this);
    markVisit();
}

void MenuBank::addBankButtons2(const BankStacks& offer) {
    auto pairs = kPackPairs;
    // Works on a copy, as the table is constant. Reversing it swaps whole pairs and leaves coins
    // before crystals: positions 3, 0, 4, 1, 5, 2 become 5, 2, 4, 1, 3, 0.
    if (offer.firstpay_gift) std::reverse(pairs.begin(), pairs.end());

    ContentList slots;
    for (const PackPair& pair : pairs) {
        for (const PackPlace& place : pair) {
            const Value pack = offer.stackes[place.pack];
            // The pack is captured by value, so each slot keeps its own after the loop moves on.
            const auto buy = whileAlive(this, [pack](MenuBank& bank) { bank.tryMakePayment(pack); });
            if (const Ref<UISprite> slot = constructPackSlot(pack, place.icon, buy)) slots.push_back(slot);
        }
    }

    const auto list =
        UIList::create(std::move(slots), kListSize.x, kListSize.y,
                       {.animation_type = UIList::kSlide, .xoff = kListShift, .zazor = kPackGap});
    // A step of two slots moves the list by one pair, so coins and crystals of one size stay side
    // by side.
    list->addPageButton({.direction_raw = -kPacksPerPage,
                         .fracpos = {0, kPageButtonHeight, -kPageButtonGap},
                         .respic = "page_prev",
                         .scroll_auto_adjust = kFullPagesOnly});
    list->addPageButton({.direction_raw = kPacksPerPage,
                         .fracpos = {1, kPageButtonHeight, kPageButtonGap},
                         .respic = "page_next",
                         .scroll_auto_adjust = kFullPagesOnly});
    UIDialog::getDialogFg(this)->addChildAlignedA(list, kListPlace);
}

void MenuBank::addOfferPanel(bool is_promotion) {
    // A promotion's own text comes first, then the lottery's. The empty default turns a missing
    // text into an empty one, and if both are empty there is no panel at all.
    std::string text = is_promotion ? _l("LABEL.BANK.PROMO_ACTION", {}, "") : std::string();
    if (text.empty()) text = _l("LABEL.BANK.LOTTERY_ACTION", {}, "");
    if (text.empty()) return;

    const auto panel = UIDialogUtil::constructBackgroundByStyle(dialog_looks::kInfoPanelBackground);
    if (!panel) return;
    panel->freezeDimensions();
    const std::string picture_url = _lh("TUTORIAL.TUTR_IMAGE", {}, "");
    const bool has_picture = !picture_url.empty();
    // With a picture at the left the text narrows from 600 to 450 and moves 35 to the side, to
    // leave room for it.
    panel->addChildAlignedA(
        UIHtmlLabel::create(text, has_picture ? kOfferWidthBesidePicture : kOfferWidthAlone,
                            {.size = "small"}),
        kOfferTextPlace, has_picture ? kOfferTextShiftBesidePicture : 0);
    if (has_picture) {
        const auto picture = UISprite::create();
        picture->loadImage(picture_url);
        picture->setScale(kOfferPictureScale);
        panel->addChildAlignedA(picture, kOfferPicturePlace);
        BasicAnims::decorateWithUpDown(picture, kOfferPictureBobSeconds, 0, kOfferPictureBob);
    }
    const auto title =
        UIHtmlLabel::glyphLabelCreate(hostText("LABEL.BANK.OPT_AKCIA:"), kOfferTitleWidth, {.wrap = false});
    panel->addChildAlignedA(UIDialog::wrapControlWithBorder(title, "deftitle"), kOfferTitlePlace);
    UIDialog::getDialogFg(this)->addChildAlignedA(panel, kOfferPlace);
}

void MenuBank::markVisit() {
    // Has to read the property before the next line writes it. A stored 0 counts as a first visit,
    // "bank_f"; once a timestamp is there, later visits count as "bank_s".
    Core::abtestStatHit(GameDBv3::getUserSrvPropI(currentUser, "bank_open") == 0 ? "bank_f" : "bank_s");
    GameDBv3::setUserSrvPropI(currentUser, "bank_open", GameDBv3::getUserServerTs(currentUser));
}

void MenuBank::tryMakePayment(const Value& pack) {
    // A slot and its button may both hear one tap.
    if (testNagMove() || UIDialog::parts(this).closing) return;
    // Closing comes before the purchase, so a second call from the same tap finds the dialog
    // closing and returns above without handing the pack over again.
    UIDialog::closeDialog(this);
    const std::string service = pack["bank_srvid"].textOr();
    zunMixins::STAT_HIT(
        {.abtest = "paym_ini" + service, .page = paymentPage(*currentUser, "_try" + service)});
    zunMixins::HOST->hostPurchase(pack);
}

}  // namespace apsis
