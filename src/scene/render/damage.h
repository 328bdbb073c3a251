// Which parts of the screen a frame changes. It compares what the screen layer draws now with what it
// drew the frame before: a pixel is the same when the same quads, in the same order and with the same
// looks, cover it. So no node has to report its changes, and whatever moves, appears, disappears or
// looks different damages the area that it covered and the one that it covers now.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/geometry.h"
#include "scene/render/frame.h"

namespace apsis {

class Damage {
public:
    // As many separate areas as a frame draws, before the closest ones are merged.
    static constexpr int kMostAreas = 8;

    // Everything that shapes every pixel, such as the size and the background, goes into `whole`;
    // `look` gives what shapes the pixels of a batch's quads besides their corners. Returns the
    // changed areas in whole pixels of the layer, none when nothing changed, and remembers this
    // frame for the next.
    const std::vector<Rect>& update(const Layer& screen, std::uint64_t whole,
                                    const std::function<std::uint64_t(const Material&)>& look);
    // The next update damages everything, as after the picture was lost.
    void forget() { whole_ = 0; }

private:
    struct Drawn {
        QuadVertices quad;
        std::uint64_t look;

        bool operator==(const Drawn& other) const;
    };

    void record(const Layer& screen, const std::function<std::uint64_t(const Material&)>& look);
    void compare(const Rect& screen);
    void add(Rect area);

    std::uint64_t whole_ = 0;
    std::vector<Drawn> before_;
    std::vector<Drawn> now_;
    std::vector<Rect> areas_;
    // The furthest reach on each diagonal, at each step of the comparison.
    std::vector<std::vector<int>> reach_;
};

// The whole pixels that a quad may touch.
Rect pixelsOf(const QuadVertices& quad);

}  // namespace apsis
