/*
 * Shows a modal wait with a countdown and drives it by two local timers. The fast timer only plays
 * effects on the shutters. The one-second timer decides everything: it handles a cancel first,
 * then waits for the start time, then turns the dial and sends the request once the socket is
 * active. Progress is read from static flags of BattleLookup, which outlive the dialog. A tap on
 * the cancel button only leaves a flag for the next second to act on.
 */
#include "game/city/lookup/lookup_dialog.h"

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "audio/sound_effect.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/battle/constants_zq.h"
#include "game/battle/shutters.h"
#include "game/city/lookup/lookup_briefing.h"
#include "game/city/lookup/socket_state.h"
#include "game/city/screen/support.h"
#include "game/social/menu_chat.h"
#include "game/widgets/artk_icon.h"
#include "ui/dialog.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// The effects keep their own pace through named throttles, so this tick only limits how late one
// of them can start.
constexpr double kEffectsTickMs = 10;
constexpr double kSecondMs = 1000;
// The dial shows 29 at its first second and 0 at its thirtieth, then jumps to 59, so later rounds
// take 60 seconds.
constexpr int kCountdownRestart = 59;
constexpr int kViewerPatienceSec = 3 * zunTimeUtil::kSecondsPerMinute;
constexpr double kCountdownWidth = 400;
constexpr double kCancelInset = 40;
constexpr double kTickSoundDelayMs = 100;
constexpr double kTickSoundGapMs = 900;

// Nothing in the dialog sets this flag; both timers poll it.
bool hasJoined() {
    return BattleLookup::startBattle_isinjoin > 0;
}

bool hasElapsed(std::string_view throttle, double seconds) {
    return zunTimeUtil::spanCheckElapsedSec(throttle, seconds, false);
}

// The shutters take about a second to close.
void fadeInOverShutters(const Ref<UISprite>& sprite) {
    const double delay = zunNumberUtil::randomFloat(1, 1.2);
    BasicAnims::showByAlpha(sprite, zunNumberUtil::randomFloat(0.2, 0.4),
                            {.alpha = sprite->alpha(), .delay = delay});
}

void playTick() {
    zunSoundEffect::soundPlay("sfx_tick", kTickSoundGapMs);
}

// Without the emblem, or below the required graphics level, the tick sounds at once and no wave is
// drawn. Otherwise the sound follows the wave by 100 ms, even if the wave's picture is missing.
void pulseEmblem() {
    const Ref<UISprite> emblem = UIDialogUtil::getContainer(Shutters::STVORKILO_TAG);
    if (!emblem || !graphicsAtLeast(zunHostSpecials::HSOPT_STATE_70)) return playTick();

    if (const Ref<UISprite> wave = UISprite::wrapAround("intro_zadbg2_fg2", 0, 0, 0.5, 0.5)) {
        wave->setScale(1.05);
        emblem->moveChildAlignedA(wave, {0.5, 0.5, 0, 0, 0, 0});
        // Index 0 puts the wave beneath the emblem's other children.
        emblem->addChildAt(wave, 0);
        BasicAnims::unchildByPopInto(wave, 0, 0, {.fade_off = 1, .size = 1.12, .time = 0.2});
    }
    zunFunctor::delayCall(kTickSoundDelayMs, playTick);
}

}  // namespace

// The briefing must be built from the members, because both parameters have been moved from by
// then. This relies on capsule_ and options_ being declared before start_ts_ and briefing_.
LookupDialog::LookupDialog(ItemSlot capsule, const std::string& queue, BattleLookupOptions options)
    : capsule_(std::move(capsule)),
      options_(std::move(options)),
      start_ts_(toInt(options_.wait_till_ts.value_or(0))),
      briefing_(make<LookupBriefing>(*capsule_.artk, queue, options_.location)) {
    freezeDimensions(zunConfigs::STAGE_W, zunConfigs::STAGE_H);
    briefing_->showGameInfo(start_ts_ != 0);
    addChildAligned(briefing_, 0.5, 0.5, 0, 0, 0, 0);
    addCountdown();
    if (!ConstantsZQ::isTutorialQueue(queue)) addCancelButton();
}

LookupDialog::~LookupDialog() = default;

// The label stays hidden until onSecond writes a real value, so the 99 is never seen.
void LookupDialog::addCountdown() {
    countdown_label_ =
        UIHtmlLabel::glyphLabelCreate("99", kCountdownWidth, {.color = "sec_dd", .size = "huge"});
    countdown_label_->setVisible(false);
    countdown_group_ = UISprite::create();
    countdown_group_->addChildAligned(countdown_label_, 0, 0);

    const Point offset = uiLayout().btl_lop_szp;
    addChildAligned(countdown_group_, 0.5, 0.5, offset.x, offset.y, 0, 0);
}

void LookupDialog::addCancelButton() {
    const auto request = [](LookupDialog& dialog) { dialog.is_cancel_requested_ = true; };
    cancel_button_ = UIButton::create({}, "btmini_exit", {.onOk = whileAlive(this, request)});
    addChildAligned(cancel_button_, 1, 0, -kCancelInset, kCancelInset);
}

void LookupDialog::show() {
    UIDialogUtil::addDialogInOutAnimation(this, [](const Ref<UISprite>& dialog, bool hide) {
        if (hide) BasicAnims::unchildByAlpha(dialog, 0.2, 0.5);
    });
    UIButton::getLastActiveTapZone();
    UIDialog::showModally(this, Constants::UISTATE_USERTASKS, {.uitag = BattleLookup::BTLLOOK_SPRITE_TAG});
    if (!Shutters::isStvorkiActive()) Shutters::closeShutters();
    // Tied to leaving the stage, so the shutters open however the dialog was closed.
    addOnRemovedFromStage([] { Shutters::openShutters(); });

    fadeInOverShutters(briefing_);
    fadeInOverShutters(countdown_group_);
    startLocalTimer_tf(kEffectsTickMs, whileAlive(this, &LookupDialog::animateShutters));
    startLocalTimer_tf(kSecondMs, whileAlive(this, &LookupDialog::onSecond));
}

// Ends its timer once the shutters' light is gone.
bool LookupDialog::animateShutters() {
    const Ref<UISprite> light = UIDialogUtil::getContainer(Shutters::STVORKIHI_TAG);
    if (!light) return true;

    if (hasJoined() && hasElapsed("bbsti_hi2", 1))
        BasicAnims::decorateWithPressing(countdown_group_,
                                         {.autostop = 1, .pingpong_speed = 10, .scale_wh = 1.2});
    // The light toggles each second once the request is out or the battle joined, and every two
    // seconds before that.
    const double blink_sec = hasJoined() || BattleLookup::startBattle_islookupsent ? 1 : 2;
    if (hasElapsed("bbsti_hi", blink_sec)) light->setVisible(!light->visible());
    if (hasElapsed("bbsti", 1)) pulseEmblem();
    return false;
}

bool LookupDialog::onSecond() {
    // After the join a cancel no longer has any effect here.
    if (is_cancel_requested_ && !hasJoined()) {
        // The callback has to be in the options before they are handed to the drop.
        options_.onDropped = UIDialog::closer(this);
        // Without a link nothing was queued, and no answer will come.
        if (!RtCore::dropRtBattle(options_)) UIDialog::closeDialog(this);
        return true;
    }
    countdown_label_->setVisible(true);
    // Until the start time has come, neither the dial nor the viewer's patience runs, and nothing
    // is sent.
    if (start_ts_ != 0) {
        countDownToStart();
        return false;
    }

    countdown_ = countdown_ > 0 ? countdown_ - 1 : kCountdownRestart;
    UIHtmlLabel::glyphLabelUpdate(countdown_label_, std::to_string(countdown_));
    ++seconds_counted_;
    // The exchange empties the member, so the button is handed over for removal just once.
    if (hasJoined()) BasicAnims::unchildByAlpha(std::exchange(cancel_button_, nullptr), 0.1);

    // The flag sends the next second down the same path as the cancel button, which is why the
    // timer must go on. With 180 seconds of patience this happens at second 181.
    if (options_.totz_view && seconds_counted_ > kViewerPatienceSec) {
        is_cancel_requested_ = true;
        UIDialog::showAlert(_l("LABEL.MAIN_TOTALIZATORBOJ.VIEWER_NOPLAYER"));
        return false;
    }
    // The socket is asked about only while no request has been sent. Only a failed request ends
    // the timer.
    return !BattleLookup::startBattle_islookupsent && SocketState::ask().is_active && sendRequest();
}

// The wait ends when less than two seconds remain, and the dial takes over a second later. With a
// start at 1000, the clock at 998 shows 3 and goes on waiting; at 999 it shows 2 and clears the
// start time.
void LookupDialog::countDownToStart() {
    const int remaining = start_ts_ - GameDBv3::getUserServerTs();
    UIHtmlLabel::glyphLabelUpdate(countdown_label_,
                                  ArtkIcon::getRashodnikSpanShortHint(std::max(remaining + 1, 0)));
    if (remaining >= 2) return;
    start_ts_ = 0;
    briefing_->showGameInfo(false);
}

// A viewer asks for nothing: the push that announces the battle brings them in.
bool LookupDialog::sendRequest() {
    // Set before the viewer's early return, so that a viewer too passes here only once and gets
    // the faster blinking.
    BattleLookup::startBattle_islookupsent = 1;
    if (options_.totz_view) return false;

    anydata.set(BasicAnims::kSkipCloseSoundKey, true);
    if (!RtCore::lookupRtBattle(capsule_.artf->artifact_id, options_)) {
        zunMixins::FATAL("", {.error_code = IConstants::ERRC_SYSTEM_OLDCONNECTION});
        return true;
    }
    MenuChat::onPing(true);
    return false;
}

}  // namespace apsis
