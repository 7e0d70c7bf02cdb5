#include "physics/collision/CacheFile.h"

#include "core/GamePath.h"

#include <cstdio>

bool WriteCacheFile(const std::string& path, const std::string& text) {
    FILE* file = OpenGamePath(path, "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}
