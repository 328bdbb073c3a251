/*
 * Small helpers that read the battle's layout, rules and abilities, and start particle effects,
 * for the classes around a participant. They keep no state of their own.
 */
#include "game/battle/participant/support.h"

#include "anim/pd_wrapper.h"
#include "base/number.h"
#include "data/game_db.h"
#include "game/battle/constants_zq.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/weapon_choice.h"

namespace apsis {

Point wholePixels(Point point) {
    return Point(toInt(point.x), toInt(point.y));
}

Point fieldPointOf(const Value& xyr) {
    return MainBattle::pointS2L(Point(xyr[0].numberOr(0), xyr[1].numberOr(0)));
}

double capsuleReach() {
    return battleLayout().player_dists.label_height * MainBattle::fcb_globalscale;
}

Value weaponRules(std::string_view weapon) {
    return MainBattle::current_battle_defn["defins_obj"]["weapons"][weapon];
}

// Capped at the number of marks in the layout, which `reloadOf` compares with to tell a full
// fortification: with three marks, 5 counts as 3 and -1 as 0.
int fortificationLevel(const BattleItemPlayer& player) {
    return std::clamp(player.abilities()["fortify_idx"].intOr(0), 0,
                      static_cast<int>(battleLayout().weap_dotsp.size()));
}

Ref<UISprite> fortificationPicture(int level) {
    // Level 0 has no picture; the null can go straight into `addAt`, which takes it.
    const std::string url = level > 0 ? battlePictureUrl("fortify:bfrtlvl_" + std::to_string(level)) : "";
    return url.empty() ? nullptr : centredPicture(url);
}

bool hasSniperAid(const BattleItemPlayer& player) {
    return player.weapons().sniper_turns > 0 ||
           !GameDBv3::getUserTimedEffects(nullptr)[ConstantsZQ::ABILS_SNIPER].isNil();
}

void burst(std::string_view config, std::string_view texture, const Ref<UISprite>& layer, Point at,
           double seconds) {
    PDWrapper::startPE(PDWrapper::constructPE(config, texture, layer), at.x, at.y, seconds);
}

void trailSparks(BattleItemPlayer& player, std::string_view texture, const Ref<UISprite>& layer) {
    const auto sparks = PDWrapper::constructPE("boost_pop", texture, layer);
    // No duration is given here, unlike in `burst`, and the emitter is tied to the participant so
    // that the sparks move along.
    PDWrapper::startPE(sparks, player.x(), player.y());
    PDWrapper::followTo(sparks, &player, 20);
}

}  // namespace apsis
