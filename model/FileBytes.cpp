#include "model/FileBytes.h"

#include "core/FileUtil.h"
#include "core/GamePath.h"

#include <cstdio>

// The file's length, known up front, is read in one piece straight into the string, so a large
// cache is neither copied block by block nor moved as the string grows; whatever the file holds
// past that length is still appended block by block.
bool ReadFileBytes(const std::string& path, std::string& bytes) {
    FILE* file = OpenGamePath(path, "rb");
    if (!file) {
        return false;
    }
    const std::size_t had = bytes.size();
    const std::size_t expected = BytesLeftInFile(file);
    bytes.resize(had + expected);
    bytes.resize(had + std::fread(bytes.data() + had, 1, expected, file));
    char block[2048];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, count);
    }
    std::fclose(file);
    return true;
}
