/*
 * Changes the pixels of a bitmap in place. Colour transforms work on each pixel alone, while a
 * shadow first lifts the alpha into a plane of floats, moves and blurs it along one axis and then
 * the other, and finally adds it behind the picture.
 */
#include <cmath>
#include <vector>

#include "base/number.h"
#include "scene/bitmap.h"
#include "scene/pixel_blend.h"

namespace apsis {
namespace {

constexpr double kMaxBlur = 255;

// A plane of opacities, in which shadows are smeared.
using Plane = std::vector<float>;

// Moves the plane by `shift` pixels along one axis and smears it with a box `blur` pixels wide.
Plane smear(const Plane& plane, int width, int height, bool vertically, double shift, double blur) {
    const double box = blur > 1 ? std::min(blur, kMaxBlur) : 1;
    // The window to read, relative to the target pixel, so a move to the right reads from the
    // left. A shift of 2.5 without blur gives -2.5 to -1.5, which takes half of the pixel at -3
    // and half of that at -2.
    const double from = 0.5 - shift - box / 2;
    Plane result(plane.size());
    for (int tap = toInt(std::floor(from)); tap < from + box && std::abs(tap) < Bitmap::kMaxSide; ++tap) {
        const auto weight = static_cast<float>(pixelOverlap(tap, from, from + box) / box);
        const int dx = vertically ? 0 : tap;
        const int dy = vertically ? tap : 0;
        // Keeps `x + dx` inside the row. What lies outside counts as empty, so the blur fades
        // towards the borders.
        const int end = std::min(width, width - dx);
        for (int y = std::max(0, -dy); y < std::min(height, height - dy); ++y) {
            const float* source = plane.data() + static_cast<size_t>(y + dy) * width;
            float* target = result.data() + static_cast<size_t>(y) * width;
            for (int x = std::max(0, -dx); x < end; ++x) target[x] += source[x + dx] * weight;
        }
    }
    return result;
}

}  // namespace

void Bitmap::transformColors(const ColorTransform& t) {
    const double multipliers[] = {t.red_multiplier, t.green_multiplier, t.blue_multiplier};
    const double offsets[] = {t.red_offset, t.green_offset, t.blue_offset};
    for (size_t i = 0; i < pixels_.rgba.size(); i += 4) {
        uint8_t* pixel = &pixels_.rgba[i];
        // Taken before the alpha changes below, since the stored colour was multiplied by the old
        // one. A transparent pixel counts as black, and only the offsets give it colour.
        const double to_straight = pixel[3] ? 255.0 / pixel[3] : 0;
        pixel[3] = toByte(pixel[3] * t.alpha_multiplier + t.alpha_offset);
        for (int channel = 0; channel < 3; ++channel) {
            const uint8_t straight =
                toByte(pixel[channel] * to_straight * multipliers[channel] + offsets[channel]);
            pixel[channel] = multiplyBytes(straight, pixel[3]);
        }
    }
}

void Bitmap::castShadow(const Shadow& shadow) {
    uint8_t* const rgba = pixels_.rgba.data();
    Plane plane(pixels_.rgba.size() / 4);
    for (size_t i = 0; i < plane.size(); ++i) plane[i] = rgba[i * 4 + 3];

    const double angle = shadow.angle * kPi / 180;
    const double distance = shadow.distance * scale_;
    // Two passes smear a whole rectangle at a cost that grows with the sum of the blurs, not their
    // product.
    plane = smear(plane, pixels_.width, pixels_.height, false, distance * std::cos(angle),
                  shadow.blur_x * scale_);
    plane =
        smear(plane, pixels_.width, pixels_.height, true, distance * std::sin(angle), shadow.blur_y * scale_);

    const Rgba ink = opaque(shadow.color);
    for (size_t i = 0; i < plane.size(); ++i) {
        if (plane[i] == 0) continue;
        uint8_t* pixel = rgba + i * 4;
        // Strength is capped before alpha applies: 100 at strength 4 is held at 255, and alpha 0.4
        // makes it 102.
        const uint8_t opacity = toByte(std::min(plane[i] * shadow.strength, 255.0) * shadow.alpha);
        // Only what the picture leaves uncovered shows the shadow. This also keeps the sums below
        // within a byte, as premultiplied channels do not exceed their alpha.
        const uint8_t showing = multiplyBytes(opacity, 255 - pixel[3]);
        for (int channel = 0; channel < 4; ++channel) pixel[channel] += multiplyBytes(ink[channel], showing);
    }
}

}  // namespace apsis
