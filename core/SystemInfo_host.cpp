/*
 * Reports a fixed version class and words errno as the error text.
 */
#include "core/SystemInfo.h"

#include <cerrno>
#include <cstring>

int GetOsVersionClass() { return 9; }

std::string GetLastErrorText() { return std::strerror(errno); }
