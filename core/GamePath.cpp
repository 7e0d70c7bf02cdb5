/*
 * Opens C files and C++ streams by game path, sending each path through ToNativePath so that
 * callers never handle platform separators.
 */
#include "core/GamePath.h"

#include <locale>

FILE* OpenGamePath(const std::string& gamePath, const char* mode) {
    return std::fopen(ToNativePath(gamePath).c_str(), mode);
}

bool OpenGameStream(std::ifstream& stream, const std::string& gamePath) {
    stream.imbue(std::locale::classic());
    stream.open(ToNativePath(gamePath), std::ios::in | std::ios::binary);
    return stream.is_open();
}
