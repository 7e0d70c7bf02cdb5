#pragma once

// The integer a text starts with, read as atoi reads it (blanks, a sign, digits) but held within int
// instead of wrapping; true when the text is that number alone (blanks after it allowed) and within
// int, so that a reader can tell a count it cannot trust from one that was written.
bool ReadWholeNumber(const char* text, int& value);
