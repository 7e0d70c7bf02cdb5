#include "model/FileBytes.h"

#include "core/GamePath.h"

#include <cstdio>

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    FILE* file = OpenGamePath(path, "rb");
    if (!file) {
        return false;
    }
    char block[2048];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, count);
    }
    std::fclose(file);
    return true;
}
