/*
 * Finds, cuts, replaces and pads pieces of text, and reads colours, links and parts of addresses
 * out of it. The functions keep no state here: views come in and new strings go out. Several
 * searches share two helpers, `after` and `before`, which give an empty optional when the marker
 * is missing; the caller turns that into its default, a skipped item or the end of a loop.
 * `stripTags`, `padZero` and `limitString` lean on other functions of the class, so a change to
 * those reaches them too.
 */
#include "core/string_util.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "base/url.h"
#include "core/array_util.h"
#include "core/number_util.h"
#include "platform/url.h"

// UTF-8 never matches in the middle of a character, so markers are searched in bytes. Whatever counts or
// classifies characters goes through the helpers of base/text.h.

namespace apsis {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

// What follows the first `marker`.
std::optional<std::string_view> after(std::string_view text, std::string_view marker) {
    // An empty marker is found at 0, so the whole text follows it.
    const std::size_t position = text.find(marker);
    if (position == kNowhere) return std::nullopt;
    return text.substr(position + marker.size());
}

// What precedes the first `marker` that begins at or after the byte `from`.
std::optional<std::string_view> before(std::string_view text, std::string_view marker, std::size_t from = 0) {
    // `from` moves only the start of the search; the result still begins at byte 0. With `from` at
    // 1 a marker at the very front is passed over, so the result cannot be empty.
    const std::size_t position = text.find(marker, from);
    if (position == kNowhere) return std::nullopt;
    return text.substr(0, position);
}

// The longest start of the text whose characters are all inside the set, or all outside it.
std::string_view leadingRun(std::string_view text, std::string_view set, bool inside) {
    // `end` closes the accepted run while `next` looks one character ahead, so a character that
    // fails the test is left out whole.
    std::size_t end = 0;
    for (std::size_t next = 0; end < text.size(); end = next) {
        nextCodePoint(text, next);
        if (contains(set, text.substr(end, next - end)) != inside) break;
    }
    return text.substr(0, end);
}

}  // namespace

std::string zunStringUtil::between(std::string_view str, std::string_view strBegin, std::string_view strEnd,
                                   std::string_view def) {
    std::optional<std::string_view> found = after(str, strBegin);
    // An empty end marker would match at once and give an empty text, so the search is skipped and
    // the rest is kept. An end marker that is missing empties `found`, which leads to `def`.
    if (found && !strEnd.empty()) found = before(*found, strEnd);
    return std::string(found.value_or(def));
}

std::vector<std::string> zunStringUtil::betweenAll(std::string_view str, std::string_view strBegin,
                                                   std::string_view strEnd, int limit) {
    std::vector<std::string> items;
    // Moving on by one byte, not past the item, is what finds nested markers: "<<b>" with "<" and
    // ">" gives "<b" and then "b".
    for (std::size_t at = str.find(strBegin); at != kNowhere; at = str.find(strBegin, at + 1)) {
        if (const auto item = before(str.substr(at + strBegin.size()), strEnd, 1)) items.emplace_back(*item);
        if (limit > 0 && std::ssize(items) == limit) break;
    }
    return items;
}

std::string zunStringUtil::spanExcluded(std::string_view str, std::string_view strBegin,
                                        std::string_view strExcludeChars, std::string_view def) {
    const auto rest = after(str, strBegin);
    return std::string(rest ? leadingRun(*rest, strExcludeChars, false) : def);
}

std::string zunStringUtil::spanIncluded(std::string_view str, std::string_view strBegin,
                                        std::optional<std::string_view> strIncludeChars,
                                        std::string_view def) {
    const auto rest = after(str, strBegin);
    if (!rest) return std::string(def);
    // Without a set nothing bounds the run, so everything after the marker is taken.
    return std::string(strIncludeChars ? leadingRun(*rest, *strIncludeChars, true) : *rest);
}

std::string zunStringUtil::right(std::string_view source, int rchar) {
    // For 0 the start would be -0, the front of the text, and the whole text would come back.
    return rchar > 0 ? substr16(source, -rchar) : std::string();
}

std::vector<std::string> zunStringUtil::getLinks(std::string_view source) {
    constexpr std::string_view kLinkCharacters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.?_-=/%&";
    // A missing scheme gives the largest possible position, so the minimum is the earliest link,
    // and `kNowhere` only when both are missing.
    const std::size_t start = std::min(source.find("http://"), source.find("https://"));
    if (start == kNowhere) return {};
    // A colon is not in the set, so the search has to start behind the one in the scheme. If
    // nothing ends the link, `end` is `kNowhere` and the link runs to the end of the source.
    const std::size_t end = source.find_first_not_of(kLinkCharacters, source.find(':', start) + 1);
    return {std::string(source.substr(0, end).substr(start))};
}

std::string zunStringUtil::getStringListElement(std::string_view list, std::string_view delimi,
                                                int item_index) {
    const std::vector<std::string> items = split(list, delimi);
    if (item_index < 0) item_index = zunNumberUtil::randomInteger(0, static_cast<int>(items.size()) - 1);
    return zunArrayUtil::randomArrayItem(items, item_index);
}

std::string zunStringUtil::replace(std::string_view source, std::string_view searchStr,
                                   std::string_view replaceStr) {
    return replaceAll(source, searchStr, replaceStr);
}

std::string zunStringUtil::gsubArray(std::string_view str, const std::vector<std::string_view>& matchers,
                                     std::string_view replacers) {
    std::string result(str);
    // Each pass works on the result of the one before, so the order of matchers counts: "ab" with
    // matchers "a", "bb" and replacement "b" becomes "bb" and then "b".
    for (const std::string_view matcher : matchers) result = replaceAll(result, matcher, replacers);
    return result;
}

std::string zunStringUtil::gsubBetweens(std::string_view str, std::string_view strBegin,
                                        std::string_view strEnd,
                                        const std::function<std::string(std::string_view)>& func) {
    // An empty marker is found at 0 and removes nothing, so the loop below might never get
    // further.
    if (strBegin.empty()) return std::string(str);
    std::string result;
    while (const auto plain = before(str, strBegin)) {
        result += *plain;
        str.remove_prefix(plain->size() + strBegin.size());
        // With tags, "a<b>c" passes "b" to `func` and goes on at "c". In "a<>b" the ">" stands at
        // byte 0, where it cannot close, so only "<" is dropped and "a>b" remains.
        if (const auto inside = before(str, strEnd, 1)) {
            result += func(*inside);
            str.remove_prefix(inside->size() + strEnd.size());
        }
    }
    return result.append(str);
}

std::string zunStringUtil::stripTags(std::string_view str) {
    return gsubBetweens(str, "<", ">", [](std::string_view) { return std::string(); });
}

std::string zunStringUtil::trimAll(std::string_view source, std::string_view removeChars) {
    // A search for any of several characters compares single units. In UTF-8 it could match one
    // byte of a longer character and cut that character apart.
    const std::u16string units = toUtf16(source);
    const std::u16string removed = toUtf16(removeChars);
    const std::size_t first = units.find_first_not_of(removed);
    if (first == kNowhere) return {};
    // For "  ab " the first kept unit is 2 and the last is 3, so the length is 3 + 1 - 2 = 2.
    return fromUtf16(std::u16string_view(units).substr(first, units.find_last_not_of(removed) + 1 - first));
}

std::string zunStringUtil::limitString(std::string_view limitedStr, int len, bool fromLeft,
                                       std::string_view trimMark) {
    if (length16(limitedStr) <= len) return std::string(limitedStr);
    // "abcdef" limited to 4 gives "abcd..." from the left and "...cdef" from the right.
    return fromLeft ? substr16(limitedStr, 0, len).append(trimMark)
                    : right(limitedStr, len).insert(0, trimMark);
}

std::string zunStringUtil::padChar(const Value& s, std::string_view padding, int n, bool atleft) {
    const std::string text = s.toText();
    std::string pad;
    // Each round counts as one unit, so `padding` should be one unit long: "ab" put before "x" up
    // to 3 gives "ababx". A text that already has `n` units is not changed.
    for (int length = length16(text); length < n; ++length) pad += padding;
    return atleft ? pad + text : text + pad;
}

std::string zunStringUtil::padZero(const Value& s, int n) {
    return padChar(s, "0", n);
}

std::vector<std::string> zunStringUtil::breakupBalanced(std::string_view str, std::string_view splitshars) {
    std::vector<std::string> items;
    std::string piece;
    const auto end_piece = [&] {
        if (!piece.empty()) items.push_back(std::exchange(piece, {}));
    };
    int depth = 0;
    for (const char character : str) {
        // Only the depth is counted, not the kind of bracket, so "]" also closes "(". The depth
        // changes before the separator test, which puts a closing bracket back at the outer level.
        if (const std::size_t bracket = BALANC_TOKS.find(character); bracket != kNowhere) {
            depth += bracket % 2 == 0 ? 1 : -1;
        }
        // "a,(b,c),d" split at "," gives "a", ",", "(b,c)", "," and "d".
        if (depth == 0 && splitshars.find(character) != kNowhere) {
            end_piece();
            items.emplace_back(1, character);
        } else {
            piece += character;
        }
    }
    end_piece();
    return items;
}

std::string zunStringUtil::appendUrlQueryPair(std::string_view url, std::string_view ukey,
                                              const Value& uvalue) {
    return withQuery(url, fmt::format("{}={}", ukey, percentEncode(uvalue.textOr(), "@*_+-./")));
}

std::string zunStringUtil::getUrlPath(std::string_view full_url) {
    const std::size_t slash = full_url.find_last_of("/\\");
    return slash == kNowhere ? std::string() : std::string(full_url.substr(0, slash + 1));
}

std::string zunStringUtil::getUrlIgnoreQuery(std::string_view full_url) {
    // A text that starts with "?" is returned whole, since cutting it there would leave nothing.
    return std::string(full_url.starts_with('?') ? full_url : before(full_url, "?").value_or(full_url));
}

std::string zunStringUtil::getUrlDomain(std::string_view full_url) {
    constexpr int kPastScheme = 9;
    return substring16(full_url, 0, indexOf16(full_url, "/", kPastScheme));
}

std::uint32_t zunStringUtil::hex2color(std::string_view hextc, std::uint32_t def, bool need_alpha) {
    constexpr std::uint32_t kOpaque = 0xFF000000;
    if (hextc.empty() || std::find(NULL_TOKS.begin(), NULL_TOKS.end(), hextc) != NULL_TOKS.end()) return def;

    std::string number(hextc);
    if (hextc.starts_with('#')) {
        const std::string_view digits = hextc.substr(1);
        // Eight digits bring their own alpha, so "#00112233" stays transparent even if
        // `need_alpha` was asked for.
        if (digits.size() == std::string_view("aarrggbb").size()) need_alpha = false;
        // Each short digit is doubled: "#1af" becomes "0x11aaff".
        number = digits.size() == std::string_view("rgb").size()
                     ? fmt::format("0x{0}{0}{1}{1}{2}{2}", digits[0], digits[1], digits[2])
                     : fmt::format("0x{}", digits);
    }
    const std::uint32_t color = toUint(textToNumber(number));
    // 0x112233 becomes 0xFF112233, and black, which is 0, becomes 0xFF000000.
    return need_alpha && color <= kOpaque ? color + kOpaque : color;
}

std::string zunStringUtil::appendDelimited(std::string_view text, std::string_view sps,
                                           std::optional<std::string_view> appender) {
    std::string result(text);
    // A missing appender and an empty one differ: "a" becomes "a " with the first and stays "a"
    // with the second.
    if (!text.empty() && (!appender || !appender->empty())) result += sps;
    return result.append(appender.value_or(""));
}

std::string zunStringUtil::randomChinaName(int len) {
    constexpr int kFewestBlocks = 2;
    constexpr int kAllBlocks = RAND_CHARBLOCKS.size();
    // A `len` of 3 gives 2 + 3 % 5 = 5 parts, and -2 gives 7 - 2 = 5. Parts are taken from the
    // front, so the ending with the hyphen appears only when `len` is 0. At -7 or below the name
    // is empty.
    const int blocks = len > 0 ? kFewestBlocks + len % (kAllBlocks - kFewestBlocks) : kAllBlocks + len;
    std::string name;
    for (int i = 0; i < blocks; ++i) name += zunArrayUtil::randomArrayItem(split(RAND_CHARBLOCKS[i], ","));
    return name;
}

}  // namespace apsis
