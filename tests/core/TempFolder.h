#pragma once

#include "core/GamePath.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder for one test, removed afterwards. Paths inside it are handed out as the game
// writes them, with backslashes, so they go through the same mapping as the game's own paths.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_root = std::filesystem::temp_directory_path() / ("kexo_core_" + std::to_string(stamp));
        std::filesystem::create_directories(m_root);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::string GamePath(const std::string& relative) const { return m_root.string() + "\\" + relative; }

    void Write(const std::string& relative, const std::string& contents) const {
        std::ofstream file(ToNativePath(GamePath(relative)), std::ios::binary);
        file << contents;
    }

    bool Exists(const std::string& relative) const {
        return std::filesystem::is_directory(ToNativePath(GamePath(relative)));
    }

private:
    std::filesystem::path m_root;
};
