// A capsule's abilities: adding up what is fitted to it, and the row of icons that shows them.

#include "core/string_util.h"
#include "data/artikul.h"
#include "data/game_db.h"
#include "data/user.h"
#include "game/battle/capsule_builders.h"
#include "game/battle/constants_zq.h"
#include "game/battle/participant/pictures.h"
#include "game/shop/zmod_room.h"
#include "ui/dialog_util.h"
#include "ui/hinting.h"

namespace apsis {

namespace {

constexpr double kIconSize = 24;
// Leaves 2 pixels between the icon and its label.
constexpr double kLabelX = 26;
constexpr double kWeaponIconScale = 0.4;
// A widget is as wide as its label's offset and its label, so they may touch.
constexpr double kIconGap = 0;
constexpr double kRowOverlap = 2;

// A missing ability counts as 0 and is then stored, even when nothing is added. So "health",
// "krit" and "uvor" are present in the result for any known capsule and appear in its row, if only
// as "00".
void increase(const Value& abils, std::string_view name, double by) {
    abils.set(name, abils[name].numberOr(0) + by);
}

// Goes through all names in the record, the capsule's own included, and adds none. With a `bulbns`
// of 5, 10 shots of `bumper` become 15, while `pistol` has a `bulbns` of 0 and keeps its number.
void addExtraShots(const Value& abils) {
    for (const std::string& name : abils.keys()) {
        const auto* ability = ConstantsZQ::ABILS.find(name);
        if (ability && ability->bulbns > 0) increase(abils, name, ability->bulbns);
    }
}

bool isDefaultWeapon(std::string_view name) {
    return name == ConstantsZQ::ABILS_DEFAULT || name == ConstantsZQ::ABILS_DEFAULT2 ||
           name == ConstantsZQ::ABILS_DEFAULT3;
}

Ref<UISprite> skillIcon(const std::string& name, const Value& value) {
    const auto* ability = ConstantsZQ::ABILS.find(name);
    // Names in the hint order that `ABILS` lacks, such as "lock_h", end here, and the caller skips
    // the null.
    if (value.isNil() || !ability || ability->skill_icon.empty()) return nullptr;

    // Negative means unlimited and is shown as "99"; 7 is shown as "07".
    std::string text = value.numberOr(0) < 0 ? "99" : zunStringUtil::padZero(value, 2);
    if (ability->is_proc) text += "%";
    const std::string weapon_icon = battlePictureUrl(name + ":weap_icon_url");
    if (weapon_icon.empty())
        return UIHinting::constructSkillIcon(ability->skill_icon, text,
                                             {.icon_hh = kIconSize, .label_xoff = kLabelX});

    const auto box = UISprite::create();
    // Fixes the box at the icon's size, whatever the size of the weapon's picture inside it.
    box->freezeDimensions(kIconSize, kIconSize);
    addAt(box, itemSizedPicture(weapon_icon), {kIconSize / 2, kIconSize / 2})->setScale(kWeaponIconScale);
    return UIHinting::constructSkillIconU(box, text, {.icon_hh = kIconSize, .label_xoff = kLabelX});
}

}  // namespace

double CapsuleBuilders::trainedBonus(const TUser* user, const Ref<TArtifact>& mechanic,
                                     std::string_view levels) {
    if (!mechanic) return 0;
    // The player's level is the index into the catalogue's list: at level 2 the bonus is entry 2.
    // A missing entry counts as 0.
    const int level = GameDBv3::getUserArtfSrvPropI(user, mechanic.get(), levels);
    return mechanic->getArtikul()->ability[levels][level].numberOr(0);
}

CapsuleAbilities CapsuleBuilders::getCapsuleAbils(TUser* user, int capsule_id) {
    CapsuleAbilities result;
    user = GameDBv3::userOrCurrent(user);
    const TArtikul* capsule = TArtikul::getArtikulById(capsule_id);
    if (!capsule || !user) return result;

    const Value effects = GameDBv3::getUserTimedEffects(user);
    // The copy is needed because the bonuses below are written into it. Written into the
    // catalogue's own record, they would add up with each call.
    result.abils = capsule->ability.shallowCopy();
    result.camouflage = ZmodRoom::getKamufArtf();
    result.mechanic = user->getArtfByArtkUniqness("mehan");
    if (!effects[ConstantsZQ::ABILS_DOPWEAP].isNil())
        result.extra_weapon = user->getArtfByArtkUniqness("weap");

    const Value& abils = result.abils;
    increase(abils, "health",
             result.camouflage ? result.camouflage->getArtikul()->ability["health"].numberOr(0) : 0);
    increase(abils, "krit", trainedBonus(user, result.mechanic, "krit_levels"));
    increase(abils, "uvor", trainedBonus(user, result.mechanic, "uvor_levels"));
    if (result.extra_weapon) {
        // The extra weapon's numbers replace those of the same name and are not added to them.
        // This comes after the bonuses, so it overrides them too.
        for (const auto& [name, value] : result.extra_weapon->getArtikul()->ability.entries())
            abils.set(name, value);
        // Has to follow the merge, so that the extra weapon's own shots are raised as well.
        if (!effects[ConstantsZQ::ABILS_BULBNS].isNil()) addExtraShots(abils);
    }
    return result;
}

Ref<UISprite> CapsuleBuilders::getCapsuleSkills(const TArtikul*, const Value& abils, double row_width) {
    const auto row = UISprite::create("capsule skills");
    std::vector<Ref<UISprite>> icons;
    for (const std::string_view name : ConstantsZQ::ABILS_ORDER_HINT) {
        // Of the three default weapons only `pistol` stands in the hint order, so this test is
        // what keeps it out of the row.
        if (isDefaultWeapon(name)) continue;
        if (const auto icon = skillIcon(std::string(name), abils[name])) icons.push_back(addAt(row, icon));
    }
    UIDialogUtil::distributeItemsFlowly(icons, row_width, -1, kIconGap, -kRowOverlap);
    return row;
}

}  // namespace apsis
