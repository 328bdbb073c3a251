// Turns catalogue items into what the screens show of a capsule: its picture, its abilities and their icons,
// and the name of whoever flies it. Call these through `BattleItemPlayer`.
//
//     const CapsulePicture capsule = BattleItemPlayer::constructCapUI(id, true, driver_url);
//     capsule.addTo(*holder);
//     BattleItemPlayer::addCapUIWeapon(artk, capsule.body, {}, -kPi / 6);
#pragma once

#include <optional>
#include <string>

#include "data/artifact.h"
#include "display/sprite.h"

namespace apsis {

class TArtikul;
class TUser;

// The parts of a capsule's picture, all around one origin: the centre of the body.
struct CapsulePicture {
    Ref<UISprite> body;
    Ref<UISprite> left_leg;  // Both are null when legs were not asked for.
    Ref<UISprite> right_leg;

    // Legs first, so that they lie behind the body.
    void addTo(UISprite& holder) const;
    // False when a camouflage stands in for the body. Such a picture is shown at 0.8 of the usual scale.
    bool showsOwnBody() const;
};

// What a capsule can do with all that the player has fitted to it.
struct CapsuleAbilities {
    Value abils = Value::record();  // Ability name to number; negative ammunition is unlimited.
    Ref<TArtifact> camouflage;
    Ref<TArtifact> mechanic;
    Ref<TArtifact> extra_weapon;
};

class CapsuleBuilders {
public:
    // An animated capsule bobs and walks in place. An unknown id gives an empty body without legs.
    static CapsulePicture constructCapUI(int capsule_id, bool animate = false,
                                         const std::string& driver_url = {}, bool with_legs = true,
                                         const TArtikul* camouflage = nullptr);
    // Shows a weapon, by default the capsule's best, in place of the one before, and gives its name. The
    // body may be null.
    static std::string addCapUIWeapon(const TArtikul* capsule, const Ref<UISprite>& body,
                                      std::string weapon = {}, double rotation = 0);
    // Lets the weapon's bullets float about the sprite's origin, in place of those before.
    static void addCapUIBullets(const TArtikul* capsule, const Ref<UISprite>& body,
                                const std::string& weapon);
    // The skin that covers a capsule or, as a preview, the item's icon. Never null.
    static Ref<UISprite> constructKamuUI(const TArtikul* camouflage, bool preview = false);
    // The full address of the mechanic as seen in the cockpit; empty when there is none.
    static std::string getDriverUi(const std::string& nick, int mechanic_id);

    // The camouflage is always the current player's, whoever `user` is.
    static CapsuleAbilities getCapsuleAbils(TUser* user, int capsule_id);
    // What an owned mechanic, who may be null, adds to a skill. `levels` names both the item's prop and the
    // catalogue's list.
    static double trainedBonus(const TUser* user, const Ref<TArtifact>& mechanic, std::string_view levels);
    // Icons with values, in rows of the given width. What every capsule has is left out.
    static Ref<UISprite> getCapsuleSkills(const TArtikul* capsule, const Value& abils, double row_width);

    // The name in a participant's record, as its owner wrote it: neutralize it before showing it.
    static std::string getDefnNick(const Value& record, bool with_clan = false);

    // Plays a horizontal strip of "_afr" frames in "_atm" milliseconds, in a loop or once before it fades
    // away. Null for a name without a frame count.
    static Ref<UISprite> constructAnimSprite(const std::string& picture, bool self_destroying);
};

}  // namespace apsis
