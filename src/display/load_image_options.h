// How `UISprite::loadImage` sizes, places and reports a picture.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "display/align_util.h"

namespace apsis {

// Bits that say how something is scaled into a box. With both axes it may grow; with one it only shrinks.
inline constexpr int FITSIZE_BY_W = 1;
inline constexpr int FITSIZE_BY_H = 2;
inline constexpr int FITSIZE_ALWAYS = FITSIZE_BY_W | FITSIZE_BY_H;
inline constexpr int FITSIZE_CENTERIN = 4;

// The picture is the free rectangle, the sprite the static one.
using FitPosition = AnchorPoints;

struct LoadImageOptions {
    std::optional<FitPosition> fit_fracpos;                    // Wins over `pivot_pos` and `xy_offset`.
    int fit_size = 0;                                          // FITSIZE_ bits: scale into the logical size.
    std::optional<double> hh;                                  // Replaces the address's "_hh" tag.
    std::optional<std::string> image_loading_refpic;           // The spinner's picture; empty for none.
    std::function<void(const std::string& full_url)> onError;  // The load ended without a texture.
    std::string onErrorRefpic;                                 // A picture to show when the load fails.
    std::function<void()> onOk;      // Once the picture shows, which may be inside `loadImage`.
    std::optional<Point> pivot_pos;  // This fraction of the picture lies on the sprite's origin.
    bool preloader = true;           // Turn a spinner meanwhile.
    std::optional<bool> smoothing;
    bool use_natloader = false;  // For addresses from outside the game: goes by the image proxy's rules.
    std::optional<double> ww;    // Replaces the address's "_ww" tag.
    Point xy_offset;
};

}  // namespace apsis
