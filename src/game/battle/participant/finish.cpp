/*
 * Plays how participants enter and leave the battlefield. playArrival lets a capsule in under a
 * beam and holds its fire until then. playFinish is the way out: it removes panel entry, glints,
 * label and legs, and then branches into being gathered, winning, exploding or dying. An own
 * winner also schedules the remaining field items to be collected, and that number stretches the
 * victory pose and delays the results. Parts are taken out of CapsuleLook as their fading starts,
 * so later updates leave them alone.
 */
#include "game/battle/participant/finish.h"

#include "anim/basic_anims.h"
#include "anim/pd_wrapper.h"
#include "audio/sound_effect.h"
#include "base/number.h"
#include "core/array_util.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/battle/participant/aim_control.h"
#include "game/battle/participant/capsule_look.h"
#include "game/battle/participant/field_effects.h"
#include "game/battle/participant/glide.h"
#include "game/battle/participant/path_preview.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/pilot_face.h"
#include "game/battle/participant/support.h"
#include "game/battle/rt_core.h"
#include "game/battle/screen/players_panel.h"
#include "ui/dialog_util.h"

namespace apsis {

namespace {

constexpr int kItemCollectMs = 1000;  // The winner takes one item after another, each in this time.
constexpr int kWinPoseMs = 750;
constexpr int kResultsDelayMs = 2500;
constexpr double kStarSpread = 13;
constexpr int kMostKillStars = 100;

Ref<zunTimelineAnimation> newAnimation(bool precise = false) {
    return zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG, precise);
}

// Empties the member at once, while the returned reference carries the sprite into its closing
// animation.
Ref<UISprite> take(Ref<UISprite>& part) {
    return std::exchange(part, nullptr);
}

Ref<UISprite> addBeam(const BattleItemPlayer& player) {
    const auto beam =
        addAt(player.field().blgbns_field, centredAsset("bteff_ini"), player.position() - Point(5, 0));
    if (beam && graphicsAtLeast(Graphics::k100)) beam->addBlend("screen");
    return beam;
}

void dropPanelEntry(const BattleItemPlayer& player) {
    const Ref<UISprite> entry = UIDialogUtil::getContainer(panelMarksTag(player.id()));
    if (!entry) return;
    for (const Ref<UISprite>& box : {entry, UIDialogUtil::getContainer(panelPictureTag(player.id()))})
        BasicAnims::unchildByFlyFromXY(box, {.alpha = 1, .time = 0.3, .y_from = -5});
    // A missing count reads as 1, so it becomes 0.
    if (const Ref<UISprite>& panel = player.field().players_info_panel)
        panel->anydata.set("pl_ii", panel->anydata["pl_ii"].intOr(1) - 1);
}

// Body and weapon holder stay, because each ending treats them in its own way.
void strip(BattleItemPlayer& player) {
    CapsuleLook& look = player.look();
    BasicAnims::unchildByAlpha(take(look.title_lbl_root));
    BasicAnims::unchildByAlpha(take(look.player_capbuts));
    BasicAnims::unchildByPopInto(take(look.player_effb), 0, -15, {.fade_off = 1, .size = 1.3});
    BasicAnims::unchildByAlpha(take(look.player_legs_l), 0.3);
    BasicAnims::unchildByAlpha(take(look.player_legs_r), 0.3);
    player.preview().removePath();
    player.aim().removeCursor();
    PDWrapper::followStop(&player);
}

// With `self_removing` the item's own sprite pops away near the end of the finish time. Otherwise
// the sprite stays: its picture fades at once, and root_node only after the full finish time.
void animateItemGather(BattleItemPlayer& item, bool self_removing) {
    if (graphicsAtLeast(Graphics::k40)) {
        for (int left = zunNumberUtil::randomInteger(5, 9); left > 0; --left) {
            Point at = item.position();
            at.x += zunNumberUtil::randomInteger(-10, 10);
            at.y += zunNumberUtil::randomInteger(-10, 10);
            burst("block_hit", "plin_dot3", item.field().blptkl_field, at, 0.2);
        }
    }
    if (self_removing) {
        BasicAnims::unchildByPopInto(
            &item, 0, 0, {.delay = 0.8 * BattleItemPlayer::VIS_FINISH_ANIM_TS, .fade_off = 1, .time = 0.2});
    } else {
        BasicAnims::unchildByAlpha(item.look().root_node, 0.2, BattleItemPlayer::VIS_FINISH_ANIM_TS);
        BasicAnims::unchildByAlpha(take(item.look().player_bg_img), 0.2);
    }
}

void streamToWinner(const BattleItemPlayer& item, const BattleItemPlayer& winner) {
    // The transfer takes the way to the winner relative to the item, not the winner's position.
    const Point way = winner.position() - item.position();
    BasicAnims::decorateWithPartikleTransfer(winner.field().blgbns_field, toInt(item.x()), toInt(item.y()),
                                             toInt(way.x), toInt(way.y), {"dot_active"},
                                             {.dir = -1,
                                              .dist_factor = 0.004,
                                              .gen_speed = 100,
                                              .max_partikles = 7 - zunNumberUtil::randomInteger(0, 2),
                                              .scale = 0.6});
}

void stowInWinner(BattleItemPlayer& item, const BattleItemPlayer& winner) {
    item.updateOnFinish(kItemTakenByWinner);
    const Ref<UISprite>& root = winner.look().root_node;
    // An item without an icon leaves no trophy, nor does a winner who is no longer on the stage.
    if (item.look().decor_ui_url.empty() || !root->stage()) return;
    const auto trophy = itemSizedPicture(item.look().decor_ui_url);
    trophy->setScale(0.3 * MainBattle::fcb_ombscale);
    // Index 0 puts the trophy before the winner's other parts, so it flies behind the capsule.
    root->addChildAt(trophy, 0);
    BasicAnims::showByAlpha(trophy, 0.4, {.alpha = 0.8, .delay = 1});
    BasicAnims::decorateWithSinfly(trophy,
                                   {.blend_time = 3, .hh_ft = {-6, 6}, .speed = 0.04, .ww_ft = {-6, 6}});
}

// Gives the number of items.
int collectFieldItems(BattleItemPlayer& winner) {
    int count = 0;
    for (const Ref<BattleItemPlayer>& item : winner.field().participants()) {
        // Items that have already been gathered, or are out of play, take up no time slot.
        if (!item->isFieldItem() || !item->inPlay() || item->getPhysObj()["player_gather"].intOr(0) != 0)
            continue;
        const auto withWinner = [&](double delay_ms, auto step) {
            // `count` doubles as the item's slot: the third item streams after 2400 ms and is
            // stowed after 2600. The callback runs long after this loop, so it captures copies,
            // and the winner only weakly, in case the winner is gone by then.
            later(*item, delay_ms + count * kItemCollectMs,
                  [step, weak = Weak(Ref(&winner))](BattleItemPlayer& taken) {
                      if (const auto taker = weak.lock()) step(taken, *taker);
                  });
        };
        withWinner(400, &streamToWinner);
        withWinner(600, &stowInWinner);
        ++count;
    }
    // Three items hold the results back for 5500 ms from now, and none for 2500.
    MainBattle::finishDelayTill_ms = zunTimeUtil::getTickMs() + count * kItemCollectMs + kResultsDelayMs;
    return count;
}

// All times are fractions of the pose, so the halo closes exactly when the pose ends. Its height
// starts to shrink before its width, which flattens it on the way.
void addHalo(const Ref<UISprite>& root, double pose) {
    const auto halo = centredAsset("bteff_ini2");
    root->addChildAt(halo, 0);
    BasicAnims::decorateWithRotation(halo, 10, true);
    newAnimation()
        ->addTrack(PROPERTY_ALPHA, {{0, 0}, {0.2 * pose, 0.3}, {0.7 * pose, 0.3}, {pose, 0}})
        .addTrack(PROPERTY_SCALE_X, {{0, 0.3}, {0.2 * pose, 1.3}, {0.75 * pose, 1.3}, {pose, 0.3}})
        .addTrack(PROPERTY_SCALE_Y, {{0, 0.3}, {0.2 * pose, 1.3}, {0.65 * pose, 1.3}, {pose, 0.3}})
        .playOn(halo);
}

void playWin(BattleItemPlayer& winner) {
    MainBattle& field = winner.field();
    CapsuleLook& look = winner.look();
    int items = 0;
    // For other winners `items` stays 0, which leaves them the shortest pose of 0.75 seconds.
    if (winner.isOwn()) {
        if (const Ref<UISprite>& shade = field.blshad_field) {
            // The present alpha is read before the animations are removed, so the shade goes on
            // from where it was and does not jump.
            const double shown = shade->alpha();
            BasicAnims::removeAnims(shade);
            BasicAnims::showByAlpha(shade, 0.3, {.alpha_from = shown});
        }
        items = collectFieldItems(winner);
    }
    if (!look.root_node) return;

    // In seconds: two items give 2.75.
    const double pose = (items * kItemCollectMs + kWinPoseMs) / 1000.0;
    zunSoundEffect::soundPlay("sfx_win", 300);
    BasicAnims::unchildByAlpha(take(look.player_weaps_bg), 0.2);
    addHalo(look.root_node, pose);
    // A glide still running would compete with the rise below for the sprite's position.
    stopGlide(winner);
    // The winner waits for the pose and one second more, then rises by 500 and fades within a
    // second. For a pose of 0.75 that is from 1.75 to 2.75.
    newAnimation()
        ->addTrack(PROPERTY_ALPHA, {{0, 1}, {pose + 1, 1}, {pose + 2, 0}})
        .addTrack(PROPERTY_Y_REL, {{0, 0}, {pose + 1, 0}, {pose + 2, -500}})
        .playOn(&winner);
    winner.face().rejoice(pose);
    trailSparks(winner, "plin_dot3", field.blptkl_field);

    if (!look.player_bg_img) return;
    // Without camouflage the body is turned to point upward, the way it will leave.
    if (!look.player_kamu_spr) look.player_bg_img->setRotation(-kPi / 2);
    // For a pose of 0.75 the beam appears from about 0.7, is full at about 1.23 and has stretched
    // to 20 at 1.75, just as the winner starts to rise.
    newAnimation()
        ->addTrack(PROPERTY_ALPHA, {{0, 0}, {0.93 * pose, 0}, {0.97 * pose + 0.5, 1}})
        .addTrack(PROPERTY_SCALE_Y, {{0, 0.3}, {0.95 * pose, 1}, {pose + 1, 20}})
        .playOn(addBeam(winner));
}

void dropKillStars(BattleItemPlayer& victim) {
    const Value stars = GameDBv3::getUserGameParamA(nullptr, "bonus_items_gbns_kill");
    const Value range = GameDBv3::getUserGameParamA(nullptr, "bonus_items_gbns_lim_kill");
    // The number is the width of the range: 10 and 25 give 15 stars. It is capped at 100, and a
    // missing range gives none.
    const double count = std::min<double>(range[1].numberOr(0) - range[0].numberOr(0), kMostKillStars);
    for (int star = 0; star < count && !stars.empty(); ++star) {
        Point direction;
        direction.x = zunNumberUtil::randomFloat(-kStarSpread, kStarSpread);
        direction.y = zunNumberUtil::randomFloat(-kStarSpread, kStarSpread);
        victim.field().addKillStar(zunArrayUtil::randomArrayItem(stars).textOr(), &victim, direction);
    }
}

void playDeath(BattleItemPlayer& victim) {
    const Ref<UISprite>& layer = victim.field().blgbns_field;
    const Point at = victim.position();
    zunSoundEffect::soundPlay("sfx_dead", 300);
    dropKillStars(victim);
    if (victim.player_artk) {
        // The wreck lies on the field's layer, not in the victim's root_node, so it remains when
        // that fades.
        const auto wreck = addAt(layer, itemSizedPicture(itemPictureUrl(victim.player_artk, "body")), at);
        wreck->setScale(MainBattle::fcb_capscale);
        wreck->setRotation(-kPi / 2);
        BasicAnims::showByAlpha(wreck, 0.4, {.alpha = 0.5});
    }
    // The sign of death is full at 0.2 seconds, holds until 2.2 and is gone at 2.4.
    showFldTrifEff(layer, at, {"effect_dead", MainBattle::fcb_capscale, 0.2, 2, 0, Flash::kHeld});
    // Three flashes follow one another, each shorter than the last; they end at 1.5, 1.8 and 2.1
    // seconds. The negative scale keeps them at half size.
    for (const auto& [fall_off, delay] : {std::pair(1.0, 0.4), {0.8, 0.9}, {0.6, 1.4}})
        showFldTrifEff(layer, at, {"effect_krit", -0.5, 0.1, fall_off, delay});
    BasicAnims::unchildByAlpha(victim.look().root_node);
    victim.face().fall();
}

void playExplosion(const Ref<UISprite>& root) {
    // Fading takes 0.8 seconds and shrinking 1.2, so the root is invisible well before the
    // animation removes it.
    newAnimation()
        ->addTrack(PROPERTY_SCALE, {{0, root->scaleX()}, {1.2, 0.2 * root->scaleX()}})
        .addTrack(PROPERTY_ALPHA, {{0, 1}, {0.8, 0}})
        .addSelfdestruction()
        .playOn(root);
}

}  // namespace

void playArrival(BattleItemPlayer& player) {
    // Gives 1.2 to 1.4 seconds, or 1.7 to 1.9 for the own participant; the random part keeps
    // arrivals from falling together.
    const double wait = 1 + zunNumberUtil::randomFloat(0.2, 0.4) + (player.isOwn() ? 0.5 : 0);
    player.setAlpha(0);
    if (player.isFieldItem())
        return BasicAnims::showByPopOut(&player, 0, 0, {.delay = wait, .fade_in = 1, .size = 2});

    // The wait is in seconds and the clock in milliseconds. Until this moment the capsule is not
    // yet shown.
    player.aim().noFiringTs = zunTimeUtil::getTickMs() + toInt64(wait * 1000);
    const double end = wait + 1;
    const double brightness = player.isOwn() ? 1 : 0.5;
    // With a wait of 1.2 the end is 2.2. The beam drops into place by 0.44, still unseen, lights
    // up from 0.96, is brightest from 1.2 to 1.98, and then goes out. It is a sprite of its own on
    // the field, so it shows while the player is transparent.
    newAnimation(true)
        ->addTrack(PROPERTY_ALPHA,
                   {{0, 0}, {0.8 * wait, 0}, {wait, brightness}, {0.9 * end, brightness}, {end, 0}})
        .addTrack(PROPERTY_Y_REL, {{0, -300}, {0.2 * end, 0}})
        .addTrack(PROPERTY_SCALE_X, {{0, 0.1}, {0.2 * end, 0.2}, {0.3 * end, 1}})
        .addTrack(PROPERTY_SCALE_Y, {{0, 20}, {0.7 * end, 3}, {end, 0.3}})
        .addSelfdestruction()
        .playOn(addBeam(player));
    // Later in the game the first shot is a blind one: opponents show only when it is replayed.
    if (player.isOwn() || player.field().isEarlierLevel())
        BasicAnims::showByAlpha(&player, 1, {.delay = wait});
}

void playFinish(BattleItemPlayer& player, int state) {
    CapsuleLook& look = player.look();
    if (player.inPlay()) dropPanelEntry(player);
    // An empty list of lights takes the remaining glints off.
    look.updateBulletsBlicks({});
    player.player_defn = nullptr;
    strip(player);

    if (state == kItemGathered || state == kItemTakenByWinner)
        return animateItemGather(player, state == kItemTakenByWinner);
    // Comes before the check of root_node, because an own winner has to collect the items and set
    // the delay of the results even without one.
    if (state == RtCore::TEV_USER_STATE::finished_win) return playWin(player);
    if (!look.root_node) return;
    if (player.isFieldItem()) {
        playExplosion(look.root_node);
    } else {
        playDeath(player);
    }
    // The body is fading with its root by now. With this null, updateLegs and turnToAim return at
    // once and do not pose it again.
    look.player_bg_img = nullptr;
}

}  // namespace apsis
