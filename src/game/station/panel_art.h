// Procedural animations for the headers of tutorial and information pages. Each runs on timers of its own
// until it leaves the stage. Part of `BattleFauna`.
#pragma once

#include <string>
#include <vector>

#include "display/sprite.h"

namespace apsis {

struct TilingOptions {
    double grid = 5;  // The side of the smallest tile.
};

class PanelArt {
public:
    // The values of `render_mode`.
    static constexpr int kCircle = 1;
    static constexpr int kSquare = 2;

    // Columns that a sweep redraws. With a `modd`, every other sweep hangs them from the top.
    static Ref<UISprite> initAbstra7(int ww, int hh, int modd = 0);
    // A maze that keeps changing under the dots that wander through it.
    static Ref<UISprite> initAbstra6(int ww, int hh);
    // Snakes and their mirror images. A negative size is that of the frame.
    static Ref<UISprite> initAbstra5(int ww, int hh);
    // A frameless burst of dots or, with a `modd`, of stars.
    static Ref<UISprite> initAbstra11(int modd);

    // Adds to the field a still backdrop: space, with a patch of dots behind each of the sprites.
    static void initAbstra4(const Ref<UISprite>& field, const std::vector<Ref<UISprite>>& sprites,
                            int modd = 0);

    // Covers a shape with square tiles of one of the pictures: a few large ones, and small ones around them.
    static Ref<UISprite> renderShape(const std::vector<std::string>& refpics, int render_mode,
                                     double target_x, double target_y, double target_rad,
                                     double target_rot = 0, const TilingOptions& tilerender_cc = {});
    static bool isRPointInShape(double x, double y, int render_mode, double target_x, double target_y,
                                double target_rad);
};

}  // namespace apsis
