/*
 * Shows one page of sprites at a time and animates the change between pages. A change runs from
 * changeOffset through limitOffset, which settles the new offset, to updateView, which flows the
 * entries from there on, shows those that fit and hides the rest. When a direction is given,
 * updateView then has animateItem move the shown items. They share items_offset, items_on_page and
 * overloads. The constructor's first layout supplies items_on_page if the caller gave none, and
 * page buttons derive their step from it.
 */
#include "ui/list.h"

#include <algorithm>

#include "anim/timeline_animation.h"
#include "core/number_util.h"
#include "ui/button.h"
#include "ui/hinting.h"

namespace apsis {

namespace {

constexpr const char* kPagingTag = "list_page";
constexpr int kFullPagesOnly = 2;
constexpr double kNudgeShare = 0.1;
constexpr double kContractShare = 0.1;
constexpr double kEntryAlpha = 0.5;

}  // namespace

Ref<UIList> UIList::create(ContentList entries, double ww, double hh, const ListOptions& ovl) {
    return make<UIList>(std::move(entries), ww, hh, ovl);
}

UIList::UIList(ContentList entries, double ww, double hh, const ListOptions& ovl)
    : items(std::move(entries)),
      items_on_page(ovl.items_on_page.value_or(0)),
      overloads(ovl),
      max_ww(ww),
      max_hh(hh) {
    isHardPinned = true;
    for (const ContentItem& entry : items) {
        UISprite* item = entry.sprite();
        if (item && ovl.item_ww && ovl.item_hh) item->freezeDimensions(*ovl.item_ww, *ovl.item_hh);
        addChild(item);
    }
    freezeDimensions(ww, hh);
    updateView(ovl.initial_update_overloads);
    // Both ends are inclusive: offset 0 and last entry 5 give 6 a page. If the layout failed,
    // items_visible_last is still -1 and items_on_page stays 0, which switches off the upper
    // limits in limitOffset.
    if (!ovl.items_on_page && items_visible_last >= 0) items_on_page = items_visible_last - items_offset + 1;
    setTouchable(true);
    Taps::makeTouchableOnStage(this);
}

void UIList::updateView(const ListUpdateOptions& upd_overloads) {
    items_offset = std::min(std::max(items_offset, 0), count() - 1);
    if (items.empty()) return;
    // A copy, since an item's deferred load may call back into the list.
    const ContentList entries = items;
    // A motion still under way would drag its item back to the place that it had on the old page.
    for (const ContentItem& entry : entries) zunTimelineAnimation::stopAllByTag(entry.sprite(), kPagingTag);
    ContentList page;
    // The flow gets the tail from the offset on, so its last_index counts from there: offset 6 and
    // last_index 5 make 11 the last visible entry.
    page.assign(entries.begin() + items_offset, entries.end());
    const std::optional<FlowResult> flow =
        ItemLayout::distributeItemsFlowly(page, max_ww, max_hh, overloads.zazor_x.value_or(overloads.zazor),
                                          overloads.zazor_y.value_or(overloads.zazor));
    if (!flow) return;
    // Worked out anew for each page, over the caller's xoff and yoff: a flow 600 wide in a box of
    // 640 gets xoff 20.
    if (overloads.fit_center) {
        overloads.xoff = (max_ww - flow->width) / 2;
        overloads.yoff = (max_hh - flow->height) / 2;
    }
    items_on_page_visible = flow->last_index;
    items_visible_last = items_offset + flow->last_index;

    // Set once an item that was visible falls off the page. Going past the end may hide nothing,
    // and then animateItem plays a small nudge.
    bool page_moved = false;
    std::vector<std::pair<UISprite*, bool>> shown;  // With whether it was hidden before.
    for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
        UISprite* item = entries[index].sprite();
        if (!item) continue;
        const bool on_page = index >= items_offset && index <= items_visible_last;
        if (on_page) shown.emplace_back(item, !item->visible());
        page_moved |= !on_page && item->visible();
        item->setVisible(on_page);
    }

    const int direction = overloads.animation_type > kNoAnimation ? upd_overloads.animate_in : 0;
    // A second pass, since page_moved is settled only after the whole loop above. Items get their
    // final place first, because kContract reads their centres.
    for (const auto& [item, was_hidden] : shown) {
        item->moveBy(overloads.xoff, overloads.yoff);
        item->onDLA();
        if (direction != 0) animateItem(item, direction, page_moved, was_hidden);
    }
}

// Each position track ends at 0, so an item comes to rest where the layout put it. With distance 5
// and direction 1, a moved page starts at 5 for kSlide and swings to -5 and back for kDip; an
// unmoved one swings to 0.5 and back for any type.
void UIList::animateItem(const Ref<UISprite>& item, int direction, bool page_moved, bool was_hidden) const {
    const int type = overloads.animation_type;
    const double time = overloads.animation_time;
    const double slide = direction * overloads.animation_dist;
    const Ref<zunTimelineAnimation> motion = zunTimelineAnimation::create(kPagingTag, true);

    if (page_moved && was_hidden && (type == kSlide || type == kContract)) {
        motion->addTrack(PROPERTY_ALPHA, {{0, kEntryAlpha}, {time, 1}});
    }
    if (!page_moved || type == kDip) {
        motion->addTrack(PROPERTY_X_REL,
                         {{0, 0}, {time / 2, page_moved ? -slide : slide * kNudgeShare}, {time, 0}});
    } else if (type == kContract) {
        // Items start farther out and draw in: a centre at 520 in a box 640 wide starts 0.1 * 200
        // = 20 to the right.
        motion->addTrack(PROPERTY_X_REL, {{0, kContractShare * (item->center_x() - max_ww / 2)}, {time, 0}});
        motion->addTrack(PROPERTY_Y_REL, {{0, kContractShare * (item->center_y() - max_hh / 2)}, {time, 0}});
    } else {
        motion->addTrack(PROPERTY_X_REL, {{0, slide}, {time, 0}});
    }
    motion->playOn(item);
}

// With 10 entries, 4 a page, the last full page starts at 6. Lock 2 turns offset 8 into 6; lock 1
// leaves 8 but turns 12 into 6; lock 0 turns 12 into 8, the start of the last partial page. With
// fewer entries than a page holds, the result is 0.
int UIList::limitOffset(int offset, int side_lock) const {
    const int last_full_page = count() - items_on_page;
    if (items_on_page > 0) {
        const bool overshoots = offset >= count();
        if (side_lock == kFullPagesOnly ? offset > last_full_page : side_lock > 0 && overshoots) {
            offset = last_full_page;
        } else if (overshoots) {
            offset = (count() - 1) / items_on_page * items_on_page;
        }
    }
    return std::max(offset, 0);
}

void UIList::changeOffset(int relpos, int abspos, const ListUpdateOptions& options) {
    const Ref<UIList> held = this;
    // Copies, since a callback may dispose the list.
    const auto before = onBeforeChangeOffset;
    const auto after = onAfterChangeOffset;
    // The check gets the old offset and comes before the hints are cancelled, so a refused change
    // leaves them alone.
    if (before && !before(items_offset, *this)) return;
    UIHinting::cancelHints();
    items_offset = limitOffset(abspos >= 0 ? abspos : items_offset + relpos, options.scroll_auto_adjust);
    updateView(options);
    after(items_offset, *this);
}

Ref<UIButton> UIList::addPageButton(const PageButtonOptions& bt_pars) {
    // The step is fixed here; a later change of items_on_page does not reach the button. With 4 a
    // page, direction -1 gives -4.
    const int step = bt_pars.direction_raw.value_or(items_on_page * bt_pars.direction.value_or(1));
    // An unset side lock becomes 0, while an explicit 0 becomes 1. With neither direction set, the
    // step is one page forward and animate_in is 0, so nothing is animated.
    const ListUpdateOptions update = {
        .animate_in = zunNumberUtil::sign(bt_pars.direction_raw.value_or(bt_pars.direction.value_or(0))),
        .scroll_auto_adjust = bt_pars.scroll_auto_adjust == 0 ? 1 : bt_pars.scroll_auto_adjust.value_or(0)};
    const Ref<UIButton> button = UIButton::create({}, bt_pars.respic, {.respic_hover = bt_pars.respic_hover});
    button->setOnClick(
        whileAlive(this, [step, update](UIList& list) { list.changeOffset(step, -1, update); }));
    addChildAlignedA(button, bt_pars.fracpos);
    return button;
}

void UIList::dispose() {
    const Ref<UIList> held = this;
    UISprite::dispose();
    items.clear();
    // A callback that holds a reference to the list would keep it alive; dropping both breaks such
    // a cycle.
    onBeforeChangeOffset = nullptr;
    onAfterChangeOffset = nullptr;
}

}  // namespace apsis
