// Tree parts for the game's procedural trees: two trunks (origin at the base, growing up +Z,
// branches are attached 9 up), a branch growing along its +Z, and leaf clusters in the branch's
// frame. Each mesh sits on the first bone under the root.
#include "content/Generators.h"
#include "content/Output.h"
#include "content/Random.h"
#include "content/models/MbmWriter.h"
#include "content/pictures/Noise.h"
#include "content/pictures/Painting.h"
#include "content/pictures/Png.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {

namespace {

constexpr UvRect Whole{0.0f, 0.0f, 1.0f, 1.0f};
// Bark repeats three times round the trunk and along it.
constexpr UvRect BarkRepeat{0.0f, 0.0f, 3.0f, 4.0f};

// The part names the bone "tree" as its parent, so the two strings must stay equal.
void WritePart(Output& output, const char* file, const char* texture, const MeshBuilder& geometry) {
    MbmModel model;
    model.AddBone("tree", "", {});
    model.AddPart("part", "tree", {}, {}, texture, geometry);
    WriteModel(output, std::string("data\\models\\trees\\") + file, model);
}

// The profile pairs are a fraction along the axis and a radius there. The axis starts 0.3 below
// the ground, so a height of 11 puts the top at z = 10.7, shifted sideways by lean. The flare ends
// at 0.06 * 11 - 0.3, about 0.36 above the ground.
MeshBuilder Trunk(float height, float baseRadius, float lean) {
    MeshBuilder m;
    // Roots flare at the base; the top is hidden among the branches.
    m.Lathe({0.0f, 0.0f, -0.3f}, {lean, 0.0f, height},
            {{0.0f, baseRadius * 1.6f},
             {0.06f, baseRadius * 1.05f},
             {0.3f, baseRadius * 0.9f},
             {0.75f, baseRadius * 0.6f},
             {1.0f, baseRadius * 0.25f}},
            12, BarkRepeat);
    return m;
}

MeshBuilder Branch() {
    MeshBuilder m;
    // Starts 0.2 behind the origin so the thick end is buried in the trunk, and tapers to its tip
    // at z = 6.0.
    m.Lathe({0.0f, 0.0f, -0.2f}, {0.0f, 0.0f, 6.2f}, {{0.0f, 0.28f}, {0.5f, 0.17f}, {1.0f, 0.04f}}, 8, BarkRepeat);
    return m;
}

// Crossed leaf cards around the branch from 2 to 7 along it.
MeshBuilder Leaves() {
    MeshBuilder m;
    // One generator feeds all the cards in sequence, so adding, removing or reordering a draw
    // changes the cards after it.
    Random random("leaves");
    for (int card = 0; card < 14; ++card) {
        const float along = static_cast<float>(random.Range(1.8, 7.0));
        const float size = static_cast<float>(random.Range(1.6, 2.6));
        const float spin = static_cast<float>(random.Range(0.0, 3.14159));
        const V3 centre{static_cast<float>(random.Signed() * 0.6), static_cast<float>(random.Signed() * 0.6), along};
        for (int plane = 0; plane < 2; ++plane) {
            // The second plane is a quarter turn from the first, so the pair still shows a broad
            // face where one card would be seen edge-on.
            const float a = spin + 1.5707964f * static_cast<float>(plane);
            const V3 side{std::cos(a) * size, std::sin(a) * size, 0.0f};
            const V3 up{0.0f, 0.0f, size};
            // side and up are half extents: a size of 2 gives a card 4 wide and 4 high.
            m.Quad(centre - side - up, centre + side - up, centre + side + up, centre - side + up, Whole, true);
        }
    }
    return m;
}

Image BarkHeight() {
    Image image(128, 128);
    const TileNoise noise(Random("bark").Next(), 8);
    Paint(image, [&](float u, float v) {
        // Six whole waves across u let the left and right edges meet. The noise bends their phase,
        // and its lower scale along v (2 against 8) draws the bends out along the trunk.
        const float ridges = 0.5f + 0.5f * std::sin(u * 6.2832f * 6.0f + noise.Fractal(u * 8.0f, v * 2.0f, 3) * 5.0f);
        const float h = ridges * 0.7f + noise.Fractal(u * 8.0f, v * 8.0f, 3) * 0.3f;
        return Colour{h, h, h, 1.0f};
    });
    return image;
}

// Reads only the red channel, which is enough because BarkHeight writes the same value to all
// three. The loops assume its 128 x 128 size.
Image BarkColour(const Image& height) {
    Image image(128, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            image.Set(x, y, Mix({0.18f, 0.12f, 0.08f, 1.0f}, {0.42f, 0.32f, 0.22f, 1.0f}, height.Get(x, y).r));
        }
    }
    return image;
}

Image LeafCard() {
    Image image(128, 128);
    Random random("leaf card");
    for (int leaf = 0; leaf < 160; ++leaf) {
        const float x = static_cast<float>(random.Range(14.0, 114.0));
        const float y = static_cast<float>(random.Range(14.0, 114.0));
        // Keeps leaf roots in a disc, as the corners of the drawn square lie about 70.7 pixels
        // from the centre. A rejected leaf isn't replaced, so 160 is an upper limit.
        if (std::hypot(x - 64.0f, y - 64.0f) > 54.0f) {
            continue;
        }
        const float a = static_cast<float>(random.Range(0.0, 6.2832));
        const float length = static_cast<float>(random.Range(7.0, 12.0));
        // Even at 1.2 the strongest channel is 0.45 * 1.2 = 0.54, so no channel passes 1.
        const float shade = static_cast<float>(random.Range(0.7, 1.2));
        image.Line(x, y, x + std::cos(a) * length, y + std::sin(a) * length, 6.0f,
                   {0.18f * shade, 0.45f * shade, 0.12f * shade, 1.0f});
    }
    return image;
}

}  // namespace

void GenerateTrees(Output& output) {
    // One height image feeds both the colour and the normal map, which keeps dark grooves and lit
    // grooves in the same place.
    const Image bark = BarkHeight();
    WritePng(output, "data\\models\\trees\\bark.png", BarkColour(bark), 3);
    WritePng(output, "data\\models\\trees\\bark_norm.png", NormalMapFromHeight(bark, 5.0f), 3);
    const Image leaves = LeafCard();
    WritePng(output, "data\\models\\trees\\leaves.png", leaves, 4);
    // This colour encodes the straight-up normal (0, 0, 1), so the leaf cards are lit as flat
    // surfaces.
    Image flat(8, 8, {0.5f, 0.5f, 1.0f, 1.0f});
    WritePng(output, "data\\models\\trees\\leaves_norm.png", flat, 3);

    WritePart(output, "trunk0a.mbm", "bark.png", Trunk(11.0f, 0.55f, 0.12f));
    WritePart(output, "trunk0b.mbm", "bark.png", Trunk(12.5f, 0.45f, -0.1f));
    WritePart(output, "branch0.mbm", "bark.png", Branch());
    WritePart(output, "leaves0.mbm", "leaves.png", Leaves());
}

}  // namespace content
