/*
 * Averages the pixels of a picture over squares of kCell, so that two pictures can be compared by
 * their broad colours. The caller supplies pixels through a function, which keeps this independent
 * of where they come from. The means stay as doubles for comparison and are cut to bytes only when
 * saved.
 */
#include "support/idle/sketch.h"

#include <cmath>
#include <fstream>

#include "platform/image_codec.h"

namespace apsis::idle {
namespace {

// The side of a square.
constexpr int kCell = 16;

}  // namespace

Sketch Sketch::of(int width, int height, const std::function<Color(int x, int y)>& argb) {
    // Incomplete squares at the right and bottom are left out: 1920 by 1080 gives 120 by 67, and
    // the last 8 pixel rows do not count.
    Sketch sketch{.columns = width / kCell, .rows = height / kCell};
    sketch.rgb.assign(static_cast<std::size_t>(sketch.columns) * sketch.rows * 3, 0);
    for (int y = 0; y < sketch.rows * kCell; ++y) {
        for (int x = 0; x < sketch.columns * kCell; ++x) {
            const Color pixel = argb(x, y);
            double* cell =
                &sketch.rgb[(static_cast<std::size_t>(y / kCell) * sketch.columns + x / kCell) * 3];
            cell[0] += (pixel >> 16) & 0xff;
            cell[1] += (pixel >> 8) & 0xff;
            cell[2] += pixel & 0xff;
        }
    }
    for (double& channel : sketch.rgb) channel /= kCell * kCell;
    return sketch;
}

void Sketch::save(const std::filesystem::path& file) const {
    Pixels pixels(columns, rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const double* cell = &rgb[(static_cast<std::size_t>(y) * columns + x) * 3];
            std::uint8_t* pixel = pixels.at(x, y);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<std::uint8_t>(cell[channel]);
            pixel[3] = 255;
        }
    }
    if (const Expected<std::string> png = encodePng(pixels)) std::ofstream(file) << *png;
}

double Sketch::differenceFrom(const Sketch& other) const {
    // Sketches that cannot be compared, empty ones included, get the greatest difference, so a
    // failed capture never passes for a match.
    if (columns != other.columns || rows != other.rows || rgb.empty()) return 255;
    double sum = 0;
    for (std::size_t index = 0; index < rgb.size(); ++index) sum += std::abs(rgb[index] - other.rgb[index]);
    return sum / static_cast<double>(rgb.size());
}

}  // namespace apsis::idle
