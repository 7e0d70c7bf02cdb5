/*
 * Small helpers for text and bits that keep no state. Letter case is handled for ASCII alone,
 * whatever the locale, so comparisons and lowered names come out the same on every machine.
 */
#include "core/TextUtil.h"

#include <cstdio>

namespace {
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string ToLower(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

void SplitString(const std::string& text, std::vector<std::string>& pieces, const std::string& delimiters) {
    pieces.clear();
    std::size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        // ",a,,b" split at "," gives "a" and "b": the search for the next start passes over a
        // whole run of delimiters.
        const std::size_t end = text.find_first_of(delimiters, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
}

void StripThroughControlChar(std::string& text) {
    // A zero byte ends the search, so a control character behind it is not found. "ab\tcd" becomes
    // "cd".
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        if (static_cast<signed char>(text[i]) < 32) {
            text.erase(0, i + 1);
            return;
        }
    }
}

bool IsPrintable(char c) {
    const signed char s = static_cast<signed char>(c);
    return s >= 32 && s <= 126;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int CountBits(uint32_t bits) {
    int count = 0;
    // Each step clears the lowest set bit, so the loop runs once per set bit: 12, 8, 0 counts 2.
    for (; bits != 0; bits &= bits - 1) {
        ++count;
    }
    return count;
}

int HighestBit(uint32_t bits) {
    int index = -1;
    for (; bits != 0; bits >>= 1) {
        ++index;
    }
    return index;
}

std::string IntToString(int n) { return std::to_string(n); }

std::string FloatToString(float f) {
    char buffer[64];
    // The # flag keeps the point and the trailing zeros, so 3 prints as "3.000000000" and is then
    // cut to "3.".
    std::snprintf(buffer, sizeof buffer, "%#.10g", static_cast<double>(f));
    std::string text = buffer;
    const std::size_t point = text.find('.');
    // Infinity and NaN print without a point and are returned as they are.
    if (point == std::string::npos) {
        return text;
    }
    // Zeros are cut only before an exponent, whose own digits must stay: 1e10 prints as
    // "1.000000000e+10" and becomes "1.e+10".
    const std::size_t exponent = text.find_first_of("eE", point);
    const std::size_t mantissaEnd = exponent == std::string::npos ? text.size() : exponent;
    std::size_t keep = mantissaEnd;
    while (keep > point + 1 && text[keep - 1] == '0') {
        --keep;
    }
    text.erase(keep, mantissaEnd - keep);
    return text;
}

uint32_t ParseHex(const std::string& text) {
    uint32_t value = 0;
    // The first two characters are skipped unchecked, so "0x1F" gives 1 * 16 + 15 = 31 but "1F"
    // gives 0. Past eight digits the highest ones are shifted out.
    for (std::size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        }
        value = value * 16 + digit;
    }
    return value;
}
