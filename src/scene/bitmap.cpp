/*
 * Composes pictures by mapping the stored pixels of one bitmap onto those of another. Drawing
 * folds both scales and the caller's transform into one matrix, then either copies pixel for
 * pixel, when the result is a whole-pixel move, or walks the target and looks each pixel up
 * through the inverse matrix. Tiling has its own loop, which wraps positions around the pattern.
 * Logical sizes are kept apart from the stored ones, since they may be fractional.
 */
#include "scene/bitmap.h"

#include <cmath>
#include <cstring>

#include "base/number.h"
#include "scene/pixel_blend.h"

namespace apsis {
namespace {

constexpr double kTolerance = 1e-6;

bool isWhole(double value) {
    return std::abs(value - std::round(value)) < kTolerance;
}

// Expects `x` and `y` to be whole, as both callers round them; one source pixel then falls on
// exactly one target pixel.
void blit(Pixels& target, const Pixels& source, double x, double y, uint8_t opacity) {
    const PixelSpan columns(x, x + source.width, target.width);
    const PixelSpan rows(y, y + source.height, target.height);
    // The source columns cut off at the left: with `x` at -3 and a span that begins at 0, reading
    // starts at column 3.
    const int first_column = toInt(columns.begin - x);
    for (int row = rows.begin; row < rows.end && columns.begin < columns.end; ++row) {
        const uint8_t* from = source.at(first_column, toInt(row - y));
        uint8_t* to = target.at(columns.begin, row);
        for (int column = columns.begin; column < columns.end; ++column, from += 4, to += 4) {
            // A solid pixel hides what is below, so copying gives the same result as blending, and
            // a transparent one adds nothing.
            if (from[3] == 255 && opacity == 255) {
                std::memcpy(to, from, 4);
            } else if (from[3] != 0) {
                blendOver(to, from, opacity);
            }
        }
    }
}

// Averaging over one source pixel is bilinear filtering, and over more it is a box filter. The window stays
// inside the source, so a stretched picture keeps solid edges.
Rgba sampleSmoothly(const Pixels& source, Point centre, Point reach) {
    return averageColor(source, std::max(centre.x - reach.x, 0.0), std::max(centre.y - reach.y, 0.0),
                        std::min<double>(centre.x + reach.x, source.width),
                        std::min<double>(centre.y + reach.y, source.height));
}

// How much of a target pixel, `step` source pixels wide, falls on a source `size` wide.
double edgeCoverage(double position, double size, double step) {
    // The distance to the nearer edge, in target pixels, plus the half pixel that reaches beyond
    // the centre. With a size of 10 and a step of 2, position -1 gives 0, position 0 gives 0.5 and
    // position 1 gives 1.
    return std::clamp(std::min(position, size - position) / step + 0.5, 0.0, 1.0);
}

void resample(Pixels& target, const Pixels& source, const Matrix& transform, double alpha, bool smoothing) {
    const Rect bounds = transform.apply(Rect{0, 0, double(source.width), double(source.height)});
    const PixelSpan columns(bounds.x, bounds.right(), target.width);
    const PixelSpan rows(bounds.y, bounds.bottom(), target.height);
    const Matrix inverse = transform.inverted();
    const Point step{std::hypot(inverse.a, inverse.c), std::hypot(inverse.b, inverse.d)};
    // Half the averaging window, at least half a source pixel. Drawn at half size, the step is 2
    // and the reach 1, so two pixels are averaged; drawn at four times the size, the step is 0.25
    // but the reach stays 0.5.
    const Point reach{std::max(step.x, 1.0) / 2, std::max(step.y, 1.0) / 2};
    for (int y = rows.begin; y < rows.end; ++y) {
        for (int x = columns.begin; x < columns.end; ++x) {
            const Point at = inverse.apply(Point{x + 0.5, y + 0.5});
            if (smoothing) {
                const uint8_t opacity = toByte(255 * alpha * edgeCoverage(at.x, source.width, step.x) *
                                               edgeCoverage(at.y, source.height, step.y));
                // Some opacity means that the centre lies less than half a step outside the
                // source. The reach is no shorter than that, so the window still overlaps the
                // picture.
                if (opacity) blendOver(target.at(x, y), sampleSmoothly(source, at, reach).data(), opacity);
            } else if (at.x >= 0 && at.y >= 0 && at.x < source.width && at.y < source.height) {
                blendOver(target.at(x, y), source.at(toInt(at.x), toInt(at.y)), toByte(255 * alpha));
            }
        }
    }
}

}  // namespace

Bitmap::Bitmap(double width, double height, double scale) : scale_(scale) {
    // The limit holds for stored pixels, so at scale 2 a width of 5000 becomes 2048. The
    // comparison also turns NaN into 0.
    width_ = width > 0 ? std::min(width, kMaxSide / scale) : 0;
    height_ = height > 0 ? std::min(height, kMaxSide / scale) : 0;
    pixels_ = Pixels(PixelSpan(0, width_ * scale, kMaxSide).end, PixelSpan(0, height_ * scale, kMaxSide).end);
}

// The sides are read from the member, as the parameter has been moved from by then. This relies on
// `pixels_` being declared before them.
Bitmap::Bitmap(Pixels pixels, double scale)
    : pixels_(std::move(pixels)),
      scale_(scale),
      width_(pixels_.width / scale),
      height_(pixels_.height / scale) {}

uint32_t Bitmap::colorAt(double x, double y) const {
    // Written as a negated test so that NaN coordinates give 0 too.
    if (!(x >= 0 && y >= 0 && x * scale_ < pixels_.width && y * scale_ < pixels_.height)) return 0;
    const uint8_t* pixel = pixels_.at(toInt(x * scale_), toInt(y * scale_));
    if (pixel[3] == 0) return 0;
    uint32_t color = pixel[3];
    // Divides the alpha out again: a stored 40 under alpha 100 becomes 102. Three shifts carry the
    // alpha to the top byte.
    for (int channel = 0; channel < 3; ++channel)
        color = color << 8 | toByte(255.0 * pixel[channel] / pixel[3]);
    return color;
}

Ref<Bitmap> Bitmap::clone() const {
    auto copy = make<Bitmap>(pixels_, scale_);
    // The constructor derives the size from whole stored pixels, which would lose a fractional
    // logical size.
    copy->width_ = width_;
    copy->height_ = height_;
    return copy;
}

Ref<Bitmap> Bitmap::copyArea(const Rect& area) const {
    auto copy = make<Bitmap>(area.width, area.height, scale_);
    blit(copy->pixels_, pixels_, -std::round(area.x * scale_), -std::round(area.y * scale_), 255);
    return copy;
}

void Bitmap::draw(const Bitmap& source, const Matrix& transform, double alpha, bool smoothing) {
    // From the source's stored pixels to its logical ones, through the transform, then to the
    // stored pixels here. Equal scales cancel out, which lets a plain move take the short way
    // below.
    const Matrix m = Matrix::scaling(1 / source.scale_, 1 / source.scale_)
                         .then(transform)
                         .then(Matrix::scaling(scale_, scale_));
    // Resampling needs the inverse, so a flattened or non-finite matrix draws nothing.
    if (!std::isnormal(m.determinant()) || !std::isfinite(m.tx + m.ty)) return;
    const bool only_moved =
        std::abs(m.a - 1) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d - 1) < kTolerance;
    if (only_moved && isWhole(m.tx) && isWhole(m.ty)) {
        blit(pixels_, source.pixels_, std::round(m.tx), std::round(m.ty), toByte(255 * alpha));
    } else {
        // Alpha is capped before it meets the edge coverage; otherwise an alpha of 2 would make a
        // half-covered edge pixel solid.
        resample(pixels_, source.pixels_, m, std::min(alpha, 1.0), smoothing);
    }
}

void Bitmap::drawAt(const Bitmap& source, double x, double y, double alpha) {
    draw(source, Matrix::translation(x, y), alpha);
}

void Bitmap::drawStretched(const Bitmap& source, const Rect& area, double alpha) {
    if (source.width_ <= 0 || source.height_ <= 0) return;
    draw(source, Matrix{area.width / source.width_, 0, 0, area.height / source.height_, area.x, area.y},
         alpha);
}

void Bitmap::tile(const Bitmap& source, const Rect& area) {
    const Pixels& pattern = source.pixels_;
    if (pattern.rgba.empty()) return;
    const double left = std::round(area.x * scale_);
    const double top = std::round(area.y * scale_);
    // Both edges are rounded as positions, not the width, so areas that share an edge meet without
    // a gap.
    const PixelSpan columns(left, std::round(area.right() * scale_), pixels_.width);
    const PixelSpan rows(top, std::round(area.bottom() * scale_), pixels_.height);
    const double ratio = source.scale_ / scale_;
    const auto wrapped = [&](double offset, int size) {
        // Samples at pixel centres. A pattern at scale 1 on a bitmap at scale 2 is read at 0.25,
        // 0.75, 1.25 and 1.75, so its columns are each drawn twice.
        return unsigned(toInt((offset + 0.5) * ratio)) % size;
    };
    for (int y = rows.begin; y < rows.end; ++y) {
        const int row = wrapped(y - top, pattern.height);
        for (int x = columns.begin; x < columns.end; ++x) {
            blendOver(pixels_.at(x, y), pattern.at(wrapped(x - left, pattern.width), row), 255);
        }
    }
}

void Bitmap::clear() {
    std::fill(pixels_.rgba.begin(), pixels_.rgba.end(), 0);
}

}  // namespace apsis
