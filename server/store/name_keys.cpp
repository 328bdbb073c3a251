#include "server/store/name_keys.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/uversion.h>

#include <stdexcept>

namespace apsis::server {
namespace {

// Braille's empty pattern is a symbol that no property calls blank, and it shows nothing.
constexpr UChar32 kBlankPattern = 0x2800;
// A change of these rules changes every key.
constexpr char kRules[] = "2";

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

bool isHidden(UChar32 c) {
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR: return true;
        default:
            return c == kBlankPattern || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
                   u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL);
    }
}

icu::UnicodeString normalized(const icu::Normalizer2& form, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = form.normalize(text, status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("Unicode normalisation ") + u_errorName(status));
    return result;
}

icu::UnicodeString trimmed(const icu::UnicodeString& text) {
    int32_t start = 0;
    int32_t end = text.length();
    while (start < end && u_isUWhiteSpace(text.char32At(start))) start = text.moveIndex32(start, 1);
    while (end > start && u_isUWhiteSpace(text.char32At(text.moveIndex32(end, -1))))
        end = text.moveIndex32(end, -1);
    return {text, start, end - start};
}

// The skeleton, without the accents that it has left apart from their letters.
icu::UnicodeString lookOf(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(&spoofChecker(), 0, text, skeleton, &status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("no skeleton ") + u_errorName(status));
    const icu::UnicodeString apart = normalized(nfd(), skeleton);
    icu::UnicodeString bare;
    for (int32_t at = 0; at < apart.length(); at = apart.moveIndex32(at, 1)) {
        const UChar32 c = apart.char32At(at);
        if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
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
    for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
        if (isHidden(text.char32At(at))) return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    return (uspoof_checkUnicodeString(&spoofChecker(), text, nullptr, &status) & USPOOF_INVISIBLE) != 0;
}

std::string withoutHiddenCharacters(std::string_view name) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
    icu::UnicodeString shown;
    for (int32_t at = 0; at < text.length(); at = text.moveIndex32(at, 1)) {
        if (!isHidden(text.char32At(at))) shown.append(text.char32At(at));
    }
    return utf8(shown);
}

NameKeys nameKeys(std::string_view name) {
    const icu::UnicodeString compatible = trimmed(normalized(nfkc(), icu::UnicodeString::fromUTF8(name)));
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
