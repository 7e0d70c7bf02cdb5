/*
 * Checks which ground shader, land textures and grass resources a Terrain picks as files go
 * missing or settings drop. Each table row gives the settings, the files to leave out and the
 * expected outcome. For every row the data folders are emptied and refilled and the shared
 * Settings values changed before a Terrain is constructed, because the constructor makes the
 * choice. The fixture restores the settings afterwards.
 */
#include "app/Settings.h"
#include "tests/model/ModelFolder_host.h"
#include "world/terrain/Terrain.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The image is 4 by 4 RGB, so 48 bytes of grey; a row stride of 0 lets libpng work the stride out
// from the width. The assertion returns only from this helper, so after a failed write the caller
// still carries on.
void WritePng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 4;
    image.height = 4;
    image.format = PNG_FORMAT_RGB;
    const std::vector<uint8_t> pixels(4 * 4 * 3, 128);
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

const char* const kVertexOnly = "void main() { gl_Position = ftransform(); }\n";
const char* const kFragment = "void main() { gl_FragColor = vec4(1.0); }\n";

// Which of the game's files a case leaves out.
struct MaterialCase {
    const char* name;
    uint32_t volumeTerrain;
    uint32_t shaderQuality;
    // Parts of file names: a file is left out when its name contains one of these.
    std::vector<std::string> missing;
    // -1 means that no ground program loaded. 0 is shared by ground_3d_simp and ground_bad_simp,
    // and the volumes flag tells the two apart.
    int32_t level;
    bool volumes;
    bool bumpTexture;
};

class TerrainMaterialsTest : public ModelFolderTest {
protected:
    void SetUp() override {
        ModelFolderTest::SetUp();
        saved = Settings::Values();
        ASSERT_EQ(0, std::system("mkdir -p data/models/land data/shaders data/misc/grass"));
    }
    void TearDown() override {
        Settings::Values() = saved;
        ModelFolderTest::TearDown();
    }
    // Every file the materials read, except the missing ones.
    void WriteFiles(const std::vector<std::string>& missing) {
        // The match is by substring, so "ground_3d_pl." needs its dot: without it
        // ground_3d_pl_bump would be left out as well.
        const auto wanted = [&](const std::string& file) {
            for (const std::string& m : missing) {
                if (file.find(m) != std::string::npos) return false;
            }
            return true;
        };
        for (const char* volume : {"landtest", "landtest-s0", "landtest-s1", "landtest_norm"}) {
            if (!wanted(std::string(volume) + ".t3d")) continue;
            WriteText(std::string("data\\models\\land\\") + volume + ".t3d", std::string(volume) + "_0.png\n");
            WritePng(std::string("data/models/land/") + volume + "_0.png");
        }
        if (wanted("Grass3.png")) WritePng("data/models/land/Grass3.png");
        WritePng("data/misc/grass/grass1.png");
        for (const char* pair : {"ground_3d_rc_pl_bump", "ground_3d_pl_bump", "ground_3d_pl"}) {
            // The vertex file's name decides for both stages, so a pair is written whole or not at
            // all.
            if (!wanted(std::string(pair) + ".glsl_v")) continue;
            WriteText(std::string("data\\shaders\\") + pair + ".glsl_v", kVertexOnly);
            WriteText(std::string("data\\shaders\\") + pair + ".glsl_f", kFragment);
        }
        for (const char* single : {"ground_3d_simp", "ground_bad_simp", "grass_full"}) {
            if (wanted(std::string(single) + ".glsl_v"))
                WriteText(std::string("data\\shaders\\") + single + ".glsl_v", kVertexOnly);
        }
        WriteText("data\\shaders\\glsl_base.glsl", "#version 110\n");
    }

    SettingsRecord saved;
};

TEST_F(TerrainMaterialsTest, GroundShadersFallBackAlongTheChain) {
    const MaterialCase cases[] = {
        {"all files, highest quality", 1, 3, {}, 3, true, true},
        {"no level 3 shader", 1, 3, {"ground_3d_rc_pl_bump"}, 2, true, true},
        {"quality 2", 1, 2, {}, 2, true, true},
        {"quality 1", 1, 1, {}, 1, true, false},
        {"quality 1 without its shader", 1, 1, {"ground_3d_pl."}, 0, true, false},
        {"quality 0", 1, 0, {}, 0, true, false},
        {"no volume shader at all", 1, 1, {"ground_3d_pl.", "ground_3d_simp"}, 0, false, false},
        {"a missing volume", 1, 3, {"landtest-s1.t3d"}, 0, false, false},
        {"flat ground", 0, 3, {}, 0, false, false},
        {"flat ground without its shader", 0, 3, {"ground_bad_simp"}, -1, false, false},
    };
    for (const MaterialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Files from the row before would otherwise stand in for the ones this row leaves out.
        ASSERT_EQ(0, std::system("rm -rf data/models/land/* data/shaders/* data/misc/grass/*"));
        WriteFiles(c.missing);
        Settings::Values().volumeTerrain = c.volumeTerrain;
        Settings::Values().shaderQuality = c.shaderQuality;
        Terrain terrain(nullptr);
        EXPECT_EQ(c.level, terrain.groundLevel);
        EXPECT_EQ(c.volumes, terrain.volumeTexturesInUse);
        EXPECT_EQ(c.level >= 0, terrain.groundProgram.IsLoaded());
        EXPECT_EQ(c.bumpTexture, !terrain.landNormalTexture.GetName().empty());
        if (c.volumes) {
            EXPECT_EQ("data\\models\\land\\landtest-s0.t3d", terrain.landTextures[1].GetName());
        } else {
            // One missing volume is enough to drop them all: every land texture then becomes
            // Grass3.png.
            for (const Texture& texture : terrain.landTextures) {
                EXPECT_EQ("data\\models\\land\\Grass3.png", texture.GetName());
            }
            // Equal records show that the slots share one loaded texture.
            EXPECT_EQ(terrain.landTextures[0].GetRecord(), terrain.landTextures[2].GetRecord());
        }
        EXPECT_TRUE(terrain.grassProgram.IsLoaded());
        EXPECT_EQ("data\\misc\\grass\\grass1.png", terrain.grassTexture.GetName());
    }
}

}  // namespace
