/*
 * Keeps a column of row sprites in step with a list of records. show() takes a sprite over from
 * the previous rows when its record is still listed, builds one otherwise, stacks them from the
 * top down and then restarts visibility tracking on the new set. Taps are resolved against the
 * same rows, so onRowTap receives the record whose sprite was hit.
 */
#include "game/social/chat/row_list.h"

#include <algorithm>

#include "ui/button.h"

namespace apsis {
namespace {

constexpr double kTappableShare = 0.7;
constexpr double kLeastMargin = 40;
// The thumb runs down the right edge, from this far in, over most of the height.
constexpr Point kThumbTrackStart = {6, 25};
constexpr double kThumbTrackShare = 0.9;

}  // namespace

RowList::RowList(Point size, RowBuilder build, bool with_wheel)
    : UIAreaScrollable(size.x, size.y,
                       {.vertical = true, .wheel_support = with_wheel ? std::optional(1.0) : std::nullopt}),
      build_(build) {
    overloads.onContentTap =
        whileAlive(this, [](RowList& list, TouchEvent&, Point point) { list.onTap(point); });
    addScrollBar(1, 0, kThumbTrackStart.x, kThumbTrackStart.y, "scroll_position", 1, kThumbTrackShare);
}

void RowList::show(const std::vector<Value>& records) {
    std::vector<Row> old_rows = std::exchange(rows_, {});
    std::vector<Ref<UISprite>> sprites;
    double y = 0;
    double margin = kLeastMargin;
    for (const Value& record : records) {
        // Rows whose sprite was already taken are skipped, so two equal records get two different
        // sprites.
        const auto old = std::find_if(old_rows.begin(), old_rows.end(), [&record](const Row& row) {
            return row.sprite && row.record.strictEquals(record);
        });
        const Ref<UISprite> sprite =
            old == old_rows.end() ? build_(record) : std::exchange(old->sprite, nullptr);
        if (!sprite->parent()) addChild2content(sprite);
        sprite->setY(y);
        // Heights of 30 and 50 put the rows at 0 and 30 and leave the margin at 40; a row 100 high
        // raises it to 50.
        y += sprite->hh();
        // A row is tracked by its centre, and a long message must not vanish while its end is in view.
        margin = std::max(margin, sprite->hh() / 2.0);
        rows_.push_back({record, sprite});
        sprites.push_back(sprite);
    }
    for (const Row& gone : old_rows) unchild(gone.sprite);
    addVisibilityTracking(sprites, {0, margin});
    offsetNormalize();
    applyVisibilityTracking();
}

bool RowList::hasRow(const Value& record) const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [&record](const Row& row) { return row.record.strictEquals(record); });
}

void RowList::onTap(Point point) {
    const auto tapped = std::find_if(rows_.begin(), rows_.end(), [point](const Row& row) {
        const UISprite& sprite = *row.sprite;
        return sprite.visible() && point.x < sprite.ww() * kTappableShare && point.y > sprite.y() &&
               point.y < sprite.y() + sprite.hh();
    });
    if (tapped == rows_.end() || !onRowTap) return;
    // A copy, because the handler may call show(), which replaces the rows while the record is
    // still in use.
    const Row row = *tapped;
    UIButton::setLastActiveTapZoneFromSprite(row.sprite);
    onRowTap(row.record);
}

void RowList::dispose() {
    rows_.clear();
    UIAreaScrollable::dispose();
}

}  // namespace apsis
