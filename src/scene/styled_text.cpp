/*
 * Turns plain text or light markup into a flat list of characters, each of which points to a
 * format by index. HtmlReader consumes the markup from the front, one tag or character a turn, and
 * the top of its stack of open tags decides the format of what it reads next. Opening a formatting
 * tag copies the current format, changes the copy and appends it to the list, so nested tags add
 * up and earlier indexes stay valid. A running UTF-16 index places each tag among the characters.
 * Malformed markup raises no error.
 */
#include "scene/styled_text.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/text.h"

namespace apsis {
namespace {

// Matched exactly, semicolon and case included. TextLayout does not count U+00A0 as a blank, so no
// line wraps at it.
constexpr std::pair<std::string_view, char32_t> CSS_HTML_ENTITIES[] = {
    {"&nbsp;", U'\u00A0'}, {"&amp;", U'&'}, {"&lt;", U'<'}, {"&gt;", U'>'}, {"&quot;", U'"'}};

// The marker brings its leading space and its "=", so that " size=" is not found at the end of a
// longer name. A bare value runs to the next space, a quoted one to the same kind of quote, or to
// the end of the tag if that quote is missing.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view marker) {
    const size_t start = tag.find(marker);
    if (start == tag.npos) return std::nullopt;
    tag.remove_prefix(start + marker.size());
    if (!tag.starts_with('\'') && !tag.starts_with('"')) return tag.substr(0, tag.find(' '));
    return tag.substr(1, tag.find(tag[0], 1) - 1);
}

// Reads the digits at the front and ignores what follows, so "12px" gives 12. There is no result
// when no digit comes first or the number does not fit 32 bits.
std::optional<uint32_t> wholeNumber(std::string_view digits, int base) {
    uint32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return result.ec == std::errc() ? std::optional(value) : std::nullopt;
}

void applyFontTag(std::string_view tag, TextFormat& format) {
    if (const auto face = attribute(tag, " face=")) format.font = *face;
    if (auto color = attribute(tag, " color=")) {
        // "#FF0000", "0xFF0000" and "FF0000" all read alike; a value that cannot be read keeps the
        // inherited color.
        color->remove_prefix(color->starts_with('#') ? 1 : color->starts_with("0x") ? 2 : 0);
        format.color = wholeNumber(*color, 16).value_or(format.color);
    }
    if (const auto size = attribute(tag, " size=")) {
        // 1, -1 or 0 for no sign. On an inherited size of 12, "+2" gives 14, "-2" gives 10 and
        // "20" gives 20. The range is not limited here; TextLayout does that.
        const int sign = size->starts_with('+') - size->starts_with('-');
        if (const auto number = wholeNumber(size->substr(sign ? 1 : 0), 10)) {
            // The conversion to double comes before the product, as a negative sign times an
            // unsigned number would wrap round.
            format.size = sign ? format.size + sign * double(*number) : *number;
        }
    }
}

class HtmlReader {
public:
    // The given format takes index 0, which currentFormat() falls back to while no tag is open.
    // The reader keeps only a view of the markup, which must outlive it.
    HtmlReader(std::string_view markup, const TextFormat& format) : rest_(markup) {
        text_.formats = {format};
    }

    // Callable only on an expiring reader, because it moves the result out.
    StyledText read() && {
        while (!rest_.empty()) {
            if (rest_[0] == '<') {
                readTag();
            } else {
                append(readCharacter());
            }
        }
        return std::move(text_);
    }

private:
    struct OpenTag {
        std::string name;
        size_t format;
    };

    size_t currentFormat() const { return open_.empty() ? 0 : open_.back().format; }

    // Needs text left to read. An ampersand that begins no known entity is read as an ordinary
    // character.
    char32_t readCharacter() {
        for (const auto& [entity, code] : CSS_HTML_ENTITIES) {
            if (rest_[0] != '&' || !rest_.starts_with(entity)) continue;
            rest_.remove_prefix(entity.size());
            return code;
        }
        size_t length = 0;
        const char32_t code = nextCodePoint(rest_, length);
        rest_.remove_prefix(length);
        return code;
    }

    // index_ grows by UTF-16 units, not characters, so one beyond U+FFFF moves it by 2.
    void append(char32_t code) {
        text_.characters.push_back({code, currentFormat(), units16(code), code == CSS_INLINE_INVISCHAR});
        index_ += units16(code);
    }

    void readTag() {
        const size_t end = rest_.find('>');
        if (end == rest_.npos) {
            rest_ = {};
            return;
        }
        const std::string_view tag = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        // Only counted, not consumed: the next turns of read() append them as characters. In
        // "<a>##x" the count is 2; if nothing else follows, the search finds no end and the
        // remaining length stands in.
        const size_t placeholders = std::min(rest_.find_first_not_of(CSS_INLINE_INVISCHAR), rest_.size());
        text_.tags.push_back({std::string(tag), index_, static_cast<int>(placeholders)});

        const bool closes = tag.starts_with("</");
        const std::string_view inside = tag.substr(closes ? 2 : 1);
        // Cutting at a space or a slash makes "<br>", "<br/>" and "<BR />" the same name.
        const std::string name = toLower(inside.substr(0, inside.find_first_of(" /")));
        closes ? close(name) : open(name, tag);
    }

    void open(const std::string& name, std::string_view tag) {
        TextFormat format = text_.formats[currentFormat()];
        if (name == "b") {
            format.bold = true;
        } else if (name == "i") {
            format.italic = true;
        } else if (name == "u") {
            format.underline = true;
        } else if (name == "font") {
            applyFontTag(tag, format);
        } else {
            // Takes 0 units and leaves index_ alone, so a break made by a tag does not shift the
            // indexes of the text after it. Neither it nor an unknown tag joins the open ones.
            if (name == "br") text_.characters.push_back({U'\n', currentFormat(), 0});
            return;
        }
        // The size before the push is the index that the new format is about to get, so this line
        // must come first.
        open_.push_back({name, text_.formats.size()});
        text_.formats.push_back(std::move(format));
    }

    // Closing a tag also closes whatever was left open inside it.
    void close(const std::string& name) {
        const auto last =
            std::find_if(open_.rbegin(), open_.rend(), [&](auto& tag) { return tag.name == name; });
        // base() lies one past the match, hence the step back. With b, i and u open, closing i
        // removes i and u and leaves b; a closing tag without an opener changes nothing.
        if (last != open_.rend()) open_.erase(std::prev(last.base()), open_.end());
    }

    std::string_view rest_;
    StyledText text_;
    std::vector<OpenTag> open_;
    int index_ = 0;
};

}  // namespace

// Nothing is special here: "<", "&" and "#" stay ordinary characters, and all share format 0.
StyledText StyledText::plain(std::string_view text, const TextFormat& format) {
    StyledText styled;
    styled.formats = {format};
    for (size_t position = 0; position < text.size();) {
        const char32_t code = nextCodePoint(text, position);
        styled.characters.push_back({code, 0, units16(code)});
    }
    return styled;
}

StyledText StyledText::html(std::string_view markup, const TextFormat& format) {
    return HtmlReader(markup, format).read();
}

}  // namespace apsis
