// Ground textures: the flat fall-back grass and the volume textures whose depth is the ground
// attribute (the land model's u): sand, mud, meadow, forest floor, dry grass, gravel, rock, snow.
// Three sets for near, middle and far ground, with less fine detail further away, and a set of
// normal maps.
#include "content/Generators.h"
#include "content/Output.h"
#include "content/Random.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Painting.h"
#include "content/pictures/Png.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {

namespace {

constexpr int SliceSize = 128;
constexpr int SliceCount = 8;

struct Ground {
    Colour low;
    Colour high;
    float grain;      // weight of the finest noise
    float roughness;  // height contrast for the normal map
};

constexpr Ground Grounds[SliceCount] = {
    {{0.62f, 0.55f, 0.38f, 1.0f}, {0.8f, 0.74f, 0.55f, 1.0f}, 0.5f, 0.4f},   // sand
    {{0.3f, 0.22f, 0.14f, 1.0f}, {0.45f, 0.35f, 0.22f, 1.0f}, 0.4f, 0.6f},   // mud
    {{0.22f, 0.42f, 0.14f, 1.0f}, {0.38f, 0.6f, 0.22f, 1.0f}, 0.7f, 0.5f},   // meadow
    {{0.14f, 0.28f, 0.1f, 1.0f}, {0.32f, 0.38f, 0.16f, 1.0f}, 0.6f, 0.7f},   // forest floor
    {{0.45f, 0.48f, 0.22f, 1.0f}, {0.62f, 0.6f, 0.34f, 1.0f}, 0.7f, 0.5f},   // dry grass
    {{0.4f, 0.38f, 0.35f, 1.0f}, {0.6f, 0.58f, 0.54f, 1.0f}, 0.9f, 0.9f},    // gravel
    {{0.35f, 0.34f, 0.33f, 1.0f}, {0.58f, 0.56f, 0.52f, 1.0f}, 0.3f, 1.0f},  // rock
    {{0.8f, 0.82f, 0.86f, 1.0f}, {0.96f, 0.97f, 1.0f, 1.0f}, 0.2f, 0.3f},    // snow
};

// Height of one slice in 0..1; `detail` drops the finest octaves for distant sets.
Image SliceHeight(int slice, int detail) {
    Image image(SliceSize, SliceSize);
    const TileNoise coarse(Random("ground coarse", static_cast<std::uint64_t>(slice)).Next(), 4);
    const TileNoise fine(Random("ground fine", static_cast<std::uint64_t>(slice)).Next(), 32);
    const float grain = Grounds[slice].grain / static_cast<float>(1 + detail * 2);
    Paint(image, [&](float u, float v) {
        const float h = coarse.Fractal(u * 4.0f, v * 4.0f, 4) * (1.0f - grain) + fine.At(u * 32.0f, v * 32.0f) * grain;
        return Colour{h, h, h, 1.0f};
    });
    return image;
}

Image SliceColour(int slice, const Image& height) {
    Image image(SliceSize, SliceSize);
    for (int y = 0; y < SliceSize; ++y) {
        for (int x = 0; x < SliceSize; ++x) {
            const float h = std::clamp((height.Get(x, y).r - 0.3f) * 2.5f, 0.0f, 1.0f);
            image.Set(x, y, Mix(Grounds[slice].low, Grounds[slice].high, h));
        }
    }
    return image;
}

void WriteVolume(Output& output, const std::string& name, int detail, bool normals) {
    std::string list;
    for (int slice = 0; slice < SliceCount; ++slice) {
        const std::string file = name + "_" + std::to_string(slice) + ".png";
        const Image height = SliceHeight(slice, detail);
        const Image image =
            normals ? NormalMapFromHeight(height, 3.0f * Grounds[slice].roughness) : SliceColour(slice, height);
        WritePng(output, "data\\models\\land\\" + file, image, 3);
        list += file + "\n";
    }
    output.WriteText("data\\models\\land\\" + name + ".t3d", list);
}

Image FlatGrass() {
    Image image(256, 256);
    const TileNoise coarse(Random("flat grass").Next(), 4);
    const TileNoise fine(Random("flat grass fine").Next(), 64);
    Paint(image, [&](float u, float v) {
        const float h = coarse.Fractal(u * 4.0f, v * 4.0f, 4) * 0.6f + fine.At(u * 64.0f, v * 64.0f) * 0.4f;
        return Mix(Grounds[2].low, Grounds[2].high, h);
    });
    return image;
}

}  // namespace

void GenerateTerrainTextures(Output& output) {
    WriteVolume(output, "landtest", 0, false);
    WriteVolume(output, "landtest-s0", 1, false);
    WriteVolume(output, "landtest-s1", 2, false);
    WriteVolume(output, "landtest_norm", 0, true);
    WritePng(output, "data\\models\\land\\Grass3.png", FlatGrass(), 3);
}

}  // namespace content
