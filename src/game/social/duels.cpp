/*
 * Carries a challenge from question to battle through flagged chat messages. The inviter's side
 * notes the channel in `invited` and posts the request; the other side either answers by itself,
 * when the player cannot fight now, or asks the player. The answer travels back the same way and
 * is matched against `invited`, and on acceptance both sides broadcast the start. Incoming
 * messages enter through onServerMessageDuelCheck(), and each answer given here leaves through
 * onServerMessageDuelOk().
 */
#include "game/social/duels.h"

#include <fmt/format.h>

#include <set>

#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "data/constants.h"
#include "display/state_man.h"
#include "game/city/main_city.h"
#include "game/social/chat/message_flags.h"
#include "game/social/chat/notice_panels.h"
#include "game/social/menu_chat.h"
#include "game/social/u_friends.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr double kQuestionWidth = 440;
constexpr double kQuestionMargin = 20;

// The channel of each invitation that has no answer yet, however long that takes.
std::multiset<std::string> invited;

std::string ownNick() {
    return UFriends::getUserWarNick(Core::getCurrentUser());
}

void clearScreen() {
    GameTutorial::cancelAllTutors();
    UIDialog::cancelModals();
}

void showAttention(const std::string& text) {
    UIHinting::addDialogDim(UIDialog::showAlert(text, {.title = _l("ATTENTION")}), true, true);
}

void ask(const std::string& question, const DialogOptions& options) {
    const Ref<UISprite> dialog = UIDialog::constructOkDialog(
        {kQuestionMargin, UIHtmlLabel::create(question, kQuestionWidth), kQuestionMargin}, "def", options);
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
    UIHinting::addDialogDim(dialog);
}

// The accepting player comes first on both clients: the inviter passes the sender of the
// acceptance, the accepting side its own channel. Swapping them on one side would give the two
// clients different pairs.
void startDuel(const std::string& accepting_rwc, const std::string& inviting_rwc) {
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_BATTLDUELR,
                                Value::record({{"id1", accepting_rwc}, {"id2", inviting_rwc}}));
}

void onRejection(const std::string& sender, const std::string& code) {
    // Erases a single entry. A player invited twice who rejects once can still accept the other
    // invitation.
    if (const auto invitation = invited.find(sender); invitation != invited.end()) invited.erase(invitation);
    clearScreen();
    showAttention(_lh("LABEL.BATTLEINVITE_REJECT:" + code));
}

void onAcceptance(const std::string& sender) {
    // Erases every entry of this channel at once, so a second acceptance finds none and cannot
    // start another duel.
    if (invited.erase(sender) == 0) return;
    MenuChat::closeChatMenu();
    clearScreen();
    startDuel(sender, MenuChat::getCurrentRtUserRwc());
}

void sendInvitation(const std::string& rwc, const std::string& nick) {
    UIDialog::cancelModals();
    // Noted before the message goes out, so that the answer is recognized whenever it arrives.
    invited.insert(rwc);
    MenuChat::postMessage(
        _l("CHAT.BATTLEINVITE",
           {{"nick_from", neutralizeMacros(ownNick())}, {"nick_to", neutralizeMacros(nick)}}),
        fmt::format("sys btl[def] duel[ask] duel_from[{}] duel_from_ppic[{}] duel_from_nick[{}] duel_to[{}]",
                    MenuChat::getCurrentRtUserRwc(), Core::getCurrentUser()->ref_ppic, ownNick(), rwc));
    showAttention(_l("LABEL.BATTLEINVITE_SENT"));
}

// False also when the city is not on stage, so a player who is elsewhere in the game gets no
// question.
bool canFightFromCity() {
    const Ref<MainCity> city = MainCity::onStage();
    return city && city->selectedCapsule;
}

void onInvitation(const std::string& sender, const MessageFlags& flags) {
    // Both values were written by the other client and end up in rich text, hence the
    // neutralizing.
    const TextParams inviter = {{"nick_from", neutralizeMarkup(flags.value("duel_from_nick["))},
                                {"ppic", neutralizePicture(flags.value("duel_from_ppic["))}};
    // Holds its own copy of the sender, because the dialog's buttons call it after this function
    // has returned.
    const auto answer = [sender](Duels::Answer code) { Duels::onServerMessageDuelOk(sender, code); };

    const bool is_fighting = static_cast<bool>(zunStateMan::getStateStage(Constants::UISTATE_MAINBTL, false));
    // Both reasons are handled together because the player sees the same notice, but the codes
    // differ: kFighting when a battle is on stage, else kNotReady. The tutorial and the search for
    // a battle, below, are answered without any notice.
    if (is_fighting || !canFightFromCity()) {
        answer(is_fighting ? Duels::kFighting : Duels::kNotReady);
        showBriefNotice(_l("LABEL.BATTLEINVITE_BUSYWARN", inviter));
    } else if (GameTutorial::isTutorialActive()) {
        answer(Duels::kNotReady);
    } else if (UIDialogUtil::getContainer(MainCity::BTLLOOK_SPRITE_TAG)) {
        answer(Duels::kLookingForBattle);
    } else {
        clearScreen();
        zunSoundEffect::soundPlay("sfx_btlstart");
        // Cancelling the dialog is an answer too, so the inviter hears of it as kDeclined.
        ask(_l("LABEL.BATTLEINVITE_ASK2", inviter), {.action_cancel = [answer] { answer(Duels::kDeclined); },
                                                     .action_ok = [answer] { answer(Duels::kAccepted); },
                                                     .label_cancel = _l("LABEL.DUEL_REJECT"),
                                                     .label_ok = _l("LABEL.DUEL_ACCEPT")});
    }
}

}  // namespace

// Runs twice for a confirmed challenge: the first pass asks, and its OK button calls this again
// with `preliminary` false, which sends. The target is captured by value for that second pass.
// Without a channel nothing is asked or sent.
void Duels::onServerMessageDuelInit(const Value& target, bool preliminary) {
    GameTutorial::cancelAllTutors();
    const std::string rwc = target["rwc"].textOr();
    const std::string nick = target["nick"].textOr();
    if (rwc.empty()) return;
    if (!preliminary) return sendInvitation(rwc, nick);
    ask(_l("LABEL.BATTLEINVITE_ASK", {{"nick_to", neutralizeMarkup(nick)}}),
        {.action_ok = [target] { onServerMessageDuelInit(target, false); },
         .label_cancel = _l("LABEL.INVIT_SKIP"),
         .label_ok = _l("LABEL.DUEL_SEND")});
}

// Used for the player's own choice and for the automatic answers alike, so the screen is cleared
// in either case.
void Duels::onServerMessageDuelOk(const std::string& inviter_rwc, Answer answer) {
    clearScreen();
    const bool accepted = answer == kAccepted;
    const std::string own_rwc = MenuChat::getCurrentRtUserRwc();
    // The code goes into both the text's key and the flag: kFighting gives
    // `CHAT.BATTLEINVITE_REJECT:-3` and `duel[reject-3]`.
    const std::string code = std::to_string(answer);
    const std::string key = accepted ? "CHAT.BATTLEINVITE_ACCEPT" : "CHAT.BATTLEINVITE_REJECT:" + code;

    if (const auto text = zunI18nMan::_l(key, {{"nick_from", neutralizeMacros(ownNick())}})) {
        MenuChat::postMessage(*text,
                              fmt::format("sys btl[def] duel[{}] duel_from[{}]  duel_to[{}]",
                                          accepted ? "accept" : "reject" + code, own_rwc, inviter_rwc));
    }
    if (accepted) startDuel(own_rwc, inviter_rwc);
}

void Duels::onServerMessageDuelCheck(const Value& message) {
    const MessageFlags flags(message);
    // Chat messages reach other players as well, so one that does not name the own channel as its
    // target is ignored.
    if (!flags.has("duel_to[" + MenuChat::getCurrentRtUserRwc() + "]")) return;
    const std::string sender = flags.value("duel_from[");
    // The bracket is left open because the code follows directly; the other two flags carry none
    // and are matched whole.
    if (flags.has("duel[reject")) onRejection(sender, flags.value("duel[reject"));
    if (flags.has("duel[accept]")) onAcceptance(sender);
    if (flags.has("duel[ask]")) onInvitation(sender, flags);
}

}  // namespace apsis
