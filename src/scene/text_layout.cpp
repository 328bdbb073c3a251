/*
 * Breaks styled text into lines and finds a place for each character. The constructor resolves the
 * styles, shape() makes cells with glyphs and advances, and then lineEnd() and addLine() take
 * turns to cut a line and measure it. A cell's x counts from the start of its line, and the line
 * holds its own shift, so alignIn() can run again for another width without touching the cells. A
 * table from UTF-16 indexes to cells serves charBoundaries().
 */
#include "scene/text_layout.h"

#include <algorithm>
#include <cmath>

#include "scene/bitmap.h"

namespace apsis {
namespace {

constexpr double kMaxFontSize = 127;
constexpr double kTabEms = 2;
constexpr double kUnderlineEms = 1.0 / 14;
// Summed advances carry rounding errors; without this, text exactly as wide as the limit could
// wrap.
constexpr double kWidthTolerance = 1e-6;

bool isBlank(char32_t code) {
    return code == U' ' || code == U'\t';
}
bool isLineBreak(char32_t code) {
    return code == U'\n';
}

// NaN is caught first, since clamping would let it through. Otherwise 0 becomes 1 and 200 becomes
// 127.
double usableSize(double size) {
    return std::isnan(size) ? TextFormat().size : std::clamp(size, 1.0, kMaxFontSize);
}

}  // namespace

// Needs at least one format. Styles are pushed in the order of the formats, so a character's
// format index also finds its style.
TextLayout::TextLayout(const StyledText& text, double wrap_width) : align_(text.formats.front().align) {
    for (const TextFormat& format : text.formats) {
        styles_.push_back({&OutlineFont::find(format.font, format.bold, format.italic),
                           usableSize(format.size), format.color, format.underline});
    }
    shape(text);
    size_t begin = 0;
    // Runs once even without cells, so an empty text still has one line and its height. A break at
    // the very end of the text opens no further line.
    do {
        const size_t end = lineEnd(begin, wrap_width);
        addLine(begin, end);
        begin = end;
    } while (begin < cells_.size());
    alignIn(width_);
}

void TextLayout::shape(const StyledText& text) {
    cells_.reserve(text.characters.size());
    for (size_t i = 0; i < text.characters.size(); ++i) {
        const StyledText::Character& character = text.characters[i];
        const Style& style = styles_[character.format];
        Cell cell{.code = character.code, .style = character.format};
        const bool feed_follows = i + 1 < text.characters.size() && text.characters[i + 1].code == U'\n';
        // A carriage return on its own breaks the line. Before a line feed it stays as it is,
        // without glyph or width, so the pair makes one break.
        if (cell.code == U'\r' && !feed_follows) cell.code = U'\n';

        if (character.is_placeholder || cell.code == U'\t') {
            cell.advance = style.size * (character.is_placeholder ? 1 : kTabEms);
        } else if (cell.code >= U' ') {
            cell.glyph = style.font->glyph(cell.code);
            cell.advance = cell.glyph.advance * style.size;
        }
        if (i > 0) {
            Cell& previous = cells_.back();
            // "well-known" may wrap after its hyphen, but the one in " -5" stays with its number,
            // because a blank precedes it.
            const bool after_hyphen = previous.code == U'-' && i > 1 && !isBlank(cells_[i - 2].code);
            cell.may_start_line = isBlank(previous.code) || after_hyphen;
            // Kerning applies within one font only and goes into the previous advance, which moves
            // this cell and all after it on the line.
            if (cell.glyph.font && previous.glyph.font == cell.glyph.font) {
                previous.advance +=
                    cell.glyph.font->kerning(previous.glyph.index, cell.glyph.index) * style.size;
            }
        }
        // One entry for each unit: a character of two units is found under both indexes, and a
        // break made by a tag under none.
        cell_by_index_.insert(cell_by_index_.end(), character.units, i);
        cells_.push_back(cell);
    }
    // A row of inline blocks wraps between the blocks, never inside one.
    for (const StyledText::Tag& tag : text.tags) {
        // A count above 0 also ensures that the index has a cell, which a tag at the end of the
        // text would lack.
        if (tag.placeholders > 0) cells_[cell_by_index_[tag.index]].may_start_line = true;
    }
}

// Gives the index after the line's last cell; a line break belongs to the line it ends. With a
// limit of 50 and characters 10 wide, "abc defg" overflows at "e" with x at 60, and the line ends
// at 4, before "d".
size_t TextLayout::lineEnd(size_t begin, double wrap_width) const {
    size_t word = begin;
    double x = 0;
    for (size_t i = begin; i < cells_.size(); ++i) {
        const Cell& cell = cells_[i];
        if (isLineBreak(cell.code)) return i + 1;
        x += cell.advance;
        // Blanks add to x but never cause a wrap, so they may hang over the edge.
        if (isBlank(cell.code) || cell.advance == 0) continue;
        if (cell.may_start_line) word = i;
        // A word longer than the line is cut before the character that overflows. The first cell
        // is accepted at any width, so each line takes at least one and the constructor's loop
        // ends.
        if (i > begin && x > wrap_width + kWidthTolerance) return word > begin ? word : i;
    }
    return cells_.size();
}

void TextLayout::addLine(size_t begin, size_t end) {
    // True when the width ended the line, not a break or the end of the text. Its trailing blanks
    // then stay out of its width and do not disturb the alignment.
    const bool wrapped = end < cells_.size() && !isLineBreak(cells_[end - 1].code);
    Line line{.top = height_};
    double descent = 0;
    const auto makeRoomFor = [&](const Style& style) {
        line.ascent = std::max(line.ascent, std::round(style.font->ascent() * style.size));
        descent = std::max(descent, std::ceil(style.font->descent() * style.size));
    };
    if (begin == end) makeRoomFor(styles_.front());

    double x = 0;
    for (size_t i = begin; i < end; ++i) {
        Cell& cell = cells_[i];
        cell.x = x;
        cell.line = lines_.size();
        x += cell.advance;
        if (!wrapped || !isBlank(cell.code)) line.width = x;
        // A line break in another style does not make the line taller, unless it is the line's
        // first cell.
        if (i == begin || (cell.style != cells_[i - 1].style && !isLineBreak(cell.code))) {
            makeRoomFor(styles_[cell.style]);
        }
    }
    line.height = line.ascent + descent;
    height_ += line.height;
    width_ = std::max(width_, std::ceil(line.width - kWidthTolerance));
    lines_.push_back(line);
}

void TextLayout::alignIn(double field_width) {
    const double share = align_ == TextAlign::Center ? 0.5 : align_ == TextAlign::Right ? 1 : 0;
    // Whole units keep the line's start steady: 61 centred in 100 starts at 19, not 19.5. A line
    // wider than the field starts at 0.
    for (Line& line : lines_) line.x = std::max(0.0, std::floor((field_width - line.width) * share));
}

// The index counts UTF-16 units. Line breaks have no bounds, and a character's box is as high as
// its whole line.
std::optional<Rect> TextLayout::charBoundaries(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= cell_by_index_.size()) return std::nullopt;
    const Cell& cell = cells_[cell_by_index_[index]];
    if (isLineBreak(cell.code)) return std::nullopt;
    const Line& line = lines_[cell.line];
    return Rect{line.x + cell.x, line.top, cell.advance, line.height};
}

void TextLayout::draw(Bitmap& target, Point origin) const {
    for (const Cell& cell : cells_) {
        const Line& line = lines_[cell.line];
        // Lines run downwards, so once one starts below the bitmap all later cells do too.
        if (origin.y + line.top > target.height()) break;
        const Style& style = styles_[cell.style];
        const double x = origin.x + line.x + cell.x;
        const double baseline = origin.y + line.top + line.ascent;
        if (!cell.glyph.font || x > target.width()) continue;
        cell.glyph.font->draw(target, cell.glyph.index, style.size, x, baseline, style.color);
        // The blanks that hang past a wrapped line get no underline.
        if (style.underline && cell.x < line.width) {
            const auto snap = [&](double length) {
                return std::round(length * target.scale()) / target.scale();
            };
            const double thickness = std::max(snap(style.size * kUnderlineEms), 1 / target.scale());
            // Both ends are snapped rather than the width, so the underlines of neighbouring cells
            // meet without a gap.
            target.fillRect(
                {snap(x), snap(baseline) + thickness, snap(x + cell.advance) - snap(x), thickness},
                style.color);
        }
    }
}

}  // namespace apsis
