/*
 * Shows a participant's bullets as the battle's items report them. apply sorts each item: a broken
 * block, a bullet in flight or a bullet's end. A flying bullet is looked up by its xbid in
 * active_bullets_, launched if new, then moved and checked for contact; end and clear take bullets
 * off that list while their sprites pop away.
 */
#include "game/battle/participant/bullets.h"

#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "base/number.h"
#include "base/text.h"
#include "core/time_util.h"
#include "game/battle/constants_zq.h"
#include "game/battle/participant/field_effects.h"
#include "game/battle/participant/glide.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/support.h"

namespace apsis {

namespace {

constexpr double kSpinPerPixel = 0.04;
constexpr double kPalestAlpha = 0.3;
constexpr int kContactGapMs = 1000;
constexpr double kCollisionSoundGapMs = 200;
constexpr double kHitBlastSize = 10;

// Names the bullet's point of interest. apply and animateBulletDel must use the same key, or the
// second would not reach the point that the first has set.
std::string pointKey(const Bullet& bullet) {
    return "blt" + bullet.xbid;
}

// A bullet fades through the second half of its life.
void fadeWithAge(const Bullet& bullet, const Value& age_ms) {
    // With an upper lifetime of 4000, alpha is 0.5 at age 3000, and at 3600 it stops at 0.3
    // instead of 0.2. Without a lifetime there is no fading.
    const double half_life = weaponRules(bullet.weapon)["lifetime"][1].numberOr(0) / 2;
    const double age = age_ms.numberOr(0);
    if (half_life > 0 && age > half_life)
        bullet.spr->setAlpha(std::max(1 - (age - half_life) / half_life, kPalestAlpha));
}

// Puts the sprite at its new place at once, then lets it glide there from where it was last seen,
// so an update in the middle of a glide causes no jump. A first position has nothing to glide from
// and is simply set.
void fly(Bullet& bullet, Point to, double anim_ms) {
    UISprite& sprite = *bullet.spr;
    const Point shown = stopGlide(sprite);
    sprite.setPosition(to);
    const auto previous = std::exchange(bullet.previous, to);
    if (!previous) return;

    const Point moved = to - *previous;
    if (bullet.rotmod) sprite.setRotation(sprite.rotation() + kSpinPerPixel * moved.x);
    if (!isNoticeable(moved)) return;
    sprite.setAlpha(zunNumberUtil::randomFloat(0.7, 1));
    glideFrom(sprite, shown, anim_ms);
}

// Flashes a brightened copy laid over the block, so the block's own picture is never changed.
// Blocks without a known look or without cracks don't flash.
void flashBlock(const Ref<UISprite>& block, const Ref<UISprite>& layer, double anim_ms) {
    const auto* info = block->findAttachment<BlockPictureInfo>();
    const BlockLook* look = info ? ConstantsZQ::BFE_BLOCK_UI.find(info->mat) : nullptr;
    if (!look || look->cracks_type == BlockLook::kNoCracks) return;
    const auto flash = UISprite::makeCopyFrom(block);
    if (!flash) return;
    flash->addBlend("add");
    layer->addChild(flash);
    BasicAnims::showByAlpha(flash, 0.1, {.unchild_after = 0.2});
    // The shake waits for anim_ms, the time that the bullet's glide towards the block takes.
    if (look->cracks_type == BlockLook::kBlinkAndShake)
        BasicAnims::decorateWithShake(
            flash, 200, {.delay = toInt(anim_ms), .timestep = 30, .xoff_ft = {-2, 2}, .yoff_ft = {-4, 4}});
}

}  // namespace

// True only when the item has launched a new bullet. For a bullet in flight xbt holds the weapon's
// name, so an event found in ABILS means flight and other events go to end.
bool Bullets::apply(const Value& item, double anim_ms) {
    const std::string xbid = item["xbid"].textOr();
    const std::string event = item["xbt"].textOr();
    if (event == "block_broken" && !xbid.empty()) {
        breakBlock(item["block_id"].textOr());
        return false;
    }
    const bool flies = ConstantsZQ::ABILS.find(event) != nullptr;
    // Flight needs a position, but an end may come without one.
    if (xbid.empty() || event.empty() || (flies && item["xyr"].size() < 2)) {
        zunMixins::WARN("BattleItemPlayer: updateBullet skipped", item);
        return false;
    }
    if (!flies) {
        end(item);
        return false;
    }

    const auto known = std::find_if(active_bullets_.begin(), active_bullets_.end(),
                                    [&](const Bullet& bullet) { return bullet.xbid == xbid; });
    const bool is_new = known == active_bullets_.end();
    Bullet& bullet = is_new ? launch(xbid, event) : *known;
    const Point at = fieldPointOf(item["xyr"]);
    fadeWithAge(bullet, item["simreal_ms"]);
    // fly must come before touch, which reads the previous position that fly has just set.
    fly(bullet, at, anim_ms);
    if (item["contact"].isNil()) {
        bullet.last_cont.reset();
    } else {
        touch(bullet, item["contact"].textOr(), anim_ms);
    }
    // The point of interest follows the bullet at most every two seconds, not with each update.
    if (zunTimeUtil::spanCheckElapsed("poi_" + pointKey(bullet), 2000))
        BattleFauna::addPOI(owner_.field().fauna_ai, pointKey(bullet), at, BattleFauna::POI_PS_LAYER1, -1,
                            20);
    return is_new;
}

// The new sprite has no position yet; apply moves it right after. A picture from player_kamu_artk
// replaces the weapon's bullet icon, and only such a bullet spins as it flies.
Bullet& Bullets::launch(const std::string& xbid, const std::string& weapon) {
    const auto sprite = addAt(owner_.field().blbull_field, UISprite::create("bullet"));
    const std::string disguise = itemPictureUrl(owner_.player_kamu_artk, weapon);
    addAt(sprite, fortificationPicture(fortificationLevel(owner_)));
    addAt(sprite, centredPicture(disguise.empty() ? battlePictureUrl(weapon + ":bullet_icon") : disguise));
    BasicAnims::showByPopOut(sprite, 0, 0, {.fade_in = 1, .lerp = false, .size = 0.4, .time = 0.3});
    return active_bullets_.emplace_back(
        Bullet{.xbid = xbid, .weapon = weapon, .spr = sprite, .rotmod = !disguise.empty()});
}

void Bullets::touch(Bullet& bullet, const std::string& contact, double anim_ms) {
    const std::int64_t now = zunTimeUtil::getTickMs();
    // A lasting contact shows its effects again once a second. When contact ends, apply resets
    // last_cont, so the next touch counts at once.
    if (bullet.last_cont && now - *bullet.last_cont < kContactGapMs) return;
    bullet.last_cont = now;

    const MainBattle& field = owner_.field();
    const Ref<UISprite> block = field.blockPicture(contact);
    if (block && graphicsAtLeast(Graphics::k70))
        burst("block_hit", "plin_dot4", field.blptkl_field, (block->position() + *bullet.previous) / 2, 0.1);
    // This second limit goes by what was touched and not by the bullet, so several bullets on one
    // block within a second give one flash and one sound.
    if (!zunTimeUtil::spanCheckElapsed("blbb_field_blocks" + contact, kContactGapMs)) return;
    if (block) flashBlock(block, field.blgbns_field, anim_ms);
    zunSoundEffect::soundPlay(contact == "bonus_item" ? "sfx_collisn2" : "sfx_collisn1",
                              kCollisionSoundGapMs);
}

void Bullets::breakBlock(const std::string& block_id) {
    MainBattle& field = owner_.field();
    zunSoundEffect::soundPlay("sfx_collisn2", kCollisionSoundGapMs);
    // The picture is fetched before the block is marked as broken, so the burst has a position
    // whatever the marking does to the block. Sound and marking don't depend on the graphics
    // level.
    const Ref<UISprite> block = field.blockPicture(block_id);
    field.markBlockBroken(block_id);
    if (!block || !graphicsAtLeast(Graphics::k40)) return;
    for (int left = zunNumberUtil::randomInteger(3, 5); left > 0; --left)
        burst("block_hit", "plin_dot3", field.blptkl_field, block->position(), 0.1);
}

// Sound and blast come from the item alone, so they also play for a bullet that isn't on the list.
void Bullets::end(const Value& item) {
    const std::string event = item["xbt"].textOr();
    const std::string xbid = item["xbid"].textOr();
    const bool placed = item["xyr"].size() >= 2;
    const Point at = fieldPointOf(item["xyr"]);
    if (event == "hit") zunSoundEffect::soundPlay("sfx_collisn_cap", kCollisionSoundGapMs);
    if (placed && contains(event, "boom") && !contains(item["weap"].textOr(), "kamuh_"))
        animateBulletBoom(owner_.field(), at, item["xbt_r"][0].numberOr(-1), Blast::kPicture);

    std::erase_if(active_bullets_, [&](const Bullet& bullet) {
        if (bullet.xbid != xbid) return false;
        // Only a hit with a known position passes that position on for the blast.
        animateBulletDel(bullet, placed && event == "hit" ? std::optional(at) : std::nullopt);
        return true;
    });
}

void Bullets::clear() {
    // The list is emptied before the animations start.
    for (const Bullet& bullet : std::exchange(active_bullets_, {})) animateBulletDel(bullet, std::nullopt);
}

void Bullets::animateBulletDel(const Bullet& bullet, std::optional<Point> hit) {
    MainBattle& field = owner_.field();
    BattleFauna::addPOI(field.fauna_ai, pointKey(bullet), std::nullopt, BattleFauna::POI_PS_LAYER1);
    if (!bullet.spr->stage()) return;
    BasicAnims::unchildByPopInto(bullet.spr, 0, 0,
                                 {.delay = 0.1, .fade_off = bullet.spr->alpha(), .size = 0.4, .time = 0.3});
    // The lookup can't come back empty, since apply launches only bullets whose weapon is in
    // ABILS.
    if (!hit || !ConstantsZQ::ABILS.find(bullet.weapon)->trail_type) return;
    animateBulletBoom(field, *hit, kHitBlastSize, Blast::kPicture);
    addAt(field.fg_field,
          BattleItemPlayer::constructAnimSprite(battlePictureUrl(bullet.weapon + ":hit_anim"), true), *hit);
}

}  // namespace apsis
