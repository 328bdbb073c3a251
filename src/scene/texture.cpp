#include "scene/texture.h"

#include <algorithm>
#include <cstring>

#include "base/number.h"
#include "scene/bitmap.h"

namespace apsis {
namespace {

constexpr int kTileSide = 32;
// Of the stored pixels that a picture shows, below which it is not worth looking for an opaque inside: it
// could hide little.
constexpr double kLeastSolidPixels = 64 * 64;
// A page narrower or lower than this is kept as it is, and so is one of which fewer than one tile in this
// many is all transparent: tiles or grey levels would save too little there.
constexpr int kLeastTiledSide = 256;
constexpr int kTiledWhenEmptyOutOf = 4;
// A page keeps its pixels for when it shows again only where they are at most this share of it: a fuller
// one, such as the atlas of every room, is one that the screens keep showing, and would cost more kept than
// its driver's copy saves while it does not show.
constexpr int kKeptOutOf = 4;

std::uint64_t last_page_id = 0;
std::int64_t total_page_bytes = 0;
std::int64_t waiting_page_bytes = 0;

std::int64_t bytesOf(const TexturePage& page) {
    return std::int64_t{page.width} * page.height * Pixels::kChannels;
}

struct Span {
    int x;
    int y;
    int width;
    int height;
};

int tileColumns(const TexturePage& page) {
    return (page.width + kTileSide - 1) / kTileSide;
}

int tileCount(const TexturePage& page) {
    return tileColumns(page) * ((page.height + kTileSide - 1) / kTileSide);
}

Span tileSpan(const TexturePage& page, int index) {
    const int x = index % tileColumns(page) * kTileSide;
    const int y = index / tileColumns(page) * kTileSide;
    return {x, y, std::min(kTileSide, page.width - x), std::min(kTileSide, page.height - y)};
}

// Copies a span of rows between two pictures, at `from` in the first and `to` in the second.
void copySpan(const Pixels& source, int from_x, int from_y, Pixels& target, int to_x, int to_y, int width,
              int height) {
    for (int row = 0; row < height; ++row) {
        std::copy_n(source.at(from_x, from_y + row), width * Pixels::kChannels, target.at(to_x, to_y + row));
    }
}

// The whole pixels of a page that a box reaches into, as the edges of a span.
struct PixelEdges {
    int left;
    int top;
    int right;
    int bottom;
};

PixelEdges pixelEdgesOf(const Rect& box, const TexturePage& page) {
    return {std::max(0, toInt(std::floor(box.left()))), std::max(0, toInt(std::floor(box.top()))),
            std::min(page.width, toInt(std::ceil(box.right()))),
            std::min(page.height, toInt(std::ceil(box.bottom())))};
}

bool isWhollyTransparent(const std::uint8_t* pixel) {
    return (pixel[0] | pixel[1] | pixel[2] | pixel[3]) == 0;
}

bool isGrey(const std::uint8_t* pixel) {
    return pixel[0] == pixel[1] && pixel[1] == pixel[2];
}

Pixels fromGrey(const std::vector<std::uint8_t>& levels, int width, int height) {
    Pixels pixels(width, height);
    std::uint8_t* pixel = pixels.rgba.data();
    for (const std::uint8_t level : levels) {
        *pixel++ = level;
        *pixel++ = level;
        *pixel++ = level;
        *pixel++ = 255;
    }
    return pixels;
}

bool isClear(const Pixels& pixels, const Span& span) {
    for (int row = 0; row < span.height; ++row) {
        const std::uint8_t* start = pixels.at(span.x, span.y + row);
        if (std::any_of(start, start + span.width * Pixels::kChannels,
                        [](std::uint8_t byte) { return byte; }))
            return false;
    }
    return true;
}

// The radius around the middle of `drawn` that holds every pixel which a quad of the region shows: those
// of `on_page` that are not wholly transparent, and one texel around them, which smoothing reads. 0 where
// that leaves none of `drawn` out, or the pixels are gone.
double radiusWithin(const TexturePage& page, const Matrix& to_page, const Rect& on_page, const Rect& drawn,
                    Point texel) {
    const std::optional<double> farthest = page.farthestFrom(on_page, to_page.apply(drawn.center()), texel);
    if (!farthest) return 0;
    const double radius = *farthest + texel.length();
    return radius < Point(drawn.width, drawn.height).length() / 2 ? radius : 0;
}

// The box of the page around `on_page` from which smoothing reads none of another picture's pixels: as far
// out as the page is wholly transparent around it, up to Texture::kRoomToTurn pixels, less the texel that
// smoothing reads beyond a coordinate.
Rect sampledAround(const TexturePage& page, const Rect& on_page) {
    const Rect room = on_page.inflated(Texture::kRoomToTurn, Texture::kRoomToTurn);
    const std::optional<TexturePage::Coverage> around =
        Rect(0, 0, page.width, page.height).contains(room) ? page.coverageOf(room) : std::nullopt;
    const bool clear = around && (around->visible.empty() || on_page.contains(around->visible));
    const double reach = clear ? Texture::kRoomToTurn - 1 : -1;
    return on_page.inflated(reach, reach);
}

}  // namespace

TexturePage::TexturePage(Pixels pixels)
    : id(++last_page_id),
      width(pixels.width),
      height(pixels.height),
      opaque(pixels.isOpaque()),
      whole_(std::move(pixels)) {
    total_page_bytes += bytesOf(*this);
    if (width >= kLeastTiledSide && height >= kLeastTiledSide) {
        if (opaque) {
            keepOnlyGrey();
        } else {
            splitIntoTiles();
        }
    }
    countHeld(heldBytes());
}

TexturePage::~TexturePage() {
    total_page_bytes -= bytesOf(*this);
    countHeld(0);
}

void TexturePage::countHeld(std::int64_t bytes) {
    waiting_page_bytes += bytes - std::exchange(held_bytes_, bytes);
}

void TexturePage::splitIntoTiles() {
    const int count = tileCount(*this);
    std::vector<bool> clear(count);
    for (int i = 0; i < count; ++i) clear[i] = isClear(whole_, tileSpan(*this, i));
    if (std::count(clear.begin(), clear.end(), true) * kTiledWhenEmptyOutOf < count) return;

    tiles_.resize(count);
    for (int i = 0; i < count; ++i) {
        if (clear[i]) continue;
        const Span span = tileSpan(*this, i);
        tiles_[i] = Pixels(span.width, span.height);
        copySpan(whole_, span.x, span.y, tiles_[i], 0, 0, span.width, span.height);
    }
    whole_ = {};
}

void TexturePage::keepOnlyGrey() {
    const std::vector<std::uint8_t>& rgba = whole_.rgba;
    for (std::size_t i = 0; i < rgba.size(); i += Pixels::kChannels) {
        if (!isGrey(&rgba[i])) return;
    }
    grey_.reserve(rgba.size() / Pixels::kChannels);
    for (std::size_t i = 0; i < rgba.size(); i += Pixels::kChannels) grey_.push_back(rgba[i]);
    whole_ = {};
}

void TexturePage::makeWhenTaken(std::function<Pixels()> make) {
    if (uploaded) return;
    remake_ = make;
    make_ = std::move(make);
    keeps_ = false;
    whole_ = {};
    tiles_.clear();
    grey_.clear();
    countHeld(0);
}

void TexturePage::canMakeAgain(std::function<Pixels()> make) {
    remake_ = std::move(make);
}

void TexturePage::keepWhenTaken() {
    keeps_ = !make_ && (!tiles_.empty() || !grey_.empty()) && heldBytes() * kKeptOutOf <= bytesOf(*this);
}

void TexturePage::trimWhenTaken() {
    trims_ = true;
}

PixelSize TexturePage::takenSize() const {
    if (!trims_ || tiles_.empty()) return {width, height};
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        if (tiles_[i].empty()) continue;
        const Span span = tileSpan(*this, i);
        right = std::max(right, span.x + span.width);
        bottom = std::max(bottom, span.y + span.height);
    }
    // A picture at the edge of the part would otherwise blend its border with itself where it is drawn
    // smoothly, and not with the clear pixels beside it.
    return {std::min(width, right + 1), std::min(height, bottom + 1)};
}

bool TexturePage::giveUpPixels() {
    if (!canBeMadeAgain() || !pending_patches.empty()) return false;
    const bool had_a_copy = static_cast<bool>(std::exchange(uploaded, nullptr));
    if (keeps_ || make_) return had_a_copy;
    make_ = remake_;
    whole_ = {};
    tiles_.clear();
    grey_.clear();
    countHeld(0);
    return true;
}

void TexturePage::fillIn(int x, int y, Pixels pixels) {
    if (pixels.empty()) return;
    // What was made or kept before no longer holds all of the page.
    remake_ = {};
    if (!uploaded) trims_ = false;
    if (std::exchange(keeps_, false) && uploaded) {
        tiles_.clear();
        grey_.clear();
        countHeld(0);
    }
    if (uploaded) return pending_patches.push_back({x, y, std::move(pixels)});
    if (make_) whole_ = std::exchange(make_, {})();
    if (!grey_.empty()) whole_ = fromGrey(std::exchange(grey_, {}), width, height);
    if (tiles_.empty()) {
        copySpan(pixels, 0, 0, whole_, x, y, pixels.width, pixels.height);
        return countHeld(heldBytes());
    }

    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        const Span span = tileSpan(*this, i);
        const int left = std::max(x, span.x);
        const int top = std::max(y, span.y);
        const int right = std::min(x + pixels.width, span.x + span.width);
        const int bottom = std::min(y + pixels.height, span.y + span.height);
        if (left >= right || top >= bottom) continue;
        if (tiles_[i].empty()) tiles_[i] = Pixels(span.width, span.height);
        copySpan(pixels, left - x, top - y, tiles_[i], left - span.x, top - span.y, right - left,
                 bottom - top);
    }
    countHeld(heldBytes());
}

template <class Visit>
void TexturePage::eachRow(int left, int top, int right, int bottom, Visit visit) const {
    if (tiles_.empty()) {
        for (int y = top; y < bottom; ++y) visit(whole_.at(left, y), left, y, right - left);
        return;
    }
    for (int row = top / kTileSide; row * kTileSide < bottom; ++row) {
        for (int column = left / kTileSide; column * kTileSide < right; ++column) {
            const int index = row * tileColumns(*this) + column;
            const Span span = tileSpan(*this, index);
            const int from = std::max(left, span.x);
            const int to = std::min(right, span.x + span.width);
            for (int y = std::max(top, span.y); y < std::min(bottom, span.y + span.height); ++y) {
                const Pixels& tile = tiles_[index];
                visit(tile.empty() ? nullptr : tile.at(from - span.x, y - span.y), from, y, to - from);
            }
        }
    }
}

template <class Visit>
void TexturePage::eachShownRun(int left, int top, int right, int bottom, Visit visit) const {
    eachRow(left, top, right, bottom, [&](const std::uint8_t* pixels, int x, int y, int count) {
        // A row of zeros is one whose every byte equals the next, the first being zero.
        const std::size_t bytes = static_cast<std::size_t>(count) * Pixels::kChannels;
        if (!pixels || (pixels[0] == 0 && std::memcmp(pixels, pixels + 1, bytes - 1) == 0)) return;
        int first = 0;
        while (first < count && isWhollyTransparent(pixels + first * Pixels::kChannels)) ++first;
        if (first == count) return;
        int last = count - 1;
        while (isWhollyTransparent(pixels + last * Pixels::kChannels)) --last;
        visit(x + first, x + last + 1, y);
    });
}

std::optional<TexturePage::Coverage> TexturePage::coverageOf(const Rect& area) const {
    const PixelEdges edges = pixelEdgesOf(area, *this);
    const int left = edges.left, top = edges.top, right = edges.right, bottom = edges.bottom;
    if (left >= right || top >= bottom) return Coverage{};
    // Which an opaque page knows without its pixels.
    if (opaque) return Coverage{Rect::fromEdges(left, top, right, bottom), true};
    if (make_ || (whole_.empty() && tiles_.empty())) return std::nullopt;

    int shown_left = right, shown_top = bottom, shown_right = left, shown_bottom = top;
    eachShownRun(left, top, right, bottom, [&](int from, int to, int y) {
        shown_left = std::min(shown_left, from);
        shown_right = std::max(shown_right, to);
        shown_top = std::min(shown_top, y);
        shown_bottom = std::max(shown_bottom, y + 1);
    });
    if (shown_left >= shown_right) return Coverage{};

    bool opaque = true;
    eachRow(shown_left, shown_top, shown_right, shown_bottom,
            [&](const std::uint8_t* pixels, int, int, int count) {
                for (int i = 0; opaque && i < count; ++i)
                    opaque = pixels && pixels[i * Pixels::kChannels + 3] == 255;
            });
    return Coverage{Rect::fromEdges(shown_left, shown_top, shown_right, shown_bottom), opaque};
}

std::optional<double> TexturePage::farthestFrom(const Rect& area, Point centre, Point unit) const {
    const PixelEdges edges = pixelEdgesOf(area, *this);
    const int left = edges.left, top = edges.top, right = edges.right, bottom = edges.bottom;
    if (left >= right || top >= bottom) return 0.0;
    double farthest = 0;
    // A run's farthest corner is one of its ends', on one of its two edges.
    const auto reach = [&](int from, int to, int y) {
        const double across = std::max(std::abs(from - centre.x), std::abs(to - centre.x)) * unit.x;
        const double down = std::max(std::abs(y - centre.y), std::abs(y + 1 - centre.y)) * unit.y;
        farthest = std::max(farthest, std::hypot(across, down));
    };
    if (opaque) {
        reach(left, right, top);
        reach(left, right, bottom - 1);
        return farthest;
    }
    if (make_ || (whole_.empty() && tiles_.empty())) return std::nullopt;
    eachShownRun(left, top, right, bottom, reach);
    return farthest;
}

Rect TexturePage::solidWithin(const Rect& box) const {
    const PixelEdges edges = pixelEdgesOf(box, *this);
    const int left = edges.left, top = edges.top, right = edges.right, bottom = edges.bottom;
    if (left >= right || top >= bottom) return {};
    if (opaque) return Rect::fromEdges(left, top, right, bottom);
    if (make_ || (whole_.empty() && tiles_.empty())) return {};

    const int middle = (left + right) / 2;
    std::vector<bool> opaque_at(static_cast<std::size_t>(right - left));
    // The run of opaque pixels through the middle column on a row, or none.
    const auto runOn = [&](int y) {
        eachRow(left, y, right, y + 1, [&](const std::uint8_t* pixels, int x, int, int count) {
            for (int i = 0; i < count; ++i)
                opaque_at[static_cast<std::size_t>(x - left + i)] =
                    pixels && pixels[i * Pixels::kChannels + 3] == 255;
        });
        int from = middle - left;
        int to = from;
        if (!opaque_at[static_cast<std::size_t>(from)]) return std::pair(0, 0);
        while (from > 0 && opaque_at[static_cast<std::size_t>(from - 1)]) --from;
        while (to < right - left && opaque_at[static_cast<std::size_t>(to)]) ++to;
        return std::pair(left + from, left + to);
    };
    const int middle_row = (top + bottom) / 2;
    // Not a structured binding: the lambda below changes them, and not every compiler lets it capture those.
    const std::pair<int, int> middle_run = runOn(middle_row);
    int solid_left = middle_run.first;
    int solid_right = middle_run.second;
    const int least_width = (solid_right - solid_left) * 3 / 4;
    if (least_width <= 0) return {};
    const auto widens = [&](int y) {
        const auto [run_left, run_right] = runOn(y);
        const int from = std::max(run_left, solid_left);
        const int to = std::min(run_right, solid_right);
        if (to - from < least_width) return false;
        solid_left = from;
        solid_right = to;
        return true;
    };
    int solid_top = middle_row;
    int solid_bottom = middle_row + 1;
    while (solid_top > top && widens(solid_top - 1)) --solid_top;
    while (solid_bottom < bottom && widens(solid_bottom)) ++solid_bottom;
    return Rect::fromEdges(solid_left, solid_top, solid_right, solid_bottom);
}

Pixels TexturePage::takePixels() {
    if (make_) return madeAgain();
    if (keeps_) return tiles_.empty() ? pixels() : assembled(takenSize());
    if (!grey_.empty()) {
        countHeld(0);
        return fromGrey(std::exchange(grey_, {}), width, height);
    }
    Pixels whole = tiles_.empty() ? std::exchange(whole_, {}) : assembled(takenSize());
    tiles_.clear();
    countHeld(0);
    return whole;
}

// The renderer still takes a picture of a lost page, the least there is, but draws nothing of it.
Pixels TexturePage::madeAgain() {
    Pixels made = std::exchange(make_, {})();
    if (!made.empty()) return made;
    lost_ = true;
    remake_ = {};
    return Pixels(1, 1);
}

bool TexturePage::makeForDrawing() {
    if (make_ && !uploaded) {
        Pixels made = madeAgain();
        if (!lost_) {
            whole_ = std::move(made);
            countHeld(heldBytes());
        }
    }
    return !lost_;
}

Pixels TexturePage::pixels() const {
    if (make_) return make_();
    if (!grey_.empty()) return fromGrey(grey_, width, height);
    return tiles_.empty() ? whole_ : assembled({width, height});
}

Pixels TexturePage::assembled(PixelSize size) const {
    Pixels part(size.width, size.height);
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        const Span span = tileSpan(*this, i);
        if (tiles_[i].empty() || span.x >= size.width || span.y >= size.height) continue;
        copySpan(tiles_[i], 0, 0, part, span.x, span.y, std::min(span.width, size.width - span.x),
                 std::min(span.height, size.height - span.y));
    }
    return part;
}

std::int64_t TexturePage::heldBytes() const {
    std::int64_t bytes = static_cast<std::int64_t>(whole_.rgba.size() + grey_.size());
    for (const Pixels& tile : tiles_) bytes += static_cast<std::int64_t>(tile.rgba.size());
    return bytes;
}

std::int64_t TexturePage::totalBytes() {
    return total_page_bytes;
}

std::int64_t TexturePage::waitingBytes() {
    return waiting_page_bytes;
}
Texture::Texture(Ref<TexturePage> page, double scale, const Rect& coordinates, const Rect& content,
                 Point size)
    : page_(std::move(page)),
      coordinates_(coordinates),
      content_(content),
      visible_(content),
      drawn_(content),
      drawn_coordinates_(coordinates),
      width_(size.x),
      height_(size.y),
      scale_(scale) {
    if (content.empty() || coordinates.empty()) return;
    // From the stored pixels' place here to their place on the page, in its pixels.
    const Matrix to_page =
        Matrix::translation(-content.x, -content.y)
            .then(Matrix::scaling(coordinates.width / content.width * page_->width,
                                  coordinates.height / content.height * page_->height))
            .then(Matrix::translation(coordinates.x * page_->width, coordinates.y * page_->height));
    const Rect on_page = to_page.apply(content);
    const std::optional<TexturePage::Coverage> coverage = page_->coverageOf(on_page);
    if (!coverage) return;
    // Smoothed, a region's edge texels blend with the page's next pixels, so where those show, so does
    // the edge. A span of shown pixels beyond the region shows on its edge texel.
    const std::optional<TexturePage::Coverage> beside = page_->coverageOf(on_page.inflated(1, 1));
    if (!beside) return;
    const auto within = [](double low, double high, double from, double to) {
        if (low >= to) return std::pair(to - 1, to);
        if (high <= from) return std::pair(from, from + 1);
        return std::pair(std::max(low, from), std::min(high, to));
    };
    Rect shown;
    if (const Rect& around = beside->visible; !around.empty()) {
        const auto [left, right] = within(around.left(), around.right(), on_page.left(), on_page.right());
        const auto [top, bottom] = within(around.top(), around.bottom(), on_page.top(), on_page.bottom());
        shown = Rect::fromEdges(left, top, right, bottom);
    }
    visible_ = to_page.inverted().apply(shown).intersection(content);
    opaque_ = coverage->opaque && beside->opaque && !visible_.empty();
    if (opaque_) {
        solid_ = visible_;
    } else if (coverage->visible.width * coverage->visible.height >= kLeastSolidPixels) {
        solid_ = to_page.inverted().apply(page_->solidWithin(coverage->visible)).intersection(content);
    }
    if (visible_.empty()) {
        drawn_ = drawn_coordinates_ = {};
        return;
    }
    const Point around = texel();
    drawn_ = visible_.inflated(around.x, around.y).intersection(content);
    if (!opaque_ && coverage->visible.width * coverage->visible.height >= kLeastSolidPixels)
        drawn_radius_ = radiusWithin(*page_, to_page, on_page.inflated(1, 1), drawn_, around);
    if (drawn_radius_ > 0) sampled_ = to_page.inverted().apply(sampledAround(*page_, on_page));
    if (drawn_ == content) return;
    const auto u = [&](double x) {
        return coordinates.x + (x - content.x) / content.width * coordinates.width;
    };
    const auto v = [&](double y) {
        return coordinates.y + (y - content.y) / content.height * coordinates.height;
    };
    drawn_coordinates_ =
        Rect::fromEdges(u(drawn_.left()), v(drawn_.top()), u(drawn_.right()), v(drawn_.bottom()));
}

Point Texture::texel() const {
    return {content_.width / (coordinates_.width * page_->width),
            content_.height / (coordinates_.height * page_->height)};
}

Ref<Texture> Texture::fromPixels(Pixels pixels, double scale) {
    if (!(scale > 0)) scale = 1;
    const Point size = Point(pixels.width, pixels.height) / scale;
    return Ref<Texture>::adopt(
        new Texture(make<TexturePage>(std::move(pixels)), scale, {0, 0, 1, 1}, {0, 0, size.x, size.y}, size));
}

Ref<Texture> Texture::fromBitmap(const Bitmap& bitmap) {
    Ref<Texture> texture = fromPixels(bitmap.pixels(), bitmap.scale());
    // At a fractional density the stored pixels overhang a little; layout must not see that.
    texture->width_ = bitmap.width();
    texture->height_ = bitmap.height();
    return texture;
}

Ref<Texture> Texture::plainWhite() {
    constexpr int kSide = 32;
    Pixels pixels(kSide, kSide);
    std::fill(pixels.rgba.begin(), pixels.rgba.end(), std::uint8_t{255});
    Ref<Texture> texture = fromPixels(std::move(pixels));
    texture->plain_white_ = true;
    return texture;
}

Ref<Texture> Texture::region(const Rect& area, std::optional<Rect> frame) const {
    const Rect stored = area.intersection(content_);
    const Rect outer = frame.value_or(Rect(0, 0, area.width, area.height));
    const Matrix to_page =
        Matrix::translation(-content_.x, -content_.y)
            .then(Matrix::scaling(scale_ / std::max(page_->width, 1), scale_ / std::max(page_->height, 1)))
            .then(Matrix::translation(coordinates_.x, coordinates_.y));
    return Ref<Texture>::adopt(new Texture(page_, scale_, to_page.apply(stored),
                                           stored.moved(-area.x - outer.x, -area.y - outer.y),
                                           {outer.width, outer.height}));
}

}  // namespace apsis
