#pragma once

#include <windows.h>

#include "tests/SourceRoot.h"
#include <cstdio>
#include <string>

// The repository as wine sees it (drive Z: maps the host's root), from this header's own path;
// tests make it the working folder so that the game's data paths resolve.
inline std::string RepositoryRoot() {
    std::string path = std::string("Z:") + SourceRoot;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// A path in the temporary folder.
inline std::string TempBase(const char* name) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

inline bool WriteTextFile(const std::string& path, const char* text) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    std::fputs(text, out);
    return std::fclose(out) == 0;
}
