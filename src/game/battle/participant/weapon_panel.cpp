/*
 * Builds the weapon slots of the battle screen and keeps their look up to date. `build` replaces
 * two layers, one for buttons and one for icons, and fills them with weapon slots, empty slots up
 * to a fixed number and, if the owner has the item, a camouflage slot. The weapon slots are kept
 * in `slots_` by weapon name, and the later calls look them up there, so they find nothing until
 * `build` has run. A tap on a weapon slot only passes the choice to the owner's `weapons()`; the
 * highlight moves when `showSelection` is called.
 */
#include "game/battle/participant/weapon_panel.h"

#include "anim/basic_anims.h"
#include "anim/oscillators.h"
#include "base/random.h"
#include "core/i18n.h"
#include "data/artikul.h"
#include "data/game_db.h"
#include "game/battle/constants_zq.h"
#include "game/battle/participant/item_use.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/support.h"
#include "game/battle/participant/weapon_choice.h"
#include "game/widgets/game_tutorial.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {

namespace {

constexpr double kSlotSize = 110;
constexpr Point kSlotCentre{kSlotSize / 2, kSlotSize / 2};
constexpr double kDimmedAlpha = 0.4;
constexpr double kUsedAlpha = 0.5;
constexpr double kHelpScale = 0.6;
constexpr Placement kHelpPlace{0, 0, 7, 25};
constexpr double kCamouflageScale = 0.7;

Ref<UISprite> slotSizedSprite() {
    const auto sprite = UISprite::create();
    sprite->freezeDimensions(kSlotSize, kSlotSize);
    return sprite;
}

std::string ammunitionText(const WeaponStatus& status) {
    return fmt::format("{}/{}", status.val, status.ini);
}

// A lockout or an overload wins over the count. Otherwise a reload of 1 and one of 2 to 10 have
// their own pictures, and 0 gives null, for which `showStatus` draws no mark.
const char* reloadMarkOf(const WeaponStatus& status) {
    if (status.locked_out || status.isOverloaded()) return "turn_reloadinglk";
    return status.reload > 1 ? "turn_reloading2" : status.reload == 1 ? "turn_reloading1" : nullptr;
}

// `text` is called on each tap, not when the button is made, so the weapon help shows the
// ammunition of that moment. The hint is attached to the slot, not to this small button.
Ref<UISprite> addHelpButton(const Ref<UISprite>& slot, std::string hint_id, std::function<std::string()> text,
                            HintOptions options = {}) {
    const auto help = UIButton::create({}, "btmini_help");
    help->setOnClick(whileAlive(slot, [=](UISprite& target, UIButton&) {
        UIHinting::toggleHint(hint_id, &target, {text()}, options);
    }));
    // The button lies on the slot's own button, so a tap here must not act on the slot as well.
    help->eventBlocker = true;
    help->setScale(kHelpScale);
    slot->addChildAlignedA(help, kHelpPlace);
    return help;
}

std::string weaponHelp(BattleItemPlayer& me, const std::string& weapon) {
    const Value rules = weaponRules(weapon);
    // `set` writes even through a const `Value`, so without the copy this player's numbers would
    // end up in the record that `weaponRules` gives.
    const Value params = rules.asRecord().shallowCopy();
    params.set("val", me.abilities()[weapon]);
    params.set("ini_val", me.abilities()["ini_" + weapon]);
    return _l("HINT.WEAPON." + weapon, params);
}

// Shuffles a copy of the layout's places and takes the first `level` of them, so no place is used
// twice: level 3 takes places 0 to 2 of the shuffled list. `level` must not exceed the number of
// places; 0 gives an empty sprite.
Ref<UISprite> fortificationDots(int level) {
    auto places = battleLayout().weap_dotsp;
    sharedRandom().shuffle(places);
    const auto dots = UISprite::create();
    for (int i = 0; i < level; ++i) addAt(dots, centredAsset("dot_active"), places[i]);
    return dots;
}

void onCamouflageTap(BattleItemPlayer& me, const Ref<UISprite>& slot, const Ref<UISprite>& picture) {
    // The activation is tried first, whether or not the picture still exists. The fading and the
    // effect follow only if it succeeds.
    if (!activateCamouflage(me) || !slot || !picture) return;
    slot->setAlpha(kUsedAlpha);
    picture->setAlpha(kUsedAlpha);
    BasicAnims::decorateWithRotation(addAt(slot, centredAsset("bteff_ini2"), kSlotCentre), 5, true);
}

}  // namespace

// Can be called again: the old layers are taken off and `slots_` is emptied before new slots are
// made. The icon layer is added second, so it lies over the buttons. An empty slot gives a button
// without an icon, so two weapons, one empty slot and the camouflage give 2 * 2 + 1 + 2 = 7
// sprites.
std::vector<Ref<UISprite>> WeaponPanel::build(const std::vector<WeaponStatus>& weapons) {
    for (Ref<UISprite>* layer : {&content_, &content2_}) {
        UISprite::unchild(*layer);
        *layer = addAt(owner_.field().bg_inventory, UISprite::create("weapon panel"),
                       battleLayout().weaponpnl_cpos);
    }
    slots_.clear();
    for (const WeaponStatus& status : weapons) slots_[status.weapon] = addWeaponSlot(status);
    for (auto count = std::ssize(weapons); count < ConstantsZQ::ABILS_MIWEAPS; ++count) addEmptySlot();
    if (owner_.player_kamu_artk) addCamouflageSlot();
    return std::exchange(built_, {});
}

Ref<UISprite> WeaponPanel::addButton(Action<> on_tap) {
    const auto& places = battleLayout().weaps_cpos;
    const auto button = UIButton::create({}, "ugbt_slot", {.onOk = [on_tap] { on_tap(); }});
    button->freezeDimensions(kSlotSize, kSlotSize);
    // The number of buttons already in `content_` picks the place, so that layer must hold nothing
    // but slot buttons. With six places the seventh button would be back at place 0.
    built_.push_back(addAt(content_, button, places[content_->children().size() % places.size()]));
    return button;
}

// The icon is not a child of its button and only copies its position, so the button must have been
// placed before.
Ref<UISprite> WeaponPanel::addIconLayer(const UISprite& button) {
    return built_.emplace_back(addAt(content2_, slotSizedSprite(), button.position()));
}

WeaponPanel::Slot WeaponPanel::addWeaponSlot(const WeaponStatus& status) {
    const std::string weapon = status.weapon;
    Slot slot;
    slot.button = addButton(whileAlive(&owner_, [weapon](BattleItemPlayer& me) {
        me.weapons().selectWeapon(weapon, WeaponChoice::By::kPlayer);
    }));
    slot.icon_layer = addIconLayer(*slot.button);
    slot.highlight = make<MCTransformer_img>("ugbt_slot_hl");
    slot.highlight->set_target(addAt(slot.button, slotSizedSprite()));
    UIDialogUtil::tagContainer(slot.button, "weapspr_" + weapon);
    UIDialogUtil::tagContainer(slot.icon_layer, "weapsprUp_" + weapon);

    const Ability* ability = ConstantsZQ::ABILS.find(weapon);
    // Only limited ammunition is written out, as "3/5" for 3 left of 5. For other weapons
    // `slot.label` stays null, which `showStatus` checks.
    if (status.ini > 0 && status.val >= 0 && !ability->skill_icon.empty()) {
        const auto row = UIHinting::constructSkillIcon(ability->skill_icon, ammunitionText(status),
                                                       {.color = "def", .size = "small"});
        slot.button->addChildAlignedA(row, {0.5, 0, 0, -2});
        slot.label = UIHinting::skillIconLabel(row);
    }

    const std::string icon = battlePictureUrl(weapon + ":weap_icon_url");
    // In a tutorial battle only the prescribed weapon gets its picture and help. The other slots
    // have no help button, so later code must test `slot.help`.
    if (!icon.empty() && (!inTutorialBattle() || weapon == BattleItemPlayer::tut_fixedweapon)) {
        addAt(slot.icon_layer, itemSizedPicture(icon), kSlotCentre + Point(0, -3));
        const auto& order = ConstantsZQ::ABILS_ORDER;
        // Gives each weapon in the order list its own hint id: the third has index 2 and so
        // "weaph2".
        const auto index = std::find(order.begin(), order.end(), weapon) - order.begin();
        slot.help = addHelpButton(
            slot.button, fmt::format("weaph{}", index),
            whileAlive(&owner_, [weapon](BattleItemPlayer& me) { return weaponHelp(me, weapon); }));
        slot.help->setVisible(false);
        UIDialogUtil::tagContainer(slot.help, "weapspr_act_" + weapon);
    }
    if (const std::string bullet = itemPictureUrl(owner_.player_kamu_artk, weapon); !bullet.empty())
        addAt(slot.icon_layer, centredPicture(bullet), kSlotCentre + Point(0, 12));
    return slot;
}

void WeaponPanel::addEmptySlot() {
    const auto button = addButton({}).as<UIButton>();
    button->setOnClick([](UIButton& slot) {
        // Looked up at the tap; if the id names no item, no hint opens.
        const TArtikul* item =
            TArtikul::getArtikulById(GameDBv3::getUserGameParamI(nullptr, "zmodule_zero_id"));
        if (item) UIHinting::toggleHint("noweap_h", &slot, {item->description});
    });
}

// This slot is not entered in `slots_`, so status, selection and shaking never touch it; its tap
// handler alone fades it.
void WeaponPanel::addCamouflageSlot() {
    const TArtikul* item = owner_.player_kamu_artk;
    const auto button = addButton({}).as<UIButton>();
    const auto picture = addIconLayer(*button);
    addAt(picture, BattleItemPlayer::constructKamuUI(item, true), kSlotCentre)->setScale(kCamouflageScale);
    // The picture is held weakly, so the handler does not keep it alive once the icon layer is
    // gone.
    button->setOnClick(whileAlive(&owner_, [picture = Weak(picture)](BattleItemPlayer& me, UIButton& slot) {
        onCamouflageTap(me, &slot, picture.lock());
    }));
    addHelpButton(button, "weaphkamu", [item] { return item->title + "\n" + item->description; },
                  {.hint_align = UIHinting::HINT_DIR_ATLEFT});
    UIDialogUtil::tagContainer(button, "weapspr_kamuf");
    GameTutorial::showTutorById("TUTORIAL.BATTLE.KAMUF", {.delay = 1500});
}

void WeaponPanel::showStatus(const WeaponStatus& status, int fortification) {
    const auto found = slots_.find(status.weapon);
    if (found == slots_.end()) return;
    Slot& slot = found->second;
    // Must come before the dimming below, whose loop then also covers a level mark just added to
    // the icon layer.
    showLevel(slot, status.weapon, fortification);
    UISprite::unchild(std::exchange(slot.reload_mark, nullptr));
    if (const char* mark = reloadMarkOf(status))
        slot.reload_mark = addAt(slot.button, centredAsset(mark), kSlotCentre);
    // The layer's own alpha belongs to the screen while it flies the panel in.
    for (const Ref<Node>& picture : slot.icon_layer->children())
        picture->setAlpha(status.dimmed ? kDimmedAlpha : 1);
    // The label exists only if the ammunition was limited when the slot was built; a negative
    // count leaves its text as it is.
    if (slot.label && status.val >= 0) UIHtmlLabel::glyphLabelUpdate(slot.label, ammunitionText(status));
}

void WeaponPanel::showLevel(Slot& slot, const std::string& weapon, int level) {
    // Redraws only on a change. A new slot starts at 0, so a first status at level 0 adds no mark,
    // while going from 0 to 2 does.
    if (std::exchange(slot.level, level) == level) return;
    const bool animated = graphicsAtLeast(Graphics::k70);
    const Ref<UISprite> old_mark = std::exchange(slot.level_mark, nullptr);
    if (animated) {
        BasicAnims::unchildByAlpha(old_mark);
    } else {
        UISprite::unchild(old_mark);
    }

    // One weapon shows its level as a picture on the icon layer; others with a positive
    // `bullet_pre` show dots on the button, and the rest show nothing.
    if (weapon == ConstantsZQ::ABILS_DEFAULT3) {
        slot.level_mark = addAt(slot.icon_layer, fortificationPicture(level), kSlotCentre + Point(0, -2));
    } else if (ConstantsZQ::ABILS.find(weapon)->bullet_pre > 0) {
        slot.level_mark = addAt(slot.button, fortificationDots(level), kSlotCentre);
    }
    if (animated) BasicAnims::showByAlpha(slot.level_mark);
}

// An unknown weapon leaves the present selection as it was. Otherwise one pass sets every slot, so
// the former selection is switched off too.
bool WeaponPanel::showSelection(const std::string& weapon) {
    if (!slots_.contains(weapon)) return false;
    for (const auto& [name, slot] : slots_) {
        slot.highlight->set_isActive(name == weapon);
        if (slot.help) slot.help->setVisible(name == weapon);
    }
    return true;
}

// Hides the help buttons only; the highlight stays.
void WeaponPanel::hideSelectionMarks() {
    for (const auto& [name, slot] : slots_) {
        if (slot.help) slot.help->setVisible(false);
    }
}

// All weapons share one hint id here, unlike the help hints.
bool WeaponPanel::toggleRefusal(const std::string& weapon, const std::string& text) const {
    const auto found = slots_.find(weapon);
    return found != slots_.end() && UIHinting::toggleHint("weap_nob", found->second.button, {text});
}

void WeaponPanel::shake(const std::string& weapon) const {
    if (const auto found = slots_.find(weapon); found != slots_.end())
        BasicAnims::decorateWithShake(found->second.button, 200,
                                      {.timestep = 50, .xoff_ft = {-5, 5}, .yoff_ft = {-5, 5}});
}

}  // namespace apsis
