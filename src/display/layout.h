// Columns, rows and flows of sprites. Nothing here adds a sprite to a parent: it only sets positions.
// Above the toolkit, call these through `UIDialogUtil`.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "display/sprite.h"

namespace apsis {

// An entry of a content list: a sprite, a gap in pixels, or a text, of which hints make a label and which
// everything else skips, as it does a null sprite.
class ContentItem {
public:
    ContentItem(std::nullptr_t = nullptr) {}
    template <std::derived_from<UISprite> T>
    ContentItem(const Ref<T>& sprite) : item_(Ref<UISprite>(sprite)) {}
    template <class Number>
        requires std::is_arithmetic_v<Number>
    ContentItem(Number gap) : item_(static_cast<double>(gap)) {}
    ContentItem(std::string text) : item_(std::move(text)) {}
    ContentItem(const char* text) : item_(std::string(text)) {}

    // Each is null when the entry is of another kind.
    UISprite* sprite() const {
        const auto* sprite = std::get_if<Ref<UISprite>>(&item_);
        return sprite ? sprite->get() : nullptr;
    }
    const double* gap() const { return std::get_if<double>(&item_); }
    const std::string* text() const { return std::get_if<std::string>(&item_); }

private:
    std::variant<Ref<UISprite>, double, std::string> item_;
};

// Written in place, `{header, 20, label}`, or converted from a vector of sprites.
struct ContentList : std::vector<ContentItem> {
    ContentList() = default;
    ContentList(std::initializer_list<ContentItem> items) : vector(items) {}
    template <class T>
    ContentList(const std::vector<Ref<T>>& sprites) : vector(sprites.begin(), sprites.end()) {}
};

struct FlowResult {
    double width = 0;
    double height = 0;
    int last_index = -1;  // Of the last sprite that found room.
};

class ItemLayout {
public:
    // As a gap in a flow: go on in a new line.
    static constexpr int LINE_BREAK = -1;

    // Stack the items from 0 and give the box around them. `gap` comes before every sprite but the first
    // item; a gap of the list counts as a square.
    static Rect distributeItemsVertically(const ContentList& items, double gap = 5);
    static Rect distributeItemsHorizontally(const ContentList& items, double gap = 5);

    // Fills lines from the left, and stops at a line that would begin at `max_height` or below it. A limit of
    // 0 or less is none. An empty list gives nothing.
    static std::optional<FlowResult> distributeItemsFlowly(const ContentList& items, double max_width,
                                                           double max_height = -1, double spacing_x = 5,
                                                           double spacing_y = 5);

    static void centerItemsVertically(const ContentList& items, double from_y, double to_y);
    static void centerItemsHorizontally(const ContentList& items, double from_x, double to_x);
};

}  // namespace apsis
