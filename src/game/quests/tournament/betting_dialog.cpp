// The dialog that offers to enter the tournament or to stake on it, or shows the part that the player has.
#include "core/i18n.h"
#include "core/object_util.h"
#include "core/time_util.h"
#include "game/city/main_city.h"
#include "game/quests/tournament/common.h"
#include "game/shop/menu_bank.h"
#include "game/widgets/artk_icon.h"
#include "game/widgets/game_tutorial.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"

namespace apsis {

using namespace tournament;

namespace {

// Seconds for which a read of the pool counts as fresh. Opening the menu later than that reads the
// pool again before the dialog appears.
constexpr int kPoolFreshSec = 60;
constexpr double kTextWidth = 600;
constexpr double kOfferTextWidth = 390;
constexpr double kOfferHeight = 92;
constexpr double kGap = 8;

Ref<UISprite> label(std::string_view key, const Value& params) {
    return UIHtmlLabel::create(_l(key, params), kTextWidth);
}

// A player who cannot even pay is left to the payment, which offers the bank.
bool wouldKeepTooLittle(const Value& location) {
    // Suppose the entry costs 3 and `entr_mreal` is 10. With 12 the player would keep 9 and is
    // refused; with 13 exactly 10 remain, which is enough. With 2 the result is -1, so the answer
    // is false and the payment deals with it. A ticket without a profile counts as costing
    // nothing.
    const ParsedIdd ticket = TArtikul::parseIdd(location["entr_mreal_immediate"].textOr());
    const double kept = GameDBv3::getCurrentUser()->money_real - (ticket.profile ? ticket.profile->mreal : 0);
    return kept >= 0 && kept < location["entr_mreal"].numberOr(0);
}

// Runs only once the server has accepted the entry. The gap limits the chat message alone; the
// dialog is reopened either way. By then onChanged has set the roles to -1, so the reopening reads
// the pool first and can show the player as entered.
void onEntered(int location) {
    if (zunTimeUtil::spanCheckElapsedSec("totz_chat_p", kChatGapSec))
        announce("CHAT.TOTZ.NEW_PLAYER", Value::record(), "info btl[def]", location);
    reopenBettingDialog();
}

// Whatever may refuse the entry does so here, before its price is taken.
void askToEnter(int index, const Value& params) {
    if (!MainCity::onStage() || isBusy()) return;
    const Value location = Location::records()[index];
    if (wouldKeepTooLittle(location)) {
        zunMixins::ALERT(_l("LABEL.MAIN_TOTALIZATORBOJ.ACTIVE_PLAYER_Z.NOMONEY"));
        return;
    }
    // The index is captured by value, because the payment and the server's answer can both come
    // after askToEnter has returned.
    const auto enter = [index] { GameTotz::totalizatorAddPlayer(index, [index] { onEntered(index); }); };
    MenuBank::execWithPayment(enter, location["entr_mreal_immediate"].optionalText(),
                              "LABEL.MAIN_TOTALIZATORBOJ.CHOICE1_YESNO",
                              Value::record({{"dialog_bg", dialog_looks::kSquareBackground},
                                             {"turnir_time", params["turnir_time"]}}));
}

// Nothing is sent until the question is answered with OK. If the request then fails,
// reopenBettingDialog is not called and the roles stay as they were.
void askToWithdraw(int location) {
    const Ref<UISprite> question = UIDialog::constructOkDialog(
        {UIHtmlLabel::create(_l("LABEL.MAIN_TOTALIZATORBOJ.CLEAR_CHOICE"), kOfferTextWidth)}, "def",
        {.action_ok = [location] { GameTotz::totalizatorRemoveSelf(location, reopenBettingDialog); },
         .label_ok = _("OK")});
    UIDialog::showModally(question, Constants::UISTATE_USERTASKS);
}

// The text takes 390 of the row's 600, which leaves 210 for the button at the right edge. The
// fixed height gives both offers the same room, whatever the length of their texts.
Ref<UISprite> createOffer(const std::string& text, std::string_view button_key, ClickAction action) {
    const Ref<UISprite> row = UISprite::create();
    row->freezeDimensions(kTextWidth, kOfferHeight);
    row->addChildAlignedA(UIHtmlLabel::create(text, kOfferTextWidth, {.align = TextAlign::Left}),
                          {0, 0.5, 0, 0, 0, 0.5});
    row->addChildAlignedA(UIButton::create(_l(button_key), "def", {.onOk = std::move(action)}),
                          {1, 0.5, 0, 0, 1, 0.5});
    return row;
}

// The second offer passes no StakeChoice, and that is what makes startBattleTotz_chooseStacke open
// its dialog instead of sending a stake.
ContentList describeOffers(int location, const Value& params) {
    return {label("LABEL.MAIN_TOTALIZATORBOJ.ASK", params), kGap, UISprite::wrapAround("tournament_rule"),
            createOffer(_l("LABEL.MAIN_TOTALIZATORBOJ.CHOICE1", params), "BUTTON.MAIN_TOTALIZATORBOJ.CHOICE1",
                        [location, params] { askToEnter(location, params); }),
            createOffer(_l("LABEL.MAIN_TOTALIZATORBOJ.CHOICE2", params), "BUTTON.MAIN_TOTALIZATORBOJ.CHOICE2",
                        [location] { GameTotz::startBattleTotz_chooseStacke(location); })};
}

// Picks the text by role and adds to `params` what that text needs, so the caller must pass a
// record of its own. takePool sets at most one of the two roles; with neither, the offers are
// shown.
ContentList describePart(int location, const Value& params) {
    if (GameTotz::totz_isPlayer > 0) {
        params.set("stackes", stakesOn(GameDBv3::getCurrentUser()->ref_nick).size());
        return {label("LABEL.MAIN_TOTALIZATORBOJ.ACTIVE_PLAYER_Z", params)};
    }
    if (GameTotz::totz_isViewer > 0) {
        params.set("artk_id", GameTotz::totz_mystake["what"]);
        // `on_uid` is put into the stake by findStakeOf. If that entrant is not registered here,
        // the label is still built, only without the name, picture and level.
        if (TUser* entrant = TUser::reestrGet(GameTotz::totz_mystake["on_uid"].textOr()))
            zunObjectUtil::cloneObjectShallow(describeEntrant(*entrant), params);
        return {label("LABEL.MAIN_TOTALIZATORBOJ.ACTIVE_VIEWER_Z", params)};
    }
    return describeOffers(location, params);
}

void showDialog(int location, int until_start) {
    const Value record = Location::records()[location];
    ContentList content =
        describePart(location, Value::record({{"htur_entr_idd", record["entr_mreal_immediate"]},
                                              {"htur_win_mreal", record["win_mreal"]},
                                              {"turnir_time", ArtkIcon::getRashodnikSpanHint(until_start)}}));

    const Ref<UISprite> dialog =
        UIDialog::constructOkDialog(content, dialog_looks::kTallBackground, {.no_cancel = true});
    UIDialog::addDialogBgTitle(dialog, _l("BUTTON.MAIN_TOTALIZATORBOJ.CHOICE1"));
    if (!UIDialog::parts(dialog).cancel_button) UIDialog::addDialogBgCloseButton(dialog);
    // Withdrawing makes sense only for a player with a part in the tournament. The same button
    // serves entrants and viewers.
    if (GameTotz::totz_isPlayer > 0 || GameTotz::totz_isViewer > 0) {
        const auto withdraw = UIButton::create(_l("BUTTON.MAIN_TOTALIZATORBOJ.CLEAR_CHOICE"), "def",
                                               {.onOk = [location] { askToWithdraw(location); }});
        UIDialog::addDialogBottomControl(dialog, withdraw, kGap);
    }
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
}

}  // namespace

// May run twice for one tap. With a stale pool or unknown roles it hands itself to
// totalizatorReadData as the callback, and takePool has set both roles to 0 or 1 by the time it
// runs again. If the read is skipped or fails, no dialog opens.
void GameTotz::totalizatorShowStackerMenu() {
    const Ref<MainCity> city = MainCity::onStage();
    if (!city || !city->isUserHome) return;
    const bool is_stale = zunTimeUtil::spanCheckElapsedSec("totzdat", kPoolFreshSec);
    if (is_stale || totz_isPlayer < 0 || totz_isViewer < 0)
        return totalizatorReadData(totalizatorShowStackerMenu);

    UIDialog::cancelModals();
    // A negative time means that the tournament is not open, and only the hint is shown. Zero
    // still opens the dialog.
    const int until_start = MainCity::startBattleGetTurnirTime(totz_location);
    if (until_start < 0) {
        GameTutorial::showInfoById("LABEL.MAIN_TOTALIZATORBOJ.LOCKED");
    } else {
        showDialog(totz_location, until_start);
    }
}

}  // namespace apsis
