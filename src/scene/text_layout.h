// Styled text broken into lines and placed. A layout does not depend on the pixel density it is drawn at.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "scene/outline_font.h"
#include "scene/styled_text.h"

namespace apsis {

class Bitmap;

class TextLayout {
public:
    static constexpr double kNoWrap = std::numeric_limits<double>::infinity();

    // Lines break after blanks and hyphens, and inside a word only when it alone is too wide.
    explicit TextLayout(const StyledText& text, double wrap_width = kNoWrap);

    // Aligns the lines, as the default format says, in a field this wide; at first it is `textWidth`.
    void alignIn(double field_width);

    // Whole pixels, rounded up; the width leaves out blanks where a line wrapped.
    double textWidth() const { return width_; }
    double textHeight() const { return height_; }
    int numLines() const { return static_cast<int>(lines_.size()); }
    // The box of the character at a UTF-16 index, as high as its line. A line break has none.
    std::optional<Rect> charBoundaries(int index) const;

    void draw(Bitmap& target, Point origin) const;

private:
    struct Style {
        OutlineFont* font;
        double size;
        uint32_t color;
        bool underline;
    };

    struct Cell {
        char32_t code = 0;
        size_t style = 0;
        OutlineFont::Glyph glyph = {};  // Without a font when nothing is drawn.
        double advance = 0;             // Kerning with the next cell included.
        bool may_start_line = false;
        double x = 0;
        size_t line = 0;
    };

    struct Line {
        double x = 0;
        double top = 0;
        double width = 0;
        double ascent = 0;
        double height = 0;
    };

    void shape(const StyledText& text);
    size_t lineEnd(size_t begin, double wrap_width) const;
    void addLine(size_t begin, size_t end);

    TextAlign align_;
    std::vector<Style> styles_;
    std::vector<Cell> cells_;
    std::vector<size_t> cell_by_index_;
    std::vector<Line> lines_;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace apsis
