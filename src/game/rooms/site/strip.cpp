// The strip of buildings on the player's own site, and the reads that keep their scores fresh.
#include "assets/layout.h"
#include "base/number.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "game/rooms/buildst_room.h"
#include "game/rooms/site/building_view.h"
#include "game/station/backdrops.h"
#include "session/core.h"
#include "session/spinner.h"
#include "ui/area_scrollable.h"
#include "ui/button.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

constexpr double kEndMargin = 330;
constexpr double kOvershoot = 30;
constexpr double kWheelSpeed = 3;
// From a building's centre to those of its buttons.
constexpr Point kButtonsOffset = {0, 150};
constexpr double kActionButtonShift = -66;
constexpr double kPairedOpenShift = 28;

constexpr double kCountdownStepMs = 500;
constexpr double kFullRereadSeconds = 300;
constexpr double kRedrawAfterReadMs = 200;
constexpr double kRereadDelayMs = 5000;

void addButton(UIAreaScrollable& strip, const Ref<UIButton>& button, Point centre) {
    // The strip places buttons by their top left corner, so half the size is taken off. A button
    // 80 wide centred on x 400 goes to 360.
    strip.addButtonAtPos(button, toInt(centre.x - button->ww() / 2.0), toInt(centre.y - button->hh() / 2.0));
}

// The configured x is counted from the middle of the stage, the y from its top. On a stage 760
// wide, position 200 with a shift of 10 lands at 380 + 200 + 10 = 590.
Point placeOf(const Value& building) {
    const Point shift = uiLayout().buildst_scroller_shifts;
    return Point(toInt(zunConfigs::STAGE_W / 2.0 + building["position"][0].numberOr(0) + shift.x),
                 toInt(building["position"][1].numberOr(0) + shift.y));
}

// A building with scroll_level 5 is drawn up to level 4 and dropped from 5 on. One without a
// scroll_level compares as infinity and is drawn at every level.
bool isDrawn(const Value& building, int level) {
    return !building["position_url"].textOr().empty() &&
           building["position_type"]["scroll_level"].numberOr(kInfinity) > level;
}

}  // namespace

void BuildstRoom::addStrip() {
    if (bg_main) {
        Backdrops::addBgSolStanc(bg_main, false);
        // Mirroring turns the picture over its origin to the left, so it is first moved right by
        // its own width to cover the same area.
        bg_main->moveBy(bg_main->ww(), 0);
        bg_main->setScaleX(-1);
    }
    addChildAlignedA(Backdrops::createStancia(1), uiLayout().station_close_pos);
    strip_ = UIAreaScrollable::create(zunConfigs::STAGE_W, zunConfigs::STAGE_H,
                                      {.content_add_ww = kEndMargin,
                                       .content_rezina_ww = kOvershoot,
                                       .horizontal = true,
                                       .wheel_support = kWheelSpeed});
    addChild(strip_);
}

// Called once for each building, when updateView finds no view for it. Later changes of state go
// through BuildingView::show.
Ref<BuildingView> BuildstRoom::addBuilding(const Value& building) {
    const auto view = make<BuildingView>(building);
    const Point at = placeOf(building);
    if (const int layer = building["paralax_layer"].intOr(0)) {
        strip_->addParalaxAtPos(view, at.x, at.y, layer);
    } else {
        strip_->addChildAtPos(view, at.x, at.y);
    }

    const Value type = building["position_type"];
    // The first building with a scroll_level fixes the width of the content at its own x. The test
    // for a width already set keeps later ones from moving that limit.
    if (!type["scroll_level"].isNil() && strip_->content_fixed_ww <= 0) strip_->content_fixed_ww = at.x;
    if (type["special"].text() == "masterskaya") {
        addButton(*strip_, workshop_button_, at + kButtonsOffset);
        UIDialogUtil::tagContainer(workshop_button_, kWorkshopButtonTag);
    }
    // A building without actions, or above the player's level, remains a mere picture: both its
    // button references stay null, which the view allows for.
    if (building["actions"].isNil() || currentUser->level < type["min_level"].intOr(0)) return view;

    // The inner lambda copies the building and the page, as it runs long after this function's
    // locals are gone.
    const auto opener = [&](Page page) {
        return whileAlive(this, [building, page](BuildstRoom& room) { room.buildingTap(building, page); });
    };
    const bool is_contested = isContested(building);
    view->open_button =
        UIButton::create(_l("LABEL.STROY_OPENBLD"), "artkslot_btn", {.onOk = opener(Page::kPrizeOrInfo)});
    // A lone open button sits centred under the building. On a contested one it moves 28 to the
    // right and leaves room for the action button, 66 to the left.
    addButton(*strip_, view->open_button,
              at + kButtonsOffset + Point(is_contested ? kPairedOpenShift : 0, 0));
    UIDialogUtil::tagContainer(view->open_button, "bldopen_" + idOf(building));
    if (is_contested) {
        view->action_button = UIButton::create({}, "ugbt_emp_shaded", {.onOk = opener(Page::kActions)});
        addButton(*strip_, view->action_button, at + kButtonsOffset + Point(kActionButtonShift, 0));
        UIDialogUtil::tagContainer(view->action_button, "bldact_" + idOf(building));
    }
    return view;
}

void BuildstRoom::updateView(bool) {
    if (!isUserHome) return;
    for (const Value& building : buildings(currentUser)) {
        if (!isDrawn(building, currentUser->level)) continue;
        // Must come before lockSecondsLeft: in the tutorial, working out the state also erases the
        // lock, and the countdown would otherwise be drawn once more.
        const BuildingState state = getBldState(building);
        Ref<BuildingView>& view = buildings_afs_[idOf(building)];
        if (!view) view = addBuilding(building);
        const int lock_seconds = lockSecondsLeft(idOf(building));
        view->show(state, lock_seconds);
        // Keeps the countdown going: each redraw under a lock orders the next, half a second later
        // so that no second is skipped. The redraw that finds the lock expired removes the badge
        // and orders none.
        if (lock_seconds > 0) redrawLater("blstr_uppostv", kCountdownStepMs);
    }
}

BuildingState BuildstRoom::getBldState(const Value& building) const {
    return buildingState(building, currentUser, tutor_buy_mode);
}

// Null when no room is on stage as well as when the building has not been drawn.
Ref<BuildingView> BuildstRoom::shownBuilding(const std::string& building_id) {
    const Ref<BuildstRoom> room = onStage();
    if (!room) return nullptr;
    const auto found = room->buildings_afs_.find(building_id);
    return found == room->buildings_afs_.end() ? nullptr : found->second;
}

bool BuildstRoom::onTimer() {
    PlayerRoom::onTimer();
    // Waits until earlier reads have been answered, so that rounds of requests do not pile up.
    if (!isUserHome || zdan_inprogress_ > 0) return false;
    // Tested on its own line so that the interval is checked on the first round too, where the
    // short-circuit below would skip it.
    const bool is_due = zunTimeUtil::spanCheckElapsedSec("balnc_retr", kFullRereadSeconds);
    // The first round after the room appears may use remembered ladders. A due one forgets them
    // first to fetch new scores.
    if (!std::exchange(onshow_zdanb_, true) || is_due) updateZdanBalances(is_due, false);
    return false;
}

void BuildstRoom::updateZdanBalances(bool withReset, bool with_spinner) {
    for (const Value& building : buildings(currentUser)) {
        const std::string id = idOf(building);
        // Uncontested buildings have no scores to read, and those without a view have nowhere to
        // show them.
        if (!isContested(building) || !buildings_afs_.contains(id)) continue;
        if (withReset) forgetLadder(id);
        // Counted before the read starts, since the callback may run at once. Each read gives back
        // one count and one spinner, on failure too, because readScores calls it either way.
        ++zdan_inprogress_;
        if (with_spinner) showBusySpinner();
        // The reference keeps the room alive until the answer comes, so the count can be lowered
        // even if the player has left.
        readScores(id, [room = Ref<BuildstRoom>(this), with_spinner] {
            --room->zdan_inprogress_;
            redrawLater("bld_refresh_cc", kRedrawAfterReadMs);
            if (with_spinner) hideBusySpinner();
        });
    }
}

// Looks the room up when the time comes, not now. If it has left the stage by then, nothing is
// drawn.
void BuildstRoom::redrawLater(std::string_view timer_name, double delay_ms) {
    zunFunctor::delayBuffered(timer_name, delay_ms, [] {
        if (const Ref<BuildstRoom> room = onStage()) room->updateView();
    });
}

// Works like redrawLater, but asks for the scores again and shows a spinner, without forgetting
// the ladders first.
void BuildstRoom::rereadLater(std::string_view timer_name) {
    zunFunctor::delayBuffered(timer_name, kRereadDelayMs, [] {
        if (const Ref<BuildstRoom> room = onStage()) room->updateZdanBalances(false, true);
    });
}

}  // namespace apsis
