// Confirm, pay, act; and what the player is told when the money is short.

#include <fmt/format.h>

#include "core/configs.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "game/shop/dialog/looks.h"
#include "game/shop/menu_bank.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/spinner.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kQuestionWidth = 450;
constexpr double kShortageWidth = 400;
// Lets the caller close its own dialogs first.
constexpr double kShortageDelayMs = 1;

// Looks in the localized text for a fragment like headerUrl='...' and loads the picture named
// there; null when there is none, which leaves that place in the dialog's content empty.
Ref<UISprite> headerPictureOf(const std::string& text) {
    const std::string url = zunStringUtil::between(text, "headerUrl='", "'");
    if (url.empty()) return nullptr;
    const auto picture = UISprite::create();
    picture->loadImage(url);
    return picture;
}

// Only shows the question. OK calls execWithPayment again without a question key, so the second
// pass goes on to payAndAct instead of asking anew.
void askToPay(std::function<void()> action, const std::string& reference, const std::string& key,
              const Value& options) {
    zunMixins::LOG(fmt::format("execWithPayment:{}/{}", key, reference));
    const std::string text = _lh(key, options);
    const std::string label_ok = options["label_ok"].textOr();
    const auto dialog = UIDialog::constructOkDialog(
        {headerPictureOf(text), UIHtmlLabel::create(text, kQuestionWidth)},
        options["dialog_bg"].textOr(dialog_looks::kNoticeBackground),
        {.action_cancel = [cancel = options["action_cancel"]] { cancel.call(); },
         .action_ok = [action = std::move(action),
                       reference] { MenuBank::execWithPayment(action, reference); },
         .button_style = dialog_looks::kConfirmationButton,
         .label_ok = label_ok.empty() ? _("OK") : label_ok});
    UIDialog::addDialogBgTitle(dialog, _l("TITLE.BANK.EXECWPAYMENT"));
    // A forgotten tap zone keeps the dialog from popping, which leaves the animation to the slide.
    UIButton::getLastActiveTapZone();
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
    UIDialogUtil::animateBySlideIn(dialog, {.y_from = shop_looks::kSlideFromY});
}

// A profile's name may hold an "x" too, so only the part before it is searched.
bool hasCountPrefix(std::string_view reference) {
    // "3x120|fox" has its mark at position 1 and counts as a price in items. "120|fox" does not,
    // as the x lies behind the bar, and neither does "x120", which has no count before the mark.
    const std::size_t mark = reference.substr(0, reference.find('|')).find('x');
    return mark != std::string_view::npos && mark > 0;
}

// The reference that takes the price from the player's first stack; none when the player has too few.
std::optional<std::string> ownedItemsPayment(const std::string& reference) {
    // For "3x120|p" the result keeps the count 3 and the profile p, but replaces the object id 120
    // with the id of the stack that pays.
    const ItemReference price = TArtikul::splitIdd(reference);
    if (const Ref<TArtifact> stack = MenuBank::payingStack(*Core::getCurrentUser(), price)) {
        return fmt::format("{}x{}|{}", price.count, stack->artifact_id, price.profile_id);
    }
    MenuBank::openBankOnTapError({.error_text = _lh(fmt::format("LABEL.BANK.NOARTF:{}", price.object_id),
                                                    {{"need_count", price.count}})});
    return std::nullopt;
}

// Takes the price off the local balance, if it is there.
bool reservePrice(const std::string& reference) {
    ItemTapOptions shortage;
    if (GameServer::artkPrepareTapBalance(reference, 1, &shortage) == TapCheck::Ok) return true;
    MenuBank::openBankOnTapError(shortage);
    return false;
}

// Closes the dialogs, checks the price, sends the tap and then runs the action. Any refusal comes
// before the action, so the action never runs for a payment that was not sent.
int payAndAct(const std::function<void()>& action, const std::string& reference) {
    UIDialog::cancelModals();
    const bool with_items = hasCountPrefix(reference);
    const std::optional<std::string> payment = with_items ? ownedItemsPayment(reference) : reference;
    // A price in items was already checked while its payment was built, so only a price in money
    // goes through the local balance.
    if (!payment || (!with_items && !reservePrice(reference))) return MenuBank::kRefused;

    showBusySpinner();
    // The fences enclose both the payment and whatever the action sends, so the action has to run
    // before they are closed.
    Core::sendUpdateFences(true);
    // The answer hides the spinner whether it reports success or failure. The balance check is
    // skipped because the price has been checked by now.
    const ItemTapOptions tap = {.onOk = [](const TapResult&) { hideBusySpinner(); },
                                .skip_balance_check = true};
    const bool sent = with_items ? Core::tapArtifact(*payment, 1, tap) : Core::tapArtikul(*payment, 1, tap);
    // An unsent tap gets no answer to hide the spinner, so it is hidden here. After a sent one the
    // action runs at once, without waiting for the server.
    if (!sent) {
        hideBusySpinner();
    } else if (action) {
        action();
    }
    Core::sendUpdateFences(false);
    return sent ? MenuBank::kDone : MenuBank::kRefused;
}

// The bank label is present only when the bank may be offered; OK leads to the bank menu.
void showShortage(const std::string& message, const std::optional<std::string>& bank_label) {
    const auto dialog = UIDialog::constructOkDialog({UIHtmlLabel::create(message, kShortageWidth)}, "def",
                                                    {.action_ok = [] { MenuBank::openBankMenu(); },
                                                     .label_cancel = _l("LABEL.DIALOG_CLOSE"),
                                                     .label_ok = bank_label});
    UIDialog::showModally(dialog, Constants::UISTATE_BANK);
    UIHinting::addDialogDim(dialog, true, true);
    Core::abtestStatHit("bank_pre");
}

}  // namespace

// Without a price the action runs at once inside fences. With a price but no question key, payment
// follows directly and the result is final. With a question key, kAsking is returned before the
// player has answered, so the action may run later or not at all.
int MenuBank::execWithPayment(std::function<void()> actionInFences,
                              const std::optional<std::string>& pay_artk_idd,
                              const std::string& preliminary_pay_desc, const Value& overloads) {
    if (!pay_artk_idd) {
        Core::sendUpdateFences(true);
        if (actionInFences) actionInFences();
        Core::sendUpdateFences(false);
        return kDone;
    }

    // A copy, since paying closes the dialogs, one of which may own the reference.
    const std::string reference = *pay_artk_idd;
    const Value options = overloads.asRecord();
    // The question's text is built from these options, so it can mention the price.
    options.set("artk_idd", reference);
    if (preliminary_pay_desc.empty()) return payAndAct(actionInFences, reference);

    // A question is not opened while earlier taps are still under way; the caller sees the same
    // result as for a refused payment.
    if (Core::tapsInProgress()) {
        zunMixins::WARN("execWithPayment skipped: tapsInProgress");
        return kRefused;
    }
    askToPay(std::move(actionInFences), reference, preliminary_pay_desc, options);
    return kAsking;
}

// Compares the price with the sum over all stacks, then returns the first. The test for an empty
// list also protects front() when the price's count is 0.
Ref<TArtifact> MenuBank::payingStack(const TUser& user, const ItemReference& price) {
    const TArtifact::List stacks = user.getArtfsByArtkId(price.object_id);
    if (stacks.empty() || TUser::getArtfsCount(stacks) < price.count) return nullptr;
    return stacks.front();
}

bool MenuBank::isBankAllowed() {
    return zunConfigs::ALLOW_BANK > 0 && zunConfigs::IS_KIOSKMODE <= 0;
}

// Picks one message: missing crystals come before missing coins, and either replaces the given
// error text. If nothing is left to say, no dialog appears.
void MenuBank::openBankOnTapError(const ItemTapOptions& overloads) {
    if (testNagMove()) return;
    const bool bank_allowed = isBankAllowed();

    std::string message = overloads.error_text;
    std::optional<std::string> bank_label;
    const auto describe = [&](double price, const char* message_key, const char* button_key) {
        message = _l(message_key, {{"need_money", price},
                                   {"bonus_text", "\n\n" + _l("LABEL.BANK.FIGHTOTHER_ACTION")},
                                   {"call2ac", bank_allowed ? _l("LABEL.BANK.NOMCALL2AC") : std::string()}});
        // The text may invite to the bank whenever it is allowed, but the button's label also
        // needs the caller's need_bank.
        if (bank_allowed && overloads.need_bank) bank_label = _l(button_key);
    };
    if (overloads.error_nomreal) {
        describe(*overloads.error_nomreal, "LABEL.BANK.NOMREAL", "LABEL.BANK.OPENMINI_BT.NOMREAL");
    } else if (overloads.error_nomgame) {
        describe(*overloads.error_nomgame, "LABEL.BANK.NOMGAME", "LABEL.BANK.OPENMINI_BT.NOMGAME");
    }
    if (message.empty()) return;
    // The strings are copied into the call, since the locals and the caller's overloads are gone
    // by then.
    zunFunctor::delayCall(kShortageDelayMs, [message, bank_label] { showShortage(message, bank_label); });
}

}  // namespace apsis
