// Case, white space, splitting and replacing.
#include "base/text.h"

namespace apsis {
namespace {

// Capitals from `first` to `last`, every `step`-th one, whose small letters lie `shift` further on.
struct CaseRange {
    char32_t first;
    char32_t last;
    char32_t shift;
    char32_t step;

    // The range test comes first, so the subtraction cannot wrap. With step 2, U+0100 is held and
    // its small letter U+0101, at offset 1, is not.
    bool holds(char32_t code) const { return code >= first && code <= last && (code - first) % step == 0; }
};

// Rows break where the pattern does: U+00D7 is a sign between two runs of letters, and capitals
// are even up to U+012E but odd from U+0139 to U+0147. Both letters of a pair take equally many
// UTF-8 bytes.
constexpr CaseRange kCaseRanges[] = {
    {U'A', U'Z', 32, 1}, {U'А', U'Я', 32, 1}, {U'Ѐ', U'Џ', 80, 1}, {U'Ѡ', U'Ҁ', 1, 2},  {U'Ҋ', U'Ҿ', 1, 2},
    {U'Ӑ', U'Ԯ', 1, 2},  {U'À', U'Ö', 32, 1}, {U'Ø', U'Þ', 32, 1}, {U'Ā', U'Į', 1, 2},  {U'Ĺ', U'Ň', 1, 2},
    {U'Ŋ', U'Ŷ', 1, 2},  {U'Ź', U'Ž', 1, 2},  {U'Α', U'Ρ', 32, 1}, {U'Σ', U'Ω', 32, 1},
};

std::string mapped(std::string_view text, char32_t (*change)(char32_t)) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        appendCodePoint(result, change(nextCodePoint(text, position)));
    }
    return result;
}

}  // namespace

char32_t toLower(char32_t code_point) {
    for (const CaseRange& range : kCaseRanges) {
        if (range.holds(code_point)) return code_point + range.shift;
    }
    return code_point;
}

char32_t toUpper(char32_t code_point) {
    for (const CaseRange& range : kCaseRanges) {
        // Tests whether the capital that would belong to this letter is in the range. For a code
        // point below `shift` the unsigned subtraction wraps to a huge value, which no range
        // holds.
        if (range.holds(code_point - range.shift)) return code_point - range.shift;
    }
    return code_point;
}

std::string toLower(std::string_view text) {
    return mapped(text, toLower);
}

std::string toUpper(std::string_view text) {
    return mapped(text, toUpper);
}

bool isSpace(char32_t code_point) {
    constexpr std::u32string_view kSpaces = U" \t\n\v\f\r\u00A0\u1680\u2028\u2029\u202F\u205F\u3000\uFEFF";
    return kSpaces.find(code_point) != kSpaces.npos || (code_point >= 0x2000 && code_point <= 0x200A);
}

// Reads forward through the whole text, since code points are decoded from their first byte. `end`
// moves past each one that is not white space: "  a b " gives begin 2 and end 5. Blank text leaves
// both at the size, an empty view. The result points into the caller's text.
std::string_view trimmed(std::string_view text) {
    std::size_t begin = text.size();
    std::size_t end = text.size();
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        if (isSpace(nextCodePoint(text, position))) continue;
        begin = std::min(begin, start);
        end = position;
    }
    return text.substr(begin, end - begin);
}

bool listsWord(std::string_view list, std::string_view word) {
    for (std::string_view rest = list; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        // Doubled spaces produce empty words, which are skipped, so an empty `word` is never
        // found.
        if (end > 0 && rest.substr(0, end) == word) return true;
        // The last word has no space after it, and removing more than remains would be undefined.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // Searching for an empty separator would match at 0 for ever, so this case is handled apart. A
    // surrogate pair becomes two pieces, and empty text gives none.
    if (separator.empty()) {
        for (const char16_t unit : toUtf16(text)) pieces.push_back(fromUtf16({&unit, 1}));
        return pieces;
    }
    for (std::size_t end; (end = text.find(separator)) != text.npos;
         text.remove_prefix(end + separator.size())) {
        pieces.emplace_back(text.substr(0, end));
    }
    // What follows the last separator is a piece even when empty: "a," gives "a" and "".
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // The first piece is recognised by its address, not by `text` being empty, so an empty
        // first piece still gets its separator.
        if (&piece != pieces.data()) text += separator;
        text += piece;
    }
    return text;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` changes nothing here; splitting on it would put `to` between all units.
    return from.empty() ? std::string(text) : join(split(text, from), to);
}

std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    // An empty `from` is found at 0, so `to` is put in front.
    if (const std::size_t start = text.find(from); start != text.npos) result.replace(start, from.size(), to);
    return result;
}

}  // namespace apsis
