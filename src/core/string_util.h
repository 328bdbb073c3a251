// Cutting and editing of texts, with which the game reads its small notations: tags, asset names, addresses.
// Lengths count UTF-16 units. A marker is a literal text, found from the left.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis {

class zunStringUtil {
public:
    // Texts that data uses to say "no value".
    static constexpr std::array<std::string_view, 1> NULL_TOKS = {"null"};

    // Brackets: openers at even positions, closers at odd ones.
    static constexpr std::string_view BALANC_TOKS = "()[]{}";

    // The parts of a pseudo-name, each a comma-separated list.
    static constexpr std::array<std::string_view, 7> RAND_CHARBLOCKS = {
        "L,K,H,G,F,D,S,M,N,V,C,P", "o,i,u,e,a", "l,k,h,g,f,d,s,m,n,v,c,p", "o,i,u,e,a",
        "l,k,h,g,f,d,s,m,n,v,c,p", "o,i,u,e,a", "-po,-di,-su,-we,-na"};

    // The text between the first `strBegin` and the next `strEnd`. An empty marker is that end of the text.
    static std::string between(std::string_view str, std::string_view strBegin, std::string_view strEnd,
                               std::string_view def = {});

    // One item for every `strBegin`, nested ones too. An item is never empty: its first character cannot
    // close it. A `limit` above 0 bounds their number.
    static std::vector<std::string> betweenAll(std::string_view str, std::string_view strBegin,
                                               std::string_view strEnd, int limit = 0);

    // The run after `strBegin` of characters outside, or inside, a set; `def` when the marker is not there.
    static std::string spanExcluded(std::string_view str, std::string_view strBegin,
                                    std::string_view strExcludeChars, std::string_view def = {});
    static std::string spanIncluded(std::string_view str, std::string_view strBegin,
                                    std::optional<std::string_view> strIncludeChars,
                                    std::string_view def = {});

    static std::string right(std::string_view source, int rchar);

    // The first http or https link, as a list of one; an empty list when there is none.
    static std::vector<std::string> getLinks(std::string_view source);

    // The item at the index modulo the count. A negative index draws one, the outer items half as often.
    static std::string getStringListElement(std::string_view list, std::string_view delimi = ",",
                                            int item_index = -1);

    // Replaces every occurrence.
    static std::string replace(std::string_view source, std::string_view searchStr,
                               std::string_view replaceStr);
    static std::string gsubArray(std::string_view str, const std::vector<std::string_view>& matchers,
                                 std::string_view replacers);

    // Replaces each marked part, markers included, by what `func` makes of its inside, which is never empty.
    // An opening marker that nothing closes is dropped.
    static std::string gsubBetweens(std::string_view str, std::string_view strBegin, std::string_view strEnd,
                                    const std::function<std::string(std::string_view inside)>& func);
    static std::string stripTags(std::string_view str);

    static std::string trimAll(std::string_view source, std::string_view removeChars = " \n\t\r");

    // Keeps the first, or the last, `len` units of a longer text and marks the cut. The mark is not counted.
    static std::string limitString(std::string_view limitedStr, int len = 100, bool fromLeft = true,
                                   std::string_view trimMark = "...");

    // Pads the text form of a value. A sign gets no special treatment: -5 padded to 3 is "0-5".
    static std::string padChar(const Value& s, std::string_view padding, int n, bool atleft = true);
    static std::string padZero(const Value& s, int n);

    // Splits at the ASCII characters of `splitshars` that stand outside brackets. Separators are kept as
    // items of their own, and empty pieces are left out.
    static std::vector<std::string> breakupBalanced(std::string_view str, std::string_view splitshars);

    // The value is escaped, though "+" and "/" stay as they are; the key is not.
    static std::string appendUrlQueryPair(std::string_view url, std::string_view ukey, const Value& uvalue);

    // Up to and including the last slash.
    static std::string getUrlPath(std::string_view full_url);
    static std::string getUrlIgnoreQuery(std::string_view full_url);
    // Scheme and host; empty when no path follows them.
    static std::string getUrlDomain(std::string_view full_url);

    // Reads "#rgb", "#rrggbb", "#aarrggbb", "0x..." or a decimal number. An empty text or "null" gives
    // `def`, anything else unreadable 0. With `need_alpha`, 0xFF000000 is added to a colour without alpha.
    static std::uint32_t hex2color(std::string_view hextc, std::uint32_t def = 0, bool need_alpha = false);

    // Joins with `sps` when both sides have something. Without an `appender`, ends a text with `sps`.
    static std::string appendDelimited(std::string_view text, std::string_view sps = " ",
                                       std::optional<std::string_view> appender = {});

    // A name such as "Lofuma-di". A negative `len` leaves out that many parts; a positive one keeps 2 to 6.
    static std::string randomChinaName(int len = 0);
};

}  // namespace apsis
