// The renderer's GPU programs: four variants for quads, and the frame around a filter's own code.
#pragma once

#include "scene/render/frame.h"
#include "scene/render/gl_objects.h"

namespace apsis {

class QuadProgram {
public:
    // An `exact` program draws pictures whose texels fall one to one on pixels, which a software
    // rasteriser then draws several times faster, to the same pixels.
    QuadProgram(bool textured, bool recolored, bool exact = false);

    // Layers keep their top row first, like any texture; the screen has it last. The quads' texture
    // coordinates are multiplied by `coordinate_scale`, that of the picture drawn.
    void use(const Layer& target, bool is_screen, const ColorMatrix* colors,
             Point coordinate_scale = {1, 1}) const;

private:
    GlProgram program_;
    GLint projection_;
    GLint coordinate_scale_;
    GLint colors_;
};

class FilterProgram {
public:
    enum Unit { kSourceUnit, kOriginalUnit, kMapUnit };

    explicit FilterProgram(const char* code);

    // `map_scale` is the coordinate scale of the map's picture.
    void use(const Layer& layer, const FilterPass& pass, Point map_scale) const;

private:
    GlProgram program_;
    GLint place_;
    GLint size_;
    GLint unit_;
    GLint map_area_;
    GLint map_limits_;
    GLint parameters_;
};

}  // namespace apsis
