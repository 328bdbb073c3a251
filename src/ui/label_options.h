// What a caller can choose about a label or a text input, and the defaults behind it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/ref.h"
#include "base/value.h"
#include "display/sprite.h"
#include "scene/bitmap.h"
#include "scene/text_format.h"

namespace apsis {

struct LabelOptions;

// Builds the widget of an "<inline method='NAME' ...>" tag, or null for none. The tag comes without its ">".
using BlockFactory = std::function<Ref<UISprite>(const std::string& tag, const LabelOptions& options)>;

// Bitmap-font labels read only align, color, font, size and wrap; inputs color, font, initial_text and size.
struct LabelOptions {
    std::optional<TextAlign> align = {};  // Centred by default.
    std::optional<bool> bold = {};
    Value color = {};  // An alias of the styles, a number or hexadecimal text.
    std::optional<std::string> dbg_id = {};
    std::optional<bool> embed = {};  // Set when the font's alias is resolved.
    std::optional<double> expected_height = {};
    std::optional<double> expected_width = {};           // Replaces the width given beside the options.
    std::map<std::string, BlockFactory> factories = {};  // For names that the shared table lacks.
    std::optional<std::string> font = {};                // An alias of the styles or a font's name.
    std::optional<std::string> initial_text = {};
    std::optional<double> max_width = {};               // Caps a width that is taken from the text.
    std::map<std::string, Ref<Bitmap>> pictures = {};   // Named like factories, but drawn into the text.
    std::optional<int> shadow = {};                     // An entry of the styles' shadows, counted from 1.
    Value size = {};                                    // An alias of the styles or a number.
    std::map<std::string, Ref<UISprite>> sprites = {};  // The caller's own widgets, for "CUSTOM_BLOCK".
    std::optional<bool> use_cache = {};  // Share the texture with equal labels, and render only once.
    std::optional<bool> wrap = {};       // On by default.

    // These options, with whatever they leave open taken from `defaults`.
    [[nodiscard]] LabelOptions over(const LabelOptions& defaults) const;
    // Of options whose aliases are resolved.
    TextFormat textFormat() const;
};

// The labels' module settings; the skin changes them at start.
struct LabelSettings {
    LabelOptions text_format = {.color = "def", .font = "def", .size = "def"};
    LabelOptions text_bfformat = {.color = "def", .font = "def_bm", .size = "def"};
    LabelOptions input_format = {.color = "def", .font = "def", .size = "def"};
    std::map<std::string, BlockFactory> factories;
};

LabelSettings& labelSettings();

}  // namespace apsis
