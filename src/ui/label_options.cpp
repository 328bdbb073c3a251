/*
 * Fills in, resolves and converts label options. The order matters: `over` adds the defaults,
 * prepareTextFormat replaces aliases, and only then can textFormat read size and color as numbers.
 */
#include "ui/label_options.h"

#include "base/color.h"
#include "base/number.h"
#include "core/configs.h"
#include "core/string_util.h"
#include "ui/html_label.h"
#include "ui/option_defaults.h"

namespace apsis {
namespace {

constexpr Color kUnreadableColor = 0xFF0000;

}  // namespace

LabelOptions LabelOptions::over(const LabelOptions& defaults) const {
    LabelOptions merged = *this;
    using L = LabelOptions;
    // A new option has to be listed here as well, or its default would not be taken over.
    inheritFields(merged, defaults, &L::align, &L::bold, &L::color, &L::dbg_id, &L::embed,
                  &L::expected_height, &L::expected_width, &L::factories, &L::font, &L::initial_text,
                  &L::max_width, &L::pictures, &L::shadow, &L::size, &L::sprites, &L::use_cache, &L::wrap);
    return merged;
}

TextFormat LabelOptions::textFormat() const {
    return {.font = font.value_or(""),
            .size = size.toNumber(),
            .color = toUint(color.toNumber()),
            .bold = bold.value_or(false),
            .align = align.value_or(TextAlign::Left)};
}

LabelSettings& labelSettings() {
    static LabelSettings settings;
    return settings;
}

void UIHtmlLabel::prepareTextFormat(LabelOptions& format) {
    const Styles& styles = zunConfigs::STYLES;
    // A font that is not an alias keeps its name, and `embed` stays as the caller left it.
    if (const auto alias = styles.fonts.find(format.font.value_or("")); alias != styles.fonts.end()) {
        format.font = alias->second;
        format.embed = std::count(styles.embeds.begin(), styles.embeds.end(), alias->second) > 0;
    }
    // An open color stays open; convert2color would turn it red. A resolved color is a number and
    // passes through unchanged if the options are prepared again.
    if (!format.color.isNil()) format.color = convert2color(format.color);
    if (!format.size.isNil()) {
        const auto alias = styles.sizes.find(format.size.text());
        format.size = alias != styles.sizes.end() ? alias->second : format.size.toNumber();
    }
}

uint32_t UIHtmlLabel::convert2color(const Value& color) {
    if (color.isNumber()) return toUint(color.toNumber());
    if (!color.isText()) return kUnreadableColor;
    const auto& colors = zunConfigs::STYLES.colors;
    // Aliases go first, so a name that could also be read as hexadecimal means the alias.
    const auto alias = colors.find(color.text());
    return alias != colors.end() ? alias->second : zunStringUtil::hex2color(color.text());
}

}  // namespace apsis
