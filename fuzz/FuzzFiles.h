#pragma once

// Files for the readers that only take a path: each fuzzer process writes its inputs into its own
// folder in /dev/shm (memory, so a run does not wear the disk), removed again when the process ends.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace FuzzFiles {

inline std::string NativeFolder() {
    static const std::string folder = "/dev/shm/kexo-fuzz-" + std::to_string(getpid());
    return folder;
}

inline std::set<std::string>& Written() {
    static std::set<std::string> names;
    return names;
}

inline void RemoveAll() {
    for (const std::string& name : Written()) std::remove((NativeFolder() + "/" + name).c_str());
    rmdir(NativeFolder().c_str());
}

// The native path of a file in the folder, removed at exit.
inline std::string NativePath(const std::string& name) {
    if (Written().empty()) {
        mkdir(NativeFolder().c_str(), 0700);
        std::atexit(&RemoveAll);
    }
    Written().insert(name);
    return NativeFolder() + "/" + name;
}

// Replaces the named file with the bytes and returns its game path (backslashes).
inline std::string Write(const std::string& name, const uint8_t* data, std::size_t size) {
    const std::string native = NativePath(name);
    FILE* file = std::fopen(native.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    std::string gamePath = native;
    std::replace(gamePath.begin(), gamePath.end(), '/', '\\');
    return gamePath;
}

}  // namespace FuzzFiles
