// A turn as the player lives it: the countdown, the sending of the move, and the replay's start and end.
#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "core/interfaces.h"
#include "core/time_util.h"
#include "data/constants.h"
#include "game/battle/constants_zq.h"
#include "game/battle/main_battle.h"
#include "game/battle/rt_core.h"
#include "game/battle/screen/battle_tutorial.h"
#include "game/battle/screen/field_blocks.h"
#include "game/battle/screen/field_scroll.h"
#include "game/battle/screen/turn_panel.h"
#include "game/battle/screen/turn_replay.h"
#include "game/quests/game_quests.h"
#include "session/core.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

using State = RtCore::TEV_USER_STATE;

// Both limits are compared with the count after it has been lowered, and both are inclusive: the
// dial pulses from 5 down to 0, and a sound plays from 3 down to 0.
constexpr int kHurrySeconds = 5;
constexpr int kTickingSeconds = 3;

// The ring runs against the other two marks: it is fully shown at 0.2, just when they are gone,
// and has vanished again at 0.4, when they are back. The player is thus left with the marks as
// they were before.
void blinkDragMarks(const BattleItemPlayer& me) {
    const auto [aiming, ring, idle] = me.dragMarks();
    for (const Ref<UISprite>& mark : {aiming, idle})
        BasicAnims::decorateWithVFL(mark, "t0,a1, t0.2,a0, t0.4,a1");
    BasicAnims::decorateWithVFL(ring, "t0,a0,s1, t0.2,a1,s1.2, t0.4,a0,s1");
}

// Lowers the count by one and does what belongs to the new number. The caller lets it run only
// while turntime_sec is above zero, so the count never goes below zero: from 1 it falls to 0, the
// shot is made, and the next second is no longer counted.
void countDown(MainBattle& screen) {
    const int seconds = --screen.turntime_sec;
    if (seconds <= kTickingSeconds) {
        // The delayed call captures the number and not the screen, so it needs nothing of a battle
        // that may have closed in those 300 ms.
        zunFunctor::delayCall(
            300, [seconds] { zunSoundEffect::soundPlay(seconds == 0 ? "sfx_send" : "sfx_tick"); });
    }
    screen.turnPanel().setSeconds(seconds);

    const Ref<BattleItemPlayer> me = screen.current_player_me;
    if (seconds == 0 && me) me->doManualFire(false);
    if (seconds > kHurrySeconds) return;
    screen.turnPanel().pulse();
    // The drag marks blink only for a player who has not fired in this turn.
    if (me && me->firesInTurn() == 0) blinkDragMarks(*me);
}

// The key holds the player's id, so each participant keeps its own span and they do not all blink
// together. The length is drawn anew at each call, from 5 to 15 seconds.
void blinkNowAndThen(BattleItemPlayer& player) {
    if (!zunTimeUtil::spanCheckElapsedSec("tanblink" + player.id(), zunNumberUtil::randomFloat(5, 15), false))
        return;
    player.updateActivePets({.mood = BattleItemPlayer::kMoodBlink, .mood_reset = 500, .unimportant = true});
}

// Shows at the dial whether the server has taken the move.
std::function<void(bool)> markOfAnswer(MainBattle& screen) {
    // The pending mark must be shown before the move is sent: server_sendCurrentState may refuse
    // at once and call the returned function with false, which then clears it.
    screen.turnPanel().showMark(TurnPanel::Mark::kPending);
    // Also when the turn's result has overtaken the answer: the move was taken all the same.
    return whileAlive(&screen, [](MainBattle& self, bool arrived) {
        self.turnPanel().showMark(arrived ? TurnPanel::Mark::kReady : TurnPanel::Mark::kNone);
    });
}

// The callback goes into a copy, so the caller's record does not gain an "onOk" field. An answer
// without arguments counts as a failure.
void post(const Value& move, std::function<void(bool)> onOk) {
    const Value command = move.shallowCopy();
    if (onOk) {
        command.set("onOk", Value::function([onOk = std::move(onOk)](const Value::List& arguments) {
                        onOk(!arguments.empty() && arguments[0].truthy());
                        return Value();
                    }));
    }
    zunMixins::HOST->hostAction(Constants::EVENTID_RT_BATTLMSG, command);
}

// A surrender overrides whatever state there was and a manual move always gives
// inbattle_turnready. An automatic one raises only states up to inbattle, so a participant that is
// further on keeps its state.
int stateAfter(MainBattle::Move move, int state) {
    if (move == MainBattle::Move::kSurrender) return State::finished_surrend;
    return move == MainBattle::Move::kManual || state <= State::inbattle ? State::inbattle_turnready : state;
}

}  // namespace

bool MainBattle::isEarlierLevel() const {
    return GameQuests::isUserNoob() || combat_num < Constants::FEAT_CMB_INVIS1T ||
           ConstantsZQ::isTutorialQueue(current_battle_queue);
}

// Silence is measured from the last update that TurnReplay received, or from the start of the
// replay object if none has come. Exactly player_disconnect_ttl seconds are still accepted; one
// more ends the battle and the timer.
bool MainBattle::onTimer() {
    Core::checkUserPings();
    for (const Ref<BattleItemPlayer>& player : participants_) {
        if (player->isFieldItem()) continue;
        player->updateActivePets();
        if (player->inPlay()) blinkNowAndThen(*player);
    }
    if (replay_->secondsOfSilence() <= player_disconnect_ttl) return false;
    server_disconnect();
    return true;
}

bool MainBattle::onTimerCountdown() {
    if (battle_finished) return true;
    showRandomDebris();
    // This method runs more often than once a second, as the dial's light needs it, so the named
    // span holds the countdown to one step per 1000 ms. It is asked only while the player aims.
    if (waiting4server == kAiming && zunTimeUtil::spanCheckElapsed("btl_turn", 1000) && turntime_sec > 0) {
        countDown(*this);
    }
    turn_panel_->spin(waiting4server == kAiming, turntime_sec);
    return false;
}

void MainBattle::iAmReady(bool isManual) {
    UIHinting::cancelSpriteArrows();
    if (isManual) zunSoundEffect::soundPlay("sfx_onswap");
    // An automatic move is sent as forced, so it passes the check for lateness that a manual one
    // has to meet.
    server_sendCurrentState(isManual ? Move::kManual : Move::kAutomatic, !isManual, markOfAnswer(*this));

    // An automatic move that went out has already left kAiming, so the icon does not pop for it. A
    // manual one leaves the stage unchanged, and the player can still send another.
    if (!current_player_me || waiting4server != kAiming) return;
    const Ref<UISprite> mark = wrapAround("icon_gok", 0, 0, 0.5, 0.5);
    current_player_me->addChild(mark);
    BasicAnims::unchildByPopInto(mark, 0, 0, {.fade_off = 1, .size = 2, .time = 1});
}

void MainBattle::server_sendCurrentState(Move andWaitReply, bool forced, std::function<void(bool)> onOk) {
    // Only lateness brings up the hint. Every refusal, for whatever cause, still calls onOk with
    // false, so a pending mark does not stay on the dial.
    const bool is_too_late = !forced && waiting4server != kAiming;
    if (is_too_late) toggleWaitHint();
    if (is_too_late || !current_player_me || !current_player_me->inPlay() || current_rt_token.empty()) {
        if (onOk) onOk(false);
        return;
    }
    // The maximum keeps a later stage from being set back to kMoveSent.
    if (andWaitReply == Move::kAutomatic) waiting4server = std::max(waiting4server, kMoveSent);

    const Value own = current_player_me->getPhysObj();
    own.set("state", stateAfter(andWaitReply, own["state"].intOr(0)));
    const Value move = Value::record({{"battle_id", current_battle_id},
                                      {"channel", current_channel},
                                      {"client_rt_token", current_rt_token},
                                      {"turn", combat_sturn}});
    for (const char* field : RtCore::PHYS_FIELDS) move.set(field, own[field]);
    GameQuests::submitQuestEvent(Value::record({{"cmbfire_" + own["phys_weapon"].textOr(), 1}}));
    post(move, std::move(onOk));
}

void MainBattle::toggleWaitHint() {
    turn_panel_->toggleWaitHint();
}

// Called by TurnReplay::receive before the items are queued. combat_sturn still names the turn
// about to be replayed; it moves on in TurnReplay::endTurn.
void MainBattle::onTurnSimStart() {
    BasicAnims::removeAnims(blshad_field);
    BasicAnims::showByAlpha(blshad_field, 0.1, {.hide_after = 0.5, .hide_after_ts = 1});
    UIHinting::cancelInfoPanels();
    simstart_ms = zunTimeUtil::getTickMs();
    turn_panel_->startReplay();
    blocks_->removeBroken();
    for (const Ref<BattleItemPlayer>& player : participants_) player->updateTurnSimStart(combat_sturn);
}

// TurnReplay::endTurn has set turntime_sec to the new aiming time before this call, so the dial
// starts from the full count.
void MainBattle::onTurnEnd() {
    scroll_->moveScroll2Me(true);
    turn_panel_->endReplay();
    turn_panel_->setSeconds(turntime_sec);
    if (current_player_me && !battle_finished) showTurnTutorial(*this);
}

}  // namespace apsis
