/*
 * Places the sprites of a content list in a row, a column or wrapped lines, or centres them in a
 * span. Rows and columns share `stack`, which works in lengths along and across the axis; the
 * callers turn these back into width and height. Sizes are read at the time of the call, so a
 * sprite that changes later needs a new layout.
 */
#include "display/layout.h"

#include <algorithm>

namespace apsis {

namespace {

enum class Axis { kX, kY };

// The length of the stack and its greatest thickness.
Point stack(const ContentList& items, double gap, Axis axis) {
    double position = 0;
    Point extent;
    bool first = true;
    for (const ContentItem& item : items) {
        Point size;
        if (UISprite* sprite = item.sprite()) {
            // The gap precedes sprites, not spacers. Widths 100, spacer 20 and 50 with a gap of 5
            // put the second sprite at 125 and end at 175.
            if (!first) position += gap;
            if (axis == Axis::kX) {
                sprite->setX(position);
                size = Point(sprite->ww(), sprite->hh());
            } else {
                sprite->setY(position);
                size = Point(sprite->hh(), sprite->ww());
            }
        } else if (const double* spacer = item.gap()) {
            size = {*spacer, *spacer};
        } else {
            // Texts and null sprites take no room and leave `first` set, so the next sprite gets
            // no gap because of them.
            continue;
        }
        first = false;
        position += size.x;
        // The greatest reach is kept, so a negative spacer moves the next sprite back without
        // shrinking the box.
        extent = {std::max(extent.x, position), std::max(extent.y, size.y)};
    }
    return extent;
}

}  // namespace

Rect ItemLayout::distributeItemsVertically(const ContentList& items, double gap) {
    const Point extent = stack(items, gap, Axis::kY);
    return {0, 0, extent.y, extent.x};
}

Rect ItemLayout::distributeItemsHorizontally(const ContentList& items, double gap) {
    const Point extent = stack(items, gap, Axis::kX);
    return {0, 0, extent.x, extent.y};
}

std::optional<FlowResult> ItemLayout::distributeItemsFlowly(const ContentList& items, double max_width,
                                                            double max_height, double spacing_x,
                                                            double spacing_y) {
    if (items.empty()) return std::nullopt;

    FlowResult box;
    Point cursor;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // Lies below the tallest sprite so far, not just below the last one.
        const Point next_line = {0, box.height + spacing_y};
        if (const double* gap = items[i].gap()) {
            if (*gap != LINE_BREAK) {
                cursor.x += *gap;
            } else if (cursor.x > 0) {
                // Skipped at the start of a line, so two breaks in a row leave no empty line.
                cursor = next_line;
            }
        }
        UISprite* sprite = items[i].sprite();
        if (!sprite) continue;

        // Three sprites of 90 by 20 in a width of 200, spacing 5: the second goes to x 95, the
        // third would need 185 + 90 + 5 = 280 and moves to 0, 25. The box becomes 185 by 45.
        if (max_width > 0 && cursor.x + sprite->ww() + spacing_x > max_width) {
            // The sprites from here on keep their old positions; `last_index` tells the caller
            // where to go on.
            if (max_height > 0 && next_line.y >= max_height) break;
            cursor = next_line;
        } else if (i > 0) {
            cursor.x += spacing_x;
        }
        sprite->setPosition(cursor.x, cursor.y);
        cursor.x += sprite->ww();
        box = {std::max(box.width, cursor.x), std::max(box.height, cursor.y + sprite->hh()), i};
    }
    return box;
}

void ItemLayout::centerItemsVertically(const ContentList& items, double from_y, double to_y) {
    for (const ContentItem& item : items) {
        // A sprite larger than the span sticks out equally at both ends.
        if (UISprite* sprite = item.sprite()) sprite->setY((from_y + to_y - sprite->hh()) / 2);
    }
}

void ItemLayout::centerItemsHorizontally(const ContentList& items, double from_x, double to_x) {
    for (const ContentItem& item : items) {
        if (UISprite* sprite = item.sprite()) sprite->setX((from_x + to_x - sprite->ww()) / 2);
    }
}

}  // namespace apsis
