/*
 * Reads with strtoll in a wider type, then holds the result within int.
 */
#include "core/WholeNumber.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

bool ReadWholeNumber(const char* text, int& value) {
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(text, &end, 10);
    value = read < INT_MIN ? INT_MIN : read > INT_MAX ? INT_MAX : static_cast<int>(read);
    // "3000000000" is read whole but held at INT_MAX, so the two differ and the result is false.
    const bool inRange = errno == 0 && read == value;
    const bool digits = end != text;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    return digits && inRange && *end == '\0';
}
