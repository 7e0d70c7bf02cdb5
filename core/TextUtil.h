#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::string ToLower(const std::string& text);  // A-Z only; other bytes unchanged
// Equal once A-Z are taken as a-z; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Replaces pieces with every maximal run of characters that contains none of the delimiters;
// empty pieces are dropped.
void SplitString(const std::string& text, std::vector<std::string>& pieces, const std::string& delimiters);
// Removes everything up to and including the first control character (below 32, bytes of 128 and
// above included); unchanged when there is none.
void StripThroughControlChar(std::string& text);

bool IsPrintable(char c);  // 32..126
bool IsLetter(char c);     // A-Z, a-z
int CountBits(uint32_t bits);
int HighestBit(uint32_t bits);  // 0..31; -1 for 0

std::string IntToString(int n);
// At most 10 significant digits, trailing zeros after the point removed; the point stays ("3.").
std::string FloatToString(float f);
// Skips a two-character prefix such as 0x and reads hexadecimal digits; any other character is a 0.
uint32_t ParseHex(const std::string& text);
