/*
 * Writes doubles as short text, reads numbers from text and narrows doubles to integers. The
 * readers share a string_view that the take functions shorten from the front: textToNumber()
 * demands that nothing is left over, while the parseLeading functions ignore the rest. Where no
 * number is found they give NaN, but textToNumber() reads blank text as 0.
 */
#include "base/number.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>

#include "base/text.h"

namespace apsis {
namespace {

constexpr int kMaxRadix = 36;

// A positive number as 0.DIGITS times ten to the power `point`.
struct Decimal {
    std::string digits;
    int point = 0;
};

// fmt finds the shortest digits but chooses between plain and exponent form by its own rule.
Decimal shortestDecimal(double number) {
    std::string digits = fmt::format("{}", number);
    int exponent = 0;
    if (const std::size_t mark = digits.find('e'); mark != digits.npos) {
        exponent = std::stoi(digits.substr(mark + 1));
        digits.resize(mark);
    }
    const std::size_t whole_digits = std::min(digits.find('.'), digits.size());
    std::erase(digits, '.');
    const std::size_t leading_zeros = digits.find_first_not_of('0');
    // For 0.05 the digits are "005" with one whole digit and two leading zeros, which gives "5"
    // and a point of -1. Zero has no digit to keep and must not get here.
    return {digits.substr(leading_zeros, digits.find_last_not_of('0') + 1 - leading_zeros),
            exponent + static_cast<int>(whole_digits) - static_cast<int>(leading_zeros)};
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Too large for every valid radix, so other characters end a run of digits.
    return kMaxRadix;
}

// The take functions remove what they read from the front of the text.

bool take(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool takeHexPrefix(std::string_view& text) {
    return take(text, "0x") || take(text, "0X");
}

double takeSign(std::string_view& text) {
    if (take(text, "-")) return -1;
    take(text, "+");
    return 1;
}

double takeDigits(std::string_view& text, int radix) {
    if (text.empty() || digitValue(text[0]) >= radix) return kNaN;
    double number = 0;
    for (; !text.empty() && digitValue(text[0]) < radix; text.remove_prefix(1)) {
        number = number * radix + digitValue(text[0]);
    }
    return number;
}

double takeDecimal(std::string_view& text) {
    const double sign = takeSign(text);
    if (take(text, "Infinity")) return sign * kInfinity;
    // Only a digit or a point may go on, since from_chars would also accept a second minus, "inf"
    // and "nan".
    if (text.empty() || (text[0] != '.' && digitValue(text[0]) >= 10)) return kNaN;
    double number = kNaN;
    const char* end = fast_float::from_chars(text.data(), text.data() + text.size(), number).ptr;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return sign * number;
}

}  // namespace

std::string numberToText(double number) {
    // Zero also ends here, as shortestDecimal() needs, and negative zero is written as "0".
    if (const int whole = toInt(number); whole == number) return std::to_string(whole);
    if (std::isnan(number)) return "NaN";
    if (number < 0) return "-" + numberToText(-number);
    if (std::isinf(number)) return "Infinity";

    constexpr int kMostWholeDigits = 21;
    constexpr int kMostLeadingZeros = 5;
    auto [digits, point] = shortestDecimal(number);
    const int count = static_cast<int>(digits.size());
    // 1e20 has its point at 21 and is written out, 1e21 becomes "1e+21". At the small end 0.000001
    // stays plain and a tenth of it becomes "1e-7".
    if (point > kMostWholeDigits || -point > kMostLeadingZeros) {
        if (count > 1) digits.insert(1, ".");
        return fmt::format("{}e{:+}", digits, point - 1);
    }
    if (point <= 0) return "0." + std::string(-point, '0') + digits;
    return point >= count ? digits.append(point - count, '0') : digits.insert(point, ".");
}

double textToNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0;
    // The prefix is looked for before a sign, so "-0x10" leaves "x10" unread and gives NaN, while
    // parseLeadingInteger() with radix 16 gives -16.
    const double number = takeHexPrefix(text) ? takeDigits(text, 16) : takeDecimal(text);
    return text.empty() ? number : kNaN;
}

double parseLeadingNumber(std::string_view text) {
    text = trimmed(text);
    return takeDecimal(text);
}

double parseLeadingInteger(std::string_view text, int radix) {
    text = trimmed(text);
    const double sign = takeSign(text);
    if ((radix == 0 || radix == 16) && takeHexPrefix(text)) radix = 16;
    if (radix == 0) radix = 10;
    return radix < 2 || radix > kMaxRadix ? kNaN : sign * takeDigits(text, radix);
}

std::uint32_t toUint(double number) {
    if (!std::isfinite(number)) return 0;
    // The step through a signed integer makes negative numbers wrap, so -1 gives 4294967295.
    // Converting a negative double straight to unsigned is undefined.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(number, 0x1p32)));
}

std::int64_t toInt64(double number) {
    if (std::isnan(number)) return 0;
    // The largest int64 has no exact double, so the limit is tested against the power of two just
    // above it.
    if (number >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::max(number, -0x1p63));
}

double roundHalfUp(double number) {
    const double below = std::floor(number);
    // Halves go up for negative numbers too: -2.5 gives -2, where std::round gives -3.
    return number - below >= 0.5 ? below + 1 : below;
}

}  // namespace apsis
