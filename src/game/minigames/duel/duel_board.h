// The picture of a colour duel's cells, centred on its own origin.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display/sprite.h"
#include "game/minigames/duel/flood_duel.h"

namespace apsis {

class DuelBoard : public UISprite {
public:
    static constexpr int fld_ww = 500;
    static constexpr int fld_hh = 300;
    static constexpr double cell_refpics_ww = 50;

    // The colours get their pictures by lot, once a process.
    static const std::string& pictureOf(int color);
    static const char* emblemOf(FloodDuel::Side side);

    DuelBoard(const FloodDuel& duel, const std::function<void(GridPos)>& on_tap);

    // Redraws the cells that have changed.
    void show(const FloodDuel& duel, bool animated);

private:
    struct Tile {
        GridPos pos;
        FloodDuel::Cell shown;
        Ref<UISprite> base;
        Ref<UISprite> picture;
        Ref<UISprite> mark;
    };

    Ref<UISprite> fitted(std::string_view picture, bool mirrored) const;
    void showColor(Tile& tile, int color, bool animated);
    void showOwner(Tile& tile, FloodDuel::Side owner, bool animated);

    const int cell_width_;
    const int cell_height_;
    std::vector<Tile> tiles_;
};

}  // namespace apsis
