#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the working folder, named relatively so that it reads the same as a game
// path on both builds (no drive, no spaces); removed with everything in it at the end.
class TestFolder {
public:
    explicit TestFolder(const std::string& prefix) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path = prefix + "-" + std::to_string(stamp);
        std::filesystem::create_directories(path);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = path + "/" + name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::string path;
};
