/*
 * Chooses and loads the textures and shaders of the ground and the grass. SetupMaterials first
 * tries volume textures with the best ground shader the quality setting allows, and falls back to
 * one flat texture with a plain shader when either cannot be had. The outcome is kept in
 * groundLevel, from which Draw decides what to bind, and in volumeTexturesInUse.
 */
#include "world/terrain/Terrain.h"

#include "app/Settings.h"

namespace {

const char* const kVolumeTextures[3] = {"data\\models\\land\\landtest.t3d", "data\\models\\land\\landtest-s0.t3d",
                                        "data\\models\\land\\landtest-s1.t3d"};
const char* const kBumpTexture = "data\\models\\land\\landtest_norm.t3d";
const char* const kFlatTexture = "data\\models\\land\\Grass3.png";
const char* const kGrassTexture = "data\\misc\\grass\\grass1.png";

// The ground shaders from the richest down; each level uses the same base name for both stages
// except the simplest, which has no pixel stage.
struct GroundShader {
    int32_t level;
    const char* base;
    bool pixelStage;
};
// Must stay sorted from the highest level down, since the loader takes the first entry that works.
const GroundShader kGroundShaders[] = {{3, "data\\shaders\\ground_3d_rc_pl_bump", true},
                                       {2, "data\\shaders\\ground_3d_pl_bump", true},
                                       {1, "data\\shaders\\ground_3d_pl", true},
                                       {0, "data\\shaders\\ground_3d_simp", false}};

}  // namespace

void Terrain::SetupMaterials() {
    groundProgram.Release();
    const SettingsRecord& settings = Settings::Values();
    const int32_t quality = static_cast<int32_t>(settings.shaderQuality);
    volumeTexturesInUse = settings.volumeTerrain != 0;
    // The flag is part of the condition, so the first texture that fails ends the loop and leads
    // to the flat fallback.
    for (int i = 0; volumeTexturesInUse && i < 3; ++i) {
        volumeTexturesInUse = landTextures[i].Load(kVolumeTextures[i], TextureKind::AsStored, false, true);
    }
    if (volumeTexturesInUse) {
        // Draw binds the normal texture from level 2 up, so lower qualities do not load it.
        if (quality > 1) {
            landNormalTexture.Load(kBumpTexture, TextureKind::AsStored, false, true);
        }
        groundLevel = quality;
        bool loaded = false;
        for (const GroundShader& shader : kGroundShaders) {
            // With quality 2 the level 3 entry is skipped, then 2, 1 and 0 are tried until one
            // loads. groundLevel follows each attempt and so ends on the level that succeeded.
            if (!loaded && shader.level <= quality) {
                groundLevel = shader.level;
                loaded = groundProgram.Load(shader.base, shader.pixelStage ? shader.base : "");
            }
        }
        // Volume textures are of no use without a shader for them, so the failure of every entry
        // also selects the fallback.
        volumeTexturesInUse = loaded;
        if (loaded) {
            landTextures[0].SetAddressMode(true, true, false);
        }
    }
    if (!volumeTexturesInUse) {
        landTextures[0].Load(kFlatTexture, TextureKind::AsStored, true, true);
        // Draw picks one of three textures by distance, so all three slots must be filled here
        // too.
        landTextures[1] = landTextures[0];
        landTextures[2] = landTextures[0];
        // Level 0 keeps Draw from setting the samplers of the richer shaders; -1 records that even
        // this program failed to load.
        groundLevel = groundProgram.Load("data\\shaders\\ground_bad_simp", "") ? 0 : -1;
    }
    grassProgram.Load("data\\shaders\\grass_full", "");
    grassTexture.Load(kGrassTexture, TextureKind::AsStored, true, true);
    grassTexture.SetAddressMode(false, false, true);
}
