/*
 * Turns the records of a replay into flashes, sounds, fly-offs and entries among the participant's
 * turn events. `showEffect` picks by the effect's name: some effects suit anyone, the rest go to
 * `showPlayerEffect` for a participant and to `updateOnFinish` for a field item. `startReplay`
 * must run before each replay, or the take-off and recoil stay spent from the last one. What has
 * to wait goes through `later`, which drops it when the participant is gone.
 */
#include "game/battle/participant/reactions.h"

#include "anim/basic_anims.h"
#include "anim/pd_wrapper.h"
#include "audio/sound_effect.h"
#include "base/number.h"
#include "base/text.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "data/artikul.h"
#include "game/battle/constants_zq.h"
#include "game/battle/participant/aim_control.h"
#include "game/battle/participant/capsule_look.h"
#include "game/battle/participant/field_effects.h"
#include "game/battle/participant/finish.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/pilot_face.h"
#include "game/battle/participant/support.h"
#include "game/battle/participant/weapon_choice.h"
#include "game/battle/screen/battle_notices.h"
#include "game/battle/screen/players_panel.h"
#include "game/rooms/buildst_room.h"
#include "session/core.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"

namespace apsis {

namespace {

// Added to the time of the move, so that a gain or loss is shown once it has ended: a move of 800
// ms gives 1000 ms.
constexpr double kAfterMoveMs = 200;
constexpr double kLowHealth = 0.3;
constexpr double kBarMargin = 0.05;  // So that the last points of health still show.
constexpr double kHeavyBlastSize = 150;
constexpr Flash kHitFlash{.picture = "effect_krit", .scale = 0.7, .rise = 0.1, .fall_off = 1};

void record(BattleItemPlayer& player, const std::string& event, double delay_ms = -1) {
    BattleFauna::incBattlePunchFrase(player.last_turn_uievents, player, event, delay_ms);
}

void flyOff(BattleItemPlayer& player, const std::string& icon, const std::string& text, bool falls,
            double delay = 0) {
    const Ref<UISprite>& root = player.look().root_node;
    if (!root || !root->stage()) return;
    UIHinting::addSpriteFlyoff(icon, text, root, 0.5, 0.5, capsuleFlyoff(kWhite, falls, delay));
}

void dropNotice(BattleItemPlayer& player, const std::string& icon, std::string_view key) {
    flyOff(player, icon, _(key), true, zunNumberUtil::randomFloat());
}

Ref<UISprite> panelEntryOf(const BattleItemPlayer& player) {
    return UIDialogUtil::getContainer(panelMarksTag(player.id()));
}

// Below `k40` there is no fade and `stay` is not used: the icon is simply taken off after 500 ms.
void popIcon(const Ref<UISprite>& parent, const std::string& url, Point at, double scale, double stay) {
    const auto icon = addAt(parent, itemSizedPicture(url), at);
    icon->setScale(scale);
    if (graphicsAtLeast(Graphics::k40)) {
        BasicAnims::showByAlpha(icon, 0.2, {.unchild_after = stay});
    } else {
        later(*icon, 500, [](UISprite& shown) { UISprite::unchild(&shown); });
    }
}

void disturb(BattleItemPlayer& player) {
    zunSoundEffect::soundPlay("sfx_shield", 1000);
    record(player, "fuzzed");
}

void onBlockBrokenBelow(BattleItemPlayer& player) {
    disturb(player);
    // Only the flash depends on `player_kamu_nocapb`; the sounds, the event and the notice a
    // second later come either way.
    if (!player.look().player_kamu_nocapb) {
        showFldTrifEff(player.look().player_bg_wrp, {},
                       {"effect_dead", MainBattle::fcb_capscale, 0.2, 1, 0.5, Flash::kHeld});
    }
    later(player, 1000, [](BattleItemPlayer& shaken) {
        zunSoundEffect::soundPlay("sfx_infer", 1000);
        dropNotice(shaken, "skill_attention", "LABEL.CAPSL.INFER_HIT");
    });
}

void onShieldHit(BattleItemPlayer& player) {
    // The key holds the participant's id, so each has a span of its own. Several hits within 1500
    // ms flash each time, but give one notice and one sound.
    if (zunTimeUtil::spanCheckElapsed("hit_fld_" + player.id(), 1500)) {
        dropNotice(player, "skill_upgr", "LABEL.CAPSL.SHIELD_HIT");
        zunSoundEffect::soundPlay("sfx_shield", 1000);
    }
    showFldTrifEff(&player, {},
                   {"effect_shield", MainBattle::fcb_capscale, 0.2, 1, 0.5, Flash::kHeldTurning});
}

void squeeze(const Ref<UISprite>& root) {
    zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG, true)
        ->addTrack(PROPERTY_SCALE, {{0, 1}, {0.2, 0.9}, {0.4, 1}})
        .playOn(root);
}

}  // namespace

void Reactions::announceWeapon(const std::string& weapon, int turn) {
    // The old turn is swapped out and compared, so calls for turns 3, 3 and 4 act on the first and
    // the last. The field starts empty, which lets turn 0 through as well.
    if (std::exchange(announced_turn_, turn) == turn) return;
    // Taking the floating bullets away first lets the forced `selectWeapon` below draw new ones,
    // which it does only when none are left and no shot was fired this turn.
    owner_.weapons().updateWeaponTraitsOnCap({});
    const std::string icon = battlePictureUrl(weapon + ":weap_icon_url");
    popIcon(owner_.field().fg_field, icon, owner_.position(), 0.5 * MainBattle::fcb_globalscale, 0.5);
    if (const Ref<UISprite> entry = panelEntryOf(owner_); entry && graphicsAtLeast(Graphics::k70))
        popIcon(entry, icon, {entry->ww() / 2.0, entry->hh() / 2.0 + 5}, 0.7, 1.2);

    owner_.weapons().selectWeapon(weapon, WeaponChoice::By::kGame);
    if (const Ability* ability = ConstantsZQ::ABILS.find(weapon))
        zunSoundEffect::soundPlay(ability->sfx, 4000);
}

void Reactions::onTurnStartAnims(bool jumps) {
    // The flag is set before the other conditions are looked at, so a first call that shows
    // nothing still counts as this replay's one start.
    if (std::exchange(isTurnSimInited_, true) || !owner_.look().player_bg_img || !owner_.inPlay()) return;
    if (owner_.isOwn()) {
        WeaponChoice& weapons = owner_.weapons();
        owner_.aim().removeCursor(true);
        weapons.updateWeaponTraitsOnCap({});
        if (graphicsAtLeast(Graphics::k40)) weapons.panel().shake(weapons.selected());
    }
    if (jumps) return owner_.look().takeOff(owner_.aim().rot());
    owner_.look().recoil(owner_.aim().rot());
    record(owner_, "fire", 100);
}

void Reactions::showEffect(const Value& item, double anim_ms) {
    const std::string effect = item["eff"].textOr();
    if (effect == "boost_on") {
        onBoost(item);
    } else if (effect == "boost_off") {
        owner_.look().addRemovePlayerCbEffectVisual(item["eff_rte"].textOr(), false, true);
    } else if (effect == "affin1") {
        squeeze(owner_.look().root_node);
    } else if (effect == "affin2") {
        later(owner_, 300, [](BattleItemPlayer& player) {
            animateBulletBoom(player.field(), player.position(), kHeavyBlastSize, Blast::kParticles);
            player.field().shake_field();
        });
    } else if (effect == "jumper") {
        record(owner_, "jumped");
        owner_.hideUILabel();
        onTurnStartAnims(true);
    } else if (!owner_.isFieldItem()) {
        // The effects above suit field items too. From here a participant and a field item part
        // ways, and a name unknown to both does nothing.
        showPlayerEffect(effect, item, anim_ms);
    } else if (effect == "gather") {
        record(owner_, "bonus_gather");
        zunSoundEffect::soundPlay("sfx_bonus", 5000);
        owner_.updateOnFinish(kItemGathered);
    } else if (effect == "boom") {
        owner_.updateOnFinish(kItemBlownUp);
    }
}

void Reactions::showPlayerEffect(const std::string& effect, const Value& item, double anim_ms) {
    if (contains(effect, "kamuh_")) {
        record(owner_, "kamuh_punch");
        // The blast takes its size from the first entry, or -1 when the record has none;
        // `followTo` then keeps it on a participant who moves on.
        const double size = item["xbt_r"][0].numberOr(-1);
        PDWrapper::followTo(animateBulletBoom(owner_.field(), owner_.position(), size, Blast::kParticles),
                            &owner_, 20);
    } else if (effect == "aim_fuzz") {
        disturb(owner_);
        for (const double delay : {0.5, 1.0, 1.3, 1.7, 1.8})
            showFldTrifEff(&owner_, {}, {.picture = "effect_fuzz", .scale = -0.5, .delay = delay});
    } else if (effect == "blokbrok_fuzz") {
        onBlockBrokenBelow(owner_);
    } else if (effect == "hit_krit") {
        // Only the notice is held back, to one in 500 ms for each participant; the flash shows on
        // every hit.
        if (zunTimeUtil::spanCheckElapsed("hit_krit_" + owner_.id(), 500))
            dropNotice(owner_, "skill_attention", "LABEL.CAPSL.KRIT_HIT");
        showFldTrifEff(&owner_, {}, kHitFlash);
    } else if (effect == "hit_fld") {
        onShieldHit(owner_);
    } else if (effect == "hit") {
        record(owner_, "punched");
        BasicAnims::decorateWithFlickering(owner_.look().root_node,
                                           {.autostop = 1, .highlight = 0.3, .highlight_pingpong_speed = 5});
        showFldTrifEff(&owner_, {}, kHitFlash);
    } else if (effect == "killer") {
        record(owner_, "kill_punch");
        owner_.field().addKillMarks(item["kill_from"].textOr(), item["kill_to"].textOr());
        later(owner_, anim_ms + kAfterMoveMs,
              [](BattleItemPlayer& killer) { flyOff(killer, "skill_part", "+1", true); });
    }
}

void Reactions::onBoost(const Value& item) {
    const std::string boost = item["eff_rte"].textOr();
    if (boost.empty()) return;
    if (boost == "cb_perez") owner_.weapons().finishReloading();

    const TArtikul* source = TArtikul::getArtikulById(item["eff_rte_id"].intOr(0));
    // When an item is the source, the key ends in "artk" and the line names its title; otherwise
    // the boost's own name picks the line and the title is empty.
    const std::string line = _lh("LABEL.BTL.PLINFOP.BOOST:" + (source ? "artk" : boost),
                                 {{"nick", owner_.title_str_simple}, {"boost", source ? source->title : ""}});
    owner_.field().addPlayerInfoPanelMsg(line, nullptr);
    owner_.look().addRemovePlayerCbEffectVisual(boost, true, true);
    record(owner_, "boost");
    later(owner_, 500, [](BattleItemPlayer&) { zunSoundEffect::soundPlay("sfx_boost", 5000); });
    owner_.face().swell();
    // The sparks follow the participant from then on, so the flag is never cleared: a second
    // camouflage would otherwise lay another stream over the first.
    if (contains(boost, "camouf_") && !std::exchange(camouflage_sparks_, true))
        trailSparks(owner_, "plin_dot4", owner_.field().blgbns_field);
}

void Reactions::showHealthChange(double difference, double anim_ms, bool with_flyoff) {
    // Scheduled even when the participant is out of play, unlike the bars below, so that the last
    // blow still gets its number. A gain of 12 becomes "+12", while a loss brings its own sign.
    if (with_flyoff) {
        const std::string text = (difference > 0 ? "+" : "") + numberToText(difference);
        later(owner_, anim_ms + kAfterMoveMs,
              [text](BattleItemPlayer& player) { flyOff(player, "skill_heart", text, false); });
    }
    if (!owner_.inPlay()) return;

    const double health = owner_.abilities()["health"].numberOr(0);
    const double initial = owner_.abilities()["ini_health"].numberOr(0);
    // 30 of 100 gives 0.35, full health is cut from 1.05 to 1, and none left still shows 0.05.
    // Without an initial value the bar is full, and nothing is divided by zero.
    const double fraction = initial > 0 ? std::clamp(health / initial + kBarMargin, 0.0, 1.0) : 1;
    owner_.look().showHealth(fraction);
    if (const Ref<UISprite> entry = panelEntryOf(owner_)) {
        if (const auto bar = entry->anydata["hbar"].object<UISprite>()) bar->addHmask(fraction);
        BasicAnims::decorateWithShake(entry, 200, {.timestep = 50, .xoff_ft = {-2, 2}, .yoff_ft = {-4, 4}});
    }
    // The statistics have always counted this lesson with the one before it.
    if (inTutorialBattle() && firstTimeInProcess("__CMB0_INF5"))
        showLesson("TUTORIAL.BATTLE.CMB0_INF5",
                   {.stat_hit_base = "TUTORIAL.BATTLE.CMB0_INF4", .text_pos = {0.45, 0.5}});
    if (!owner_.isFieldItem()) watchLowHealth(health, initial);
}

void Reactions::watchLowHealth(double health, double initial) {
    // The event comes once for each dip: with 200 at the start, falling to 50 records it, 40 does
    // not, and only after rising above 60 can it come again. While the building check holds, the
    // flag stays down, so the next change of health asks again.
    if (health > kLowHealth * initial) {
        low_health_ = false;
    } else if (!low_health_ && !BuildstRoom::isUserBuildingWithVirus(Core::getCurrentUser()).truthy()) {
        low_health_ = true;
        record(owner_, "low_health");
    }
}

}  // namespace apsis
