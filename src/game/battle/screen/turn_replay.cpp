/*
 * Turns server updates into a timed replay. receive notes the time, sets the stage to kReplaying
 * and queues the items; onTimerAnm takes those that are due on each frame, and dispatch passes
 * each to a participant, to the end of the turn or to an effect on the whole field. The stage in
 * waiting4server is shared with the screen: endTurn gives it back to the player, unless the battle
 * has finished. The silence since the last update is what the screen uses to detect a lost
 * connection.
 */
#include "game/battle/screen/turn_replay.h"

#include <utility>

#include "anim/basic_anims.h"
#include "anim/pd_wrapper.h"
#include "anim/timeline_animation.h"
#include "base/clock.h"
#include "base/text.h"
#include "core/array_util.h"
#include "core/time_util.h"
#include "display/stage_gpu_util.h"
#include "game/battle/battle_definition.h"
#include "game/battle/constants_zq.h"
#include "game/battle/main_battle.h"
#include "game/battle/rt_core.h"
#include "game/battle/screen/turn_panel.h"
#include "game/widgets/game_tutorial.h"

namespace apsis {
namespace {

using State = RtCore::TEV_USER_STATE;

// Links a weapon's trail_type to the particles and texture of its puffs. A type without a row here
// leaves no trail.
struct Trail {
    int trail_type;
    const char* particles;
    const char* texture;
};
constexpr Trail kTrails[] = {{1, "bullet_pop", "plin_dot3"}, {2, "bo_ballfl", "plin_eff4"}};
// Between two puffs of a trail; the lower graphics levels puff half as often.
constexpr int kTrailGapMs = 50;
constexpr int kSparseTrailGapMs = 100;

// The explosion marks' layer, at its own alpha, holds a while after a turn, fades, and is swept a little
// later.
constexpr double kMarksAlpha = 1;
constexpr std::pair<double, double> kMarksHold = {0.8, 1.3};
constexpr double kMarksFadeSeconds = 0.2;
constexpr double kMarksSweepSeconds = 0.1;

void leaveTrail(const Bullet& bullet, const Ref<UISprite>& layer) {
    const Ability* weapon = ConstantsZQ::ABILS.find(bullet.weapon);
    // A weapon that is not in the ability table, or a bullet without a sprite, is passed over.
    if (!weapon || !bullet.spr) return;
    for (const Trail& trail : kTrails) {
        if (weapon->trail_type != trail.trail_type) continue;
        PDWrapper::startPE(PDWrapper::constructPE(trail.particles, trail.texture, layer), bullet.spr->x(),
                           bullet.spr->y(), 0.1);
    }
}

}  // namespace

// The time of construction counts as the first message, so the silence starts near zero and not at
// the whole clock value.
TurnReplay::TurnReplay(MainBattle& screen)
    : screen_(screen), lastservermsg_ts_(zunTimeUtil::getTimestampSec()) {}

std::int64_t TurnReplay::secondsOfSilence() const {
    return zunTimeUtil::getTimestampSec() - lastservermsg_ts_;
}

void TurnReplay::receive(const Value& update) {
    lastservermsg_ts_ = zunTimeUtil::getTimestampSec();
    screen_.waiting4server = MainBattle::kReplaying;
    MainBattle::current_battle_defn.set("turn", update["turn"]);

    const Value::List items = update["turn_changes"].items();
    // An update may carry several turns or only part of one; the screen is prepared once for each
    // turn end found in it, before the queue takes the items.
    for (const Value& item : items) {
        if (ChangeQueue::isTurnEnd(item)) screen_.onTurnSimStart();
    }
    // The queue reports ids that have changed. The participant is entered under the new id as
    // well, and its old entry is left in place.
    for (const auto& [old_id, new_id] :
         queue_.receive(items, zunTimeUtil::getTimestampMs(), battleLayout().replay_speed)) {
        if (BattleItemPlayer* player = screen_.findParticipant(old_id))
            screen_.current_players[new_id] = player;
    }
}

bool TurnReplay::onTimerAnm() {
    if (screen_.battle_finished) return true;
    if (queue_.empty()) return false;

    const std::int64_t now = zunTimeUtil::getTimestampMs();
    // Several items can fall due in one frame. They are all measured against the same time, so a
    // slow dispatch does not draw further items into this pass.
    while (const std::optional<Value> item = queue_.takeDue(now)) {
        screen_.turnPanel().showReplayLeft(queue_.fractionLeft());
        dispatch(*item);
    }
    // apply only raises the flag, so the lights are recomputed once per frame, however many items
    // moved something.
    if (lights_moved_) updateGlints(true);
    onTimerBulletAnimate();
    return false;
}

// The order of the tests matters: a turn end is recognised before any id is looked up, and
// global_eff is read only when no participant has the id.
void TurnReplay::dispatch(const Value& item) {
    if (ChangeQueue::isTurnEnd(item)) return endTurn(item);
    if (const Ref<BattleItemPlayer> player = screen_.findParticipant(item["id"].textOr()))
        return apply(*player, item);
    if (item["global_eff"].isNil())
        return zunMixins::WARN("MainBattle: changeset item skipped, bad id", item);

    if (item["global_eff"].text() == "turnlimit") {
        GameTutorial::showTutorById("TUTORIAL.BATTLE.CMB6");
        screen_.shake_field();
    }
}

void TurnReplay::endTurn(const Value& item) {
    // Without a "turn" the number goes up by one, so 6 becomes 7. This and the aiming time are set
    // first because the participants and onTurnEnd below read them.
    screen_.combat_sturn = item["turn"].intOr(screen_.combat_sturn + 1);
    screen_.turntime_sec = aimingSeconds(MainBattle::current_battle_defn);
    // The own finish and the end of the turn may fall into one frame.
    if (!screen_.battle_finished) screen_.waiting4server = MainBattle::kAiming;

    updateGlints(false);
    for (const Ref<BattleItemPlayer>& player : screen_.participants()) {
        player->updateTurnSimEnd(screen_.combat_sturn, queue_.stepMs());
    }
    fadeExplosions();
    for (const Value& id : item["dead_players_all"].items()) {
        BattleItemPlayer* player = screen_.findParticipant(id.textOr());
        // Participants already out of play, for instance through an item of this same turn, are
        // not finished again.
        if (player && player->inPlay()) player->updateOnFinish(State::finished_loose);
    }
    screen_.turnPanel().closeWaitHint();
    screen_.onTurnEnd();
    // Comes last, after stepMs has been read for the participants above.
    queue_.endTurn();
}

void TurnReplay::apply(BattleItemPlayer& player, const Value& item) {
    // Set again for each item, since a turn end handled earlier in the same frame may have
    // returned the stage to kAiming while the next turn's items were already due.
    screen_.waiting4server = MainBattle::kReplaying;
    lights_moved_ = true;
    if (!player.inPlay()) return;

    // An item with an xbid concerns a bullet and goes no further. Otherwise a state from
    // finished_surrend up ends the participant's battle, and the rest is an ordinary change.
    if (!item["xbid"].isNil())
        return player.updateBulletFromChangeset(item, queue_.stepMs(), screen_.combat_sturn);
    if (const int state = item["state"].intOr(0); state >= State::finished_surrend)
        return finish(player, state);

    player.updatePlayerFromChangeset(item, queue_.stepMs(), screen_.combat_sturn);
    if (item["gather_bonus_item"].isNil()) return;
    // The bonus goes to the participant named in id_by, which may differ from the one that the
    // item itself is about.
    if (BattleItemPlayer* gatherer = screen_.findParticipant(item["id_by"].textOr()))
        gatherer->gatherItem(item);
}

// Names are collected only for other players who did not win and have a title. An own result
// leaves the battle; for a spectator, who has no own player, the battle is skipped once somebody
// wins.
void TurnReplay::finish(BattleItemPlayer& player, int state) {
    const bool has_won = state == State::finished_win;
    if (!has_won && player.isme == BattleItemPlayer::kOther && !player.title_str_simple.empty()) {
        zunArrayUtil::appendInp(losers_, player.title_str_simple);
        MainBattle::current_loosers = join(losers_, ", ");
    }
    player.updateOnFinish(state);

    if (player.isOwn()) {
        player.updateControlPanel();
        screen_.server_exitCurrentBattle(state);
        if (has_won) screen_.animatedWin();
    } else if (has_won && !screen_.current_player_me) {
        screen_.server_skipBattle(false);
    }
}

// Light comes only from participants in play and, if asked, their bullets, but every participant
// gets the list, also those out of play.
void TurnReplay::updateGlints(bool with_bullets) {
    lights_moved_ = false;
    std::vector<Ref<UISprite>> lights;
    for (const Ref<BattleItemPlayer>& player : screen_.participants()) {
        if (!player->inPlay()) continue;
        lights.push_back(player);
        if (!with_bullets) continue;
        for (const Bullet& bullet : player->activeBullets()) lights.push_back(bullet.spr);
    }
    for (const Ref<BattleItemPlayer>& player : screen_.participants()) player->updateBulletsBlicks(lights);
}

// The marks stay a moment after the turn, and then the whole layer fades and is swept, with whatever a turn
// that followed at once has added meanwhile.
void TurnReplay::fadeExplosions() {
    const Ref<UISprite>& layer = screen_.blbultr_field;
    // The loop walks a copy of the children, so a change to the layer's own list cannot disturb
    // it.
    for (const Ref<Node>& child : std::vector(layer->children()))
        BasicAnims::removeAnims(child.as<UISprite>());
    // An earlier turn's fade gives way to this one, which sweeps its marks too.
    BasicAnims::removeAnims(layer);
    // The id is reset as it is cancelled, so at most one sweep is pending.
    zunFunctor::pingCall_cancel(std::exchange(marks_sweep_, 0));
    layer->setAlpha(kMarksAlpha);

    const double hold = zunNumberUtil::randomFloat(kMarksHold.first, kMarksHold.second);
    zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG)
        ->addTrack(PROPERTY_ALPHA, {{0, kMarksAlpha}, {hold, kMarksAlpha}, {hold + kMarksFadeSeconds, 0}})
        .playOn(layer);
    // With a hold of 1 second the alpha reaches zero at 1.2 and the sweep comes at 1300 ms, when
    // nothing is visible any more.
    marks_sweep_ = zunFunctor::delayCall((hold + kMarksFadeSeconds + kMarksSweepSeconds) * kMsPerSecond,
                                         [weak = Weak(layer)] {
                                             // The timer holds the layer weakly, as the battle may
                                             // have closed before it fires.
                                             const Ref<UISprite> swept = weak.lock();
                                             if (!swept) return;
                                             zunStageGpuUtil::removeAllChildren(swept);
                                             // The layer is used again, and at zero alpha the next
                                             // turn's marks would stay invisible.
                                             swept->setAlpha(kMarksAlpha);
                                         });
}

void TurnReplay::onTimerBulletAnimate() {
    const int bulletanmt_ts = MainBattle::isDetailed() ? kTrailGapMs : kSparseTrailGapMs;
    // One span serves all the bullets, so they puff in the same frame.
    if (!zunTimeUtil::spanCheckElapsed("bull_ob_peeff", bulletanmt_ts, false)) return;
    for (const Ref<BattleItemPlayer>& player : screen_.participants()) {
        for (const Bullet& bullet : player->activeBullets()) leaveTrail(bullet, screen_.blptkl_field);
    }
}

}  // namespace apsis
