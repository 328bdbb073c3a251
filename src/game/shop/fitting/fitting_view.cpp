// The fitting mode: the slots of mechanic, extra weapon and camouflage, over the capsule's skills.

#include "core/i18n.h"
#include "game/battle/battle_item_player.h"
#include "game/shop/dialog/looks.h"
#include "game/shop/fitting/equipment.h"
#include "game/shop/zmod_room.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"

namespace apsis {
namespace {

// Only capsules of this class take a weapon and a camouflage.
constexpr char kFittableClass[] = "cl_capcla2";

// The places below are a point of the view plus an offset: the weapon's slot is at x 345 and at y
// 200 * 0.5 - 30 = 70.
constexpr Point kViewSize = {570, 200};
constexpr Placement kMechanicPlace = {0, 0.5, 130, -30};
constexpr Placement kUpgradeButtonPlace = {0.5, 1, 0, 12};  // Over the card's lower edge.
constexpr Placement kWeaponPlace = {0, 0.5, 345, -30};
constexpr Placement kCamouflagePlace = {0, 0.5, 505, -30};
// Below the view's lower edge: the top middle of the skills is at 570 * 0.5 + 20 = 305 and 200 +
// 55 = 255.
constexpr Placement kSkillsPlace = {0.5, 1, 20, 55, 0.5, 0};
constexpr double kSkillsWidth = 400;
constexpr double kPilotBob = -10;

// An empty slot shows the placeholder entry named by a game parameter. A locked slot keeps its
// button, but the tap explains the lock and never reaches the selector.
Ref<UISprite> equipmentSlot(const Ref<TArtifact>& fitted, const char* label_key,
                            const std::optional<std::string>& lock_reason, std::function<void()> choose) {
    if (lock_reason) {
        // The text is copied into the callback, since the caller's string is gone by the time of
        // the tap.
        choose = [text = *lock_reason] {
            UIDialog::showAlert(text, {.bg_style = dialog_looks::kNoticeBackground});
        };
    }
    return ArtkIcon::constructArtkIcon(
        fitted ? fitted->artikul_id : GameDBv3::getUserGameParamI(nullptr, "zmodule_zero_id"),
        {.button_label = _l(label_key),
         .check_requirements_block_reason = lock_reason,
         .icon_offset = shop_looks::kIconOffset,
         .iconbase_refpic_norm = "artkslot_base_green",
         .onTap = std::move(choose),
         .show_price = false});
}

}  // namespace

void ZmodRoom::updateViewZmod(UISprite& view, const CapsuleAbilities& fitted) {
    view.freezeDimensions(kViewSize.x, kViewSize.y);
    const TArtikul* capsule = TArtikul::getArtikulById(capsule_id);

    const Ref<UISprite> card = constructPilotCard(getActiveMehanArtk(currentUser), kPilotBob);
    // The card may outlive its room for a moment, so the mode is switched only if the room still
    // exists.
    const auto train = whileAlive(this, [](ZmodRoom& room) { room.setMechanicMode(true); });
    card->addChildAlignedA(UIButton::create(_l("LABEL.ZMOD_UPGRADE"), shop_looks::kActionButton,
                                            {.label_xoff = shop_looks::kIconButtonLabelShift, .onOk = train}),
                           kUpgradeButtonPlace);
    view.addChildAlignedA(card, kMechanicPlace);

    std::optional<std::string> lock_reason;
    // An unknown capsule counts as unfit, so both slots are locked by the same reason.
    if (!capsule || !capsule->hasFlag(kFittableClass)) {
        lock_reason = _l("LABEL.ZMOD_BLOCKED_CAPCLA", {{"capcla", kFittableClass}});
    }
    // Holds the fitted weapon by reference count and needs no room, unlike the camouflage's
    // callback, which redraws the room.
    const auto choose_weapon = [weapon = fitted.extra_weapon] { openWeaponSelector(weapon); };
    const auto choose_camouflage =
        whileAlive(this, [worn = fitted.camouflage](ZmodRoom& room) { openCamouflageSelector(room, worn); });
    view.addChildAlignedA(
        equipmentSlot(fitted.extra_weapon, "LABEL.WEAP_EXTENDR_EDIT", lock_reason, choose_weapon),
        kWeaponPlace);
    view.addChildAlignedA(
        equipmentSlot(fitted.camouflage, "LABEL.ZMOD_CAMOUFL_EDIT", lock_reason, choose_camouflage),
        kCamouflagePlace);

    // Everything above is drawn without a capsule as well; only the skills need its entry.
    if (!capsule) return;
    view.addChildAlignedA(BattleItemPlayer::getCapsuleSkills(capsule, fitted.abils, kSkillsWidth),
                          kSkillsPlace);
}

}  // namespace apsis
