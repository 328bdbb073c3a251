// Where the glyphs of a bitmap-font text go: wrapping, alignment and truncation, with nothing drawn.
#pragma once

#include <string>
#include <vector>

#include "ui/bitmap_text_format.h"

namespace apsis {

struct CharLocation {
    const BitmapFont::Glyph* glyph;
    Point pen;           // At the top of the glyph's line.
    int original_index;  // The character's position in the text.
};

struct BitmapTextLayout {
    double width = 0;
    double height = 0;
    int num_lines = 1;
};

// Wraps at `limit` or aligns within it, and refills `glyphs`; without that list it only measures. The first
// word of a line is never broken.
BitmapTextLayout layoutCharacters(const std::u16string& text, const PDBitmapFontTextFormat& format,
                                  double limit, bool word_wrap, std::vector<CharLocation>* glyphs);

// The longest start of a one-line text that fits `limit` together with `ending`; all of it if that fits.
std::u16string getTruncatedText(const std::u16string& text, const PDBitmapFontTextFormat& format,
                                double limit, const std::u16string& ending);

}  // namespace apsis
