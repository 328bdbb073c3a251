// The texts of the interface, looked up by key, and the macros in them.
//
//     _l("LABEL.BANK.OPT_GAME", {{"out_value_game", coins}, {"host_price", price}})
//
// A macro stands between "%(" and ")" and holds one of:
//
//     name                          a parameter
//     #KEY                          another key's text
//     |one|two|three                a random alternative
//     .name? 1[a] 2[b] or[c]        a choice by a parameter's value. Besides values there are "*" for any,
//                                   "#" for a key to look up, "empty", "null", "or" and a bare "or_self"
//
// A key may have variants, "KEY:VARIANT", among which _lh chooses.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"

namespace apsis {

// The parameters of a text: an existing record or object, or pairs written in place.
struct TextParams {
    TextParams() = default;
    TextParams(Value record) : record(std::move(record)) {}
    TextParams(std::initializer_list<Value::Entry> fields) : record(Value::record(fields)) {}

    Value record;
};

// The everyday lookups. When a key has no text and no default is given, that is a fault of the content: they
// warn and give the empty text (the key itself, for `_`). Pass a default where a text is optional.
std::string _(std::string_view key, std::optional<std::string_view> def = {});
std::string _l(std::string_view key, const TextParams& param = {}, std::optional<std::string_view> def = {});
std::string _lh(std::string_view key, const TextParams& param = {}, std::optional<std::string_view> def = {});

class zunI18nMan {
public:
    using Text = std::optional<std::string>;

    // A macro without another inside it.
    struct Block {
        std::size_t position;     // in bytes
        std::string_view whole;   // "%(name)"
        std::string_view inside;  // "name"
    };

    static constexpr std::string_view TEXTMACRO_PREFIX_VARSB[] = {"%(", ")"};
    static constexpr char TEXTMACRO_PREFIX_TYPE0 = '|';
    static constexpr char TEXTMACRO_PREFIX_TYPE1 = '.';
    static constexpr char TEXTMACRO_PREFIX_TYPE1_DLM = '?';
    static constexpr char TEXTMACRO_PREFIX_TYPE2 = '#';
    static constexpr char TEXTMACRO_CLARIFIER_DLM = ':';
    static constexpr std::string_view DEFOVR_LANG = "ru";

    static inline std::string currentLocale;

    // The macros found so far, and those of them that a rule resolved. If one grows more than the other
    // around an expansion, the text had a malformed macro.
    static inline int textmacrosF = 0;
    static inline int textmacrosFAH = 0;

    // Add a table behind those that a locale has: the earliest table with a key answers for it. Without a
    // name it is the current locale; the first locale that is named becomes current.
    static void addLocale(std::optional<std::string_view> localeName, std::string_view data);
    static void addLocaleDict(std::optional<std::string_view> localeName, const Value& dict);
    static void switchLocale(std::string_view localeName);

    // Downloads a table file and adds it to the locale DEFOVR_LANG. A failure is ignored.
    static void loadMo(const std::string& url);

    // The raw text; else `def`, else the key itself, or nothing while the locale has no tables.
    static Text _(std::string_view key, std::optional<std::string_view> def = {});

    // The text with its macros expanded; else `def`, unexpanded.
    static Text _l(std::string_view key, const TextParams& param = {},
                   std::optional<std::string_view> def = {});

    // _l of the variant for the host, else ":MOBILE", else ":STANDALONE". A key without a text loses its own
    // variants one by one until it has one. Writes host_id, isstandalone, ismobile and gender into `param`.
    static Text _lh(std::string_view key, const TextParams& param = {},
                    std::optional<std::string_view> def = {});

    // Whether the key has a text that is not empty.
    static bool hasText(std::string_view key);

    // Expands the macros of any text, innermost first. A parameter comes from the first record that has it,
    // and a macro that resolves to nothing is removed.
    static std::string applyTextMacros(std::string_view text, const std::vector<Value>& sources = {});

    // The leftmost block that begins at or after the byte `from`.
    static std::optional<Block> findBlock(std::string_view text, std::size_t from = 0);

    // Drops every locale.
    static void reset();
};

}  // namespace apsis
