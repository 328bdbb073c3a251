#include "assets/atlas_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "assets/asset_cache.h"
#include "assets/max_rect_packer.h"
#include "base/number.h"
#include "core/constants.h"
#include "core/mixins.h"

namespace apsis {
namespace {

using Box = MaxRectPacker::Box;

void reportNoRoom(const std::string& name) {
    zunMixins::FATAL({}, {.admin_warn = true,
                          .antispam = "__atlas_bld",
                          .error_code = IConstants::ERRC_SYSTEM_GPUFAIL,
                          .error_message = "No room in the atlas for " + name,
                          .silent = false});
}

// A picture in the place that the packing gave it, and the part of it that the sheet keeps.
struct Placed {
    const std::string* name;
    Ref<Bitmap> drawn;
    Rect area;
    Box kept;
};

// The picture at the size that it takes in the atlas.
Ref<Bitmap> drawnAt(const Ref<Bitmap>& bitmap, const Rect& area) {
    if (bitmap->scale() == 1 && area.width == bitmap->width() && area.height == bitmap->height())
        return bitmap;
    const auto drawn = make<Bitmap>(std::ceil(area.width), std::ceil(area.height));
    drawn->drawStretched(*bitmap, {0, 0, area.width, area.height});
    return drawn;
}

// What is not transparent, and one pixel more on every side, which a smoothed picture blends with its edge.
// A picture with nothing in it keeps a corner.
Box visiblePart(const Pixels& pixels) {
    int left = pixels.width, top = pixels.height, right = 0, bottom = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (!pixels.at(x, y)[3]) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (left >= right) return {0, 0, std::min(pixels.width, 1), std::min(pixels.height, 1)};
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    right = std::min(right + 1, pixels.width);
    bottom = std::min(bottom + 1, pixels.height);
    return {left, top, right - left, bottom - top};
}

// Where boxes go in a strip `width` wide, so that the strip is as low as it can be: the tallest first, each
// as high up as it fits and then as far left. The skyline is the strip's lowest filled row at each column,
// as spans from left to right.
std::vector<Box> stackTightly(const std::vector<Box>& sizes, int width) {
    struct Span {
        int x;
        int y;
        int width;
    };
    std::vector<Span> skyline = {{0, 0, width}};
    std::vector<int> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sizes[a].height > sizes[b].height; });

    std::vector<Box> places(sizes.size());
    for (const int index : order) {
        const int box_width = sizes[index].width;
        Box best = {0, std::numeric_limits<int>::max(), box_width, sizes[index].height};
        for (std::size_t first = 0; first < skyline.size() && skyline[first].x + box_width <= width;
             ++first) {
            int top = 0;
            for (std::size_t span = first;
                 span < skyline.size() && skyline[span].x < skyline[first].x + box_width; ++span)
                top = std::max(top, skyline[span].y);
            if (top < best.y) best = {skyline[first].x, top, box_width, sizes[index].height};
        }
        places[index] = best;

        std::vector<Span> raised;
        for (const Span& span : skyline) {
            if (span.x < best.x) raised.push_back({span.x, span.y, std::min(span.width, best.x - span.x)});
            if (span.x + span.width > best.right()) {
                const int from = std::max(span.x, best.right());
                raised.push_back({from, span.y, span.x + span.width - from});
            }
        }
        raised.push_back({best.x, best.bottom(), best.width});
        std::sort(raised.begin(), raised.end(), [](const Span& a, const Span& b) { return a.x < b.x; });
        skyline.clear();
        for (const Span& span : raised) {
            if (!skyline.empty() && skyline.back().y == span.y) {
                skyline.back().width += span.width;
            } else {
                skyline.push_back(span);
            }
        }
    }
    return places;
}

int lowestRow(const std::vector<Box>& boxes) {
    int bottom = 0;
    for (const Box& box : boxes) bottom = std::max(bottom, box.bottom());
    return bottom;
}

}  // namespace

// The packing decides which pictures have room. The sheet then keeps only each picture's visible part, with
// the padding around it, and is cut below the lowest: where the packing's places leave more rows below them
// than stacking the parts tallest first, they are stacked. Most atlases are far from full, and the driver
// keeps a copy of the whole sheet for as long as any picture of it is shown.
TextureAtlas AtlasBuilder::build(const std::vector<Picture>& pictures, double scale, int padding, int width,
                                 int height) {
    MaxRectPacker packer(width, height);
    const auto padded = [scale, padding](double side) {
        return toInt(std::ceil(side * scale)) + 2 * padding;
    };

    std::vector<Placed> placed;
    for (const auto& [name, bitmap] : pictures) {
        const auto place = packer.quickInsert(padded(bitmap->width()), padded(bitmap->height()));
        if (!place) {
            reportNoRoom(name);
            continue;
        }
        const Rect area(place->x + padding, place->y + padding, bitmap->width() * scale,
                        bitmap->height() * scale);
        const Ref<Bitmap> drawn = drawnAt(bitmap, area);
        placed.push_back({&name, drawn, area, visiblePart(drawn->pixels())});
    }

    std::vector<Box> packed;
    std::vector<Box> sizes;
    for (const Placed& picture : placed) {
        const Box size = {0, 0, picture.kept.width + 2 * padding, picture.kept.height + 2 * padding};
        sizes.push_back(size);
        packed.push_back({toInt(picture.area.x) - padding + picture.kept.x,
                          toInt(picture.area.y) - padding + picture.kept.y, size.width, size.height});
    }
    const std::vector<Box> stacked = stackTightly(sizes, width);
    const std::vector<Box>& slots = lowestRow(stacked) < lowestRow(packed) ? stacked : packed;

    const auto sheet = make<Bitmap>(width, std::max(lowestRow(slots), 1));
    std::vector<std::pair<Rect, Rect>> regions;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& picture = placed[i];
        const Rect stored(slots[i].x + padding, slots[i].y + padding, picture.kept.width,
                          picture.kept.height);
        sheet->drawAt(*picture.drawn, stored.x - picture.kept.x, stored.y - picture.kept.y);
        regions.emplace_back(stored,
                             Rect(-picture.kept.x, -picture.kept.y, picture.area.width, picture.area.height));
    }

    TextureAtlas atlas(AssetCache::uploadTexture("atlas.png", *sheet));
    if (!atlas.texture()) return atlas;
    for (std::size_t i = 0; i < placed.size(); ++i)
        atlas.addRegion(*placed[i].name, regions[i].first, regions[i].second);
    return atlas;
}

}  // namespace apsis
