/*
 * Feeds short model texts through the parser and checks the description it builds or its refusal.
 * Parse runs the same sequence for the model tests: leading id, entries, then linking names to
 * node and mesh indices. Vertex checks read the chunk's raw bytes, with the position at 0, the
 * normal at 12 and the texture coordinates or packed colour from 24.
 */
#include "model/MbmParser.h"
#include "render/PackedColor.h"
#include "tests/model/BoneChainText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Parsed {
    bool ok;
    bool hasRandomId;
    float randomId;
    ModelDescription model;
};

// The steps share one token stream: the id counts only as the first word, and when absent that
// word must remain for the entries. Linking runs only if they parsed. A randomId still at -1 was
// not written.
Parsed Parse(const std::string& text, bool smooth = false) {
    Parsed p{};
    MbmTokenizer tokens(text);
    p.randomId = -1.0f;
    p.hasRandomId = ReadLeadingRandomId(tokens, p.randomId);
    MbmParseOptions options;
    options.folder = "data\\models\\";
    options.smoothNormals = smooth;
    p.ok = ParseMbmEntries(tokens, options, p.model) && LinkMbmModel(p.model);
    return p;
}

// Each PNT2 vertex is eight numbers: position, normal, texture coordinates.
const char* const Triangle = "Mesh { Name { Tri } Chunk { TextureC { 0 skin.png } Indices { 3 0 1 2 } "
                             "Vertices { PNT2 3 0 0 0 0 0 1 0 0  1 0 0 0 0 1 1 0  0 1 0 0 0 1 0 1 } } }\n";

TEST(MbmParser, ReadsMeshesBonesAndTheirTree) {
    const Parsed p = Parse(std::string("RandomID { 0.25 }\n") + Triangle +
                           "Bone { Name { Root } Child { Arm } Child { Leg } }\n"
                           "Bone { Name { Arm } Mesh { Tri } ConnectPos { 1 2 3 } Unknown { { a } b } }\n"
                           "Bone { Name { Leg } ConnectRot { 0 1 0  -1 0 0  0 0 1 } }\n");
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.hasRandomId);
    EXPECT_EQ(0.25f, p.randomId);
    const ModelDescription& m = p.model;
    // Nodes keep the text's order: Root 0, Arm 1, Leg 2. Root names its children before they are
    // defined, so names are resolved after reading. It is the root because no bone lists it.
    ASSERT_EQ(0, m.root);
    EXPECT_EQ((std::vector<int>{1, 2}), m.nodes[0].children);
    EXPECT_EQ(0, m.nodes[1].mesh);
    EXPECT_EQ(-1, m.nodes[2].mesh);
    EXPECT_EQ(2.0f, m.nodes[1].record.position.y);
    // The file's rows are the rotation's columns.
    const Matrix3& r = m.nodes[2].record.rotation;
    // The text's rows start 0 1 0 and -1 0 0; m[1] is the second row's first number and m[3] the
    // first row's second. Copied in order, the two would be 1 and -1.
    EXPECT_EQ(0.0f, r.m[0]);
    EXPECT_EQ(-1.0f, r.m[1]);
    EXPECT_EQ(1.0f, r.m[3]);
    const ChunkRecord& chunk = m.meshes[0].chunks[0];
    EXPECT_EQ("data\\models\\skin.png", chunk.colour.name);
    EXPECT_TRUE(chunk.colour.mipmaps);
    EXPECT_EQ(3u, chunk.geometry.VertexCount());
    EXPECT_EQ(32u, chunk.geometry.stride);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), chunk.geometry.indices);
}

TEST(MbmParser, TextureSlotNumberChoosesTheSlotAndMipmapsDefaultOn) {
    const Parsed p =
        Parse("Mesh { Name { M } Chunk { TextureB { 0 a.png 0 } TextureC { 1 b.png } "
              "TextureC { 7 c.png } TextureC { 0 ..\\..\\secret.png } } }\nBone { Name { R } Mesh { M } }");
    ASSERT_TRUE(p.ok);
    // The number picks the slot, not the word's last letter: 0 is colour, 1 is bump. The third
    // value 0 turns mipmaps off for a.png, and slot 7 leaves both slots alone.
    const ChunkRecord& chunk = p.model.meshes[0].chunks[0];
    EXPECT_EQ("data\\models\\a.png", chunk.colour.name);  // ".." paths leave the data tree: not loaded
    EXPECT_FALSE(chunk.colour.mipmaps);
    EXPECT_EQ("data\\models\\b.png", chunk.bump.name);
    EXPECT_TRUE(chunk.bump.mipmaps);
}

TEST(MbmParser, PncColoursArePackedInTheRenderersOrder) {
    const Parsed p = Parse("Mesh { Name { M } Chunk { Vertices { PNC 1  1 2 3  0 0 1  1 0 0.5 1 } } }\n"
                           "Bone { Name { R } Mesh { M } }");
    ASSERT_TRUE(p.ok);
    const ChunkGeometry& g = p.model.meshes[0].chunks[0].geometry;
    ASSERT_EQ(28u, g.stride);
    PackedColor colour;
    std::memcpy(&colour, &g.vertices[24], 4);
    EXPECT_EQ(PackColor(1, 0, 0.5f, 1), colour);

    // Channels beyond any byte value (or not numbers) pack as 0 instead of overflowing.
    const Parsed wild = Parse("Mesh { Name { M } Chunk { Vertices { PNC 1  1 2 3  0 0 1  1e30 nan -1e20 1 } } }\n"
                              "Bone { Name { R } Mesh { M } }");
    ASSERT_TRUE(wild.ok);
    std::memcpy(&colour, &wild.model.meshes[0].chunks[0].geometry.vertices[24], 4);
    // 1e30 becomes 0 and is not clamped to full, while the valid last channel is kept.
    EXPECT_EQ(PackColor(0, 0, 0, 1), colour);
}

TEST(MbmParser, UnknownFormatSkipsItsNumbers) {
    const Parsed p = Parse("Mesh { Name { M } Chunk { Vertices { PXYZ 2 1 2 3 4 5 6 } TextureC { 0 t.png } } }\n"
                           "Bone { Name { R } Mesh { M } }");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(0u, p.model.meshes[0].chunks[0].geometry.VertexCount());
    // Found only if the skip ends at the brace that closes Vertices.
    EXPECT_EQ("data\\models\\t.png", p.model.meshes[0].chunks[0].colour.name);
}

TEST(MbmParser, RandomIdCountsOnlyAsTheFirstWord) {
    const Parsed p = Parse("Bone { Name { R } }\nRandomID { 0.5 }\n");
    ASSERT_TRUE(p.ok);
    EXPECT_FALSE(p.hasRandomId);
    EXPECT_EQ(-1.0f, p.randomId);
}

TEST(MbmParser, SmoothingUsesEachChunksStride) {
    // Two PNC triangles meeting at a corner: smoothing must step 28 bytes per vertex.
    const Parsed p = Parse("Mesh { Name { M } Chunk { Indices { 6 0 1 2 3 4 5 } Vertices { PNC 6 "
                           "0 0 0 0 0 0 1 1 1 1  1 0 0 0 0 0 1 1 1 1  0 1 0 0 0 0 1 1 1 1 "
                           "0 0 0 0 0 0 1 1 1 1  0 1 0 0 0 0 1 1 1 1  0 0 1 0 0 0 1 1 1 1 } } }\n"
                           "Bone { Name { R } Mesh { M } }",
                           true);
    ASSERT_TRUE(p.ok);
    const ChunkGeometry& g = p.model.meshes[0].chunks[0].geometry;
    float normal[3];
    // Vertex 3 starts at byte 84, its normal at 96. The text gives zero normals; smoothing joins
    // vertices 0 and 3, whose triangles face +z and +x. A 32-byte step would take byte 96 for the
    // position.
    std::memcpy(normal, &g.vertices[3 * 28 + 12], sizeof normal);
    const float s = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(s, normal[0], 1e-6f);
    EXPECT_NEAR(0.0f, normal[1], 1e-6f);
    EXPECT_NEAR(s, normal[2], 1e-6f);
    PackedColor colour;
    std::memcpy(&colour, &g.vertices[5 * 28 + 24], 4);
    EXPECT_EQ(0xFFFFFFFFu, colour);
}

TEST(MbmParser, FailureTable) {
    struct Case {
        const char* what;
        const char* text;
        bool ok;
    };
    const std::string mesh = "Mesh { Name { M } Chunk { Indices { 3 0 1 2 } Vertices { PNT2 3 "
                             "0 0 0 0 0 1 0 0 1 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 } } }\n";
    // In the cycle beside the root, R is the only bone without a parent, so counting roots is not
    // enough: A and B must be found unreachable. Rows with a broken mesh fail though no bone uses
    // it. Indices precede vertices in the text, so their range can be checked only after both are
    // read.
    const Case cases[] = {
        {"one bone", "Bone { Name { R } }", true},
        {"nested unknown value", "Odd { { x } { { y } } }\nBone { Name { R } }", true},
        {"bare closing brace", "Odd }\nBone { Name { R } }", false},
        {"value without braces at the end", "Bone { Name { R } }\nOdd", false},
        {"unknown child", "Bone { Name { R } Child { X } }", false},
        {"child of two bones",
         "Bone { Name { R } Child { A } Child { B } }\nBone { Name { A } Child { C } }\n"
         "Bone { Name { B } Child { C } }\nBone { Name { C } }",
         false},
        {"same child twice", "Bone { Name { R } Child { A } Child { A } }\nBone { Name { A } }", false},
        {"a bone listing itself", "Bone { Name { R } Child { R } }", false},
        {"two roots", "Bone { Name { R } }\nBone { Name { S } }", false},
        {"a cycle beside the root",
         "Bone { Name { R } }\nBone { Name { A } Child { B } }\n"
         "Bone { Name { B } Child { A } }",
         false},
        {"only a cycle", "Bone { Name { A } Child { B } }\nBone { Name { B } Child { A } }", false},
        {"mesh without a name", "Mesh { Chunk { } }\nBone { Name { R } }", false},
        {"bone naming a missing mesh", "Bone { Name { R } Mesh { Nothing } }", false},
        {"index past the vertices",
         "Mesh { Name { M } Chunk { Indices { 3 0 1 3 } Vertices { PNT2 3 "
         "0 0 0 0 0 1 0 0 1 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 } } }\nBone { Name { R } }",
         false},
        {"negative index", "Mesh { Name { M } Chunk { Indices { 3 0 -1 2 } } }\nBone { Name { R } }", false},
        {"indices without vertices", "Mesh { Name { M } Chunk { Indices { 3 0 1 2 } } }\nBone { Name { R } }", false},
        {"text ends inside the vertices", "Mesh { Name { M } Chunk { Vertices { PNT2 1000000000 1 2 3", false},
        {"text ends inside the indices", "Mesh { Name { M } Chunk { Indices { 2000000000 0 0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ok, Parse(c.text).ok) << c.what;
    }
    // The same mesh with last index 2 instead of 3 passes, so the row with the index past the
    // vertices fails for that index alone.
    EXPECT_TRUE(Parse(mesh + "Bone { Name { R } Mesh { M } }").ok);
}

TEST(MbmParser, ModelsOfMoreBonesThanTheLimitAreRefused) {
    const Parsed chain = Parse(BoneChainText(MaxModelBones));
    ASSERT_TRUE(chain.ok);
    EXPECT_EQ(MaxModelBones, chain.model.nodes.size());
    // The last bone is the root and lists the one before it, so children may be defined ahead of
    // their parents.
    EXPECT_EQ(static_cast<int>(MaxModelBones) - 1, chain.model.root);
    EXPECT_EQ((std::vector<int>{static_cast<int>(MaxModelBones) - 2}), chain.model.nodes[MaxModelBones - 1].children);
    EXPECT_FALSE(Parse(BoneChainText(MaxModelBones + 1)).ok);
}

TEST(MbmParser, AChildIsTheFirstBoneOfItsNameOtherThanItsParent) {
    // The first "A" lists a child "A": that is the second "A", not itself.
    const Parsed p = Parse("Bone { Name { R } Child { A } }\nBone { Name { A } Child { A } }\nBone { Name { A } }");
    ASSERT_TRUE(p.ok);
    // R gets the first A, bone 1, which skips itself and gets bone 2. With no second A it would be
    // refused, as the self-listing row above shows.
    EXPECT_EQ((std::vector<int>{1}), p.model.nodes[0].children);
    EXPECT_EQ((std::vector<int>{2}), p.model.nodes[1].children);
}

TEST(MbmParser, ContainedTexturePaths) {
    EXPECT_TRUE(IsContainedTexturePath("gun.png"));
    EXPECT_TRUE(IsContainedTexturePath("textures\\gun..png"));
    // Two dots count only as a whole path component, so gun..png passes, yet a/../b is refused
    // although it would resolve inside the folder.
    for (const char* path : {"", "..\\gun.png", "a\\..\\..\\b.png", "\\abs.png", "/abs.png", "c:\\x.png", "a/../b"}) {
        EXPECT_FALSE(IsContainedTexturePath(path)) << path;
    }
}

}  // namespace
