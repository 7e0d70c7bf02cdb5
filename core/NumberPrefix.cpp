/*
 * Finds how much of a text is a number and converts exactly that much. NumberPrefixLength does the
 * scanning, and the readers pass the substring it accepts to the C library, so forms it rejects
 * never reach the conversion. IntegerPrefix and DecimalPrefix clamp and ignore what follows the
 * number; ReadDecimal also reports whether the text held anything else.
 */
#include "core/NumberPrefix.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(const std::string& text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

constexpr double kLargestFloat = std::numeric_limits<float>::max();

}  // namespace

// Leading blanks and the sign count toward the length, so the result can be used directly as a
// substring length from position 0.
std::size_t NumberPrefixLength(const std::string& token, bool withFraction) {
    std::size_t at = 0;
    while (at < token.size() && std::isspace(static_cast<unsigned char>(token[at]))) ++at;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    const std::size_t digitsStart = at;
    at = SkipDigits(token, at);
    std::size_t digitCount = at - digitsStart;
    if (withFraction && at < token.size() && token[at] == '.') {
        const std::size_t fractionEnd = SkipDigits(token, at + 1);
        // Digits on either side of the point are enough: ".5" and "5." are both numbers of length
        // 2, while "." has no digits and yields 0.
        digitCount += fractionEnd - (at + 1);
        at = fractionEnd;
    }
    if (digitCount == 0) return 0;
    if (withFraction && at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < token.size() && (token[exponent] == '+' || token[exponent] == '-')) ++exponent;
        const std::size_t exponentEnd = SkipDigits(token, exponent);
        // An exponent without digits is left out of the number: "2e+" has length 1.
        if (exponentEnd > exponent) at = exponentEnd;
    }
    return at;
}

int IntegerPrefix(const std::string& token) {
    const std::size_t length = NumberPrefixLength(token, false);
    if (length == 0) return 0;
    const long long value = std::strtoll(token.substr(0, length).c_str(), nullptr, 10);
    // strtoll itself saturates at the limits of long long, so even longer digit strings arrive
    // here with the right sign and clamp to the int range.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double DecimalPrefix(const std::string& token) {
    const std::size_t length = NumberPrefixLength(token, true);
    // Cutting the token first keeps strtod from reading "0x10" as 16; the prefix is "0".
    const double value = length == 0 ? 0.0 : std::strtod(token.substr(0, length).c_str(), nullptr);
    // Beyond the range of a float (strtod gives infinity for "1e999") clamps, as integers do.
    return std::clamp(value, -kLargestFloat, kLargestFloat);
}

bool ReadDecimal(const std::string& text, float& value) {
    const std::size_t length = NumberPrefixLength(text, true);
    // value is written even when the result is false: 0 without a number, the clamped value when
    // out of range.
    value = static_cast<float>(DecimalPrefix(text));
    // The range test converts again because DecimalPrefix has already clamped its result, which
    // would hide an overflow.
    const bool inRange = length > 0 && std::fabs(std::strtod(text.substr(0, length).c_str(), nullptr)) <= kLargestFloat;
    const std::size_t rest = text.find_first_not_of(" \t\r\n", length);
    return inRange && rest == std::string::npos;
}
