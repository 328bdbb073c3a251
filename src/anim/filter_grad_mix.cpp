#include "anim/filter_grad_mix.h"

#include <string>
#include <utility>

#include "anim/filter_parameters.h"

namespace apsis {
namespace {

constexpr double kLeastEdgeRed = 0.01;

constexpr const char* kProgram = R"(
vec2 mapPlace() {
    vec2 offset = u_parameters[2].xy;
    vec2 scale = u_parameters[2].zw;
    vec2 span = abs(scale) * mix(vec2(1.0), u_size, u_parameters[3].x);
    vec2 place = mix(1.0 - v_place, v_place, step(0.0, scale));
    return place * span - offset;
}

vec4 shade() {
    float addend = u_parameters[0].x;
    float factor = u_parameters[0].y;
    float needle = u_parameters[0].z;
    vec4 pixel = source(vec2(0.0));
    vec4 level = mapAt(mapPlace());
#ifdef SOFT
    float shown = pixel.a * (1.0 + addend) - level.r;
#else
    float shown = level.r < needle ? pixel.a * level.r * factor + addend : 0.0;
#endif
    vec4 color = clamp(vec4(pixel.rgb, shown), 0.0, 1.0);
#ifdef EDGE
    float band = u_parameters[1].w;
    if (abs(level.g - needle + band) < band) color += vec4(u_parameters[1].rgb, u_parameters[0].w);
#endif
    float alpha = color.a * pixel.a;
    return vec4(color.rgb * alpha, alpha);
}
)";

const char* programVariant(bool soft, bool edge) {
    static const std::string variants[] = {
        kProgram,
        std::string("\n#define SOFT") + kProgram,
        std::string("\n#define EDGE") + kProgram,
        std::string("\n#define SOFT\n#define EDGE") + kProgram,
    };
    return variants[(soft ? 1 : 0) + (edge ? 2 : 0)].c_str();
}

}  // namespace

FilterGradMix::FilterGradMix(Ref<Texture> map, double needle, Point map_point)
    : map_texture_(std::move(map)), map_point_(map_point) {
    setMapEdgeTinting(0, kBlack, 1);
    setMapMixPower(needle, 0.5, 0);
}

void FilterGradMix::setMapPoint(Point point) {
    map_point_ = point;
    requestRedraw();
}

void FilterGradMix::setMapUVScale(Point scale) {
    map_uv_scale_ = scale;
    requestRedraw();
}

void FilterGradMix::setMapMixPower(double needle, double trail_alpha_mul, double trail_alpha_addon) {
    alpha_addend_ = trail_alpha_mul < 0 ? 2 * (trail_alpha_addon - 0.5) : trail_alpha_addon;
    alpha_factor_ = trail_alpha_mul;
    needle_ = needle;
    requestRedraw();
}

void FilterGradMix::setMapEdgeTinting(double edge_alpha_width, Color color, double edge_alpha_addon) {
    edge_color_ = color;
    edge_width_ = edge_alpha_width;
    edge_alpha_ = edge_alpha_addon;
    requestRedraw();
}

void FilterGradMix::addPasses(std::vector<FilterPass>& passes) const {
    if (!map_texture_) return;
    const Point unit =
        mapAspectInherited ? Point(map_texture_->width(), map_texture_->height()) : Point(1, 1);
    const bool soft_front = alpha_factor_ < 0;
    const bool has_edge = channelShare(redOf(edge_color_)) > kLeastEdgeRed;
    passes.push_back({
        .program = programVariant(soft_front, has_edge),
        .parameters = {filterParameter(alpha_addend_, alpha_factor_, needle_, edge_alpha_),
                       colorParameter(edge_color_, edge_width_),
                       filterParameter(map_point_.x / unit.x, map_point_.y / unit.y, map_uv_scale_.x / unit.x,
                                       map_uv_scale_.y / unit.y),
                       filterParameter(mapAspectInherited ? 1 : 0)},
        .map = map_texture_,
        .reach = 0,
    });
}

}  // namespace apsis
