/*
 * Maps a path by turning each backslash of a copy into a slash.
 */
#include "core/GamePath.h"

#include <algorithm>

std::string ToNativePath(const std::string& gamePath) {
    std::string native = gamePath;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}
