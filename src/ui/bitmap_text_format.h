// The format of a bitmap-font text, and the light markup ("<red>", "<b>", the story's tags) that gives its
// characters their own styles.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/number.h"
#include "base/ref.h"
#include "scene/bitmap_font.h"
#include "scene/text_format.h"

namespace apsis {

struct GlyphStyle {
    std::optional<double> bold = {};  // Four more copies of the glyph are drawn this far around it.
    int bold_color = -1;              // Of those copies; negative for the glyph's own.
    std::optional<Color> color = {};
    double scale = 1;  // From the glyph's top-left corner.
    double x = 0;
    double y = 0;
};

// addTag({.tag = "[r]", .push_style = GlyphStyle{.color = 0xFF5468}});
// addTag({.tag = "[/r]", .ends_style = true});
struct TextTag {
    std::string tag;
    std::optional<GlyphStyle> push_style = {};  // Replaces the active style: styles never nest.
    bool ends_style = false;
    std::string replacement = {};
    std::string cutTill = {};  // The match runs on through the first character of this text.
};

class PDBitmapFontTextFormat : public RefCounted {
public:
    // A size that is not a number is the font's own. Without a font, the fallback font is used.
    explicit PDBitmapFontTextFormat(Ref<BitmapFont> font, double size = kNaN, Color color = kWhite,
                                    TextAlign align = TextAlign::Left, double leading = 0);

    // For every format from now on. The newest definition of a tag wins.
    static void addTag(TextTag tag_def);
    // Gives the text without its tags, and keeps its styles in `additional_style_perchar`.
    std::string parseText2HTMLStyles(const std::string& text);

    // Of the font's metrics to this format's size.
    double scale() const;
    double lineStep() const { return font->lineHeight() * scale() + leading; }

    Ref<BitmapFont> font;
    double size;
    Color color;
    TextAlign align;
    double leading;
    double letter_spacing = 0;
    bool kerning = true;
    // By UTF-16 position in the last parsed text.
    std::vector<std::optional<GlyphStyle>> additional_style_perchar;
};

}  // namespace apsis
