// Encodings, and the operations that count UTF-16 units.
#include <algorithm>

#include "base/text.h"

namespace apsis {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char16_t kHighSurrogate = 0xD800;
constexpr char16_t kLowSurrogate = 0xDC00;

// The top six bits tell the kind: 0xD800 to 0xDBFF are high halves, 0xDC00 to 0xDFFF low ones.
bool isSurrogate(char16_t unit, char16_t kind) {
    return (unit & 0xFC00) == kind;
}

int toIndex(std::size_t position) {
    return position == std::u16string::npos ? -1 : static_cast<int>(position);
}

// Needed before `substr`, which throws when the start lies beyond the end.
std::size_t clampedTo(const std::u16string& units, int index) {
    return std::min(static_cast<std::size_t>(std::max(index, 0)), units.size());
}

}  // namespace

// `position` must be inside the text. At least one byte is consumed even on bad input, so the
// loops that call this always finish.
char32_t nextCodePoint(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    // These bytes cannot start a character: stray tail bytes, leads that only overlong forms would
    // use, and leads beyond U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return kReplacement;

    const int tail = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three tail bytes.
    char32_t code = lead & (0x3F >> tail);
    for (int i = 0; i < tail; ++i) {
        // The byte that breaks the sequence is not consumed, so E2 41 reads as U+FFFD and then
        // "A".
        if (position >= text.size() || (text[position] & 0xC0) != 0x80) return kReplacement;
        code = code << 6 | (text[position++] & 0x3F);
    }
    constexpr char32_t kSmallestWithTail[] = {0, 0x80, 0x800, kFirstPaired};
    // Rejects overlong forms, such as E0 80 80 for 0. Surrogate values pass, because lone halves
    // are stored this way.
    return code < kSmallestWithTail[tail] || code > kLastCodePoint ? kReplacement : code;
}

// The lead takes the highest bits and each tail byte the next six: U+20AC becomes E2 82 AC.
void appendCodePoint(std::string& text, char32_t code_point) {
    if (code_point > kLastCodePoint) code_point = kReplacement;
    const int tail = code_point < 0x80 ? 0 : code_point < 0x800 ? 1 : code_point < kFirstPaired ? 2 : 3;
    constexpr char32_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(kLeadMarks[tail] | code_point >> 6 * tail);
    for (int i = tail - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code_point >> 6 * i & 0x3F));
}

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const char32_t code = nextCodePoint(text, position);
        if (code < kFirstPaired) {
            units += static_cast<char16_t>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600, which gives D83D and DE00. The low half needs no
            // subtraction, as 0x10000 has no bits among the lowest ten.
            units += static_cast<char16_t>(kHighSurrogate | (code - kFirstPaired) >> 10);
            units += static_cast<char16_t>(kLowSurrogate | (code & 0x3FF));
        }
    }
    return units;
}

// `index` must be inside `units`.
char32_t codePointAt16(std::u16string_view units, std::size_t index) {
    const char32_t code = units[index];
    if (isSurrogate(units[index], kHighSurrogate) && index + 1 < units.size() &&
        isSurrogate(units[index + 1], kLowSurrogate)) {
        return kFirstPaired + ((code & 0x3FF) << 10 | (units[index + 1] & 0x3FF));
    }
    return code;
}

std::string fromUtf16(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size();) {
        // Adjacent halves are joined here, so two that were cut apart and put together again
        // become one four-byte character.
        const char32_t code = codePointAt16(units, i);
        appendCodePoint(text, code);
        i += units16(code);
    }
    return text;
}

int length16(std::string_view text) {
    int length = 0;
    for (std::size_t position = 0; position < text.size();) {
        length += units16(nextCodePoint(text, position));
    }
    return length;
}

std::string substr16(std::string_view text, int start, int count) {
    const std::u16string units = toUtf16(text);
    // For five units a start of -2 becomes 3. One still negative after this is clamped to 0 below,
    // as is a negative count.
    if (start < 0) start += static_cast<int>(units.size());
    return fromUtf16(std::u16string_view(units).substr(clampedTo(units, start), clampedTo(units, count)));
}

std::string substring16(std::string_view text, int from, int to) {
    // Indexes 5 and 2 give start 2 and count 3. The start is never negative, so `substr16` does
    // not take it as counted from the end.
    const int start = std::max(std::min(from, to), 0);
    return substr16(text, start, std::max({from, to, 0}) - start);
}

int unitAt16(std::string_view text, int index) {
    const std::u16string units = toUtf16(text);
    return index >= 0 && index < std::ssize(units) ? units[static_cast<std::size_t>(index)] : -1;
}

int indexOf16(std::string_view text, std::string_view needle, int from) {
    const std::u16string units = toUtf16(text);
    // An empty needle is found at the clamped `from`.
    return toIndex(units.find(toUtf16(needle), clampedTo(units, from)));
}

int lastIndexOf16(std::string_view text, std::string_view needle, int from) {
    const std::u16string units = toUtf16(text);
    // Finds the last match that begins at or before `from`; it may extend past it.
    return toIndex(units.rfind(toUtf16(needle), clampedTo(units, from)));
}

int compare16(std::string_view a, std::string_view b) {
    // Byte order and unit order differ only from U+E000 up, whose lead bytes start here.
    constexpr unsigned char kFirstDoubtfulLead = 0xED;
    const auto is_doubtful = [](char c) { return static_cast<unsigned char>(c) >= kFirstDoubtfulLead; };
    // Units put U+1F600, which starts with D83D, before U+FFFD, while bytes put F0 after EF. Text
    // without such leads skips the conversion.
    const bool by_units =
        std::any_of(a.begin(), a.end(), is_doubtful) || std::any_of(b.begin(), b.end(), is_doubtful);
    const int order = by_units ? toUtf16(a).compare(toUtf16(b)) : a.compare(b);
    return (order > 0) - (order < 0);
}

}  // namespace apsis
