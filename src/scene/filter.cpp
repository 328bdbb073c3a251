/*
 * Turns filter settings into GPU passes and tells the renderer when they change. A blur is split
 * into a horizontal and a vertical pass, which costs far fewer samples than a square of taps. The
 * glow uses the same pair, but its second program also colours the blurred alpha and lays it
 * behind the original. Setters store first and ask for a redraw only if the value differs.
 */
#include "scene/filter.h"

#include <cmath>

#include "base/color.h"
#include "scene/redraw.h"

namespace apsis {
namespace {

// Nine taps, 0.6 deviations apart, along u_parameters[0].xy, which is one deviation long.
#define APSIS_GAUSSIAN \
    R"(
    vec4 blurred() {
        vec2 gap = u_parameters[0].xy * 0.6;
        return 0.2408 * source(vec2(0.0)) + 0.2012 * (source(gap) + source(-gap)) +
               0.1172 * (source(2.0 * gap) + source(-2.0 * gap)) +
               0.0477 * (source(3.0 * gap) + source(-3.0 * gap)) +
               0.0135 * (source(4.0 * gap) + source(-4.0 * gap));
    })"

constexpr char kBlurProgram[] = APSIS_GAUSSIAN "vec4 shade() { return blurred(); }";

// Multiplying by `1.0 - front.a` puts the glow behind: it is hidden under opaque pixels and whole
// where the subtree is empty.
constexpr char kGlowProgram[] = APSIS_GAUSSIAN R"(
    vec4 shade() {
        vec4 front = original();
        float density = min(blurred().a * u_parameters[1].a, 1.0);
        return front + vec4(u_parameters[1].rgb, 1.0) * density * (1.0 - front.a);
    })";

// The outermost tap lies at 4 * 0.6 deviations, so this must change along with the taps in the
// shader.
constexpr double kReachInDeviations = 2.4;
constexpr double kMaxBlur = 64;
// A wider blur would show its single taps, so the picture is made smaller instead.
constexpr double kMaxDeviationInPixels = 2;

double saneBlur(double blur) {
    // NaN and negative amounts fail the comparison and give 0; 100 gives 64.
    return blur > 0 ? std::min(blur, kMaxBlur) : 0;
}

FilterPass blurPass(const char* program, double dx, double dy) {
    return {.program = program,
            .parameters = {{{static_cast<float>(dx), static_cast<float>(dy)}}},
            .reach = kReachInDeviations * std::max(std::abs(dx), std::abs(dy))};
}

}  // namespace

void Filter::requestRedraw() {
    detail::redraw_requested = true;
}

void ColorFilter::setMatrix(const ColorMatrix& matrix) {
    if (std::exchange(matrix_, matrix) != matrix) requestRedraw();
}

void BlurFilter::setBlur(double blur_x, double blur_y) {
    const Point blur(saneBlur(blur_x), saneBlur(blur_y));
    if (std::exchange(blur_, blur) != blur) requestRedraw();
}

void BlurFilter::addPasses(std::vector<FilterPass>& passes) const {
    // An axis without blur gets no pass, and with neither the subtree is drawn straight.
    if (blur_.x > 0) passes.push_back(blurPass(kBlurProgram, blur_.x, 0));
    if (blur_.y > 0) passes.push_back(blurPass(kBlurProgram, 0, blur_.y));
}

double BlurFilter::padding() const {
    return kReachInDeviations * std::max(blur_.x, blur_.y);
}

double BlurFilter::resolution() const {
    if (resolution_) return *resolution_;
    // The less blurred axis decides, as it needs the most detail: 8 by 8 gives 2 / 8 = 0.25, while
    // 8 by 1 stays at 1.
    return kMaxDeviationInPixels / std::max(std::min(blur_.x, blur_.y), kMaxDeviationInPixels);
}

void GlowFilter::setAlpha(double alpha) {
    if (std::exchange(alpha_, alpha) != alpha) requestRedraw();
}

void GlowFilter::addPasses(std::vector<FilterPass>& passes) const {
    if (!(alpha_ > 0)) return;
    // Both passes are added even at a blur of 0, since the second one draws the glow.
    passes.push_back(blurPass(kBlurProgram, saneBlur(blur_), 0));
    passes.push_back(blurPass(kGlowProgram, 0, saneBlur(blur_)));
    // Must follow the glow pass, which `back()` refers to; the plain blur doesn't read these.
    passes.back().parameters[1] = {
        static_cast<float>(channelShare(redOf(color_))), static_cast<float>(channelShare(greenOf(color_))),
        static_cast<float>(channelShare(blueOf(color_))), static_cast<float>(alpha_)};
}

double GlowFilter::padding() const {
    return kReachInDeviations * saneBlur(blur_);
}

}  // namespace apsis
