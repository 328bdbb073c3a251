/*
 * Averages the pixels of a rectangle whose edges may fall between pixels, weighting each by the
 * part of it that is covered.
 */
#include "scene/pixel_blend.h"

namespace apsis {

Rgba averageColor(const Pixels& pixels, double left, double top, double right, double bottom) {
    const PixelSpan columns(left, right, pixels.width);
    const PixelSpan rows(top, bottom, pixels.height);
    double sum[4] = {};
    for (int y = rows.begin; y < rows.end; ++y) {
        const double row_weight = pixelOverlap(y, top, bottom);
        for (int x = columns.begin; x < columns.end; ++x) {
            const double weight = row_weight * pixelOverlap(x, left, right);
            const uint8_t* pixel = pixels.at(x, y);
            for (int channel = 0; channel < 4; ++channel) sum[channel] += pixel[channel] * weight;
        }
    }
    // Dividing by the whole area, not by the summed weights, makes parts outside count as
    // transparent: an opaque picture half covered gives alpha 128.
    const double area = (right - left) * (bottom - top);
    if (!(area > 0)) return {};
    return {toByte(sum[0] / area), toByte(sum[1] / area), toByte(sum[2] / area), toByte(sum[3] / area)};
}

}  // namespace apsis
