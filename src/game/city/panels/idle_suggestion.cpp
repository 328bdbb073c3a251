/*
 * Offers a battle through a modal dialog when the city has been on screen long enough without
 * interruption. Each tick either pushes the deadline back, waits, or, once the deadline has
 * passed, sets a new one and shows the dialog.
 */
#include "game/city/panels/idle_suggestion.h"

#include "core/i18n.h"
#include "core/time_util.h"
#include "data/constants.h"
#include "game/battle/shutters.h"
#include "game/city/main_city.h"
#include "game/city/screen/support.h"
#include "game/quests/game_totz.h"
#include "game/widgets/game_tutorial.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr int kIdleSec = 300;
constexpr int kRepeatSec = 600;
constexpr double kTextWidth = 400;

// Any one of these restarts the full wait and does not merely postpone the dialog.
bool isBadMoment(MainCity& city) {
    return GameTutorial::isTutorialActive() || UIDialogUtil::modalityIsLocked(&city) ||
           Shutters::isStvorkiActive() || !city.selectedCapsule;
}

void suggestBattle(MainCity& city) {
    const std::string page = fmt::format("show/city/autostart2_{}", countInProcess("__autofsug"));
    zunMixins::STAT_HIT({.page = page});

    const auto accept = [page](MainCity& alive) {
        zunMixins::STAT_HIT({.page = page + "_ok"});
        // A suggested battle is not fought at the tournament location: the city first switches to
        // location 0, and current_location is read again after that.
        if (alive.current_location == GameTotz::totz_location) MainCity::selectLocation(0);
        alive.startBattleInSector(alive.current_location, true);
    };
    const Ref<UISprite> dialog = UIDialog::constructOkDialog(
        {UIHtmlLabel::create(_l("LABEL.ASK_STARTNEWBTL"), kTextWidth)}, dialog_looks::kNoticeBackground,
        {.action_ok = whileAlive(&city, accept),
         .button_style = dialog_looks::kConfirmationButton,
         .label_ok = _l("OK")});
    UIButton::getLastActiveTapZone();
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
}

}  // namespace

void IdleSuggestion::update(MainCity& city) {
    const std::int64_t now = zunTimeUtil::getTimestampSec();
    // The first tick only starts the clock. At second 1000 the deadline becomes 1300, and the
    // dialog can come at 1301 because the comparison below is strict.
    if (nextAutoFightSuggestTime_ == 0 || isBadMoment(city)) nextAutoFightSuggestTime_ = now + kIdleSec;
    if (now <= nextAutoFightSuggestTime_) return;
    // Moved on before the dialog is shown, so the next tick does not suggest again.
    nextAutoFightSuggestTime_ = now + kRepeatSec;
    suggestBattle(city);
}

}  // namespace apsis
