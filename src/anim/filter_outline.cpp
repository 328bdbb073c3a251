#include "anim/filter_outline.h"

#include "anim/filter_parameters.h"

namespace apsis {
namespace {

constexpr const char* kSilhouetteProgram = R"(
vec4 shade() {
    return vec4(u_parameters[0].rgb, 1.0) * source(vec2(0.0)).a;
}
)";

// Three neighbours are the fewest that surround a pixel.
constexpr const char* kOutlineProgram = R"(
vec4 shade() {
    float width = u_parameters[1].w;
    float covered = source(vec2(0.0)).a;
    vec3 neighbours = vec3(source(vec2(-width, width)).a, source(vec2(width)).a, source(vec2(0.0, -width)).a);
    float outline = dot(clamp(neighbours - covered, 0.0, 1.0), vec3(1.0));
    return vec4(u_parameters[0].rgb, 1.0) * covered + vec4(u_parameters[1].rgb, 1.0) * outline;
}
)";

}  // namespace

void FilterOutline::addPasses(std::vector<FilterPass>& passes) const {
    passes.push_back({
        .program = hasOutline() ? kOutlineProgram : kSilhouetteProgram,
        .parameters = {colorParameter(overlay_color_), colorParameter(outline_color_, outline_width_)},
        .reach = padding(),
    });
}

}  // namespace apsis
