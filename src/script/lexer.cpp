/*
 * Scans a script from front to back and cuts it into names, numbers, strings and operators. The
 * scanner works on a UTF-16 copy with one moving position: each round skips blanks and comments,
 * notes where the token starts, and lets the token's first character choose how the rest is read.
 * Malformed numbers and strings throw, while an unknown character simply becomes an operator. No
 * End token is added, so a caller must watch the size of the list.
 */
#include "script/lexer.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/text.h"
#include "script/script_error.h"

namespace apsis {
namespace {

constexpr int kHexRadix = 16;
constexpr std::size_t kUnicodeEscapeDigits = 4;

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c) {
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isLowercase(char16_t c) {
    return c >= u'a' && c <= u'z';
}

// ASCII letters only: an accented letter matches nothing here and becomes an operator token.
bool startsName(char16_t c) {
    return isLowercase(c) || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r';
}

bool isOneOf(char16_t c, std::u16string_view set) {
    return set.find(c) != std::u16string_view::npos;
}

class Scanner {
public:
    Scanner(std::string_view source, std::u16string_view prefix, std::u16string_view suffix)
        : source_(toUtf16(source)), prefix_(prefix), suffix_(suffix) {}

    std::vector<Token> scan() {
        std::vector<Token> tokens;
        while (skipBlanksAndComments()) {
            start_ = position_;
            Token token = scanToken();
            token.from = static_cast<int>(start_);
            token.to = static_cast<int>(position_);
            tokens.push_back(std::move(token));
        }
        return tokens;
    }

private:
    bool atEnd() const { return position_ >= source_.size(); }
    char16_t peek(std::size_t ahead = 0) const {
        // Reads past the end as a zero unit, so looking ahead needs no check. A zero can also
        // stand in the source, which is why the loops ask atEnd().
        return position_ + ahead < source_.size() ? source_[position_ + ahead] : u'\0';
    }
    std::string textFrom(std::size_t start) const {
        return fromUtf16(std::u16string_view(source_).substr(start, position_ - start));
    }

    bool skipOneOf(std::u16string_view set) {
        if (atEnd() || !isOneOf(peek(), set)) return false;
        ++position_;
        return true;
    }

    // Whether there was anything to skip.
    template <class Predicate>
    bool skipWhile(Predicate matches) {
        const std::size_t before = position_;
        while (!atEnd() && matches(peek())) ++position_;
        return position_ > before;
    }

    // Whether a token follows.
    bool skipBlanksAndComments() {
        for (;;) {
            skipWhile([](char16_t c) { return c <= u' '; });
            // A lone slash is left for scanToken(). After a comment the loop goes round again, as
            // more blanks and comments may follow.
            if (peek() != u'/' || peek(1) != u'/') return !atEnd();
            skipWhile([](char16_t c) { return !isLineBreak(c); });
        }
    }

    Token scanToken() {
        const char16_t first = source_[position_++];
        if (startsName(first)) {
            skipWhile([](char16_t c) { return startsName(c) || isDigit(c); });
            return {Token::Type::Name, textFrom(start_)};
        }
        if (isDigit(first)) return {Token::Type::Number, skipOneOf(u"x") ? scanHex() : scanDecimal()};
        if (first == u'"' || first == u'\'') return {Token::Type::String, scanString(first)};
        // Characters outside the prefix set stay single, so "((" gives two tokens and "+=" one.
        if (isOneOf(first, prefix_)) skipWhile([this](char16_t c) { return isOneOf(c, suffix_); });
        return {Token::Type::Operator, textFrom(start_)};
    }

    double scanHex() {
        const std::size_t digits = position_;
        if (!skipWhile(isHexDigit)) throw ScriptError::bare("Bad hex number");
        return parseLeadingInteger(textFrom(digits), kHexRadix);
    }

    // The first digit is already consumed, so the number is read from start_: "1.5e3" gives 1500.
    double scanDecimal() {
        skipWhile(isDigit);
        if (skipOneOf(u".")) skipWhile(isDigit);
        if (skipOneOf(u"eE")) {
            skipOneOf(u"+-");
            if (!skipWhile(isDigit)) throw ScriptError::bare("Bad exponent");
        }
        const double number = textToNumber(textFrom(start_));
        // A small letter right behind the digits is an error, so "12px" does not split into a
        // number and a name.
        if (isLowercase(peek()) || !std::isfinite(number)) throw ScriptError::bare("Bad number");
        return number;
    }

    std::string scanString(char16_t quote) {
        std::u16string text;
        for (;;) {
            if (atEnd() || isLineBreak(peek())) throw ScriptError::bare("Unterminated string.");
            const char16_t c = source_[position_++];
            if (c == quote) return fromUtf16(text);
            if (c < u' ') throw ScriptError::bare("Control character in string.");
            // After a backslash the next unit is taken whatever it is, so an escaped quote does
            // not end the text and an escaped line break is kept in it.
            text += c == u'\\' ? scanEscape() : c;
        }
    }

    char16_t scanEscape() {
        if (atEnd()) throw ScriptError::bare("Unterminated string");
        switch (const char16_t c = source_[position_++]) {
            case u'b': return u'\b';
            case u'f': return u'\f';
            case u'n': return u'\n';
            case u'r': return u'\r';
            case u't': return u'\t';
            case u'u': return scanCodeUnit();
            // Covers the quotes, the backslash and unknown letters, which stand for themselves:
            // "\q" gives "q".
            default: return c;
        }
    }

    char16_t scanCodeUnit() {
        const std::size_t digits = position_;
        position_ = std::min(position_ + kUnicodeEscapeDigits, source_.size());
        const double unit = parseLeadingInteger(textFrom(digits), kHexRadix);
        if (std::isnan(unit) || unit < 0) throw ScriptError::bare("Unterminated string");
        return static_cast<char16_t>(toInt(unit));
    }

    const std::u16string source_;
    const std::u16string_view prefix_;
    const std::u16string_view suffix_;
    std::size_t start_ = 0;  // Of the token being scanned.
    std::size_t position_ = 0;
};

}  // namespace

std::vector<Token> Lexer::tokenize(std::string_view src, std::u16string_view prefix,
                                   std::u16string_view suffix) {
    return Scanner(src, prefix, suffix).scan();
}

}  // namespace apsis
