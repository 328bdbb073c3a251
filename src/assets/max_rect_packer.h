// MaxRects bin packing with the best-area-fit heuristic and no rotation.
#pragma once

#include <optional>
#include <vector>

namespace apsis {

class MaxRectPacker {
public:
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        [[nodiscard]] int right() const { return x + width; }
        [[nodiscard]] int bottom() const { return y + height; }
        friend bool operator==(const Box&, const Box&) = default;
    };

    MaxRectPacker(int width, int height) { init(width, height); }

    // Empties the bin and gives it a new size.
    void init(int width, int height);

    // Where a request of this size goes; nothing, and an unchanged bin, when it fits nowhere.
    std::optional<Box> quickInsert(int width, int height);

    // The maximal free rectangles, which may overlap. Their order breaks ties between equal fits.
    [[nodiscard]] const std::vector<Box>& freeRectangles() const { return free_; }

private:
    [[nodiscard]] const Box* bestAreaFit(int width, int height) const;
    void splitAround(const Box& placed);
    void prune();

    std::vector<Box> free_;
};

}  // namespace apsis
