// The dotted line along which the own shot will fly, and the ring on the opponent that it passes through. It
// knows nothing of wind or bounces, and looks for the ground only every few steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/battle/battle_item_player.h"
#include "game/battle/participant/ballistics.h"

namespace apsis {

class MeshBatch;

class PathPreview {
public:
    explicit PathPreview(BattleItemPlayer& owner) : owner_(owner) {}

    // The field's pixels to one of the server's units.
    static double fieldScale();
    std::optional<Launch> launchOf(double rot, std::string_view weapon) const;

    // Draws the present aim, unless it is drawn already. `settled` says that the aim has come to rest.
    void updatePredictPath(bool settled = false);
    void removePath();
    void removeRing();

    bool isLastPathTargeted2Enemy() const { return targets_enemy_; }
    // In the field's pixels; the last is where the path ends.
    const std::vector<Point>& dots() const { return dots_; }

private:
    // An aim, as finely as the preview tells aims apart.
    struct Key {
        std::string weapon;
        int rot = 0;
        int force = 0;
        int steps = 0;

        bool operator==(const Key&) const = default;
    };

    int stepCount(const std::string& weapon) const;
    void addPath();
    // Gives the first participant in the way.
    BattleItemPlayer* trace(const Launch& launch, double force);
    void addDot(Point offset, double scale, double alpha);
    void placeRing(const BattleItemPlayer* target);

    BattleItemPlayer& owner_;
    Ref<UISprite> path_predict_;
    Ref<MeshBatch> batch_;
    Ref<Texture> dot_texture_;
    Ref<UISprite> coleso_targ_;
    std::vector<Point> dots_;
    Key ppkey_;
    std::string_view ptkey_;  // The dots' picture.
    bool targets_enemy_ = false;
};

}  // namespace apsis
