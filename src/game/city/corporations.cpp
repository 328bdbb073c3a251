/*
 * Handles the player's choice of a corporation and the weekly scores of all three. The choice runs
 * from the dialog of `selectCorporationZERO` to `selectCorporationT`, which stores it, broadcasts
 * the change and sends it off. Scores come from one ladder per corporation and are handed to
 * `WeekRating` as each answer arrives. Properties and parameters hold the index from 0, and the
 * helpers add 1 wherever a name is formed.
 */
#include "game/city/corporations.h"

#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/city/panels/avatar_slot.h"
#include "game/city/panels/week_rating.h"
#include "game/social/menu_chat.h"
#include "game/social/menu_selector.h"
#include "game/social/u_friends.h"
#include "session/core.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

constexpr char kHomeCorporation[] = "home_corporation";
constexpr double kScoresLifetimeSec = 300;
constexpr double kLogoYOffset = 35;

// Index 0 reads the ladder "corp1", and index 2 reads "corp3".
std::string scoreLadder(int corporation) {
    return fmt::format("corp{}", corporation + 1);
}

std::vector<SelectorItem> corporationChoices() {
    std::vector<SelectorItem> choices;
    for (int number = 1; number <= Corporations::kCorporationCount; ++number) {
        // The loop counts numbers, which the texts, logos and help pages use, while `corp_id`
        // carries the index that gets stored: number 3 travels as 2.
        choices.push_back({.data = Value::record({{"corp_id", number - 1}}),
                           .icon = _l("TUTORIAL.CORPLOGO_IMAGE", {{"corp", number}}),
                           .title_id = fmt::format("LABEL.CORPNAME{}", number),
                           .wiki = fmt::format("business-corp{}", number),
                           .yoff = kLogoYOffset});
    }
    return choices;
}

// What the player has credited today was credited to the corporation that they leave.
void forgetTodaysCrystals(TUser* user) {
    GameDBv3::setUserDailyProp(user, "ombrium", 0);
}

}  // namespace

int Corporations::homeCorporation(const TUser* user) {
    return GameDBv3::getUserSrvPropI(user, kHomeCorporation, kNoCorporation);
}

std::string Corporations::corporationLogo(int corporation) {
    return fmt::format("corplogo{}", corporation + 1);
}

std::string Corporations::smallCorporationLogo(int corporation) {
    // For index 2 this gives "corplogo3m".
    return corporationLogo(corporation) + "m";
}

void Corporations::selectCorporationZERO(TUser* user) {
    // Runs when the player confirms, long after this method has returned. The pointer is captured
    // as it is, so the user must still exist by then.
    const auto store = [user](const SelectorItem& chosen, const std::string& nick) {
        selectCorporationT(user, chosen.data, nick);
    };
    const Ref<UISprite> selector =
        MenuSelector::openSelector({.bg_url = _lh("TUTORIAL.SELECZBG_IMAGE"),
                                    .bt_overloads = {.label_xoff = 25},
                                    .bt_style = "defbt_artel",
                                    .description = _lh("LABEL.CHOOSE_SIDE"),
                                    .no_cancel = true,
                                    .onSelect = store,
                                    .selection = corporationChoices(),
                                    .title = _l("TITLE.SELECTOR.CORP"),
                                    .title_def = UFriends::getUserWarNick(Core::getCurrentUser()),
                                    .title_name = _l("LABEL.MENU.ASK.NAME")});
    // At the corner, on the dialog's right: inside it, the slot would hide the last choice and its help.
    if (selector) UIDialog::getDialogFg(selector)->addChildAligned(make<AvatarSlot>(), 1, 0, 0, 0, 0, 0);
}

void Corporations::selectCorporationT(TUser* currentUser, const Value& item, std::string usernick) {
    // An item without a `corp_id` changes nothing, not even the nick.
    const std::optional<int> corporation = item["corp_id"].optionalInt();
    if (!corporation) return;
    TUser* user = GameDBv3::userOrCurrent(currentUser);
    if (usernick.empty()) usernick = user->getNick();

    // Has to come before the new index is stored below, since it compares the choice with the old
    // one. Choosing the same corporation again, for instance to change the nick, keeps today's
    // count.
    if (*corporation != GameDBv3::getUserSrvPropI(user, kHomeCorporation, 0)) forgetTodaysCrystals(user);
    GameDBv3::setUserSrvPropI(user, "prev_showro_ts", GameDBv3::getUserServerTs(user));
    GameDBv3::setUserSrvPropI(user, kHomeCorporation, *corporation);
    GameDBv3::setUserSrvPropS(user, "war_nick", usernick);
    // The nick is kept both as the "war_nick" property and in the user object; writing only one of
    // them would let the two differ.
    user->user_nick = usernick;

    MenuChat::onPing(true);
    zunSoundEffect::soundPlay("sfx_fanfare");
    // Sent after the properties are stored, so a listener that asks `homeCorporation` already gets
    // the new one.
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_UCORPCHANGE, item);
    Core::sendChanges(nullptr, true);
}

void Corporations::updateOmbCorpControl(bool resetLadders) {
    WeekRating::ensureScores();
    const int home = homeCorporation();
    // Decided once before the loop, so that all the ladders are treated alike. When a reset is
    // asked for, the elapsed time is not checked at all.
    const bool is_stale = resetLadders || zunTimeUtil::spanCheckElapsedSec("corpstat", kScoresLifetimeSec);
    for (int corporation = 0; corporation < kCorporationCount; ++corporation) {
        // Emptying the cached ladder is what makes the next line read it anew instead of reusing
        // the old answer.
        if (is_stale) Core::cacheLadder(scoreLadder(corporation), nullptr);
        // The answer may come after this method has returned, so the callback holds copies. A
        // ladder without a total counts as 0, and a player without a corporation (-1) matches none
        // of the three.
        Core::getLadder(scoreLadder(corporation), [corporation, home](const Value& answer) {
            WeekRating::setScore(corporation, answer["data2"]["total_k"].numberOr(0), corporation == home);
            zunMixins::WARN("updateOmbCorpControl data2",
                            Value::list({answer["data2"], WeekRating::ranking()}));
        });
    }
}

}  // namespace apsis
