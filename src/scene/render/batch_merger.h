// Saves draw calls by changing the order of what does not overlap. A row of buttons alternates between the
// skin's atlas and their labels; all the backgrounds can be drawn first, in one call, for the same picture.
#pragma once

#include <vector>

#include "scene/render/frame.h"

namespace apsis {

class BatchMerger {
public:
    void merge(Layer& layer);

private:
    // A batch of the painter's, and the merged one that it goes into.
    struct Run {
        Batch batch;
        Rect bounds;
        int group;
        // Where its first quad goes.
        int first_merged = 0;
    };

    int groupFor(const Batch& batch, const Rect& bounds);

    // Members only so that their memory is reused.
    std::vector<Run> runs_;
    std::vector<Batch> groups_;
    std::vector<QuadVertices> quads_;
};

}  // namespace apsis
