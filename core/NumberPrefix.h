#pragma once

#include <cstddef>
#include <string>

// The numbers the game's text files write: leading blanks, a sign, digits, and for decimals a
// fraction and an exponent. Hexadecimal, "inf" and "nan", which the C library would also take, are
// no numbers here.

// The length of the number at the start of the token, 0 when there is none.
std::size_t NumberPrefixLength(const std::string& token, bool withFraction);

// The number written at the start of a token; 0 when the token does not begin with one. Values out
// of range clamp (decimals to the range of a float).
int IntegerPrefix(const std::string& token);
double DecimalPrefix(const std::string& token);

// The decimal a text starts with, as DecimalPrefix reads it, as a float; true when the text is that
// number alone (blanks after it allowed) and within a float's range, so that a reader can tell a
// value it cannot trust from one that was written.
bool ReadDecimal(const std::string& text, float& value);
