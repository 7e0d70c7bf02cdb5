#pragma once

#include "model/Model.h"
#include "render/Graphics.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

// A device over the host's GL stand-in and a fresh working folder, so that model paths and the
// "gen" cache resolve inside it. Restores the working folder and drops the model cache at the end.
class ModelFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 32;
        setup.height = 32;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        char cwd[PATH_MAX];
        ASSERT_TRUE(getcwd(cwd, sizeof cwd));
        previous = cwd;
        char pattern[] = "/tmp/kexo-models-XXXXXX";
        folder = mkdtemp(pattern);
        ASSERT_EQ(0, chdir(folder.c_str()));
        ASSERT_EQ(0, std::system("mkdir -p data/models"));
    }
    void TearDown() override {
        Model::ClearCache();
        ASSERT_EQ(0, chdir(previous.c_str()));
        std::system(("rm -rf " + folder).c_str());
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }

    // Writes a file under the working folder; path as the game names it.
    static void WriteText(const std::string& gamePath, const std::string& text) {
        std::string native = gamePath;
        for (char& c : native) {
            if (c == '\\') {
                c = '/';
            }
        }
        std::ofstream(native, std::ios::binary) << text;
    }
    static bool Exists(const std::string& nativePath) { return access(nativePath.c_str(), F_OK) == 0; }

    std::string previous;
    std::string folder;
};
