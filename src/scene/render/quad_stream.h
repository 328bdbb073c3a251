// The vertex and index buffers through which every quad reaches the GPU.
#pragma once

#include <span>

#include "scene/render/frame.h"
#include "scene/render/gl_objects.h"

namespace apsis {

class QuadStream {
public:
    QuadStream();

    void load(std::span<const QuadVertices> quads);
    // Draws some of the loaded quads, and gives the number of draw calls that took.
    int draw(int first_quad, int count);

private:
    void startAt(int quad);

    GlBuffer vertices_{GL_ARRAY_BUFFER};
    GlBuffer indices_{GL_ELEMENT_ARRAY_BUFFER};
    int start_ = kNoIndex;
};

}  // namespace apsis
