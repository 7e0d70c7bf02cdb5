#include "app/DebugPane.h"
#include "app/Settings.h"
#include "content/Generators.h"
#include "content/Output.h"
#include "core/ByteStream.h"
#include "core/DataFault.h"
#include "core/FileUtil.h"
#include "model/FileBytes.h"
#include "model/MeshChunk.h"
#include "physics/collision/ColFormat.h"
#include "render/RenderStates.h"
#include "render/gl/GLHeaders.h"
#include "scene/SceneLighting.h"
#include "scene/SceneRenderer.h"
#include "tests/model/ModelFolder_host.h"
#include "tests/render/gl/GLPixel_host.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "world/World.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace {

// A land model text: the mesh on the first bone under the root, (n + 1)^2 PNT2 vertices over
// [x0, x0 + w] by [y0, y0 + d], two triangles per square except those whose square starts in hole.
std::string LandText(int n, float x0, float y0, float w, float d, float (*height)(float, float),
                     const SegmentRect& hole = {0, 0, 0, 0}, const char* layout = "PNT2",
                     const char* normal = "0 0 1") {
    std::ostringstream vertices, indices;
    int indexCount = 0;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            const float x = x0 + w * static_cast<float>(j) / static_cast<float>(n);
            const float y = y0 + d * static_cast<float>(i) / static_cast<float>(n);
            vertices << ' ' << x << ' ' << y << ' ' << height(x, y) << ' ' << normal << ' ' << (x > 0 ? 0.3f : 0.8f);
            vertices << (std::string(layout) == "PNT2" ? " 0" : "");
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float x = x0 + w * static_cast<float>(j) / static_cast<float>(n);
            const float y = y0 + d * static_cast<float>(i) / static_cast<float>(n);
            if (x >= hole.minX && x < hole.maxX && y >= hole.minY && y < hole.maxY) {
                continue;
            }
            const int a = i * (n + 1) + j, b = a + 1, c = a + n + 1, e = c + 1;
            indices << ' ' << a << ' ' << b << ' ' << c << ' ' << c << ' ' << b << ' ' << e;
            indexCount += 6;
        }
    }
    return "RandomID { 0.25 }\nMesh { Name { Land } Chunk { Indices { " + std::to_string(indexCount) + indices.str() +
           " }\n Vertices { " + layout + " " + std::to_string((n + 1) * (n + 1)) + vertices.str() +
           " } } }\nBone { Name { Root } Child { Ground } }\nBone { Name { Ground } Mesh { Land } }\n";
}

float Gentle(float x, float y) { return 0.02f * x + 0.01f * y; }
float Raised(float x, float y) { return Gentle(x, y) + 3.0f; }

// The vertex count of each segment mesh of a level of detail.
std::vector<int32_t> SegmentVertexCounts(const Terrain& terrain, int lod) {
    std::vector<int32_t> counts;
    for (const Mesh& mesh : terrain.lodMeshes[lod]) {
        const MeshData* data = mesh.Data();
        counts.push_back(data && !data->chunks.empty() ? data->chunks[0].vertexBuffer.Count() : 0);
    }
    return counts;
}

const char* const kLandPath = "data\\models\\flat.mbm";

class TerrainLoadTest : public ModelFolderTest {
protected:
    // The flat ground's shader and a green grass picture in the working folder, and a flat land
    // from -1 to 1 that fills the target under identity view and projection; x > 0 is grass.
    void WriteFlatGround() {
        const std::filesystem::path shaders =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / ".." / ".." / "data" / "shaders";
        EXPECT_EQ(0, std::system("mkdir -p data/shaders data/models/land"));
        for (const char* file : {"glsl_base.glsl", "ground_bad_simp.glsl_v"}) {
            std::filesystem::copy_file(shaders / file, std::filesystem::path("data/shaders") / file);
        }
        {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            image.width = image.height = 4;
            image.format = PNG_FORMAT_RGB;
            std::vector<uint8_t> green;
            for (int i = 0; i < 16; ++i) green.insert(green.end(), {0, 200, 0});
            EXPECT_TRUE(png_image_write_to_file(&image, "data/models/land/Grass3.png", 0, green.data(), 0, nullptr));
        }
        WriteLand(LandText(4, -1.0f, -1.0f, 2.0f, 2.0f, [](float, float) { return 0.5f; }));
    }
    void WriteLand(const std::string& text) {
        WriteText(kLandPath, text);
        Model::ClearCache();
    }
};

TEST_F(TerrainLoadTest, TheCacheGivesWhatTheBuildMade) {
    WriteLand(LandText(16, -100.0f, -50.0f, 200.0f, 100.0f, Gentle));
    std::vector<uint8_t> built;
    std::vector<float> heights;
    {
        Terrain terrain(nullptr);
        ASSERT_TRUE(terrain.Load(kLandPath));
        EXPECT_EQ(32u, terrain.segments.size());  // twice as wide as deep: 8 by 4
        EXPECT_EQ(kLandPath, terrain.name);
        ASSERT_TRUE(terrain.WriteCacheBytes(built));
        heights = terrain.heightGrid;
        EXPECT_TRUE(Exists("gen/terrain/flat_8x8.tSegs"));
        EXPECT_TRUE(Exists("gen/terrain/collision/flat.quad"));
        // Samples blend corners by edge distance, not barycentrically: near the plane, not on it.
        EXPECT_NEAR(Gentle(30.0f, 20.0f), terrain.HeightAt(30.0f, 20.0f), 0.1f);
    }
    // Without the model only the caches can make the terrain.
    std::remove("data/models/flat.mbm");
    Model::ClearCache();
    Terrain cached(nullptr);
    ASSERT_TRUE(cached.Load(kLandPath));
    EXPECT_EQ(heights, cached.heightGrid);
    EXPECT_EQ(32u, cached.segments.size());
    float height = 0.0f;
    ASSERT_TRUE(cached.GroundAt(-30.5f, -20.25f, height, nullptr, nullptr));
    EXPECT_NEAR(Gentle(-30.5f, -20.25f), height, 1e-3f);
    Vec3 point, normal;
    ASSERT_TRUE(cached.Raycast({{10.0f, 10.0f, 100.0f}, {0, 0, -1}}, point, normal, true, true));
    EXPECT_NEAR(Gentle(10.0f, 10.0f), point.z, 1e-3f);
    // The meshes read back are write-only, so the bytes are compared through the first build's: on
    // this land the build's second weld leaves its meshes as the file holds them.
    std::string file;
    ASSERT_TRUE(ReadFileBytes("gen\\terrain\\flat_8x8.tSegs", file));
    EXPECT_EQ(std::string(built.begin(), built.end()), file);
}

// The cache keeps the segments as they were cut; the build welds its own once more. On a land whose
// maker left the normals at zero, the corners that cutting makes get normals that are not numbers,
// which only the second weld (byte for byte) merges.
TEST_F(TerrainLoadTest, TheBuildWeldsItsSegmentsOnceMoreAndTheCacheKeepsThemAsCut) {
    WriteLand(LandText(25, -100.0f, -50.0f, 200.0f, 100.0f, Gentle, {0, 0, 0, 0}, "PNT2", "0 0 0"));
    std::vector<int32_t> built[3];
    {
        Terrain terrain(nullptr);
        ASSERT_TRUE(terrain.Load(kLandPath));
        for (int lod = 0; lod < 3; ++lod) built[lod] = SegmentVertexCounts(terrain, lod);
    }
    Terrain cached(nullptr);
    ASSERT_TRUE(cached.Load(kLandPath));
    for (int lod = 0; lod < 3; ++lod) {
        const std::vector<int32_t> cut = SegmentVertexCounts(cached, lod);
        ASSERT_EQ(built[lod].size(), cut.size()) << lod;
        int32_t welded = 0, kept = 0;
        for (std::size_t i = 0; i < cut.size(); ++i) {
            EXPECT_LE(built[lod][i], cut[i]) << lod << " " << i;
            welded += built[lod][i];
            kept += cut[i];
        }
        EXPECT_LT(welded, kept) << "level of detail " << lod;
    }
}

// Each segment collides through a shape cached in its own .col file under the land model's
// identifier; a later load reads those files, not shapes built again: a segment whose file another
// build (of the same land three units higher) wrote collides three units higher.
TEST_F(TerrainLoadTest, SegmentShapesComeFromTheirCollisionCaches) {
    const char* const segmentNine = "gen/data/collision/flat.mbm - segment 9, for 8x8.col";
    ASSERT_EQ(0, std::system("mkdir -p gen/data/collision"));
    WriteLand(LandText(16, -64.0f, -64.0f, 128.0f, 128.0f, Raised));
    std::string raisedNine;
    {
        Terrain raised(nullptr);
        ASSERT_TRUE(raised.Load(kLandPath));
        ASSERT_TRUE(ReadFileBytes(segmentNine, raisedNine));
    }
    ASSERT_EQ(0, std::system("rm -rf gen && mkdir -p gen/data/collision"));
    WriteLand(LandText(16, -64.0f, -64.0f, 128.0f, 128.0f, Gentle));
    struct Case {
        Ray ray;
        bool fast, skipBackFaces;
    };
    const Case cases[] = {
        {{{10.0f, 10.0f, 100.0f}, {0, 0, -1}}, true, true},
        {{{-50.0f, 30.0f, 100.0f}, {0, 0, -1}}, false, true},
        {{{-60.0f, -60.0f, 20.0f}, Vec3{1.0f, 0.8f, -0.3f}.Normalized()}, false, false},
        {{{60.0f, 0.0f, -20.0f}, Vec3{-0.5f, 0.1f, 1.0f}.Normalized()}, false, false},
        {{{60.0f, 0.0f, -20.0f}, Vec3{-0.5f, 0.1f, 1.0f}.Normalized()}, false, true},  // from below: no hit
        {{{0.0f, 0.0f, 100.0f}, {0, 0, 1}}, true, false},                              // away from the land
    };
    std::vector<std::pair<bool, Vec3>> built;
    {
        Terrain terrain(nullptr);
        ASSERT_TRUE(terrain.Load(kLandPath));
        ASSERT_EQ(64u, terrain.shapes.size());
        for (const CollisionShape& shape : terrain.shapes) {
            EXPECT_TRUE(shape.valid);
        }
        CacheWords col(ReadWholeFile("gen\\data\\collision\\flat.mbm - segment 9, for 8x8.col", true));
        float modelId = 0.0f;
        ASSERT_TRUE(col.SkipKey() && col.ReadFloat(modelId));
        EXPECT_EQ(0.25f, modelId);
        for (const Case& c : cases) {
            Vec3 point = {0, 0, 0}, normal = {0, 0, 0};
            const bool hit = terrain.Raycast(c.ray, point, normal, c.fast, c.skipBackFaces);
            built.push_back({hit, point});
            if (hit) {
                EXPECT_NEAR(Gentle(point.x, point.y), point.z, 1e-3f);
                EXPECT_GT(normal.z, 0.99f);
            }
        }
    }
    const std::vector<bool> hits = {true, true, true, true, false, false};
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(hits[i], built[i].first) << i;
    }
    std::ofstream(segmentNine, std::ios::binary) << raisedNine;
    // The files the build wrote (and segment 9's from the raised land), which every later load reads
    // rather than writes again.
    std::vector<std::pair<std::string, std::string>> colFiles;
    for (const auto& entry : std::filesystem::directory_iterator("gen/data/collision")) {
        colFiles.push_back({entry.path().string(), ReadWholeFile(entry.path().string(), true)});
    }
    ASSERT_EQ(colFiles.size(), 64u);
    std::remove("data/models/flat.mbm");
    Model::ClearCache();
    Terrain cached(nullptr);
    ASSERT_TRUE(cached.Load(kLandPath));
    for (const auto& [path, text] : colFiles) {
        EXPECT_EQ(ReadWholeFile(path, true), text) << path;
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        Vec3 point = {0, 0, 0}, normal;
        EXPECT_EQ(built[i].first, cached.Raycast(cases[i].ray, point, normal, cases[i].fast, cases[i].skipBackFaces));
        EXPECT_EQ(built[i].second.x, point.x) << i;
        EXPECT_EQ(built[i].second.y, point.y) << i;
        EXPECT_EQ(built[i].second.z, point.z) << i;
    }
    // Segment 9 spans x and y from -48 to -32.
    for (const bool fast : {true, false}) {
        Vec3 point = {0, 0, 0}, normal;
        ASSERT_TRUE(cached.Raycast({{-40.0f, -40.0f, 100.0f}, {0, 0, -1}}, point, normal, fast, true)) << fast;
        EXPECT_NEAR(Raised(-40.0f, -40.0f), point.z, 1e-3f) << fast;
    }
}

TEST_F(TerrainLoadTest, TheCacheLayoutIsFieldByField) {
    WriteLand(LandText(8, 0.0f, 0.0f, 64.0f, 64.0f, Gentle));
    Terrain terrain(nullptr);
    ASSERT_TRUE(terrain.Load(kLandPath));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(terrain.WriteCacheBytes(bytes));
    ByteReader in(bytes.data(), bytes.size());
    EXPECT_EQ(24u, in.U32());
    EXPECT_EQ(256u, in.U32());
    EXPECT_EQ(0.0f, in.Float());
    EXPECT_EQ(64.0f, in.Float());
    in.Take(8 + 64);
    EXPECT_EQ(64u, in.U16());
    // After the mesh blocks: rectangles, three vertex arrays, four grids and three heights.
    std::size_t meshes = 0;
    for (int block = 0; block < 3 * 64; ++block) {
        const uint32_t length = in.U32();
        in.Take(length);
        meshes += length > 0;
    }
    EXPECT_EQ(3u * 64u, meshes);
    in.Take(64 * 16);
    for (const auto& vertices : terrain.lodVertices) {
        EXPECT_EQ(vertices.size(), in.U16());
        in.Take(vertices.size() * 28);
    }
    EXPECT_EQ(65536u * (4 + 12 + 4 + 4) + 12, in.Remaining());
}

TEST_F(TerrainLoadTest, DamagedCachesAreRefusedAndRebuilt) {
    WriteLand(LandText(8, 0.0f, 0.0f, 64.0f, 64.0f, Gentle));
    Terrain terrain(nullptr);
    ASSERT_TRUE(terrain.Load(kLandPath));
    std::vector<uint8_t> good;
    ASSERT_TRUE(terrain.WriteCacheBytes(good));
    const auto patched = [&](std::size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::vector<uint8_t> word;
        PutU32(word, value);
        std::copy(word.begin(), word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    const std::size_t firstLength = 4 * 6 + 64 + 2;
    for (const std::vector<uint8_t>& bad :
         {patched(0, 25), patched(4, 255), patched(firstLength, 0xFFFFFFFFu), patched(firstLength, 3),
          std::vector<uint8_t>(good.begin(), good.end() - 1), patched(good.size() - 12 - 4, 64)}) {
        Terrain read(nullptr);
        EXPECT_FALSE(read.ReadCacheBytes(bad.data(), bad.size()));
    }
    // A first word of 25 makes the load build again and write a sound file.
    FILE* file = std::fopen("gen/terrain/flat_8x8.tSegs", "r+b");
    ASSERT_NE(nullptr, file);
    std::fputc(25, file);
    std::fclose(file);
    Terrain rebuilt(nullptr);
    ASSERT_TRUE(rebuilt.Load(kLandPath));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes("gen\\terrain\\flat_8x8.tSegs", bytes));
    EXPECT_EQ(24, bytes[0]);
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                            "gen\\terrain\\flat_8x8.tSegs: the cache is damaged; it is built again\n"));
}

// Grass sizes its work from the cached extent: one the land's points do not give is damage, and the
// load builds the cache again instead of scattering over it.
TEST_F(TerrainLoadTest, ExtentsTheLandDoesNotGiveRebuildTheCache) {
    WriteLand(LandText(8, 0.0f, 0.0f, 64.0f, 64.0f, Gentle));
    std::vector<uint8_t> good;
    {
        Terrain terrain(nullptr);
        ASSERT_TRUE(terrain.Load(kLandPath));
        ASSERT_TRUE(terrain.WriteCacheBytes(good));
    }
    const struct {
        std::size_t at;
        float value;
    } cases[] = {
        {12, 20000.0f},
        {12, 1e5f},
        {12, std::numeric_limits<float>::quiet_NaN()},
        {8, -1.0f},
        {20, std::numeric_limits<float>::infinity()},
        {24, std::numeric_limits<float>::quiet_NaN()},
        {good.size() - 4, std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = good;
        std::vector<uint8_t> word;
        PutFloat(word, c.value);
        std::copy(word.begin(), word.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.at));
        FILE* file = std::fopen("gen/terrain/flat_8x8.tSegs", "wb");
        ASSERT_NE(nullptr, file);
        std::fwrite(bad.data(), 1, bad.size(), file);
        std::fclose(file);
        Terrain terrain(nullptr);
        ASSERT_TRUE(terrain.Load(kLandPath)) << c.at;
        EXPECT_EQ(64.0f, terrain.maxX) << c.at;
        EXPECT_LT(terrain.grassTufts.size(), 200u) << c.at;
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes("gen\\terrain\\flat_8x8.tSegs", bytes));
        EXPECT_EQ(std::string(good.begin(), good.end()), bytes) << c.at;
    }
}

// Where the first land vertex of a segment cache lies: after the mesh blocks and the rectangles.
std::size_t FirstLandVertexAt(const std::vector<uint8_t>& bytes) {
    ByteReader in(bytes.data(), bytes.size());
    in.Take(4 * 6 + 64);
    const uint16_t segments = in.U16();
    for (int block = 0; block < 3 * segments; ++block) {
        in.Take(in.U32());
    }
    in.Take(16u * segments + 2);
    return bytes.size() - in.Remaining();
}

void PutFloatAt(std::vector<uint8_t>& bytes, std::size_t at, float value) {
    std::vector<uint8_t> word;
    PutFloat(word, value);
    std::copy(word.begin(), word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Damage that agrees with itself (the extent and the point that gives it moved together; samples
// that are no number; a ground no land reaches; cells listing what they do not hold) passes a
// reader's own checks but would break what the level does next with it: the bots' walk map, a
// soldier standing on the ground, each frame's ground queries. The level's load builds the caches
// again from the land, and the battle runs on the land as built.
TEST_F(TerrainLoadTest, CachesDamagedInAgreementWithThemselvesAreBuiltAgainByTheLevel) {
    WriteLand(LandText(8, -32.0f, -32.0f, 64.0f, 64.0f, Gentle));
    WriteText("data\\models\\damaged.txt",
              "Terrain\ncnt: 1\nh\ndata\\models\\flat.mbm\n\nSoldiers\ncnt: 1\nh\n0\t0\t(10.00,10.00,3.00)\t0.00\n\n");
    SoldierTypes.push_back({"gun", "data\\models\\characters\\missing.mbm", 100.0f, 5.0f, 1.25f});
    std::vector<uint8_t> segments;
    std::string quad;
    {
        Terrain terrain(nullptr);
        ASSERT_TRUE(terrain.Load(kLandPath));
        ASSERT_TRUE(terrain.WriteCacheBytes(segments));
        ASSERT_TRUE(ReadFileBytes("gen\\terrain\\collision\\flat.quad", quad));
    }
    const auto damagedSegments = [&](const std::function<void(std::vector<uint8_t>&)>& damage) {
        std::vector<uint8_t> bytes = segments;
        damage(bytes);
        FILE* file = std::fopen("gen/terrain/flat_8x8.tSegs", "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    };
    const auto damagedGround = [&](const std::function<void(TerrainCollision&)>& damage) {
        TerrainCollision grid;
        std::istringstream in(quad);
        ASSERT_TRUE(grid.Read(in));
        damage(grid);
        std::ostringstream out;
        grid.WriteStream(out);
        WriteText("gen\\terrain\\collision\\flat.quad", out.str());
    };
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"heights that are no number",
         [&] {
             damagedSegments([](std::vector<uint8_t>& bytes) {
                 const std::size_t heights = bytes.size() - 12 - 2 * 4 * Terrain::kGridCells;
                 for (std::size_t i = 0; i < Terrain::kGridCells; ++i) {
                     PutFloatAt(bytes, heights + 4 * i, std::numeric_limits<float>::quiet_NaN());
                 }
             });
         }},
        {"the extent and the point giving it at -20000",
         [&] {
             damagedSegments([](std::vector<uint8_t>& bytes) {
                 PutFloatAt(bytes, 8, -20000.0f);
                 PutFloatAt(bytes, FirstLandVertexAt(bytes), -20000.0f);
             });
         }},
        {"the ground at z = 3e38",
         [&] {
             damagedGround([](TerrainCollision& grid) {
                 grid.land.vertices.assign(grid.land.vertices.size(), {10, 10, 3e38f});
             });
         }},
        {"a cell listing one triangle 20000 times",
         [&] {
             damagedGround([](TerrainCollision& grid) {
                 grid.cells.begin()->second.assign(20000, grid.cells.begin()->second.front());
             });
         }},
        {"a cell listing every triangle",
         [&] {
             damagedGround([](TerrainCollision& grid) {
                 CellList& list = grid.cells.begin()->second;
                 list.clear();
                 for (int t = 0; t < grid.land.TriangleCount(); ++t) list.push_back({3 * t, t});
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        World world(nullptr);
        ASSERT_TRUE(world.LoadLevel("data\\models\\damaged.txt", LevelAll));
        EXPECT_EQ(-32.0f, world.terrain.minX);
        // The walk map covers the land in cells of 5 units, not the damage.
        EXPECT_EQ(12, world.ai.nav.cols);
        EXPECT_EQ(12, world.ai.nav.rows);
        for (int frame = 0; frame < 5; ++frame) {
            world.Update(0.05f);
        }
        ASSERT_EQ(1u, world.soldiers.size());
        EXPECT_NEAR(Gentle(10.0f, 10.0f), world.soldiers[0]->body.position.z, 3.0f);
        for (const auto& [key, list] : world.terrain.collision.cells) {
            EXPECT_LT(list.size(), 16u);
        }
        std::string rebuilt;
        ASSERT_TRUE(ReadFileBytes("gen\\terrain\\collision\\flat.quad", rebuilt));
        EXPECT_TRUE(quad == rebuilt);
        Terrain reread(nullptr);
        ASSERT_TRUE(reread.ReadCache("gen\\terrain\\flat_8x8.tSegs"));
        EXPECT_EQ(-32.0f, reread.minX);
    }
    SoldierTypes.clear();
}

// The segment cache is named by the land's file name alone. One built from another land of that
// name, from this land before it changed, or before caches recorded their land, is built again by
// the level's start from the land's own model and told; the record then names the land it was built
// from, and the next start takes the cache.
TEST_F(TerrainLoadTest, ACacheOfAnotherLandOrAnOlderOneIsBuiltAgainByTheLevel) {
    const char* const otherLand = "data\\other\\flat.mbm";
    const struct {
        const char* what;
        std::function<void()> change;
        const char* land;
        float (*height)(float, float);
        const char* told;
    } cases[] = {
        {"another land of the same file name",
         [&] {
             std::filesystem::create_directories("data/other");
             WriteText(otherLand, LandText(8, -32.0f, -32.0f, 64.0f, 64.0f, Raised));
         },
         otherLand, Raised, "the cache was built from another land, data\\models\\flat.mbm; it is built again"},
        // A land changed is saved with a model identifier of its own, which its binary model cache follows.
        {"the land changed since",
         [&] {
             std::string changed = LandText(8, -32.0f, -32.0f, 64.0f, 64.0f, Raised);
             changed.replace(changed.find("0.25"), 4, "0.75");
             WriteLand(changed);
         },
         kLandPath, Raised, "the cache was built for another version of its model; it is built again"},
        {"a cache of before records", [] { std::remove("gen/terrain/flat_8x8.tSegs.source"); }, kLandPath, Gentle,
         "the cache does not record the land it was built from; it is built again"},
        // The path is told on the log's one line, its line feed written as an escape.
        {"a record naming a land whose path holds a line feed",
         [&] {
             std::string record;
             ASSERT_TRUE(ReadFileBytes("gen\\terrain\\flat_8x8.tSegs.source", record));
             record.replace(record.find("\\flat.mbm"), 1, "\n");
             WriteText("gen\\terrain\\flat_8x8.tSegs.source", record);
             std::string changed = LandText(8, -32.0f, -32.0f, 64.0f, 64.0f, Raised);
             changed.replace(changed.find("0.25"), 4, "0.75");
             WriteLand(changed);
         },
         kLandPath, Raised, "the cache was built from another land, data\\models\\nflat.mbm; it is built again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cache of the game's own land, as a start of a level on it leaves it.
        WriteLand(LandText(8, -32.0f, -32.0f, 64.0f, 64.0f, Gentle));
        {
            Terrain shipped(nullptr);
            ASSERT_TRUE(shipped.Load(kLandPath));
        }
        c.change();
        Model::ClearCache();
        WriteText("data\\models\\level.txt", std::string("Terrain\ncnt: 1\nh\n") + c.land + "\n\n");
        for (int start = 0; start < 2; ++start) {
            World world(nullptr);
            ASSERT_TRUE(world.LoadLevel("data\\models\\level.txt", LevelAll));
            EXPECT_NEAR(c.height(10.0f, 10.0f), world.terrain.HeightAt(10.0f, 10.0f), 0.1f) << "start " << start;
        }
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                                std::string("gen\\terrain\\flat_8x8.tSegs: ") + c.told + "\n"));
        std::string record;
        ASSERT_TRUE(ReadFileBytes("gen\\terrain\\flat_8x8.tSegs.source", record));
        EXPECT_NE(std::string::npos, record.find(c.land));
    }
}

// The ground grid (.quad) is read whenever the segment cache is: one of another land put beside this
// land's own cache is told and built again by the level's start, with the cache, and the soldier
// stands on this land's ground; the next start takes both.
TEST_F(TerrainLoadTest, AGroundGridOfAnotherLandBesideTheCacheIsBuiltAgainByTheLevel) {
    const auto high = [](float x, float y) { return Gentle(x, y) + 20.0f; };
    WriteText("data\\models\\hill.mbm", LandText(8, -32.0f, -32.0f, 64.0f, 64.0f, high));
    WriteLand(LandText(8, -32.0f, -32.0f, 64.0f, 64.0f, Gentle));
    for (const char* land : {"data\\models\\hill.mbm", kLandPath}) {
        Terrain built(nullptr);
        ASSERT_TRUE(built.Load(land));
    }
    std::filesystem::copy_file("gen/terrain/collision/hill.quad", "gen/terrain/collision/flat.quad",
                               std::filesystem::copy_options::overwrite_existing);
    WriteText("data\\models\\level.txt",
              "Terrain\ncnt: 1\nh\ndata\\models\\flat.mbm\n\nSoldiers\ncnt: 1\nh\n0\t0\t(10.00,10.00,3.00)\t0.00\n\n");
    SoldierTypes.push_back({"gun", "data\\models\\characters\\missing.mbm", 100.0f, 5.0f, 1.25f});
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        World world(nullptr);
        ASSERT_TRUE(world.LoadLevel("data\\models\\level.txt", LevelAll));
        float ground = 0.0f;
        ASSERT_TRUE(world.terrain.GroundAt(10.0f, 10.0f, ground, nullptr, nullptr));
        EXPECT_NEAR(Gentle(10.0f, 10.0f), ground, 1e-3f);
        for (int frame = 0; frame < 5; ++frame) {
            world.Update(0.05f);
        }
        ASSERT_EQ(1u, world.soldiers.size());
        EXPECT_NEAR(Gentle(10.0f, 10.0f), world.soldiers[0]->body.position.z, 3.0f);
    }
    SoldierTypes.clear();
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                            "gen\\terrain\\collision\\flat.quad: the collision grid was not built with the land's "
                            "segment cache; both are built again\n"));
}

// A land whose points span no area cannot be cut into segments, and one reaching beyond any land
// would size the bots' walk map from it: the level's terrain refuses both and tells why.
TEST_F(TerrainLoadTest, LandsWithoutAreaOrBeyondAnyLandAreRefusedWithAReport) {
    WriteText("data\\models\\land.txt", "Terrain\ncnt: 1\nh\ndata\\models\\flat.mbm\n\n");
    for (const std::string& land :
         {LandText(4, 0.0f, -8.0f, 0.0f, 16.0f, Gentle), LandText(4, 0.0f, 0.0f, 0.0f, 0.0f, Gentle),
          LandText(4, -1e6f, -8.0f, 2e6f, 16.0f, Gentle)}) {
        WriteLand(land);
        World world(nullptr);
        ASSERT_TRUE(world.LoadLevel("data\\models\\land.txt", LevelAll));
        EXPECT_FALSE(world.terrain.HasGrids());
        EXPECT_TRUE(world.terrain.segments.empty());
        EXPECT_EQ(0, world.ai.nav.rows * world.ai.nav.cols);
        world.Update(0.05f);
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                                std::string(kLandPath) +
                                    ": the land's points span no area or reach beyond any land; it is refused\n"));
        EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                                "data\\models\\land.txt:4: Terrain row 1: the terrain cannot be loaded\n"));
    }
}

// A land whose points lie far beyond any land's (a model scaled by 1e30) is welded like any other
// before it is refused: its cells, far out, must hash as the near ones do.
TEST_F(TerrainLoadTest, ALandScaledFarBeyondAnyIsWeldedThenRefused) {
    WriteText("data\\models\\land.txt", "Terrain\ncnt: 1\nh\ndata\\models\\flat.mbm\n\n");
    WriteLand(LandText(4, -1e30f, -1e30f, 2e30f, 2e30f, Gentle));
    World world(nullptr);
    ASSERT_TRUE(world.LoadLevel("data\\models\\land.txt", LevelAll));
    EXPECT_FALSE(world.terrain.HasGrids());
    world.Update(0.05f);
}

TEST_F(TerrainLoadTest, TheSameLandBuildsTwiceInOneRun) {
    WriteLand(LandText(8, -32.0f, -32.0f, 64.0f, 64.0f, Gentle));
    Terrain first(nullptr);
    ASSERT_TRUE(first.Load(kLandPath));
    std::remove("gen/terrain/flat_8x8.tSegs");
    Terrain second(nullptr);
    ASSERT_TRUE(second.Load(kLandPath));
    EXPECT_EQ(first.segments.size(), second.segments.size());
    EXPECT_EQ(first.heightGrid, second.heightGrid);
}

TEST_F(TerrainLoadTest, AMissingQuadFileRebuildsTheGround) {
    WriteLand(LandText(8, -32.0f, -32.0f, 64.0f, 64.0f, Gentle));
    Terrain first(nullptr);
    ASSERT_TRUE(first.Load(kLandPath));
    std::remove("gen/terrain/collision/flat.quad");
    Terrain second(nullptr);
    ASSERT_TRUE(second.Load(kLandPath));
    float height;
    EXPECT_TRUE(second.GroundAt(1.5f, -2.5f, height, nullptr, nullptr));
    EXPECT_TRUE(Exists("gen/terrain/collision/flat.quad"));
}

TEST_F(TerrainLoadTest, LandsThatCannotBeBuiltAreReported) {
    Terrain terrain(nullptr);
    EXPECT_FALSE(terrain.Load("data\\models\\none.mbm"));
    EXPECT_TRUE(terrain.segments.empty());
    EXPECT_FALSE(terrain.HasGrids());
    WriteLand(LandText(4, 0.0f, 0.0f, 16.0f, 16.0f, Gentle, {0, 0, 0, 0}, "PNC"));
    EXPECT_FALSE(terrain.Load(kLandPath));
    EXPECT_TRUE(terrain.segments.empty());
    EXPECT_FALSE(Exists("gen/terrain/flat_8x8.tSegs"));
}

TEST_F(TerrainLoadTest, AnEmptyCellKeepsTheLevelsOfDetailAligned) {
    // The cell of columns 2 and rows 1 holds no triangle.
    WriteLand(LandText(32, 0.0f, 0.0f, 256.0f, 256.0f, Gentle, {64.0f, 96.0f, 32.0f, 64.0f}));
    Terrain terrain(nullptr);
    ASSERT_TRUE(terrain.Load(kLandPath));
    ASSERT_EQ(63u, terrain.segments.size());
    for (int level = 1; level < 3; ++level) {
        ASSERT_EQ(63u, terrain.lodMeshes[level].size());
        for (std::size_t s = 0; s < 63; ++s) {
            const SegmentRect& r = terrain.rectangles[s];
            for (const Vec3& p : terrain.lodMeshes[level][s].Data()->collisionPoints) {
                ASSERT_TRUE(p.x >= r.minX - 1e-3f && p.x <= r.maxX + 1e-3f && p.y >= r.minY - 1e-3f &&
                            p.y <= r.maxY + 1e-3f)
                    << level << " " << s;
            }
        }
    }
    EXPECT_EQ(-1, terrain.SegmentAt(80.0f, 40.0f));
}

TEST_F(TerrainLoadTest, TheGroundGrassAndDebugViewsDraw) {
    WriteLand(LandText(8, -32.0f, -32.0f, 64.0f, 64.0f, Gentle));
    Terrain terrain(nullptr);
    ASSERT_TRUE(terrain.Load(kLandPath));
    terrain.grassTufts.push_back({0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 0.0f});
    terrain.tuftListed.push_back(0);
    terrain.UpdateGrass(0.1f);
    ASSERT_FALSE(terrain.activeTufts.empty());
    DebugPane::Create();
    for (bool debugView : {false, true}) {
        DebugPane::Instance()->SetState(DebugPaneState::DebugTerrain, debugView);
        for (int frame = 0; frame < 4; ++frame) {
            terrain.Draw(frame % 2 == 0);
        }
    }
    terrain.DrawGrass();
    terrain.collision.DrawNear(0.0f, 0.0f, 5.0f);
    DebugPane::Destroy();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

// The flat ground through the game's own fall-back shader: the land's texture coordinate must reach
// the shader as the ground attribute, which darkens the ground that is not grass.
TEST_F(TerrainLoadTest, TheFlatGroundDrawsItsTextureByAttribute) {
    WriteFlatGround();
    const SettingsRecord saved = Settings::Values();
    Settings::Values().volumeTerrain = 0;
    Terrain terrain(nullptr);
    Settings::Values() = saved;
    ASSERT_EQ(0, terrain.groundLevel);
    ASSERT_TRUE(terrain.Load(kLandPath));
    terrain.matrix = Matrix4::Identity();
    Graphics::SetViewMatrix(Matrix4::Identity());
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Graphics::SetProjectionMatrix(identity);
    Graphics::SetCullMode(CullMode::None);
    Graphics::Clear(0xFFFF0000, true, true, false);
    terrain.groundProgram.Bind();
    const float white[3] = {1.0f, 1.0f, 1.0f};
    terrain.groundProgram.SetVector3("lightAmbient", white);
    terrain.Draw(false);
    const uint32_t grass = PixelAt(24, 16), bare = PixelAt(8, 16);
    EXPECT_NEAR(200, static_cast<int>(grass >> 8 & 0xFF), 3);
    EXPECT_NEAR(160, static_cast<int>(bare >> 8 & 0xFF), 3);
    EXPECT_EQ(0u, grass & 0xFF);
}

// In a level the ground takes its light from the scene's lighting, into its own program whatever
// program was bound before (the sky's is, in a frame).
TEST_F(TerrainLoadTest, TheGroundOfALevelIsLitByTheScene) {
    WriteFlatGround();
    const SettingsRecord saved = Settings::Values();
    Settings::Values().volumeTerrain = 0;
    World world{nullptr};
    SceneRenderer renderer(&world);
    world.renderer = &renderer;
    Settings::Values() = saved;
    ASSERT_EQ(0, world.terrain.groundLevel);
    ASSERT_TRUE(world.terrain.Load(kLandPath));
    renderer.Lighting()->Update(0.0f);
    world.terrain.matrix = Matrix4::Identity();
    Graphics::SetViewMatrix(Matrix4::Identity());
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Graphics::SetProjectionMatrix(identity);
    Graphics::SetCullMode(CullMode::None);
    Graphics::Clear(0xFFFF0000, true, true, false);
    Graphics::UnbindShaders();
    world.terrain.Draw(false);
    EXPECT_GT(static_cast<int>(PixelAt(24, 16) >> 8 & 0xFF), 40) << "the grass is lit, not black";
    renderer.StopThreads();
}

}  // namespace
