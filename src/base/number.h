// How numbers become text and integers, and text becomes numbers. Stored data and signatures depend
// on these exact rules, so nothing else in the program prints a double or casts one to int.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace apsis {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kPi = 3.14159265358979323846;

// The shortest text that reads back as `number`: "3", "0.5", "1e+21", "1e-7", "NaN", "-Infinity".
std::string numberToText(double number);

// The whole text, less white space at its ends, as a decimal, "0x" or "Infinity" number. Empty text
// is 0 and anything else NaN.
double textToNumber(std::string_view text);

// The number at the start of the text ("12.5px" gives 12.5), or NaN. A radix of 0 means 10, or 16
// after "0x".
double parseLeadingNumber(std::string_view text);
double parseLeadingInteger(std::string_view text, int radix = 0);

// Toward zero, wrapping at 32 bits; NaN and the infinities give 0.
std::uint32_t toUint(double number);
inline int toInt(double number) {
    const bool fits = number > -2147483649.0 && number < 2147483648.0;
    return fits ? static_cast<int>(number) : static_cast<int>(toUint(number));
}

// Toward zero, for times in milliseconds; NaN gives 0 and what does not fit gives the nearest end.
std::int64_t toInt64(double number);

// To the nearest whole number, halves upward: 2.5 gives 3 and -2.5 gives -2.
double roundHalfUp(double number);

constexpr double mix(double from, double to, double fraction) {
    return from + (to - from) * fraction;
}

}  // namespace apsis
