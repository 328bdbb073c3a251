/*
 * Turns Russian letters into Latin ones and back by replacing over the whole text, one table row
 * at a time, first the capital and then the small letter. Both directions share the table but use
 * different columns. Towards Latin the order of rows does not matter, as no output is a Russian
 * letter; the way back must go by length.
 */
#include "core/translit.h"

#include "base/text.h"

namespace apsis {
namespace {

// A capital letter and its Latin forms. The small letter has the same forms in lower case.
struct Letter {
    std::string_view russian;
    // Used towards Latin only. Ж is written "Zh" but read back from "ZH" or "zh".
    std::string_view written_as;
    std::string_view read_from;
};

constexpr Letter kLetters[] = {
    {"А", "A", "A"},   {"Б", "B", "B"},     {"В", "V", "V"},   {"Г", "G", "G"},  {"Д", "D", "D"},
    {"Е", "E", "E"},   {"Ё", "E", "JO"},    {"Ж", "Zh", "ZH"}, {"З", "Z", "Z"},  {"И", "I", "I"},
    {"Й", "I", "J"},   {"К", "K", "K"},     {"Л", "L", "L"},   {"М", "M", "M"},  {"Н", "N", "N"},
    {"О", "O", "O"},   {"П", "P", "P"},     {"Р", "R", "R"},   {"С", "S", "S"},  {"Т", "T", "T"},
    {"У", "U", "U"},   {"Ф", "F", "F"},     {"Х", "H", "H"},   {"Ц", "C", "TS"}, {"Ч", "Ch", "CH"},
    {"Ш", "Sh", "SH"}, {"Щ", "Sh'", "SHH"}, {"Ъ", "'", "#"},   {"Ы", "I", "Y"},  {"Ь", "'", "'"},
    {"Э", "E", "YE"},  {"Ю", "Yu", "YU"},   {"Я", "Ya", "YA"},
};

// Must match the longest `read_from`, now "SHH"; a longer form would never be tried.
constexpr std::size_t kLongestForm = 3;

}  // namespace

std::string Translit::convertToTranslit(std::string_view text) {
    std::string result(text);
    for (const Letter& letter : kLetters) {
        result = replaceAll(result, letter.russian, letter.written_as);
        result = replaceAll(result, toLower(letter.russian), toLower(letter.written_as));
    }
    return result;
}

std::string Translit::convertFromTranslit(std::string_view text) {
    std::string result(text);
    // Long forms go first, or "SHH" would be taken apart as "S", "H" and "H" before it could be
    // read as Щ.
    for (std::size_t length = kLongestForm; length > 0; --length) {
        for (const Letter& letter : kLetters) {
            if (letter.read_from.size() != length) continue;
            result = replaceAll(result, letter.read_from, letter.russian);
            result = replaceAll(result, toLower(letter.read_from), toLower(letter.russian));
        }
    }
    return result;
}

}  // namespace apsis
