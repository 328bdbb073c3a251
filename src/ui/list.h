// Shows a list of sprites a page at a time: they flow in rows through a box, from the current offset on, and
// the rest are hidden.
//
//     auto list = UIList::create(tiles, 640, 320, {.animation_type = UIList::kSlide});
//     list->addPageButton({.direction = -1, .fracpos = {-0.03, 0.5}, .respic = "page_prev"});
//     list->addPageButton({.direction = 1, .fracpos = {1.03, 0.5}, .respic = "page_next"});
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "display/layout.h"

namespace apsis {

class UIButton;

inline constexpr double DEFL_ZAZOR = 5;

struct ListUpdateOptions {
    int animate_in = 0;  // The direction of the page change: -1, 0 or 1.
    // The side lock. 1 sends an overshoot to the last full page, and 2 never shows a partial page.
    int scroll_auto_adjust = 0;
};

struct ListOptions {
    double animation_dist = 5;
    double animation_time = 0.1;
    int animation_type = 0;   // One of `UIList::Animation`.
    bool fit_center = false;  // Centre each page in the box, in place of `xoff` and `yoff`.
    ListUpdateOptions initial_update_overloads;
    std::optional<double> item_hh;  // Given both, every item is frozen to this size.
    std::optional<double> item_ww;
    std::optional<int> items_on_page;  // Else as many entries as the first page holds.
    double xoff = 0;
    double yoff = 0;
    double zazor = DEFL_ZAZOR;  // The gap between items.
    std::optional<double> zazor_x;
    std::optional<double> zazor_y;
};

struct PageButtonOptions {
    std::optional<int> direction;      // Pages a click; one by default.
    std::optional<int> direction_raw;  // Entries a click, in place of that.
    Placement fracpos;                 // On the list's box.
    std::string respic;
    std::string respic_hover;
    std::optional<int> scroll_auto_adjust;  // The side lock; 0 counts as 1.
};

class UIList : public UISprite {
public:
    enum Animation { kNoAnimation, kSlide, kDip, kContract };

    // The gaps among the items go to the flow layout, and count as entries.
    static Ref<UIList> create(ContentList entries, double ww, double hh, const ListOptions& ovl = {});
    UIList(ContentList entries, double ww, double hh, const ListOptions& ovl = {});

    // Lays out the current page. Items that it shows run their `onDLA`.
    void updateView(const ListUpdateOptions& upd_overloads = {});
    // Moves to `abspos` or, when that is negative, by `relpos`.
    void changeOffset(int relpos, int abspos = -1, const ListUpdateOptions& options = {});
    Ref<UIButton> addPageButton(const PageButtonOptions& bt_pars);

    void dispose() override;

    ContentList items;
    int items_offset = 0;
    int items_visible_last = -1;
    int items_on_page = 0;
    int items_on_page_visible = 0;  // The last entry shown, counted from the offset.
    ListOptions overloads;
    const double max_ww;
    const double max_hh;

    std::function<bool(int offset, UIList& list)> onBeforeChangeOffset;  // False refuses the change.
    Action<int, UIList&> onAfterChangeOffset;

private:
    int count() const { return static_cast<int>(items.size()); }
    int limitOffset(int offset, int side_lock) const;
    void animateItem(const Ref<UISprite>& item, int direction, bool page_moved, bool was_hidden) const;
};

}  // namespace apsis
