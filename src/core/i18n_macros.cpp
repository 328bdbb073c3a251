// The macro engine; i18n.h describes the notation.
#include <fmt/format.h>

#include <algorithm>

#include "base/text.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "core/zun.h"

namespace apsis {
namespace {

using Sources = std::vector<Value>;
using Text = zunI18nMan::Text;

constexpr std::string_view kOpening = zunI18nMan::TEXTMACRO_PREFIX_VARSB[0];
constexpr std::size_t kNowhere = std::string_view::npos;
// Values that hold macros can multiply a text in every pass; expansion stops short of this many more bytes.
constexpr double kMostGrowth = 64 * 1024;

int countOf(std::string_view piece, std::string_view text) {
    int count = 0;
    for (std::size_t at = text.find(piece); at != kNowhere; at = text.find(piece, at + 1)) ++count;
    return count;
}

std::string alternative(std::string_view choice, std::string_view label) {
    return zunStringUtil::between(choice, fmt::format("{}[", label), "]");
}

// Nothing, which rules the default out, when the choice falls on a key without a text.
Text chooseByValue(std::string_view choice, const std::string& value, const Value& source) {
    // The space before the value is part of the label: for 2 it seeks " 2[", which does not match
    // inside " 12[". An alternative that is missing and one that is empty look alike, and both go
    // on to "*" and then "#".
    Text chosen = alternative(choice, " " + value);
    if (chosen == "") chosen = alternative(choice, "*");
    if (const std::string key = alternative(choice, "#"); chosen == "" && !key.empty()) {
        chosen = zunI18nMan::_l(key, source);
    }
    return chosen.value_or("").empty() && contains(choice, "or_self") ? value : chosen;
}

// An empty field prefers "empty" and falls back to "null", while a nil one looks at "null" alone.
std::string chooseForNoValue(std::string_view choice, bool is_null) {
    const std::string for_empty = is_null ? "" : alternative(choice, " empty");
    return for_empty.empty() ? alternative(choice, " null") : for_empty;
}

std::string conditionalChoice(std::string_view choice, const Sources& sources) {
    const std::string_view name = choice.substr(0, choice.find(zunI18nMan::TEXTMACRO_PREFIX_TYPE1_DLM));
    // A record that has the field is chosen even if the field is nil, so that "null" can apply;
    // parameter skips nil fields instead. If no record has it, the macro gives an empty text and
    // "or" is not consulted.
    const auto source = std::find_if(sources.begin(), sources.end(),
                                     [name](const Value& record) { return record.has(name); });
    if (source == sources.end()) return {};

    const Value field = (*source)[name];
    const std::string value = field.textOr();
    // Without a "?" the name is the whole choice, and the macro is simply the value.
    if (name == choice) return value;

    const Text chosen =
        value.empty() ? chooseForNoValue(choice, field.isNil()) : chooseByValue(choice, value, *source);
    return chosen == "" ? alternative(choice, "or") : chosen.value_or("");
}

Text parameter(std::string_view name, const Sources& sources) {
    for (const Value& source : sources) {
        if (const Value value = source[name]; !value.isNil()) return zun::coalesceS(value);
    }
    return std::nullopt;
}

// Nothing when no rule resolves the macro.
Text resolve(std::string_view inside, const Sources& sources) {
    if (inside.empty()) return std::nullopt;
    const std::string_view rest = inside.substr(1);
    switch (inside.front()) {
        case zunI18nMan::TEXTMACRO_PREFIX_TYPE0: return zunStringUtil::getStringListElement(rest, "|");
        case zunI18nMan::TEXTMACRO_PREFIX_TYPE1:
            return sources.empty() ? Text() : conditionalChoice(rest, sources);
        case zunI18nMan::TEXTMACRO_PREFIX_TYPE2:
            // The empty default makes a key without a text count as resolved. Only the first
            // record is passed on to the inner text.
            return zunI18nMan::_l(rest, sources.empty() ? Value() : sources.front(), "");
        default: return parameter(inside, sources);
    }
}

}  // namespace

std::optional<zunI18nMan::Block> zunI18nMan::findBlock(std::string_view text, std::size_t from) {
    for (std::size_t at = text.find(kOpening, from); at != kNowhere; at = text.find(kOpening, at + 1)) {
        const std::size_t inside = at + kOpening.size();
        // A "(" met before the ")" means that another bracket opens inside, so the search moves
        // on. In "%(a %(b))" the block is "%(b)"; once that is replaced, the outer macro is found
        // in turn.
        const std::size_t end = text.find_first_of("()", inside);
        if (end != kNowhere && text[end] == ')') {
            return Block{at, text.substr(at, end + 1 - at), text.substr(inside, end - inside)};
        }
    }
    return std::nullopt;
}

std::string zunI18nMan::applyTextMacros(std::string_view text, const std::vector<Value>& sources) {
    std::string result(text);
    double growth = 0;
    // One pass more than there are macros resolves a value that is itself a macro, yet cannot go on for ever.
    for (int passes = countOf(kOpening, text) + 1; passes > 0; --passes) {
        const std::optional<Block> block = findBlock(result);
        if (!block) break;
        ++textmacrosF;
        // The views in the block point into result, so they hold only until the assignment that
        // ends the pass.
        const Text value = resolve(block->inside, sources);
        // Each copy counts, as all are replaced at once: a value of 1000 bytes for a macro that
        // stands three times adds 3000. The length of the macros removed is not deducted.
        if (value) growth += static_cast<double>(value->size()) * countOf(block->whole, result);
        // Stops before the replacement, which leaves this macro and the remaining ones in the text
        // as they are.
        if (growth > kMostGrowth) break;
        if (value) ++textmacrosFAH;
        // Identical macros share one value, so "%(|a|b)" written twice shows the same random
        // alternative in both places.
        result = replaceAll(result, block->whole, value.value_or(""));
    }
    return result;
}

}  // namespace apsis
