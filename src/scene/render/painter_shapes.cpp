// From one rectangle of a node to the quads of a layer.
#include "scene/render/painter.h"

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
// How far inside a cover's edge a pixel's centre must be to count as covered, against rounding.
constexpr double kCentreMargin = 1.0 / 256;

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

}  // namespace

void Painter::fill(const Rect& rect, Color color, double alpha) {
    addShape({rect, {}, color, alpha, true, rect}, state_->to_pixels, {});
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
    const TexturePage& page = texture.page();
    Shape shape{texture.content(), texture.coordinates(), style.tint, style.alpha, page.opaque, {}};
    // What is wholly transparent changes no pixel under any blending but one that overwrites.
    if (state_->blend != BlendMode::None) {
        if (texture.drawn().empty()) return;
        shape.rect = texture.drawn();
        shape.coordinates = texture.drawnCoordinates();
        shape.radius = texture.drawnRadius();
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
    std::span<const HalfPlane> planes(planes_.data() + state.first_plane,
                                      state.end_plane - state.first_plane);
    // A large turned picture whose corners show nothing, such as a glow, is cut to an octagon around what
    // shows: that draws fewer pixels, and it damages the box of a circle, which turning does not grow.
    if (shape.radius > 0 && !to_pixels.isUpright() && box.width * box.height >= kLeastCutArea) {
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

void Painter::addCover(const Rect& solid, const Matrix& to_pixels) {
    if (solid.empty() || covers_.size() >= kMostCovers) return;
    const Rect area = to_pixels.apply(solid).intersection(state_->clip);
    // A pixel is drawn when its centre is covered; a centre on the far edge is not. Both edges are taken
    // inwards by the margin, so that a pixel is only counted as hidden where it surely is drawn over.
    const auto first = [](double edge) { return std::ceil(edge - 0.5 + kCentreMargin); };
    const auto end = [](double edge) { return std::floor(edge - 0.5 - kCentreMargin) + 1; };
    const Rect pixels =
        Rect::fromEdges(first(area.left()), first(area.top()), end(area.right()), end(area.bottom()));
    if (area.empty() || pixels.empty() || pixels.width * pixels.height < kLeastCoverArea) return;
    covers_.push_back({state_->layer, pixels, state_->layer->quadCount()});
}

}  // namespace apsis
