/*
 * Locates and reads the generated content for the tests: game paths are resolved under one root
 * folder, which is looked up in the environment on each call.
 */
#pragma once

#include "content/Output.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace content_tests {

// The folder that the content_generate fixture filled (KEXO_CONTENT_DIR).
inline std::filesystem::path ContentDir() {
    const char* dir = std::getenv("KEXO_CONTENT_DIR");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path("content-test-data");
}

inline std::filesystem::path PathOf(const std::string& gamePath) {
    return ContentDir() / content::RelativeFromGamePath(gamePath);
}

// The extension includes its dot and must match in case. The order of the result is whatever the
// directory walk gives.
inline std::vector<std::filesystem::path> FilesWithExtension(const std::string& extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ContentDir())) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, so
// callers notice it only through their own checks.
inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace content_tests
