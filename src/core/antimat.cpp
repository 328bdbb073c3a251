#include "core/antimat.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/string_util.h"

namespace apsis {
namespace {

// Parts of innocent words that hold a piece of a pattern.
const std::vector<std::string_view> kExclusions = {
    "команд", "разгребу",  "мандар",  "полох", "плох", "внук",  "небо", "треб", "корбля",
    "ребля",  "слабляйся", "перебит", "тоже",  "боль", "будеш", "где",  "блох"};

// A capital, which no pattern can match in a lower-cased text.
constexpr std::string_view kMask = "Э";

constexpr std::string_view kStrongWords[] = {"хуй",  "пизда", "блядь",  "ебать", "мудак",
                                             "жопа", "уебан", "гандон", "ссать", "ссал"};

// Brackets hold the characters allowed at one place: a Russian letter and the Latin letters, digits and signs
// that pass for it. Many of these look the same and are not.
constexpr std::u16string_view kPatterns[] = {
    u"[hхx][уyu][йiеeёяюju]",
    u"[пp][еэиi][зz3][дd]",
    u"[бb6][лl]я",
    u"[бb6][лl]ya",
    u"[еe][бb6][иiyуоoаa@]",
    u"[пp][иieе][дdg][eеаa@oо][rpр]",
    u"[мm][уy][дdg][аa@]",
    u"[zж][оo][pп][aаyуыiеeoо]",
    u"[zж]h[оo][pп][aаyуыiеeoо]",
    u"[zp][aа][dд][nн][iи][cц]",
    u"[мm][аa@][нnh][дdg][aаyуыiеeoо]",
    u"[гg][аa@oо0][вvb][нnh][0оoаa@яеeyуюu]",
    u"fu[cс]k",
    u"[lл][oо][хx]",
    u"тв[аa@]р[ьи]",
    u"чмыр[ьи]",
    u"[нh][аa][xх]",
    u"[мm][иi][нh][еe][тt]",
    u"[scс][yуu][kк][аеиоуыэюяёaeioyu]",
    u"[scс][yуu][4ч][кk]",
    u"[хxh][еe][рpr][нnh]я",
    u"[хxh][еe][рpr] ",
    u"[хxh][еe][рpr][нnh]ya",
    u"чл[еe][нh]",
    u"[зz3][аa@][лl][уy][пp]",
    u"[зz3][аa@][еeё][бb6]",
    u"[yуu][еeё][бb6][oоаa@kк]",
    u"[гg][аa@oо][нnh][дd][oо][нnh]",
    u"ссат",
    u"ссы",
    u"секс",
    u"*ук",
};

bool beginsWithPattern(std::u16string_view text, std::u16string_view pattern) {
    for (const char16_t unit : text) {
        const std::size_t length = pattern.front() == u'[' ? pattern.find(u']') + 1 : 1;
        const std::u16string_view allowed =
            length == 1 ? pattern.substr(0, 1) : pattern.substr(1, length - 2);
        if (allowed.find(unit) == std::u16string_view::npos) return false;
        pattern.remove_prefix(length);
        if (pattern.empty()) return true;
    }
    return false;
}

bool holdsPattern(std::u16string_view text) {
    for (; !text.empty(); text.remove_prefix(1)) {
        for (const std::u16string_view pattern : kPatterns) {
            if (beginsWithPattern(text, pattern)) return true;
        }
    }
    return false;
}

// Runs collapse before the case is folded, so the entries with a doubled letter hardly ever match. Making
// them match would flag many ordinary words.
std::string prepare(std::string_view typed) {
    std::u16string units = toUtf16(typed);
    units.erase(std::unique(units.begin(), units.end()), units.end());
    const std::string masked = zunStringUtil::gsubArray(toLower(fromUtf16(units)), kExclusions, kMask);
    return zunStringUtil::gsubArray(masked, {"/\\", "/|"}, "л");
}

}  // namespace

bool Antimat::checkTextForMat(std::string_view text, int level) {
    if (level <= 0) return level == 0 && holdsPattern(toUtf16(prepare(text)));
    const std::string joined = replaceAll(prepare(text), " ", "");
    return std::any_of(std::begin(kStrongWords), std::end(kStrongWords),
                       [&](std::string_view word) { return contains(joined, word); });
}

}  // namespace apsis
