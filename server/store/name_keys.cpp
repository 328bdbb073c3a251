#include "server/store/name_keys.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace apsis::server {
namespace {

// A change of these rules changes every key.
constexpr char kRules[] = "3";

// Unicode's skeleton of Й is the skeleton of И with a breve, which stays: Й is a letter of its own, where
// the accents of other letters are only accents.
constexpr UChar32 kBreve = 0x0306;
constexpr UChar32 kSkeletonsOfI[] = {0x0418, 0x1D0E};

constexpr UChar32 kSpace = 0x20;

const icu::Normalizer2& normalizer(const char* name, UNormalization2Mode mode) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* found = icu::Normalizer2::getInstance(nullptr, name, mode, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("no Unicode normalisation ") + u_errorName(status));
    return *found;
}

const icu::Normalizer2& nfkc() {
    static const icu::Normalizer2& instance = normalizer("nfkc", UNORM2_COMPOSE);
    return instance;
}
const icu::Normalizer2& nfkcCaseFolded() {
    static const icu::Normalizer2& instance = normalizer("nfkc_cf", UNORM2_COMPOSE);
    return instance;
}
const icu::Normalizer2& nfd() {
    static const icu::Normalizer2& instance = normalizer("nfc", UNORM2_DECOMPOSE);
    return instance;
}

// Made once: its tables are large.
const USpoofChecker& spoofChecker() {
    static const USpoofChecker* checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* opened = uspoof_open(&status);
        uspoof_setChecks(opened, USPOOF_INVISIBLE, &status);
        if (U_FAILURE(status))
            throw std::runtime_error(std::string("no spoof checker ") + u_errorName(status));
        return opened;
    }();
    return *checker;
}

bool isSpace(UChar32 c) {
    return u_charType(c) == U_SPACE_SEPARATOR || u_isUWhiteSpace(c);
}

// A name holds letters, marks on a letter or a number, numbers, spaces, punctuation and the symbols of a
// keyboard, and nothing that Unicode lets a renderer leave out. Other symbols are left out, since there are
// many of them and some draw nothing, and so are controls and the characters that turn the text.
bool isAdmitted(UChar32 c, UChar32 before) {
    if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return false;
    const std::uint32_t kind = U_GET_GC_MASK(c);
    if ((kind & U_GC_M_MASK) != 0)
        return (U_GET_GC_MASK(before) & (U_GC_L_MASK | U_GC_N_MASK | U_GC_M_MASK)) != 0;
    if ((kind & (U_GC_L_MASK | U_GC_N_MASK | U_GC_ZS_MASK | U_GC_P_MASK)) != 0) return true;
    return c < 0x80 && (kind & U_GC_S_MASK) != 0;
}

icu::UnicodeString normalized(const icu::Normalizer2& form, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = form.normalize(text, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Unicode normalisation ") + u_errorName(status));
    return result;
}

// Every kind of space is one space, a run of them is one, and there are none at the ends.
icu::UnicodeString withFoldedSpaces(const icu::UnicodeString& text) {
    icu::UnicodeString folded;
    bool is_after_space = true;
    for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
        const UChar32 c = text.char32At(at);
        if (!isSpace(c)) {
            folded.append(c);
        } else if (!is_after_space) {
            folded.append(kSpace);
        }
        is_after_space = isSpace(c);
    }
    if (folded.endsWith(icu::UnicodeString(kSpace))) folded.truncate(folded.length() - 1);
    return folded;
}

// The skeleton, without the accents that it has left apart from their letters.
icu::UnicodeString lookOf(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(&spoofChecker(), 0, text, skeleton, &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("no skeleton ") + u_errorName(status));
    const icu::UnicodeString apart = normalized(nfd(), skeleton);
    icu::UnicodeString bare;
    UChar32 base = 0;
    for (int32_t at = 0; at < apart.length(); at = apart.moveIndex32(at, 1)) {
        const UChar32 c = apart.char32At(at);
        if (u_charType(c) != U_NON_SPACING_MARK) {
            base = c;
        } else if (c != kBreve || std::ranges::find(kSkeletonsOfI, base) == std::end(kSkeletonsOfI)) {
            continue;
        }
        bare.append(c);
    }
    return bare;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

}  // namespace

bool holdsHiddenCharacters(std::string_view name) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
    UChar32 before = 0;
    for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
        if (!isAdmitted(text.char32At(at), before)) return true;
        before = text.char32At(at);
    }
    UErrorCode status = U_ZERO_ERROR;
    return (uspoof_checkUnicodeString(&spoofChecker(), text, nullptr, &status) & USPOOF_INVISIBLE) != 0;
}

std::string plainName(std::string_view name) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
    icu::UnicodeString shown;
    UChar32 before = 0;
    for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
        const UChar32 c = text.char32At(at);
        if (!isAdmitted(c, before)) continue;
        shown.append(c);
        before = c;
    }
    return utf8(withFoldedSpaces(shown));
}

NameKeys nameKeys(std::string_view name) {
    const icu::UnicodeString compatible =
        withFoldedSpaces(normalized(nfkc(), icu::UnicodeString::fromUTF8(name)));
    if (compatible.isEmpty()) return {};
    return {
        .by_case = utf8(normalized(nfkc(), lookOf(normalized(nfkcCaseFolded(), compatible)))),
        .by_look = utf8(normalized(nfkcCaseFolded(), lookOf(compatible))),
    };
}

bool isSameName(const NameKeys& a, const NameKeys& b) {
    return !a.by_case.empty() && (a.by_case == b.by_case || a.by_look == b.by_look);
}

std::string nameKeyRules() {
    UVersionInfo unicode;
    u_getUnicodeVersion(unicode);
    char printed[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(unicode, printed);
    return std::string(kRules) + " unicode " + printed + " icu " + U_ICU_VERSION;
}

}  // namespace apsis::server
