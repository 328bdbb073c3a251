// From one rectangle of a node to the quads of a layer.
#include "scene/render/painter.h"

#include <algorithm>
#include <cstring>

#include "base/number.h"

namespace apsis {
namespace {

// Below this many pixels, keeping a batch whole saves more than leaving out the blending would.
constexpr double kUnblendedFromArea = 256 * 256;
// A letterbox scales the two axes a little differently, and text must still count as unscaled.
constexpr double kSnappingTolerance = 0.01;
// Smaller opaque quads hide too little to be worth looking under, and a frame looks under this many at most.
constexpr double kLeastCoverArea = 32 * 32;
constexpr std::size_t kMostCovers = 64;
// Smaller turned pictures save too few pixels by being cut to their radius to be worth more quads.
constexpr double kLeastCutArea = 128 * 128;
// How far from an edge a pixel's centre must be for the rasteriser surely to give it to one side, against
// rounding: the corners reach it in steps of 1/256 of a pixel.
constexpr double kCentreMargin = 1.0 / 256;
// Past this many upright bands, a turned picture is cut to an octagon instead.
constexpr std::ptrdiff_t kMostBands = 64;
// The coordinates of upright bands lie on a grid this fine, a power of two. Then each corner of a band, and
// each step between two of them, is a float exactly, and a band's coordinates step alike along its opposite
// edges, as the rasteriser's fast path asks.
constexpr double kCoordinateGrid = 1 << 24;

// Nodes are placed in steps of an eighth of a pixel, each from its parent's place on that grid, so that a
// node's children move with it. A finer step changes a pixel by a level or two at most, and what creeps by
// less than that in a frame, as the station does as it bobs, then moves in one frame of several rather than
// in each: the frames between draw the same pixels, so they damage nothing and cost nothing. What the nodes
// hold stays as exact as it was given.
constexpr double kPlacementSteps = 8;

// One stored pixel to one screen pixel, if the transform is nearly that already.
Matrix snapped(const Matrix& to_pixels, double density, Point content) {
    const auto is_near = [density](double scale) {
        return std::abs(scale / density - 1) <= kSnappingTolerance;
    };
    if (!to_pixels.isUpright() || !is_near(to_pixels.a) || !is_near(to_pixels.d)) return to_pixels;

    const Point corner = to_pixels.apply(content);
    return {density,
            0,
            0,
            density,
            std::round(corner.x) - content.x * density,
            std::round(corner.y) - content.y * density};
}

using VertexColor = std::array<std::uint8_t, 4>;

VertexColor premultiplied(Color tint, double alpha) {
    const auto scaled = [alpha](int channel) { return static_cast<std::uint8_t>(channel * alpha + 0.5); };
    return {scaled(redOf(tint)), scaled(greenOf(tint)), scaled(blueOf(tint)), scaled(255)};
}

// Light that covers nothing adds under normal blending, so glows batch with everything else. A large opaque
// picture needs no blending at all.
void settleBlending(Material& material, VertexColor& color, bool covers_opaquely) {
    if (material.blend == BlendMode::Add && material.color_matrix == kNoIndex) {
        color[3] = 0;
        material.blend = BlendMode::Normal;
    } else if (material.blend == BlendMode::Normal && covers_opaquely) {
        material.blend = BlendMode::None;
    }
}

// The rectangle under the transform, with the picture's coordinates at its corners.
QuadVertices cornersOf(const Rect& rect, const Rect& uv, const Matrix& to_pixels, const VertexColor& color) {
    const Point origin = to_pixels.apply(rect.topLeft());
    const Point across = Point(to_pixels.a, to_pixels.b) * rect.width;
    const Point down = Point(to_pixels.c, to_pixels.d) * rect.height;
    const auto corner = [&color](Point at, double u, double v) {
        return Vertex{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(u),
                      static_cast<float>(v), color};
    };
    return {corner(origin, uv.left(), uv.top()), corner(origin + across, uv.right(), uv.top()),
            corner(origin + across + down, uv.right(), uv.bottom()),
            corner(origin + down, uv.left(), uv.bottom())};
}

// The whole pixels whose centres lie within `area`, each edge taken inwards by `margin`: a pixel is drawn
// where its centre is covered.
Rect pixelsCentredIn(const Rect& area, double margin) {
    const auto first = [margin](double edge) { return std::ceil(edge - 0.5 + margin); };
    const auto end = [margin](double edge) { return std::floor(edge - 0.5 - margin) + 1; };
    return Rect::fromEdges(first(area.left()), first(area.top()), end(area.right()), end(area.bottom()));
}

// The largest and the smallest factor by which the transform stretches a length, whichever way it runs.
std::pair<double, double> stretchesOf(const Matrix& m) {
    const double sum = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const double det = m.a * m.d - m.b * m.c;
    const double most = std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
    return {most, most > 0 ? std::abs(det) / most : 0};
}

// A large turned picture as upright bands of whole rows, whose coordinates turn in its stead. A software
// rasteriser draws an upright rectangle along a fast path, and a tile that holds any other shape, with all
// else in that tile, along its slow one. The bands hold the circle of `radius` around the middle of `rect`,
// and reach past it only as far as `sampled` allows their coordinates. Returns false where that cannot be.
bool findUprightBands(const Rect& rect, double radius, const Rect& sampled, const Matrix& to_pixels,
                      std::vector<Rect>& bands) {
    bands.clear();
    const auto [most, least] = stretchesOf(to_pixels);
    const Point middle = rect.center();
    const Point centre = to_pixels.apply(middle);
    const double circle = radius * most;
    // How far a corner may lie past the circle, less the pixel by which a band's side is rounded outwards.
    const double room = std::min({middle.x - sampled.left(), sampled.right() - middle.x,
                                  middle.y - sampled.top(), sampled.bottom() - middle.y});
    const double past = room * least - circle - 1;
    if (!(past >= 1)) return false;
    const double top = std::floor(centre.y - circle), bottom = std::ceil(centre.y + circle);
    const double first = std::clamp(std::round(centre.y), top, bottom);
    for (const double way : {-1.0, 1.0}) {
        for (double edge = first; way < 0 ? edge > top : edge < bottom;) {
            // A band that starts `near` the middle row may run on for `high` rows before a corner at its far
            // end leaves the room past the circle.
            const double near = std::abs(edge - centre.y);
            const double high =
                std::max(1.0, std::floor(std::sqrt(near * near + past * (2 * circle + past)) - near));
            const double end = way < 0 ? std::max(top, edge - high) : std::min(bottom, edge + high);
            const double from = std::min(edge, end), to = std::max(edge, end);
            const double nearest = from <= centre.y && centre.y <= to
                                       ? 0
                                       : std::min(std::abs(from - centre.y), std::abs(to - centre.y));
            const double half = std::sqrt(std::max(0.0, circle * circle - nearest * nearest));
            bands.push_back(
                Rect::fromEdges(std::floor(centre.x - half), from, std::ceil(centre.x + half), to));
            edge = end;
            if (std::ssize(bands) > kMostBands) return false;
        }
    }
    const Matrix back = to_pixels.inverted();
    for (const Rect& band : bands) {
        for (const Point corner : {band.topLeft(), Point(band.right(), band.top()),
                                   Point(band.right(), band.bottom()), Point(band.left(), band.bottom())}) {
            if (!sampled.contains(back.apply(corner))) return false;
        }
    }
    return true;
}

// The quad of an upright band of whole pixels, its coordinates those of the picture that `to_pixels` places,
// on the grid on which they step alike along opposite edges.
QuadVertices uprightBand(const Rect& band, const Rect& rect, const Rect& uv, const Matrix& to_pixels,
                         const VertexColor& color) {
    const Matrix back = to_pixels.inverted();
    const double across = uv.width / rect.width, down = uv.height / rect.height;
    const auto onGrid = [](double value) { return std::llround(value * kCoordinateGrid); };
    const Point start = back.apply(band.topLeft());
    const std::int64_t u = onGrid(uv.x + (start.x - rect.x) * across);
    const std::int64_t v = onGrid(uv.y + (start.y - rect.y) * down);
    const std::int64_t u_right = onGrid(back.a * across), u_down = onGrid(back.c * across);
    const std::int64_t v_right = onGrid(back.b * down), v_down = onGrid(back.d * down);
    const auto corner = [&](double x, double y) {
        const auto right = static_cast<std::int64_t>(x - band.x),
                   below = static_cast<std::int64_t>(y - band.y);
        return Vertex{
            static_cast<float>(x), static_cast<float>(y),
            static_cast<float>(static_cast<double>(u + u_right * right + u_down * below) / kCoordinateGrid),
            static_cast<float>(static_cast<double>(v + v_right * right + v_down * below) / kCoordinateGrid),
            color};
    };
    return {corner(band.left(), band.top()), corner(band.right(), band.top()),
            corner(band.right(), band.bottom()), corner(band.left(), band.bottom())};
}

}  // namespace

void Painter::fill(const Rect& rect, Color color, double alpha) {
    addShape({rect, {}, color, alpha, true, rect}, state_->to_pixels, {});
}

Matrix Painter::onPlacementGrid(const Matrix& to_pixels) {
    const auto step = [](double offset) { return std::round(offset * kPlacementSteps) / kPlacementSteps; };
    return {to_pixels.a, to_pixels.b, to_pixels.c, to_pixels.d, step(to_pixels.tx), step(to_pixels.ty)};
}

Matrix Painter::pixelGrid(double density) const {
    const Matrix& to_pixels = state_->to_pixels;
    return Matrix::scaling(1 / density, 1 / density)
        .then(snapped(to_pixels, density, {}))
        .then(to_pixels.inverted());
}

void Painter::draw(const Texture& texture, const PictureStyle& style) {
    drawTexture(texture, state_->to_pixels, style);
}

void Painter::draw(const Texture& texture, const Matrix& placement, const PictureStyle& style) {
    drawTexture(texture, placement.then(state_->to_pixels), style);
}

void Painter::drawTexture(const Texture& texture, const Matrix& to_pixels, const PictureStyle& style) {
    // What would hide what lies beneath it is made first, so that a page lost on the way hides nothing.
    const bool hides = texture.page().opaque || !texture.solid().empty();
    if (hides ? !texture.page().makeForDrawing() : texture.page().isLost()) return;
    const TexturePage& page = texture.page();
    Shape shape{texture.content(), texture.coordinates(), style.tint, style.alpha, page.opaque, {}};
    // What is wholly transparent changes no pixel under any blending but one that overwrites.
    if (state_->blend != BlendMode::None) {
        if (texture.drawn().empty()) return;
        shape.rect = texture.drawn();
        shape.coordinates = texture.drawnCoordinates();
        shape.radius = texture.drawnRadius();
        shape.sampled = texture.sampled();
    }
    if (page.opaque) {
        shape.solid = texture.content();
    } else if (!texture.solid().empty()) {
        // Smoothing blends the pixels at the edge with those beyond it.
        const Point texel = style.smoothing ? texture.texel() : Point();
        shape.solid = texture.solid().inflated(-texel.x / 2, -texel.y / 2);
    }
    addShape(
        shape,
        style.pixel_snapping ? snapped(to_pixels, texture.scale(), texture.content().topLeft()) : to_pixels,
        {.page = &texture.page(), .smoothing = style.smoothing});
}

void Painter::addShape(const Shape& shape, const Matrix& to_pixels, Material material) {
    const State& state = *state_;
    const double alpha = shape.alpha * state.alpha;
    const Rect box = to_pixels.apply(shape.rect);
    if (!(alpha > 0) || box.empty() || !box.intersects(state.clip)) return;

    VertexColor color = premultiplied(shape.tint, alpha);
    material.color_matrix = state.color_matrix;
    material.blend = state.blend;
    settleBlending(material, color,
                   shape.opaque && alpha == 1 && box.width * box.height >= kUnblendedFromArea);
    const bool has_planes = state.end_plane > state.first_plane;
    if (to_pixels.isUpright() && !has_planes) {
        if (material.blend == BlendMode::None) {
            addCover(shape.rect, to_pixels);
        } else if (material.blend == BlendMode::Normal && color[3] == 255) {
            addCover(shape.solid, to_pixels);
        }
    }

    const QuadVertices quad = cornersOf(shape.rect, shape.coordinates, to_pixels, color);
    if (keeps_scaled_ && material.blend == BlendMode::None && material.page &&
        material.color_matrix == kNoIndex && to_pixels.isUpright() && !has_planes &&
        state.layer == &frame_.screen() &&
        !copiesTexelsExactly(quad, material.page->width, material.page->height) &&
        keepScaled(quad, box, material))
        return;
    std::span<const HalfPlane> planes(planes_.data() + state.first_plane,
                                      state.end_plane - state.first_plane);
    // A large turned picture whose corners show nothing, such as a glow, is shown in upright bands where the
    // rasteriser draws those faster and its page leaves room for them around it, or else cut to an octagon
    // around what shows: either draws fewer pixels, and damages the box of a circle, which turning does not
    // grow.
    if (shape.radius > 0 && !to_pixels.isUpright() && box.width * box.height >= kLeastCutArea) {
        if (in_bands_ && !has_planes &&
            findUprightBands(shape.rect, shape.radius, shape.sampled, to_pixels, bands_))
            return addBands(shape, to_pixels, material, color);
        const auto around = sidesAround(shape.rect.center(), shape.radius, to_pixels);
        cut_planes_.assign(planes.begin(), planes.end());
        cut_planes_.insert(cut_planes_.end(), around.begin(), around.end());
        planes = cut_planes_;
    }
    if (planes.empty() && state.clip.contains(box)) {
        state.layer->addQuad(material) = quad;
    } else {
        addClipped(*state.layer, material, quad, state.clip, planes);
    }
}

// Where the clip's edges are whole pixels, a band cut to it stays an upright band.
void Painter::addBands(const Shape& shape, const Matrix& to_pixels, const Material& material,
                       const std::array<std::uint8_t, 4>& color) {
    const State& state = *state_;
    const Rect& clip = state.clip;
    const auto whole = [](double edge) { return edge == std::round(edge); };
    const bool cuts_whole =
        whole(clip.left()) && whole(clip.top()) && whole(clip.right()) && whole(clip.bottom());
    for (const Rect& band : bands_) {
        if (!band.intersects(clip)) continue;
        if (cuts_whole || clip.contains(band)) {
            state.layer->addQuad(material) =
                uprightBand(band.intersection(clip), shape.rect, shape.coordinates, to_pixels, color);
        } else {
            addClipped(*state.layer, material,
                       uprightBand(band, shape.rect, shape.coordinates, to_pixels, color), clip, {});
        }
    }
}

bool Painter::Scaled::isDrawnAs(const Scaled& other) const {
    return page == other.page && std::memcmp(&quad, &other.quad, sizeof quad) == 0;
}

// A large opaque picture drawn scaled is kept as a picture of the pixels that it draws, as a filtered layer
// is, and the screen copies that one to one: a software rasteriser copies several times faster than it
// scales. Only one that has stayed the same for a while is kept.
bool Painter::keepScaled(const QuadVertices& quad, const Rect& box, const Material& material) {
    const Rect shown = box.intersection(state_->clip);
    if (shown.width * shown.height < kUnblendedFromArea) return false;
    Scaled scaled{material.page->id, quad};
    const auto before = std::find_if(scaled_before_.begin(), scaled_before_.end(),
                                     [&](const Scaled& earlier) { return earlier.isDrawnAs(scaled); });
    if (before != scaled_before_.end()) scaled.frames = before->frames + 1;
    if (!again_) scaled_now_.push_back(scaled);
    if (scaled.frames < kFramesBeforeKept) return false;
    // The pixels whose centres it covers, where no edge lies so near a centre that the rasteriser could give
    // that pixel to either side.
    const auto near_centre = [](double edge) {
        return std::abs(edge - 0.5 - std::round(edge - 0.5)) < kCentreMargin;
    };
    if (near_centre(shown.left()) || near_centre(shown.top()) || near_centre(shown.right()) ||
        near_centre(shown.bottom()))
        return false;
    const Rect pixels = pixelsCentredIn(shown, 0);
    if (pixels.width * pixels.height < kUnblendedFromArea) return false;

    const int index = frame_.addLayer(toInt(pixels.width), toInt(pixels.height));
    Layer& kept = frame_.layer(index);
    kept.node_bounds = Rect(0, 0, pixels.width, pixels.height);
    kept.pixels_per_unit = state_->layer->pixels_per_unit;
    QuadVertices within = quad;
    for (Vertex& corner : within) {
        corner.x -= static_cast<float>(pixels.x);
        corner.y -= static_cast<float>(pixels.y);
    }
    kept.addQuad(material) = within;

    const auto left = static_cast<float>(pixels.left()), right = static_cast<float>(pixels.right());
    const auto top = static_cast<float>(pixels.top()), bottom = static_cast<float>(pixels.bottom());
    state_->layer->addQuad({.layer = index, .blend = BlendMode::None, .smoothing = false}) = {
        {{left, top, 0, 0, kUntinted},
         {right, top, 1, 0, kUntinted},
         {right, bottom, 1, 1, kUntinted},
         {left, bottom, 0, 1, kUntinted}}};
    return true;
}

void Painter::addCover(const Rect& solid, const Matrix& to_pixels) {
    if (solid.empty() || covers_.size() >= kMostCovers) return;
    const Rect area = to_pixels.apply(solid).intersection(state_->clip);
    // Both edges are taken inwards by the margin, so that a pixel is only counted as hidden where it surely
    // is drawn over.
    const Rect pixels = pixelsCentredIn(area, kCentreMargin);
    if (area.empty() || pixels.empty() || pixels.width * pixels.height < kLeastCoverArea) return;
    covers_.push_back({state_->layer, pixels, state_->layer->quadCount()});
}

}  // namespace apsis
