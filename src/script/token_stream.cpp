/*
 * Holds a script as tokens and as UTF-16 text, and cuts quotations out of the text for messages.
 * Token positions index the UTF-16 copy, and `quote` turns the chosen range back into UTF-8. The
 * two break searches settle where a quotation begins and ends.
 */
#include "script/token_stream.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/text.h"
#include "script/trace.h"

namespace apsis {
namespace {

constexpr std::u16string_view kLineBreaks = u"\n\r";

}  // namespace

TokenStream::TokenStream(std::string_view source)
    : source_(toUtf16(source)), tokens_(Lexer::tokenize(source)) {}

std::string TokenStream::source_code() const {
    return fromUtf16(source_);
}

std::string TokenStream::offending_line(int near) const {
    const auto position = static_cast<std::size_t>(near);
    // The search for the end starts one further on, or a position on a line break would find that
    // break at both ends and quote nothing. In "ab\ncd\nef", position 3 gives the range 2 to 5,
    // "\ncd".
    return quote(breakBefore(position), breakAfter(position + 1));
}

std::string TokenStream::formattedSyntaxError(const Token& token) const {
    const auto from = static_cast<std::size_t>(token.from);
    const auto to = static_cast<std::size_t>(token.to);
    const std::size_t line_start = breakBefore(from);
    // Stepping back by one finds the break before the previous line. At 0 there is no such line,
    // and the subtraction would wrap around.
    const std::size_t start = line_start == 0 ? 0 : breakBefore(line_start - 1);
    // The inner search ends the token's own line, and the outer one, from just past that break,
    // ends the next line. Past the end of the text both give its size.
    const std::size_t end = breakAfter(breakAfter(to) + 1);
    return fmt::format("{}{}{}{}{}{}", quote(start, from), ANSI::RED, ANSI::INVERT, quote(from, to),
                       ANSI::NORMAL, quote(to, end));
}

std::size_t TokenStream::breakBefore(std::size_t position) const {
    // A break at `position` itself counts as found.
    const std::size_t found = source_.find_last_of(kLineBreaks, position);
    return found == std::u16string::npos ? 0 : found;
}

std::size_t TokenStream::breakAfter(std::size_t position) const {
    // When nothing is found the result is npos, the largest value, so the minimum turns it into
    // the text's size.
    return std::min(source_.find_first_of(kLineBreaks, position), source_.size());
}

std::string TokenStream::quote(std::size_t from, std::size_t to) const {
    // `to` is exclusive, and `from` must not be past the end of the text, or substr throws.
    return fromUtf16(std::u16string_view(source_).substr(from, to - from));
}

}  // namespace apsis
