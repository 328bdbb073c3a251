/*
 * Decides which weapon a capsule holds and what the own player may pick. Choices go through
 * `selectWeapon`; `statusOf` gathers ammunition, reloading, lock and tutorial into one answer,
 * which the panel shows and the refusals read. `endTurn` has to come before the next `beginTurn`,
 * because it counts down the reloading and sets the lock that the opening pick obeys. The
 * selection is remembered only for the own capsule.
 */
#include "game/battle/participant/weapon_choice.h"

#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "base/number.h"
#include "base/random.h"
#include "core/i18n.h"
#include "game/battle/constants_zq.h"
#include "game/battle/participant/aim_control.h"
#include "game/battle/participant/capsule_look.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/support.h"
#include "ui/hinting.h"

namespace apsis {

namespace {

constexpr int kFullyFortifiedReload = 99;
constexpr int kContactProbes = 32;
constexpr double kContactReach = 1.1;
constexpr double kBulletSpread = 0.3;
constexpr double kIconScale = 0.8;
constexpr const char* kNoAmmunitionHint = "INFOPANEL.WEAPON_NOBULLET";

}  // namespace

std::vector<std::string> WeaponChoice::installed() const {
    const Value abils = owner_.abilities();
    std::vector<std::string> weapons;
    for (const std::string_view name : ConstantsZQ::ABILS_ORDER) {
        // Both the ability and its initial value must be there; a spent weapon with 0 left still
        // counts as installed. Health comes as such a pair too, so it is left out by name.
        if (name != "health" && !abils[name].isNil() && !abils["ini_" + std::string(name)].isNil())
            weapons.emplace_back(name);
    }
    return weapons;
}

int WeaponChoice::reloadOf(const std::string& weapon) const {
    // A fortification at the last mark cannot go further, so it reports 99 turns, which is enough
    // to dim and refuse it. Neither the table of fired weapons nor the tutorial changes that.
    if (weapon == ConstantsZQ::ABILS_DEFAULT3)
        return fortificationLevel(owner_) == std::ssize(battleLayout().weap_dotsp) ? kFullyFortifiedReload
                                                                                   : 0;
    const auto found = firedweapon_perezarad_.find(weapon);
    return found == firedweapon_perezarad_.end() || inTutorialBattle() ? 0 : found->second;
}

WeaponStatus WeaponChoice::statusOf(const std::string& weapon) const {
    WeaponStatus status{.weapon = weapon,
                        .val = owner_.abilities()[weapon].intOr(0),
                        .ini = owner_.abilities()["ini_" + weapon].intOr(0),
                        .reload = reloadOf(weapon),
                        .locked_out = !firelocked_perezarad_.empty() && weapon != firelocked_perezarad_};
    // Being spent needs an initial amount: 0 left of 5 bars a weapon, 0 of 0 does not.
    // `ABILS_DEFAULT3` ignores these bars and is dimmed by its reloading alone.
    const bool barred = status.locked_out || (status.ini > 0 && status.val == 0) ||
                        (inTutorialBattle() && weapon != BattleItemPlayer::tut_fixedweapon);
    status.dimmed = status.reload > 0 || (barred && weapon != ConstantsZQ::ABILS_DEFAULT3);
    return status;
}

std::string WeaponChoice::refusalOf(const std::string& weapon) const {
    const WeaponStatus status = statusOf(weapon);
    if (status.locked_out) return "INFOPANEL.WEAPON_LOCKD";
    if (status.isOverloaded()) return "INFOPANEL.WEAPON_OVERLOADERR";
    if (status.reload > 0) return "INFOPANEL.WEAPON_PEREZARAD";
    return status.val == 0 ? kNoAmmunitionHint : "";
}

bool WeaponChoice::selectWeapon(std::string weapname, By manual) {
    const bool own = owner_.isOwn();
    const bool forced = manual == By::kGame;
    if (own && inTutorialBattle()) {
        firelocked_perezarad_.clear();
        last_firedweapon_.clear();
        weapname = BattleItemPlayer::tut_fixedweapon;
    }
    if (!owner_.inPlay() || owner_.isFieldItem()) return false;
    zunMixins::WARN(fmt::format("selectWeapon: {} for {} forced={} manual={}", weapname, owner_.id(), forced,
                                static_cast<int>(manual)));
    // Only the game may change weapons outside aiming; the player's taps and the trial picks are
    // dropped.
    if (!forced && owner_.field().waiting4server != MainBattle::kAiming) return false;
    if (own) refreshPanel();

    const bool has_ammunition = owner_.abilities()[weapname].intOr(0) != 0;
    if (own && !forced && !inTutorialBattle() && !weapname.empty() && refuse(weapname, manual)) return false;

    // A lock replaces whatever was asked for, even by the game or with an empty name.
    if (!firelocked_perezarad_.empty()) weapname = firelocked_perezarad_;
    const bool changed = !weapname.empty() && weapname != last_selected_weap_;
    owner_.look().showWeapon(weapname);
    panel_.hideSelectionMarks();
    // A forced choice redraws the floating icon and bullets only when none are there and nothing
    // was fired this turn, so a repeated call by the game leaves them as they are.
    if ((!forced && changed) || (weaps_uibullets_.empty() && owner_.aim().firesInTurn == 0))
        updateWeaponTraitsOnCap(weapname);
    if (weapname.empty()) last_selected_weap_.clear();
    if (own && has_ammunition) {
        if (manual != By::kTrial) UIHinting::cancelHints();
        last_selected_weap_ = weapname;
        owner_.player_defn.set("phys_weapon", weapname);
        if (panel_.showSelection(weapname) && manual == By::kPlayer) zunSoundEffect::soundPlay("sfx_switch");
    }
    return changed;
}

bool WeaponChoice::refuse(const std::string& weapon, By manual) const {
    const std::string refusal = refusalOf(weapon);
    if (refusal.empty()) return false;
    // `manual` is tested first, so only the player's own tap reaches the panel; a trial pick is
    // refused without a word.
    const bool shown =
        manual == By::kPlayer && panel_.toggleRefusal(weapon, _l(refusal, {{"turns", reloadOf(weapon)}}));
    if (shown && refusal == kNoAmmunitionHint)
        zunMixins::STAT_HIT({.abtest = owner_.field().statPage() + "/noweap_" + weapon});
    return true;
}

void WeaponChoice::selectInstalled(int index) {
    const std::vector<std::string> weapons = installed();
    if (index < std::ssize(weapons)) selectWeapon(weapons[index], By::kPlayer);
}

void WeaponChoice::ensureUsable() {
    const bool fortifies = last_selected_weap_ == ConstantsZQ::ABILS_DEFAULT3;
    if (!fortifies && statusOf(last_selected_weap_).dimmed) last_selected_weap_.clear();
    if (last_selected_weap_.empty()) selectWeapon(ConstantsZQ::ABILS_DEFAULT, By::kGame);
}

void WeaponChoice::endTurn() {
    last_firedweapon_ = owner_.getPhysObj()["phys_weapon"].textOr();
    firelocked_perezarad_.clear();
    if (!owner_.isOwn()) return;

    // Counting down comes before the fired weapon is entered, so its own turn is not taken off. A
    // reload of 2 reads 2 and 1 in the following two turns and 0 in the third, when it no longer
    // holds the weapon back.
    for (auto& [weapon, turns] : firedweapon_perezarad_) turns = std::max(turns - 1, 0);
    if (const Value rules = weaponRules(last_firedweapon_); !rules.isNil())
        firedweapon_perezarad_[last_firedweapon_] = rules["reload_t"].intOr(0);
    // The lock was cleared above, so it lasts one turn unless the capsule still touches a
    // participant now.
    if (!hasSniperAid(owner_) && touchesParticipant()) firelocked_perezarad_ = ConstantsZQ::ABILS_DEFAULT2;
    selectWeapon({}, By::kGame);
}

bool WeaponChoice::touchesParticipant() const {
    // The 32 points lie 11.25 degrees apart on a circle a tenth wider than the capsule: a reach of
    // 40 pixels is probed at 44, so a neighbour just beyond the edge counts as touching.
    for (int probe = 0; probe < kContactProbes; ++probe) {
        const Point at = wholePixels(owner_.position() + Point::polar(kContactReach * capsuleReach(),
                                                                      -2 * kPi * probe / kContactProbes));
        if (owner_.field().isPointInBgShape(at.x, at.y, &owner_) >= MainBattle::kFieldItem) return true;
    }
    return false;
}

void WeaponChoice::beginTurn() {
    sniper_turns = std::max(sniper_turns - 1, 0);
    if (owner_.isOwn()) {
        // Without a lock this clears the old selection, which the opening pick relies on: it
        // counts a weapon as accepted only when the selection changes.
        selectWeapon({}, By::kGame);
        updateControlPanelReps();
    } else if (owner_.field().combat_sturn == 0) {
        selectWeapon(ConstantsZQ::ABILS_DEFAULT, By::kGame);
    }
}

// A turn starts with a random weapon that can fire, and with the jump only when there is none.
void WeaponChoice::updateControlPanelReps() {
    if (!inTutorialBattle()) {
        std::vector<std::string> order = installed();
        std::erase(order, ConstantsZQ::ABILS_DEFAULT3);
        sharedRandom().shuffle(order);
        const auto jump = std::find(order.begin(), order.end(), ConstantsZQ::ABILS_DEFAULT2);
        // From jump, a, b this makes b, a, jump, so the jump is tried last.
        if (jump != order.end()) std::swap(*jump, order.back());

        const auto accepted = [this](const std::string& weapon) { return selectWeapon(weapon, By::kTrial); };
        // The search stops at the first weapon accepted. When all are refused, the weapon fired
        // last is asked for as if the player had tapped it, so a refusal is no longer silent.
        if (std::none_of(order.begin(), order.end(), accepted))
            selectWeapon(last_firedweapon_.empty() ? ConstantsZQ::ABILS_DEFAULT : last_firedweapon_,
                         By::kPlayer);
    }
    owner_.aim().updateControlPanelTargField();
}

void WeaponChoice::updateWeaponTraitsOnCap(const std::string& weapname) {
    if (!owner_.isOwn()) return;
    // Taking away comes before the checks below, so an empty or unknown name just clears the
    // capsule.
    for (const Ref<UISprite>& sprite : std::exchange(weaps_uibullets_, {}))
        BasicAnims::unchildByAlpha(sprite, 0.1);
    const Ability* ability = ConstantsZQ::ABILS.find(weapname);
    const CapsuleLook& look = owner_.look();
    if (!ability || !look.player_effb || !look.player_capbuts) return;
    for (int i = 0; i < ability->bullet_pre; ++i) weaps_uibullets_.push_back(addFloatingBullet(weapname));
    // With `bullet_pre` at 3 the list holds four sprites, and the icon fades; at 0 the icon is
    // alone and stays.
    weaps_uibullets_.push_back(addWeaponIcon(weapname, ability->bullet_pre > 0));
}

Ref<UISprite> WeaponChoice::addFloatingBullet(const std::string& weapon) const {
    // A scaled radius of 40 gives a spread of 12, so each bullet starts within 6 pixels of the
    // middle each way.
    const int spread = toInt(
        kBulletSpread * toInt(battleLayout().player_dists.ground_hit_radius * MainBattle::fcb_globalscale));
    const auto scatter = [spread] { return zunNumberUtil::randomInteger(-spread / 2, spread / 2); };
    const auto bullet = addAt(owner_.look().player_effb, UISprite::create());
    bullet->setX(scatter());
    bullet->setY(scatter());
    addAt(bullet, fortificationPicture(fortificationLevel(owner_)));
    addAt(bullet, centredPicture(battlePictureUrl(weapon + ":bullet_icon")));
    if (graphicsAtLeast(Graphics::k40) && bullet->stage()) floatAbout(bullet, spread);
    return bullet;
}

Ref<UISprite> WeaponChoice::addWeaponIcon(const std::string& weapon, bool fades) const {
    const auto icon =
        addAt(owner_.look().player_capbuts, itemSizedPicture(battlePictureUrl(weapon + ":weap_icon_url")));
    icon->setScale(kIconScale);
    BasicAnims::decorateWithPressing(icon, {.autostop = 1, .pingpong_speed = 10, .scale_wh = 1.2});
    if (fades) BasicAnims::unchildByAlpha(icon, 0.3, 1);
    return icon;
}

void WeaponChoice::refreshPanel() {
    for (const std::string& weapon : installed())
        panel_.showStatus(statusOf(weapon), fortificationLevel(owner_));
}

std::vector<Ref<UISprite>> WeaponChoice::updateControlPanel() {
    if (!owner_.isOwn() || !owner_.inPlay()) return {};
    std::vector<WeaponStatus> weapons;
    for (const std::string& weapon : installed()) weapons.push_back(statusOf(weapon));
    std::vector<Ref<UISprite>> sprites = panel_.build(weapons);
    // The first turn may have begun while the faces were still loading.
    refreshPanel();
    panel_.showSelection(last_selected_weap_);
    return sprites;
}

}  // namespace apsis
