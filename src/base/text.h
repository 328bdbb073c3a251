// Text is UTF-8 in std::string, but every length, index and order that a player, a file or the wire
// can see counts UTF-16 units. Half of a cut surrogate pair is kept as a three-byte sequence, and
// bytes that are not UTF-8 read as U+FFFD, so no input can break these functions.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace apsis {

inline constexpr int kToEnd = std::numeric_limits<int>::max();

std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view units);
// The code point that starts at `index`: a surrogate pair is one, and a lone half stands for itself.
char32_t codePointAt16(std::u16string_view units, std::size_t index);
// Reads the code point that starts at byte `position` and moves past it.
char32_t nextCodePoint(std::string_view text, std::size_t& position);
void appendCodePoint(std::string& text, char32_t code_point);
// The UTF-16 units that a code point takes: two, a surrogate pair, beyond the first 64K.
constexpr int units16(char32_t code_point) {
    return code_point > 0xFFFF ? 2 : 1;
}

int length16(std::string_view text);
// Up to `count` units from `start`; a negative start counts from the end.
std::string substr16(std::string_view text, int start, int count = kToEnd);
// The units between two indexes, which are clamped to the text and may come in either order.
std::string substring16(std::string_view text, int from, int to = kToEnd);
// The unit at `index`, or -1.
int unitAt16(std::string_view text, int index);
// -1 when absent.
int indexOf16(std::string_view text, std::string_view needle, int from = 0);
int lastIndexOf16(std::string_view text, std::string_view needle, int from = kToEnd);
// Negative, zero or positive.
int compare16(std::string_view a, std::string_view b);
inline bool less16(std::string_view a, std::string_view b) {
    return compare16(a, b) < 0;
}

// Latin, Greek and Cyrillic letters change case; the length never changes.
char32_t toLower(char32_t code_point);
char32_t toUpper(char32_t code_point);
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);

bool isSpace(char32_t code_point);
std::string_view trimmed(std::string_view text);

inline bool contains(std::string_view text, std::string_view needle) {
    return text.find(needle) != std::string_view::npos;
}
// Keeps empty pieces, so empty text gives one. An empty separator splits into UTF-16 units.
std::vector<std::string> split(std::string_view text, std::string_view separator);
// Whether `word` is one of the words that spaces part in `list`, as where a driver names its extensions.
bool listsWord(std::string_view list, std::string_view word);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string replaceFirst(std::string_view text, std::string_view from, std::string_view to);

}  // namespace apsis
