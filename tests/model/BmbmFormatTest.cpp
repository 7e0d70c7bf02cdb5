/*
 * Checks the writer and the reader of the model format against one hand-laid byte table and
 * against models and bytes spoilt on purpose. SmallModel builds the model that the table Golden
 * spells out: the writer must turn it into exactly those bytes, and the reader must turn them back
 * into an equal model with its nodes in file order. Most refusal tests start from one of these two
 * and change a single thing, so that a failure points at one rule. Other tests call the record
 * functions directly or build chains of bones to reach the bone limit.
 */
#include "model/BmbmFormat.h"
#include "tests/model/ChunkBuilder.h"

#include <gtest/gtest.h>

namespace {

// Root (id 7) with one child Arm (id 5) that draws ArmMesh: one PNC vertex coloured r 0x10, g 0x20,
// b 0x30, a 0xFF, one triangle, one collision point.
ModelDescription SmallModel(ColorByteOrder order) {
    ModelDescription model;
    MeshRecord mesh;
    mesh.name = "ArmMesh";
    ChunkRecord chunk;
    chunk.colour = {"data\\t.png", true};
    chunk.bump = {"", false};
    // One vertex is enough for a triangle that the reader accepts, because all three indices are
    // 0, the only index one vertex allows.
    chunk.geometry = ChunkBuilder(true).Vertex({1, 2, 3}).Indices({0, 0, 0}).chunk;
    // The vertex takes 28 bytes: position at 0, normal at 12, colour at 24. Normal and colour are
    // patched in by offset, so these numbers must follow the layout the builder sets up.
    const float up[3] = {0, 0, 1};
    std::memcpy(&chunk.geometry.vertices[12], up, sizeof up);
    // One colour in both orders: red 0x10 sits in bits 16 to 23 for Argb and in the lowest byte
    // for Abgr.
    const uint32_t colour = order == ColorByteOrder::Argb ? 0xFF102030u : 0xFF302010u;
    std::memcpy(&chunk.geometry.vertices[24], &colour, 4);
    mesh.chunks.push_back(chunk);
    mesh.collisionPoints = {{1, 2, 3}};
    mesh.collisionIndices = {0, 0, 0};
    model.meshes.push_back(mesh);

    ModelDescription::Node root;
    root.record.id = 7;
    root.record.name = "Root";
    root.record.childNames = {"Arm"};
    // A child is linked twice, by name in the record and by index here, and the two must agree.
    // The ids 7 and 5 differ from the indices 0 and 1, so confusing ids with indices would show.
    root.children = {1};
    ModelDescription::Node arm;
    arm.record.id = 5;
    arm.record.name = "Arm";
    arm.record.meshName = "ArmMesh";
    arm.record.position = {0, 1, 0};
    arm.mesh = 0;
    model.nodes = {root, arm};
    model.root = 0;
    return model;
}

// RefusesDamagedRecords patches this table by offset, so adding or removing a byte here shifts its
// cases. The mesh record's tag is at 8, the first index at 90, the first collision index at 112,
// the tags of Arm and Root at 118 and 184, and the end tag at 248, the last of 249 bytes.
const std::vector<uint8_t>
    Golden =
        {
            0x35, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F,                        // magic 1333, RandomID 0.5
            0x01,                                                                  // mesh record
            7,    'A',  'r',  'm',  'M',  'e',  's',  'h',  1,                     // name, one chunk
            0xFF, 10,   'd',  'a',  't',  'a',  '\\', 't',  '.', 'p',  'n',  'g',  // colour texture with mipmaps
            0x00, 0,                                                               // no bump texture
            24,   2,    0,    0,    0,    0,    0,    0,    0,   2,    0,    0,    0,    1,    0,    0,
            0,    4,    0,    0,    0,    2,    0,    0,    0,                      // format
            1,    0,    28,                                                         // one vertex of 28 bytes
            0,    0,    0x80, 0x3F, 0,    0,    0,    0x40, 0,   0,    0x40, 0x40,  // position 1 2 3
            0,    0,    0,    0,    0,    0,    0,    0,    0,   0,    0x80, 0x3F,  // normal 0 0 1
            0x30, 0x20, 0x10, 0xFF,                                                 // colour as 0xAARRGGBB
            3,    0,    0,    0,    0,    0,    0,    0,                            // indices
            1,    0,    0,    0,    0x80, 0x3F, 0,    0,    0,   0x40, 0,    0,    0x40, 0x40,  // collision point
            3,    0,    0,    0,    0,    0,    0,    0,                                        // collision indices
            0x02, 5,    0,    0,    0,    3,    'A',  'r',  'm', 7,    'A',  'r',  'm',  'M',  'e',  's',
            'h',  0,                                                             // node Arm
            0,    0,    0,    0,    0,    0,    0x80, 0x3F, 0,   0,    0,    0,  // position 0 1 0
            0,    0,    0x80, 0x3F, 0,    0,    0,    0,    0,   0,    0,    0,    0,    0,    0,    0,
            0,    0,    0x80, 0x3F, 0,    0,    0,    0,    0,   0,    0,    0,    0,    0,    0,    0,
            0,    0,    0x80, 0x3F,  // identity rotation
            0x02, 7,    0,    0,    0,    4,    'R',  'o',  'o', 't',  0,    1,    3,    'A',  'r',  'm',  // node Root
            0,    0,    0,    0,    0,    0,    0,    0,    0,   0,    0,    0,    0,    0,    0x80, 0x3F,
            0,    0,    0,    0,    0,    0,    0,    0,    0,   0,    0,    0,    0,    0,    0x80, 0x3F,
            0,    0,    0,    0,    0,    0,    0,    0,    0,   0,    0,    0,    0,    0,    0x80, 0x3F,
            0x00,  // end
};

TEST(BmbmFormat, WritesTheGoldenBytesFromEitherColourOrder) {
    // The file has a single colour layout. 0xFF102030 already lies in memory as 30 20 10 FF,
    // whereas the Abgr value lies as 10 20 30 FF and needs red and blue swapped on the way out.
    for (const ColorByteOrder order : {ColorByteOrder::Argb, ColorByteOrder::Abgr}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(EncodeBmbm(SmallModel(order), 0.5f, bytes, order));
        EXPECT_EQ(Golden, bytes);
    }
}

TEST(BmbmFormat, ReadsBackWhatItWroteInTheReadersColourOrder) {
    for (const ColorByteOrder order : {ColorByteOrder::Argb, ColorByteOrder::Abgr}) {
        ModelDescription read;
        ASSERT_TRUE(DecodeBmbm(Golden.data(), Golden.size(), read, order));
        const ModelDescription expected = SmallModel(order);
        // Checked with ASSERT, since the lines below index both nodes and would read out of bounds
        // if one were lacking.
        ASSERT_EQ(2u, read.nodes.size());
        // Records come children first: Arm is node 0, Root node 1 and the root.
        EXPECT_EQ(1, read.root);
        EXPECT_EQ("Root", read.nodes[1].record.name);
        EXPECT_EQ((std::vector<int>{0}), read.nodes[1].children);
        // Root's mesh name is empty in the file, which the reader turns into mesh index -1, while
        // Arm's name resolves to mesh 0.
        EXPECT_EQ(-1, read.nodes[1].mesh);
        EXPECT_EQ(7u, read.nodes[1].record.id);
        EXPECT_EQ(0, read.nodes[0].mesh);
        EXPECT_EQ(1.0f, read.nodes[0].record.position.y);
        const ChunkRecord& chunk = read.meshes[0].chunks[0];
        // Comparing the raw vertex bytes also covers the colour, which must be back in the order
        // the reader asked for.
        EXPECT_EQ(expected.meshes[0].chunks[0].geometry.vertices, chunk.geometry.vertices);
        EXPECT_EQ("data\\t.png", chunk.colour.name);
        EXPECT_TRUE(chunk.colour.mipmaps);
        EXPECT_FALSE(chunk.bump.mipmaps);
        EXPECT_EQ((std::vector<uint16_t>{0, 0, 0}), chunk.geometry.indices);
        EXPECT_EQ(1u, read.meshes[0].collisionPoints.size());
        // Written again, the model gives the same bytes.
        std::vector<uint8_t> again;
        // The nodes now stand as Arm, Root instead of Root, Arm, yet the bytes must not change:
        // children are written before their parent whatever their place in the vector.
        ASSERT_TRUE(EncodeBmbm(read, 0.5f, again, order));
        EXPECT_EQ(Golden, again);
    }
}

TEST(BmbmFormat, RefusesEveryTruncatedPrefix) {
    // The longest prefix, 248 bytes, lacks nothing but the end tag, so a file that stops cleanly
    // between two records is refused as well.
    for (std::size_t size = 0; size < Golden.size(); ++size) {
        ModelDescription read;
        EXPECT_FALSE(DecodeBmbm(Golden.data(), size, read)) << size;
    }
}

TEST(BmbmFormat, RefusesDamagedRecords) {
    struct Case {
        const char* what;
        std::size_t offset;
        uint8_t value;
    };
    // Each case alters one byte. Offsets 90 and 112 hold the low byte of an index, and 1 is out of
    // range with a single vertex or point. Offset 197 turns Root's child name from Arm into Brm,
    // which no node bears. Offset 32 is the format's size in bytes: 24 holds three elements of 8,
    // 23 does not divide.
    const Case cases[] = {
        {"magic", 0, 0x36},
        {"unknown tag", 8, 3},
        {"index past the vertex", 90, 1},
        {"collision index past the points", 112, 1},
        {"child never written", 197, 'B'},
        {"format size not whole elements", 32, 23},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage of one from hiding the result of the next.
        std::vector<uint8_t> bytes = Golden;
        bytes[c.offset] = c.value;
        ModelDescription read;
        EXPECT_FALSE(DecodeBmbm(bytes.data(), bytes.size(), read)) << c.what;
    }
}

TEST(BmbmFormat, TwoParentlessNodesFailAndNoNodesGiveNoRoot) {
    // A node record without the file header: tag, id, name "A", no mesh name and no children. The
    // 48 zero bytes added next are the position (12) and the rotation (36).
    std::vector<uint8_t> body = {2, 0, 0, 0, 0, 1, 'A', 0, 0};
    body.resize(body.size() + 48, 0);
    std::vector<uint8_t> twice = body;
    // Neither copy is named as a child, so both would be roots, and a model may have just one.
    twice.insert(twice.end(), body.begin(), body.end());
    twice.push_back(0);
    ModelDescription read;
    EXPECT_FALSE(ParseBmbmRecords(twice.data(), twice.size(), read));
    ModelDescription empty;
    const uint8_t end = 0;
    // A lone end tag is a valid, empty model, told apart from a failure by the return value and
    // not by the root of -1.
    EXPECT_TRUE(ParseBmbmRecords(&end, 1, empty));
    EXPECT_EQ(-1, empty.root);
}

TEST(BmbmFormat, EmptyMeshRecordConsumesNameAndCount) {
    // Length, three letters and a chunk count of 0 make 5 bytes. The trailing 0xEE must stay
    // unread, because callers use the returned size to find the next record.
    const uint8_t bytes[] = {3, 'a', 'b', 'c', 0, 0xEE};
    MeshRecord mesh;
    EXPECT_EQ(5u, ReadMeshRecord(bytes, sizeof bytes, mesh));
    EXPECT_EQ("abc", mesh.name);
    EXPECT_TRUE(mesh.chunks.empty());
}

TEST(BmbmFormat, ModelsOverTheRecordLimitsAreNotWritten) {
    struct Case {
        const char* what;
        void (*change)(ModelDescription&);
    };
    // Each case is one past what its count field can hold: name lengths and chunk counts take one
    // byte, so 255 at most, and vertex and point counts take two, so 65535.
    const Case cases[] = {
        {"long bone name", [](ModelDescription& m) { m.nodes[1].record.name.assign(256, 'x'); }},
        {"long texture path", [](ModelDescription& m) { m.meshes[0].chunks[0].colour.name.assign(256, 'x'); }},
        {"256 chunks", [](ModelDescription& m) { m.meshes[0].chunks.resize(256, m.meshes[0].chunks[0]); }},
        {"65536 vertices", [](ModelDescription& m) { m.meshes[0].chunks[0].geometry.vertices.resize(65536u * 28u); }},
        {"65536 collision points", [](ModelDescription& m) { m.meshes[0].collisionPoints.resize(65536); }},
    };
    for (const Case& c : cases) {
        ModelDescription model = SmallModel(ColorByteOrder::Argb);
        c.change(model);
        // Filled beforehand to show that a failed write leaves the output empty and not with old
        // or partial bytes.
        std::vector<uint8_t> bytes = {1, 2, 3};
        EXPECT_FALSE(EncodeBmbm(model, 0.5f, bytes, ColorByteOrder::Argb)) << c.what;
        EXPECT_TRUE(bytes.empty()) << c.what;
    }
}

TEST(BmbmFormat, RefusesVertexFormatsItDoesNotKnow) {
    struct Case {
        const char* what;
        void (*change)(ChunkGeometry&);
    };
    // The three elements add up to 12 + 12 + 4 = 28 bytes. Both stride cases resize the buffer to
    // one whole vertex, so the mismatch between stride and format is the only thing wrong.
    const Case cases[] = {
        {"a stride beyond the format's",
         [](ChunkGeometry& g) {
             g.stride = 32;
             g.vertices.resize(32);
         }},
        {"a stride short of the format's",
         [](ChunkGeometry& g) {
             g.stride = 24;
             g.vertices.resize(24);
         }},
        {"an unknown element type", [](ChunkGeometry& g) { g.format[2].type = 5; }},
        {"a negative element type", [](ChunkGeometry& g) { g.format[2].type = -1; }},
        {"an unknown usage", [](ChunkGeometry& g) { g.format[1].usage = 4; }},
        {"a negative usage", [](ChunkGeometry& g) { g.format[1].usage = -2; }},
    };
    for (const Case& c : cases) {
        ModelDescription model = SmallModel(ColorByteOrder::Argb);
        c.change(model.meshes[0].chunks[0].geometry);
        std::vector<uint8_t> bytes;
        // The writer takes these formats without complaint; refusing them is the reader's task.
        ASSERT_TRUE(EncodeBmbm(model, 0.5f, bytes, ColorByteOrder::Argb)) << c.what;
        ModelDescription read;
        EXPECT_FALSE(DecodeBmbm(bytes.data(), bytes.size(), read, ColorByteOrder::Argb)) << c.what;
        // The terrain cache reads the same mesh record.
        std::vector<uint8_t> record;
        ASSERT_TRUE(AppendMeshRecord(record, model.meshes[0], ColorByteOrder::Argb));
        MeshRecord mesh;
        // A size of 0 means refusal here, since even an empty mesh record takes up bytes.
        EXPECT_EQ(0u, ReadMeshRecord(record.data(), record.size(), mesh, ColorByteOrder::Argb)) << c.what;
    }
}

// A chain of bones, each the only child of the one before.
ModelDescription Chain(std::size_t bones) {
    ModelDescription model;
    model.nodes.resize(bones);
    for (std::size_t i = 0; i < bones; ++i) {
        model.nodes[i].record.name = "b" + std::to_string(i);
        // The last bone has no child, so the chain ends there. With 3 bones, b0 holds index 1, b1
        // holds index 2 and b2 holds none.
        if (i + 1 < bones) {
            model.nodes[i].record.childNames = {"b" + std::to_string(i + 1)};
            model.nodes[i].children = {static_cast<int>(i + 1)};
        }
    }
    model.root = 0;
    return model;
}

TEST(BmbmFormat, ModelsOfMoreBonesThanTheLimitAreRefused) {
    // The limit itself must still load and one bone more must not. Both chains are written
    // successfully, so the limit is enforced on reading alone.
    for (const std::size_t bones : {MaxModelBones, MaxModelBones + 1}) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(EncodeBmbm(Chain(bones), 0.5f, bytes));
        ModelDescription read;
        EXPECT_EQ(bones <= MaxModelBones, DecodeBmbm(bytes.data(), bytes.size(), read)) << bones;
    }
}

TEST(BmbmFormat, NodesOfOneNameAreTakenAsChildrenInTheOrderTheyWereRead) {
    // Two leaves named "L" read before their parents P and Q; P takes the first, Q the second.
    std::vector<uint8_t> bytes;
    // ASSERT_TRUE returns from this lambda only, so after a failure the test itself runs on.
    const auto node = [&bytes](const std::string& name, const std::vector<std::string>& children) {
        NodeRecord record;
        record.name = name;
        record.childNames = children;
        bytes.push_back(BmbmNodeTag);
        ASSERT_TRUE(AppendNodeRecord(bytes, record));
    };
    node("L", {});
    node("L", {});
    node("P", {"L"});
    node("Q", {"L"});
    // R gathers P and Q under one root, as two parentless nodes would make the parse fail.
    node("R", {"P", "Q"});
    bytes.push_back(BmbmEndTag);
    ModelDescription read;
    ASSERT_TRUE(ParseBmbmRecords(bytes.data(), bytes.size(), read));
    EXPECT_EQ(4, read.root);
    // A leaf already claimed is skipped by the next parent asking for the same name; otherwise P
    // and Q would both point at node 0.
    EXPECT_EQ((std::vector<int>{0}), read.nodes[2].children);
    EXPECT_EQ((std::vector<int>{1}), read.nodes[3].children);
    EXPECT_EQ((std::vector<int>{2, 3}), read.nodes[4].children);
}

}  // namespace
