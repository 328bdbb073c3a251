// Which parts of the screen a frame changes. It compares what the screen layer draws now with what it
// drew the frame before: a pixel is the same when the same quads, in the same order and with the same
// looks, cover it. So no node has to report its changes, and whatever moves, appears, disappears or
// looks different damages the area that it covered and the one that it covers now.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "base/geometry.h"
#include "scene/render/frame.h"

namespace apsis {

class Damage {
public:
    // As many separate areas as a frame draws when each is drawn apart, since each draws again every
    // batch that reaches into it: those that cost least as one become one.
    static constexpr int kMostAreas = 16;
    // As many as a frame draws when all are drawn together, marked in one draw; past these, all become the
    // box around them: a frame that changes so much in so many places costs its pixels, where finding the
    // pair that grows least would cost a pass over every pair at each change.
    static constexpr int kMostAreasTogether = 1024;

    // Everything that shapes every pixel, such as the size and the background, goes into `whole`;
    // `look` gives what shapes the pixels of a batch's quads besides their corners, and `also` the areas
    // that changed under a look that stayed, such as a part of a filtered layer's picture. Returns the
    // changed areas in whole pixels of the layer, none when nothing changed, and remembers this
    // frame for the next.
    const std::vector<Rect>& update(const Layer& screen, std::uint64_t whole,
                                    const std::function<std::uint64_t(const Material&)>& look,
                                    std::span<const Rect> also = {});
    // The next update damages everything, as after the picture was lost.
    void forget() { whole_ = 0; }
    // Whether the areas are drawn in one pass, so that one more costs no draw calls.
    void drawAreasTogether(bool together) { together_ = together; }

private:
    struct Drawn {
        QuadVertices quad;
        std::uint64_t look;

        bool operator==(const Drawn& other) const;
    };
    struct DrawnHash {
        std::size_t operator()(const Drawn& drawn) const;
    };
    // Of a quad: how often the frame before drew it, and how many of those this frame keeps.
    struct Count {
        int before = 0;
        int kept = 0;
    };

    void record(const Layer& screen, const std::function<std::uint64_t(const Material&)>& look);
    void addUncovered(const QuadVertices& quad, std::size_t index, std::span<const OpaqueArea> covers,
                      std::span<const Rect> reach, const Rect& screen);
    void compare(const Rect& screen);
    bool compareAsSets(std::size_t first, std::size_t end_before, std::size_t end_now);
    void settle(const Layer& screen);
    void add(Rect area);

    std::uint64_t whole_ = 0;
    bool together_ = false;
    // Whether the frames are compared as sets: the last search for the shortest edit gave up, and the
    // comparisons since have found the quads that both frames draw in the same order.
    bool compares_as_sets_ = false;
    std::vector<Drawn> before_;
    std::vector<Drawn> now_;
    std::vector<OpaqueArea> covers_before_;
    std::vector<OpaqueArea> covers_now_;
    // Of each cover, the box around it and those drawn after it, which most changed quads lie outside of.
    std::vector<Rect> reach_before_;
    std::vector<Rect> reach_now_;
    // The pieces of a changed quad's area that no cover hides, and those cut from them.
    std::vector<Rect> pieces_;
    std::vector<Rect> cut_;
    std::vector<Rect> areas_;
    // The area that held the last one added, if it is still there: a guess, tried first.
    std::size_t holder_ = 0;
    // The pieces of a new area that no earlier one holds, and those cut from them.
    std::vector<Rect> fresh_;
    std::vector<Rect> spare_;
    // The furthest reach on each diagonal, at each step of the comparison.
    std::vector<std::vector<int>> reach_;
    std::unordered_map<Drawn, Count, DrawnHash> counts_;
    std::vector<bool> kept_before_;
    std::vector<bool> kept_now_;
    // Of each area, a bit for each batch of the screen that reaches into it.
    std::vector<std::uint64_t> reached_;
};

}  // namespace apsis
