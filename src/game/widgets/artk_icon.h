// Catalogue items, drawn the same way everywhere: the slot with title, price and button, the price alone, a
// row of icons, the quantity counter, and the texts of the times for which items last.
//
//     ArtkIconOptions look = {.onTap = buy, .profile_id = "buy"};
//     auto tile = ArtkIcon::constructArtkIcon(artk->artikul_id, look);
//     const bool locked = look.check_requirements_block_reason.has_value();
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/artikul.h"
#include "ui/button_options.h"
#include "ui/hint_options.h"

namespace apsis {

struct IconOffset {
    double x = 0;
    double y = 0;
    double scale = 1;
};

struct SlotTextFormat {
    Value color;
    Value size;
    // Prices: the text of "PREFIX:profile:MREAL" or "...:MGAME", with the parameter `value`, stands for the
    // price widget where there is one.
    std::string key_prefix;
};

// What is left open comes from `ArtkIcon::config_default`. Offsets count from the slot's centre.
struct ArtkIconOptions {
    std::optional<std::string> block_strid_level;      // The key of the level lock's reason.
    std::optional<std::string> block_unblock_profile;  // The profile that a locked slot shows.
    ButtonOptions button_format;
    std::optional<std::string> button_label;
    std::optional<bool> check_requirements;  // Lock the slot while the player's level is too low.
    // A reason locks the slot. The level check writes its own here.
    std::optional<std::string> check_requirements_block_reason;
    HintOptions hint_overloads;
    std::optional<std::string> hint_text;  // The item's title and description by default.
    std::optional<IconOffset> icon_offset;
    std::optional<std::string> iconbase_refpic_norm;
    std::optional<std::string> iconbase_refpic_zamok;
    std::optional<Point> iconbutton_offset;
    std::optional<SlotTextFormat> iconcount_format;
    std::optional<Point> iconcount_offset;  // Of the count's left edge.
    std::optional<SlotTextFormat> icondescr_format;
    std::optional<Point> icondescr_offset;
    std::optional<SlotTextFormat> iconprice_format;
    std::optional<Point> iconprice_offset;  // On the button by default.
    std::optional<SlotTextFormat> icontitle_format;
    std::optional<Point> icontitle_offset;
    std::function<void()> onTap;  // The button, or a tap while the hint shows.
    std::optional<double> price_mul;
    std::string profile_id;  // A locked slot that shows the unblocking profile writes its name here.
    std::optional<bool> show_bg;
    std::optional<std::string> show_button;  // The button's style; empty for none.
    std::optional<int> show_count;           // Shown from 2 on.
    std::optional<std::string> show_descr;
    std::optional<bool> show_hint;
    std::optional<bool> show_price;
    std::optional<bool> show_title;
};

struct ArtkPriceOptions {
    bool allow_mexp = true;  // Show the profile's experience, if it has any, in place of its price.
    Value color;
    bool hide_if_zero = false;  // The widget is still made, but invisible.
    std::optional<double> icon_hh;
    double icon_scale = 1;
    std::optional<double> label_xoff;
    double mul = 1;
    Value size;
};

struct UpDownCounterOptions {
    int max = 100;
    int min = 0;
    std::string template_id;  // The key of a text with `value`, `max` and the record's fields.
    double text_ww = 120;
};

struct ArtkIconEntry {
    TArtikul* artk = nullptr;
    Ref<TArtifact> artf;
    std::optional<int> count;  // The owned item's by default.
};

struct ArtkIconsOptions {
    HintOptions hint_overloads;
    int item_ww = 85;           // The step from icon to icon,
    std::optional<int> max_ww;  // which shrinks to keep the row this short.
    std::optional<int> max_visible;
    std::function<void(const ArtkIconEntry& entry)> onTap;  // Replaces the hints.
    std::vector<Ref<UISprite>>* out_icons_list = nullptr;   // Gets the slots, the last entry's first.
    bool show_hint = true;
    bool vertical_mode = false;
};

class ArtkIcon {
public:
    static constexpr const char* STRID_LEVELLOCK = "TITLE.MAG_BLOCKED_LEVEL";
    static constexpr std::array<const char*, 5> STRID_TIME = {"TEMPLATE.TIME_READABLE", "LABEL.DAY_SHORT",
                                                              "LABEL.HOUR_SHORT", "LABEL.MIN_SHORT",
                                                              "LABEL.SEC_SHORT"};
    static constexpr std::array<const char*, 4> STYLE_DTBPREVNEXT = {"page_prev", "page_next",
                                                                     "page_prev_fast", "page_next_fast"};

    static ArtkIconOptions config_default;

    // Null for an id that the catalogue lacks.
    static Ref<UISprite> constructArtkIcon(int artk_id, ArtkIconOptions& ovl);
    static Ref<UISprite> constructArtkIcon(int artk_id, ArtkIconOptions&& ovl = {}) {
        return constructArtkIcon(artk_id, ovl);
    }

    // Experience, else crystals, else game money, without a sign. Null without a profile.
    static Ref<UISprite> constructArtkPrice(const std::optional<PriceProfile>& profile,
                                            const ArtkPriceOptions& overloads = {});

    // Buttons that step one field of a record within limits. Read the result from the record.
    static Ref<UISprite> constructUpDown(const Value& reper_obj, const std::string& reper_object_field,
                                         const UpDownCounterOptions& overloads = {});

    // Sorts the list by the catalogue's order, and drops its entries without an item.
    static Ref<UISprite> constructArtkIcons(std::vector<ArtkIconEntry>& dsqSelection,
                                            const ArtkIconsOptions& overload = {});
    static Ref<UISprite> constructArtkIcons(std::vector<ArtkIconEntry>&& dsqSelection,
                                            const ArtkIconsOptions& overload = {}) {
        return constructArtkIcons(dsqSelection, overload);
    }
    static std::vector<ArtkIconEntry> entriesOf(const std::vector<ItemSlot>& slots);

    // The item's picture alone, at the catalogue's icon size.
    static Ref<UISprite> constructArtkImage(const TArtikul& artk);
    // The title, an empty line and the description.
    static std::string hintText(const TArtikul& artk);

    // The local clock time of a Unix time, and of the moment that many seconds from now.
    static std::string getRashodnikAbsTsSpanHint(std::int64_t ts);
    static std::string getRashodnikAbsSpanHint(std::int64_t ts);
    // A duration in seconds, in its two largest units and in the largest alone.
    static std::string getRashodnikSpanHint(std::int64_t ts);
    static std::string getRashodnikSpanShortHint(std::int64_t ts);
};

}  // namespace apsis
