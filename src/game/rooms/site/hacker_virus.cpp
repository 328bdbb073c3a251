/*
 * Plays out the virus that one player can put on another's buildings. A virus has no record of its
 * own: it is a system message among the victim's items, and isUserBuildingWithVirus works out from
 * those messages whether one is in force. An attack runs from offerAttack through payment and a
 * duel to addVirus2building, which sends the marker. A cure runs through cureVirus twice, first to
 * ask and then to pay, and ends in a dice contest and a second marker that cancels the first.
 */
#include "game/rooms/hacker_virus.h"

#include <algorithm>

#include "audio/sound_effect.h"
#include "base/number.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/process_flags.h"
#include "core/settings.h"
#include "core/string_util.h"
#include "data/game_db.h"
#include "game/quests/game_quests.h"
#include "game/rooms/buildst_room.h"
#include "game/rooms/common/looks.h"
#include "game/rooms/hacker_duel.h"
#include "game/shop/menu_bank.h"
#include "game/social/game_sharing.h"
#include "game/social/menu_chat.h"
#include "session/core.h"
#include "session/spinner.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

// Positions in the game parameter "hacker_target_probs".
enum Rule { kLeastLevel = 0, kCureChance = 1, kLifetimeHours = 3 };

constexpr int kDefaultLeastLevel = 3;
constexpr double kDefaultLifetimeHours = 96;
constexpr int kOnlineSeconds = 600;
constexpr int kMostPercentShown = 99;
// The chance shown and the chance rolled have separate ceilings. A configured chance of 1 becomes
// 100, is shown as 99% and is rolled as 95.
constexpr int kMostPercentRolled = 95;
constexpr double kCureTextWidth = 470;

double rule(Rule which, double fallback) {
    return GameDBv3::getUserGameParamA(nullptr, "hacker_target_probs")[int{which}].numberOr(fallback);
}

const TArtikul* hacker() {
    return TArtikul::getArtikulById(GameDBv3::getUserGameParamI(nullptr, "hacker_artk_id"));
}

// Gives the item's id and a profile joined by a bar. It dereferences hacker(), so callers must
// have checked that the item exists, as offerAttack and cureVirus do.
std::string hackersPrize(std::string_view profile) {
    return fmt::format("{}|{}", hacker()->artikul_id, profile);
}

// Kind "bug0" yields a text such as "bug0|cid0|crc123". The "cid0|" part is what
// isUserBuildingWithVirus looks for, and "cleared|" is what ends its search, so the format must
// change in both places together.
void sendMarker(const TUser& victim, std::string_view kind, std::string_view author) {
    const int tag =
        zunNumberUtil::crc16(fmt::format("{}{}{}0", victim.ref_nick, author, settings().virus_tag_separator));
    Core::sendFriendMessage(victim.ref_nick, nullptr, fmt::format("{}|cid0|crc{}", kind, tag));
}

// The marker's author wrote all of it.
Value textParamsOf(const Value& marker) {
    // Builds a new record instead of altering the marker, whose raw author id is still needed for
    // sending messages. The texts end up in labels that interpret markup, hence the neutralizing;
    // by_pic is set again after the loop because a picture needs its own treatment.
    const Value params = Value::record();
    for (const auto& [key, value] : marker.entries()) params.set(key, neutralizeMarkup(value.textOr()));
    params.set("by_pic", neutralizePicture(marker["by_pic"].textOr()));
    return params;
}

void showNotice(std::string_view key, const Value& params = {}) {
    UIDialog::showAlert(_l(key, params), {.text_ww = room_looks::kNoticeWidth});
}

// Everything the cure needs, copied into the callbacks by value because the payment and the dice
// answer come after cureVirus has returned.
struct Cure {
    std::string author;
    int percent;
    std::string price;
    Value texts;
};

// Reports the attempt and its outcome as quest events, tells both the player and the virus's
// author, and then asks for the user's updates.
void settleContest(const Cure& cure, bool won) {
    GameQuests::submitQuestEvent(
        Value::record({{"virushealany", 1}, {won ? "virushealok" : "virushealfail", 1}}));
    if (won) {
        zunSoundEffect::soundPlay("sfx_fanfare", room_looks::kFanfareGapMs);
    } else {
        zunSoundEffect::soundPlay("sfx_boom");
    }
    showNotice(won ? "LABEL.BUGA_VIRUS_CURED_OK" : "LABEL.BUGA_VIRUS_CURED_FAIL", cure.texts);
    Core::sendFriendMessage(cure.author, _l("LABEL.BUGA_MSGS", {{"mode", won ? "win" : "fail"}}));
    Core::requestUserUpdates();
}

void onContestAnswer(const Cure& cure, const Value& answer) {
    zunMixins::WARN("tapDiceContest:", answer);
    hideBusySpinner();
    // A result above 0 is a win and exactly 0 a loss. A negative or missing one means that no
    // contest took place, so neither quests nor the author hear of it.
    if (const double result = answer["result"].numberOr(-1); result >= 0) {
        settleContest(cure, result > 0);
    } else {
        showNotice("LABEL.BUGA_VIRUS_NOTCURED", cure.texts);
    }
    GameQuests::UpdateQQInfo(Core::getCurrentUser());
}

// The virus goes whatever the dice say: they only decide who gets a prize.
void runCure(const Cure& cure) {
    TUser* patient = Core::getCurrentUser();
    showBusySpinner();
    Core::tapDiceContest(
        std::min(cure.percent, kMostPercentRolled),
        {patient->ref_nick, cure.texts["bugwin_target_artk_idd"].text(), ""},
        {cure.author, "", cure.texts["bugwin_hacker_artk_idd"].text()},
        [cure](const Value& answer) { onContestAnswer(cure, answer); },
        [](const Value&) { hideBusySpinner(); });
    // Sent without waiting for the dice, so the marker goes out even if the contest request fails.
    sendMarker(*patient, "cleared", "");
}

void confirmCure(const Cure& cure) {
    const std::string text = _l("LABEL.BUGA_CUREHERE_YESNO", cure.texts);
    // The button carries no data from this dialog. cureVirus reads the marker again, so if the
    // virus has lapsed or been cleared in the meantime, nothing is charged.
    const auto dialog = UIDialog::constructOkDialog(
        {UIHtmlLabel::create(text, kCureTextWidth)}, dialog_looks::kSquareBackground,
        {.action_ok = [] { HackerVirus::cureVirus(false); }, .label_ok = _l("LABEL.BUGA_GO_BT")});
    // The translation can carry its own heading: title='Cure' inside the text makes "Cure" the
    // dialog's title.
    if (const std::string title = zunStringUtil::between(text, "title='", "'"); !title.empty()) {
        UIDialog::addDialogBgTitle(dialog, title);
    }
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
}

}  // namespace

// The first marker within its lifetime decides: a "cleared" one ends the search with null, any
// other is returned as the virus. This relies on the newest messages coming first, or an old virus
// would outlive its cure.
Value HackerVirus::isUserBuildingWithVirus(const TUser* user) {
    if (!user) return nullptr;
    const int lifetime = toInt(rule(kLifetimeHours, kDefaultLifetimeHours) * GameDBv3::TIMEOUT_HR2SEC);
    const double now = GameDBv3::getUserServerTs();
    for (const Value& message : user->ro_items) {
        const std::string marker = message["sysmsg"].textOr();
        // A message without a time counts as sent now, so its age is 0 and it does not lapse.
        if (!contains(marker, "cid0|") || now - message["ts"].numberOr(now) > lifetime) continue;
        if (contains(marker, "cleared|")) break;
        // Overwrites whatever the message carried in this field before it is handed out.
        message.set("dop_prob", 0);
        return message;
    }
    return nullptr;
}

bool HackerVirus::canBeAttacked(const TUser& user) {
    return user.level >= rule(kLeastLevel, kDefaultLeastLevel);
}

// Players seen within the last kOnlineSeconds are protected, and the notice is shown from here, so
// a caller has only to stop on false. Debug builds let the attack through.
bool HackerVirus::passesOnlineCheck(const TUser& victim) {
    if (!MenuChat::isUserSemiOnline(&victim, kOnlineSeconds)) return true;
    if (!zunConfigs::IS_DEBUG) {
        showNotice("LABEL.BUGA_PROTECT_TARGETONLINE");
        return false;
    }
    if (firstTimeInProcess("faked_semionline")) zunMixins::ALERT("Faking semionline ok");
    return true;
}

void HackerVirus::offerAttack(TUser& victim) {
    if (const Value marker = isUserBuildingWithVirus(&victim); marker.truthy()) {
        return showNotice("LABEL.BUGA_VIRUS_ALREADY_SET", textParamsOf(marker));
    }
    const std::string price = GameDBv3::getUserGameParamS(nullptr, "hacker_frn_virus_add");
    // An empty price turns the offer off. The item is checked here because hackersPrize below
    // dereferences it.
    if (price.empty() || !hacker()) return;

    // Holds the victim's address, not a copy, so the user object must stay alive until the payment
    // and the duel are over.
    const auto duel = [target = &victim] {
        startHackerDuel(GameDBv3::getUserGameParam(nullptr, "virus_hardness"), "show/buildst/addvirus",
                        [target] {
                            addVirus2building(*target);
                            GameQuests::UpdateQQInfo(target);
                        });
    };
    MenuBank::execWithPayment(duel, price, "LABEL.BUGA_ADDHERE_YESNO",
                              Value::record({{"win_artk_idd", hackersPrize("apply_bugwin_hacker")},
                                             {"dialog_bg", dialog_looks::kLargeBackground}}));
}

// Called once the duel is won. The marker is what infects the victim; the rest is the author's
// quest and daily count, the notification, and a redraw if the room is on stage.
void HackerVirus::addVirus2building(TUser& victim) {
    TUser* author = Core::getCurrentUser();
    GameQuests::submitQuestEvent(Value::record({{"virusadd", 1}}));
    GameDBv3::incUserDailyProp(author, "addbug_ok");

    sendMarker(victim, "bug0", author->ref_nick);
    GameSharing::queueGameEvent(Constants::EVNT_NEWVIRUS,
                                Value::record({{"by_user", author->getNick()},
                                               {"to_user", victim.getNick()},
                                               {"notification_ref_nick", victim.ref_nick}}));
    if (const Ref<BuildstRoom> room = BuildstRoom::onStage()) room->updateView();
}

// With `preliminary` set it only asks. Otherwise it closes the dialogs and takes the payment, and
// the cure starts when that succeeds.
void HackerVirus::cureVirus(bool preliminary) {
    const Value marker = isUserBuildingWithVirus(Core::getCurrentUser());
    // Nothing happens without a marker that names its author, since the contest needs an opponent.
    if (marker["by_uid"].textOr().empty() || !hacker()) return;

    // The author is taken from the marker itself, because the copy in `texts` has been altered for
    // display.
    const Cure cure = {.author = marker["by_uid"].textOr(),
                       .percent = std::min(toInt(rule(kCureChance, 0) * 100), kMostPercentShown),
                       .price = GameDBv3::getUserGameParamS(nullptr, "hacker_frn_virus_cure"),
                       .texts = textParamsOf(marker)};
    // These must follow textParamsOf: they replace fields of the same name that came with the
    // marker, and runCure later reads the prizes from here.
    cure.texts.set("prob", cure.percent);
    cure.texts.set("prob_str", fmt::format("{}%", cure.percent));
    cure.texts.set("bugwin_hacker_artk_idd", hackersPrize("apply_bugwin_hacker"));
    cure.texts.set("bugwin_target_artk_idd", hackersPrize("apply_bugwin_target"));
    cure.texts.set("bugcure_artk_idd", cure.price);
    if (preliminary) return confirmCure(cure);

    UIDialog::cancelModals();
    zunSoundEffect::soundPlay("sfx_send");
    MenuBank::execWithPayment([cure] { runCure(cure); }, cure.price);
}

}  // namespace apsis
