// What the collaborators of the participants and of the screen share: the graphics level, bursts of
// particles, delays and chance.
#pragma once

#include <string>
#include <string_view>

#include "audio/host_specials.h"
#include "core/number_util.h"
#include "core/process_flags.h"
#include "game/battle/battle_item_player.h"
#include "game/battle/main_battle.h"

namespace apsis {

enum class Graphics {
    k40 = zunHostSpecials::HSOPT_STATE_40,
    k70 = zunHostSpecials::HSOPT_STATE_70,
    k100 = zunHostSpecials::HSOPT_STATE_100,
};

inline bool graphicsAtLeast(Graphics level) {
    return MainBattle::btui_hsGra >= static_cast<int>(level);
}

inline bool inTutorialBattle() {
    return !BattleItemPlayer::tut_fixedweapon.empty();
}

// Even odds, drawn from the shared randomness as a number out of a hundred.
inline bool coinFlip() {
    return zunNumberUtil::randomInteger(0, 100) > 50;
}

// Cut toward zero.
Point wholePixels(Point point);
// A list [x, y] in the server's units, in the field's pixels.
Point fieldPointOf(const Value& xyr);
// How far from its centre a capsule reaches, in the field's pixels.
double capsuleReach();
// The battle's rules for a weapon; missing when it has none.
Value weaponRules(std::string_view weapon);
// The fortification level, as far as there are marks to show it.
int fortificationLevel(const BattleItemPlayer& player);
// The ring that marks a level on bullets and on the weapon panel; null when there is no such picture.
Ref<UISprite> fortificationPicture(int level);
// Whether the player aims with the long preview, and may shoot at arm's length.
bool hasSniperAid(const BattleItemPlayer& player);

void burst(std::string_view config, std::string_view texture, const Ref<UISprite>& layer, Point at,
           double seconds);
// Sparks that stream from the participant for as long as it is in the battle.
void trailSparks(BattleItemPlayer& player, std::string_view texture, const Ref<UISprite>& layer);

// Runs `action(sprite)` after a delay, unless the sprite is gone by then.
template <class Sprite, class Fn>
void later(Sprite& sprite, double delay_ms, Fn action) {
    zunFunctor::delayCall(delay_ms, whileAlive(&sprite, std::move(action)));
}

}  // namespace apsis
