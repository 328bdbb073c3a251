/*
 * Walks a pen over the text once, placing glyphs line by line, and reports the size of the result.
 * `layoutCharacters` hands the work to a `PenWalk`, which either fills a glyph list or, without
 * one, runs the same steps just to measure. Lines are aligned when they end, because their width
 * is not known earlier. `getTruncatedText` does its own one-line sum with the same kerning,
 * advance and letter spacing.
 */
#include "ui/bitmap_text_layout.h"

#include <cmath>

#include "base/text.h"
#include "core/configs.h"
#include "core/mixins.h"

namespace apsis {
namespace {

constexpr char32_t CHARACTER_ID_SPACE = 32;
constexpr char32_t CHARACTER_ID_TAB = 9;
constexpr char32_t CHARACTER_ID_LINE_FEED = 10;
constexpr char32_t CHARACTER_ID_CARRIAGE_RETURN = 13;
constexpr double FUZZY_MAX_WIDTH_PADDING = 0.000001;
// Stands for "nothing before this", so a line's first glyph gets no kerning.
constexpr char32_t kNoCharacter = 0;

bool isBlank(char32_t code) {
    return code == CHARACTER_ID_SPACE || code == CHARACTER_ID_TAB;
}
bool isLineBreak(char32_t code) {
    return code == CHARACTER_ID_LINE_FEED || code == CHARACTER_ID_CARRIAGE_RETURN;
}

// The positions at which the text's characters start. A font knows a character beyond the first 64K by its
// code point, so a surrogate pair is one character here, while positions still count UTF-16 units.
std::vector<std::size_t> characterStarts(std::u16string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += units16(codePointAt16(text, i))) starts.push_back(i);
    return starts;
}

double kerningBetween(const PDBitmapFontTextFormat& format, char32_t previous,
                      const BitmapFont::Glyph& glyph) {
    return format.kerning && previous != kNoCharacter ? glyph.kerningAfter(previous) * format.scale() : 0;
}

// Good for one `run`: the pen, the line start and the result are never reset. The glyph list must
// be empty at the start, since its size serves as the index of the next glyph.
class PenWalk {
public:
    PenWalk(const PDBitmapFontTextFormat& format, double limit, bool word_wrap,
            std::vector<CharLocation>* glyphs)
        : format_(format), limit_(limit), word_wrap_(word_wrap), glyphs_(glyphs) {}

    BitmapTextLayout run(const std::u16string& text) {
        for (const std::size_t i : characterStarts(text)) {
            const char32_t code = codePointAt16(text, i);
            if (isLineBreak(code)) {
                alignBuffer(penWidth(), placed());
                startLine(penWidth());
                // `startLine` leaves x alone because a wrap carries a word over to the new line. A
                // line break carries nothing, so the pen goes back to 0 here.
                pen_.x = 0;
            } else if (const BitmapFont::Glyph* glyph = format_.font->glyph(code)) {
                // A character without a glyph takes no room and leaves `previous_` as it was, so
                // its neighbours are kerned as if it were absent.
                place(code, *glyph, static_cast<int>(i));
            } else if (glyphs_ && zunConfigs::IS_DEBUG > 0) {
                zunMixins::LOG("Missing character " + fromUtf16(text.substr(i, units16(code))) + " in font " +
                               format_.font->name() + ".");
            }
        }
        pen_.x = penWidth();
        alignBuffer(pen_.x, placed());
        if (word_wrap_ && limit_ > 0 && pen_.x > limit_) {
            // A last word that runs past the limit is given the height of the lines it would fill.
            const double extra_lines = std::ceil((pen_.x - FUZZY_MAX_WIDTH_PADDING) / limit_) - 1;
            // With a limit of 100 and the pen at 250, this gives 2 extra lines and leaves the pen
            // at 50. At exactly 200 the padding keeps it to 1 extra line.
            pen_ += Point(-limit_, format_.lineStep()) * extra_lines;
        }
        result_.width = std::max(result_.width, pen_.x);
        // The last line has no leading below it: three lines of height 20 with leading 4 come to
        // 48 + 24 - 4 = 68.
        result_.height = pen_.y + format_.lineStep() - format_.leading;
        return result_;
    }

private:
    // Stays 0 when measuring, so the loop in `move` has an empty range and never touches the null
    // list.
    size_t placed() const { return glyphs_ ? glyphs_->size() : 0; }
    // Every glyph adds letter spacing after itself; the last one's is not part of the line.
    double penWidth() const { return std::max(pen_.x - format_.letter_spacing, 0.0); }

    // The order matters: `wrapBefore` may move the pen, so it runs before the glyph is stored, and
    // it needs `previous_` to still be the character before this one.
    void place(char32_t code, const BitmapFont::Glyph& glyph, int index) {
        pen_.x += kerningBetween(format_, previous_, glyph);
        const double advance = glyph.advance * format_.scale();
        if (word_wrap_) wrapBefore(code, advance);
        if (glyphs_) glyphs_->push_back({&glyph, pen_, index});
        pen_.x += advance + format_.letter_spacing;
        previous_ = code;
    }

    // Blanks never wrap; they add up in `gap_`, and the next other character marks the start of a
    // word. When a glyph would pass the limit, the whole word moves down. With a limit of 100 and
    // glyphs 10 wide, "aaaaaa bbbb" overflows at the last b: the line ends at 70 - 10 = 60, three
    // b's move to x 0, and the pen goes from 100 to 30 for the fourth.
    void wrapBefore(char32_t code, double advance) {
        if (isBlank(code)) {
            gap_ = (isBlank(previous_) ? gap_ : 0) + advance;
            return;
        }
        if (isBlank(previous_)) word_ = Word{pen_.x, placed()};
        const double tolerance = glyphs_ ? FUZZY_MAX_WIDTH_PADDING : 0;
        if (!word_ || pen_.x + advance - limit_ <= tolerance) return;

        // Copied because `startLine` resets `word_`, while its x is still needed for the pen.
        const Word word = *word_;
        // Aligning stops at the word, so its glyphs are not shifted with the old line. They become
        // the start of the new one and are aligned when that ends.
        alignBuffer(word.x - gap_, word.first_glyph);
        move(word.first_glyph, placed(), {-word.x, format_.lineStep()});
        startLine(word.x - gap_);
        pen_.x -= word.x;
    }

    void startLine(double finished_width) {
        result_.width = std::max(result_.width, finished_width);
        ++result_.num_lines;
        pen_.y += format_.lineStep();
        previous_ = kNoCharacter;
        gap_ = 0;
        word_.reset();
    }

    // Aligns the glyphs from the start of the line up to `end`, where the next line then starts.
    void alignBuffer(double line_width, size_t end) {
        const double slack = limit_ - line_width;
        // The shift is rounded to whole units: a limit of 100 and a line of 61 leave 39, so the
        // glyphs move by 20.
        if (format_.align == TextAlign::Center) move(line_begin_, end, {roundHalfUp(slack / 2), 0});
        if (format_.align == TextAlign::Right) move(line_begin_, end, {slack, 0});
        line_begin_ = end;
    }

    void move(size_t begin, size_t end, Point by) {
        for (size_t i = begin; i < end; ++i) (*glyphs_)[i].pen += by;
    }

    struct Word {
        double x;
        size_t first_glyph;
    };

    const PDBitmapFontTextFormat& format_;
    const double limit_;
    const bool word_wrap_;
    std::vector<CharLocation>* const glyphs_;

    BitmapTextLayout result_;
    Point pen_;
    char32_t previous_ = kNoCharacter;
    size_t line_begin_ = 0;
    std::optional<Word> word_;  // None while the line's first word lasts.
    double gap_ = 0;            // The blanks before the word.
};

}  // namespace

// The stored glyph pointers come from the format's font, so the list must not be used after that
// font is gone.
BitmapTextLayout layoutCharacters(const std::u16string& text, const PDBitmapFontTextFormat& format,
                                  double limit, bool word_wrap, std::vector<CharLocation>* glyphs) {
    if (glyphs) glyphs->clear();
    return PenWalk(format, limit, word_wrap, glyphs).run(text);
}

// Adds up widths until a character overflows, adds the ending, then takes characters off from the
// back until the sum fits. With glyphs 10 wide, no spacing or kerning, and a limit of 50,
// "abcdefgh" with ".." overflows at f with 60, grows to 80, and drops f, e and d to reach 50,
// giving "abc..". A text that has line breaks, or an infinite limit, is returned unchanged.
std::u16string getTruncatedText(const std::u16string& text, const PDBitmapFontTextFormat& format,
                                double limit, const std::u16string& ending) {
    if (std::isinf(limit) || std::any_of(text.begin(), text.end(), isLineBreak)) return text;
    const auto step = [&](char32_t previous, const BitmapFont::Glyph& glyph) {
        return kerningBetween(format, previous, glyph) + glyph.advance * format.scale() +
               format.letter_spacing;
    };

    const std::vector<std::size_t> starts = characterStarts(text);
    const auto code = [&](std::size_t character) { return codePointAt16(text, starts[character]); };
    // Starts one spacing below zero, which cancels the spacing after the last glyph.
    double x = -format.letter_spacing;
    char32_t previous = kNoCharacter;
    std::size_t cut = 0;
    for (; cut < starts.size(); ++cut) {
        const BitmapFont::Glyph* glyph = format.font->glyph(code(cut));
        if (!glyph) continue;
        x += step(previous, *glyph);
        if (x - limit > FUZZY_MAX_WIDTH_PADDING) break;
        previous = code(cut);
    }
    if (cut == starts.size()) return text;

    for (const std::size_t i : characterStarts(ending)) {
        const char32_t unit = codePointAt16(ending, i);
        if (const BitmapFont::Glyph* glyph = format.font->glyph(unit))
            x += step(std::exchange(previous, unit), *glyph);
    }
    x -= format.letter_spacing;
    // Begins with the character that overflowed, as its width is already in `x`. The test before
    // the decrement lets the unsigned index reach 0 and stop there.
    for (std::size_t i = cut + 1; i-- > 0;) {
        const BitmapFont::Glyph* glyph = format.font->glyph(code(i));
        if (!glyph) continue;
        x -= step(i > 0 ? code(i - 1) : kNoCharacter, *glyph);
        // Cutting at a character start keeps a surrogate pair whole.
        if (x <= limit) return text.substr(0, starts[i]) + ending;
    }
    // Not even one character fits beside the ending, so it stands alone, whatever its own width.
    return ending;
}

}  // namespace apsis
