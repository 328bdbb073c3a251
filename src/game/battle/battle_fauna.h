// What keeps the capsules company in a battle: the flight and moods of the pilots' faces, the bots' taunts,
// and an amoeba that watches whatever moves.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/battle/battle_item_player.h"
#include "game/station/backdrops.h"
#include "game/station/panel_art.h"

namespace apsis {

// What the companions of one battle share. The battle screen owns it, as `fauna_ai`.
struct FaunaAi {
    struct PointOfInterest {
        Point pos;
        double max_dist = -1;
        double force = 1;
    };

    // Every face that has flown. One that is gone still keeps the others from its last place.
    std::vector<Ref<UISprite>> vesks;
    // By layer and id.
    std::map<int, std::map<std::string, PointOfInterest>> pois;
    // The turns that have had their opening or closing taunt.
    std::set<int> taunted_turns;
    // No phrase is said twice in a battle.
    std::set<std::string> phrases_said;
};

class BattleFauna : public Backdrops, public PanelArt {
public:
    static constexpr int POI_NG_LAYER1 = 0;
    // Participants and bullets.
    static constexpr int POI_PS_LAYER1 = 1;

    // One step of a face's flight around its capsule.
    static void updateAIVesk(FaunaAi& shared_ai, const Ref<UISprite>& vesk_spr, BattleItemPlayer& vesk_target,
                             const std::optional<FacePush>& push = {});
    // From now on the face pays no heed to its capsule.
    static void detachVesk(const Ref<UISprite>& vesk_spr);

    // Counts an event of the replay and lets the face react, by default after a random delay.
    static void incBattlePunchFrase(TurnEvents& last_turn_uievents, BattleItemPlayer& player,
                                    const std::string& fld, double delay_ms = -1);
    // What a bot has to say as its turn starts, if anything.
    static std::optional<std::string> getBattlePunchFrase(const TurnEvents& last_turn_uievents,
                                                          BattleItemPlayer& player);

    // Sets a point or, without a position, removes it.
    static void addPOI(FaunaAi& shared_ai, const std::string& poi_id, std::optional<Point> pos, int poi_layer,
                       double max_dist = -1, double force = 1);
    // A random one of the nearest points, which make up the share `relx_md` of the layer.
    static std::optional<std::string> getPOINearest(const FaunaAi& shared_ai, int poi_layer, double am_x,
                                                    double am_y, double relx_md = 0.33);

    // The amoeba clings to a parent sprite, whose place on the field `updateAmoeba` is told.
    static void createAmoeba(FaunaAi& shared_ai, const Ref<UISprite>& parent);
    // It blinks.
    static void animtAmoeba(const Ref<UISprite>& parent);
    static void updateAmoeba(const FaunaAi& shared_ai, const Ref<UISprite>& parent, double am_x, double am_y);
    static void removeAmoeba(const Ref<UISprite>& parent);
};

// As its turn starts a bot may say something, a moment later; no phrase is said twice in a battle.
void speakTaunt(BattleItemPlayer& bot);

}  // namespace apsis
