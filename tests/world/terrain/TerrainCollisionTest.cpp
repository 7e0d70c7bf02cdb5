/*
 * Checks the grid of cells that finds the ground triangles near a point, and the file that keeps
 * that grid. Most tests weld a generated land into the collision's land and then call AssignCells,
 * which needs the land in place to size and fill its cells. The query tests skip the land and set
 * the cell sizes and lists by hand, so the expected neighbours can be worked out on paper. The
 * rest send a grid through its text form, in memory or in the cache folder, and expect it back
 * unchanged, or refused when the text is damaged.
 */
#include "tests/world/terrain/SyntheticTerrain.h"
#include "world/terrain/TerrainCachePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <sstream>

namespace {

// Two triangles per unit square over [x0, x0 + n] by [y0, y0 + n].
IndexedTriangles SquareLand(int n, float x0, float y0) {
    // Passing n as both the number of squares and the size makes each square one unit wide, and
    // the zero height makes every normal point straight up.
    const TerrainGeometry land = GridLand(
        n, x0, y0, static_cast<float>(n), [](float, float) { return 0.0f; }, [](float, float) { return 0.0f; });
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i < land.indices.size(); i += 3) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            t.vertex[k] = land.vertices[land.indices[i + static_cast<std::size_t>(k)]].position;
        }
        Triangle::ComputeNormal(t);
        triangles.push_back(t);
    }
    // Welding merges the corners that triangles share: for n = 1, the six corners of two triangles
    // become four vertices, the count that the damaged-file test looks for in its text.
    return WeldLandTriangles(triangles);
}

TEST(TerrainCollisionTest, CellsShareTheAreaAmongTheTriangles) {
    TerrainCollision grid;
    grid.land = SquareLand(128, -128.0f, -128.0f);  // 32768 triangles over 256 by 256 units
    grid.AssignCells(-128, -128, 128, 128);
    EXPECT_EQ(1, grid.cellWidth);
    EXPECT_EQ(1, grid.cellHeight);
    EXPECT_EQ(0, grid.offsetX);
    EXPECT_EQ(0, grid.offsetY);
    // The rectangle given to AssignCells is 256 units a side, so cells of 1 by 1 make 256 * 256 =
    // 65536. Cells past the land, which ends at 0 on both axes, are counted too.
    EXPECT_EQ(65536u, grid.cells.size());
    EXPECT_EQ(-128, grid.cells.begin()->first.x);
    EXPECT_EQ(-128, grid.cells.begin()->first.y);
}

struct CellSizeCase {
    int32_t x0, y0, x1, y1;
    int triangles;  // of a square land of n by n units: 2 n^2
};

// In the first case 2 * 2 units over 50 triangles is 0.08 units each, which rounds to 0. In the
// last the rectangle has no area at all, yet a cell must still exist.
TEST(TerrainCollisionTest, CellsAreAtLeastOneUnitPerAxis) {
    // Dense lands round the area per triangle to 0; long thin ones the short side.
    for (const CellSizeCase c : {CellSizeCase{0, 0, 2, 2, 50}, CellSizeCase{0, 0, 1000, 1, 2},
                                 CellSizeCase{0, 0, 3, 3, 2}, CellSizeCase{5, 5, 5, 5, 2}}) {
        TerrainCollision grid;
        // Turns the triangle count back into n: 2 = 2 * 1 * 1 gives 1 and 50 = 2 * 5 * 5 gives 5.
        // A case with another count needs this line changed as well.
        grid.land = SquareLand(c.triangles == 2 ? 1 : 5, 0.0f, 0.0f);
        grid.AssignCells(c.x0, c.y0, c.x1, c.y1);
        EXPECT_GE(grid.cellWidth, 1);
        EXPECT_GE(grid.cellHeight, 1);
        EXPECT_FALSE(grid.cells.empty());
    }
}

// FillCell, asked for one cell at a time, serves as the reference for the lists that AssignCells
// makes. They must agree in order as well as content, so the pairs are compared place by place.
TEST(TerrainCollisionTest, BinnedAssignmentMatchesThePlainWalk) {
    const auto hills = [](float x, float y) { return std::sin(x * 0.3f) * 4.0f + std::cos(y * 0.2f) * 3.0f; };
    for (const float origin : {-37.5f, 0.0f, 12.25f}) {
        TerrainCollision grid;
        // Thirteen squares over 91 units are 7 units each. The origins put the land's edges on
        // whole and fractional coordinates, below and above zero.
        const TerrainGeometry land = GridLand(13, origin, -origin, 91.0f, hills, [](float, float) { return 0.0f; });
        std::vector<Vec3> points;
        for (const TerrainVertex& v : land.vertices) {
            points.push_back(v.position);
        }
        std::vector<Triangle> triangles;
        for (std::size_t i = 0; i < land.indices.size(); i += 3) {
            Triangle t;
            for (int k = 0; k < 3; ++k) {
                t.vertex[k] = points[land.indices[i + static_cast<std::size_t>(k)]];
            }
            // Shuffled corners and order: the result must still follow triangle order.
            std::swap(t.vertex[0], t.vertex[(i / 3) % 3]);
            // The normal is computed after the swap because exchanging two corners turns the
            // triangle over. That happens to two of every three triangles; the third swaps a
            // corner with itself.
            Triangle::ComputeNormal(t);
            triangles.push_back(t);
        }
        std::reverse(triangles.begin(), triangles.end());
        grid.land = WeldLandTriangles(triangles);
        // Bounds are widened outwards to whole units: for the origin -37.5 they run from -38 to 54
        // in x and from 37 to 129 in y.
        grid.AssignCells(static_cast<int32_t>(std::floor(origin)), static_cast<int32_t>(std::floor(-origin)),
                         static_cast<int32_t>(std::ceil(origin + 91.0f)),
                         static_cast<int32_t>(std::ceil(91.0f - origin)));
        for (const auto& [key, list] : grid.cells) {
            CellList plain;
            grid.FillCell(plain, key.x, key.y);
            ASSERT_EQ(plain.size(), list.size());
            for (std::size_t i = 0; i < plain.size(); ++i) {
                EXPECT_EQ(plain[i].entry, list[i].entry);
                EXPECT_EQ(plain[i].triangle, list[i].triangle);
            }
        }
    }
}

// A grid with the given cell width and x offset, cells of height 100 at y offset 0, each holding
// one pair naming its key.
void Lattice(TerrainCollision& grid, int32_t width, int32_t offsetX) {
    // The fields are set directly, without AssignCells, so they must agree with the keys below:
    // every x key plus offsetX has to be a multiple of the width, or KeyAt would name cells that
    // are not there.
    grid.cellWidth = width;
    grid.cellHeight = 100;
    grid.offsetX = offsetX;
    for (int32_t x = -30 - offsetX; x <= 30; x += width) {
        // The key's x stands in as the triangle, and adding 100 keeps the entry positive: x = 0
        // gives 300 and x = 3 gives 309. Both rows hold the same pair, so a query reaching both
        // meets duplicates.
        grid.cells[{x, -100}] = {{3 * (x + 100), x}};
        grid.cells[{x, 0}] = {{3 * (x + 100), x}};
    }
}

std::vector<int32_t> GatheredX(const TerrainCollision& grid, float x, float radius) {
    std::vector<const CellList*> cells;
    // At y = 50 the point is in the middle of the row from 0 to 100, so a radius under 50 stays in
    // that row and only the x neighbours vary.
    grid.GatherCells(x, 50.0f, radius, cells);
    std::vector<int32_t> xs;
    for (const CellList* cell : cells) {
        // A gathered place may have no cell, which comes as a null pointer; 9999 is no key of the
        // lattice, so it would show up in the comparison.
        xs.push_back(cell ? cell->front().triangle : 9999);
    }
    return xs;
}

TEST(TerrainCollisionTest, GatheringSnapsToTheCellHoldingThePoint) {
    TerrainCollision shifted, aligned;
    Lattice(shifted, 3, 2);  // corners at ..., -5, -2, 1, 4, ...
    EXPECT_EQ(4, shifted.KeyAt(4.5f, 0.0f).x);
    // Corners lie at multiples of 3 less the offset 2, so -0.5 belongs to the cell from -2 to 1.
    // Rounding towards zero instead of down would go wrong for points below a corner at zero.
    EXPECT_EQ(-2, shifted.KeyAt(-0.5f, 0.0f).x);
    EXPECT_EQ(std::vector<int32_t>{4}, GatheredX(shifted, 4.5f, 0.1f));
    Lattice(aligned, 3, 0);  // corners at ..., -3, 0, 3, ...
    // A point just below zero lies in the cell at -3, whatever the radius.
    EXPECT_EQ(-3, aligned.KeyAt(-0.5f, 0.0f).x);
    EXPECT_EQ(std::vector<int32_t>{-3}, GatheredX(aligned, -0.5f, 0.1f));
    // The reach decides the neighbour: -0.5 + 0.6 = 0.1 crosses the edge at 0, while -0.5 + 0.1 =
    // -0.4 above does not. The point's own cell comes first.
    EXPECT_EQ((std::vector<int32_t>{-3, 0}), GatheredX(aligned, -0.5f, 0.6f));
    // Exactly at the radius from an edge does not reach across it.
    EXPECT_EQ(std::vector<int32_t>{0}, GatheredX(aligned, 1.5f, 1.5f));
}

TEST(TerrainCollisionTest, ARadiusBeyondACellGathersOnlyTheRingAroundThePoint) {
    TerrainCollision aligned;
    Lattice(aligned, 3, 0);
    // The span from -6 to 8 also touches the cells at -6 and 6, but gathering stops one cell away
    // from the point's own.
    std::vector<int32_t> xs = GatheredX(aligned, 1.0f, 7.0f);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ((std::vector<int32_t>{-3, 0, 3}), xs);
}

// A radius read from a damaged file reaches no farther than the cells around the point: nine at
// most, whatever the radius.
TEST(TerrainCollisionTest, AnyRadiusGathersAtMostTheNineCellsAroundThePoint) {
    TerrainCollision grid;
    Lattice(grid, 3, 0);
    for (float radius : {200.0f, 1000.0f, 3e38f, std::numeric_limits<float>::infinity()}) {
        std::vector<const CellList*> cells;
        grid.GatherCells(1.0f, 50.0f, radius, cells);
        // The lattice has no row at y = 100, so the nine include three places without a cell. The
        // two rows that exist repeat their pairs, which leaves three distinct triangles below.
        EXPECT_EQ(9u, cells.size()) << radius;
        CellList near;
        grid.TrianglesNear(1.0f, 50.0f, radius, near);
        ASSERT_EQ(3u, near.size()) << radius;
        EXPECT_EQ(3 * 100, near[0].entry);
    }
    CellList none;
    grid.TrianglesNear(1.0f, 50.0f, std::numeric_limits<float>::quiet_NaN(), none);
    // A radius that is not a number reaches no neighbour, and the point's own cell still answers
    // with its one pair.
    EXPECT_EQ(1u, none.size());
}

TEST(TerrainCollisionTest, NearbyTrianglesComeOnce) {
    TerrainCollision grid;
    Lattice(grid, 3, 0);
    // Entry 300 now stands in the cells at 0 and 3. The query spans 1.5 to 3.5 and reads both, so
    // without the check for repeats it would return 300 twice.
    grid.cells[{3, 0}] = {{3 * 100, 0}, {3 * 103, 3}};
    CellList near;
    grid.TrianglesNear(2.5f, 50.0f, 1.0f, near);
    ASSERT_EQ(2u, near.size());
    EXPECT_EQ(300, near[0].entry);
    EXPECT_EQ(309, near[1].entry);
    // A list that already holds entries keeps them as they stand and gains only the others.
    CellList held = {{309, 3}, {309, 3}};
    grid.TrianglesNear(2.5f, 50.0f, 1.0f, held);
    ASSERT_EQ(3u, held.size());
    EXPECT_EQ(309, held[1].entry);
    EXPECT_EQ(300, held[2].entry);
}

TEST(TerrainCollisionTest, QuadFileRoundTrips) {
    TerrainCollision grid;
    grid.land = SquareLand(3, -1.5f, 0.25f);
    grid.AssignCells(-2, 0, 2, 4);
    // A cell with no triangles, far from the others, must be written with a count of 0 and come
    // back as an empty cell rather than a missing one.
    grid.cells[{100, 100}] = {};
    std::stringstream written;
    grid.WriteStream(written);
    const std::string text = written.str();
    EXPECT_EQ(0u, text.find("//Dimensions_of_Quads\n"));
    EXPECT_NE(std::string::npos, text.find("//Quad_Indicies\n100 100\n//Quad_Triangles: 0\n"));
    TerrainCollision read;
    std::stringstream source(text);
    ASSERT_TRUE(read.Read(source));
    std::stringstream again;
    read.WriteStream(again);
    // Comparing the second writing with the first covers the whole file at once, including numbers
    // whose text must read back to the same value.
    EXPECT_EQ(text, again.str());
    EXPECT_EQ(grid.land.indices, read.land.indices);
    EXPECT_TRUE(read.FindCell({100, 100})->empty());
}

TEST(TerrainCollisionTest, DamagedQuadFilesAreRefused) {
    TerrainCollision grid;
    grid.land = SquareLand(1, 0.0f, 0.0f);
    grid.AssignCells(0, 0, 1, 1);
    std::stringstream written;
    grid.WriteStream(written);
    const std::string good = written.str();
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        // If the text to replace is not found, replace throws std::out_of_range, so a change of
        // the file's format fails this test instead of quietly testing an undamaged file.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The good file has four vertices, six indices and two triangles, so vertex 99 and triangle 10
    // do not exist. Each case spoils one thing, and the refused grid must be left empty, not half
    // filled.
    for (const std::string& bad : {replaced("//Land_Indicies: 6\n0 1 2", "//Land_Indicies: 6\n0 1 99"),
                                   replaced("//Land_Indicies: 6", "//Land_Indicies: 4000000000"),
                                   replaced("//Dimensions_of_Quads\n1 1", "//Dimensions_of_Quads\n0 1"),
                                   replaced("0 0 3 1", "0 0 30 10"), good.substr(0, good.size() / 2),
                                   // cell sides and offsets whose sums leave 32 bits
                                   replaced("//Dimensions_of_Quads\n1 1", "//Dimensions_of_Quads\n2000000000 1"),
                                   replaced("//Start_of_Quads\n0 0", "//Start_of_Quads\n2147483647 0"),
                                   replaced("//Start_of_Quads\n0 0", "//Start_of_Quads\n0 -1"),
                                   // a ground beyond any land, a normal that is no number
                                   replaced("//Land_Verticies: 4\n0 0 0", "//Land_Verticies: 4\n0 0 3e+38"),
                                   replaced("//Land_Normals: 2\n0 0 1", "//Land_Normals: 2\nnan 0 1"),
                                   // a triangle listed twice in a cell, and one far from the cell
                                   replaced("//Quad_Triangles: 2\n0 0 3 1", "//Quad_Triangles: 2\n0 0 0 0"),
                                   replaced("//Quad_Indicies\n0 0", "//Quad_Indicies\n40 40")}) {
        TerrainCollision read;
        std::stringstream source(bad);
        EXPECT_FALSE(read.Read(source)) << bad;
        EXPECT_TRUE(read.cells.empty());
        EXPECT_TRUE(read.land.indices.empty());
    }
}

TEST(TerrainCollisionTest, BuildWritesItsFolderAndLoadReadsIt) {
    const std::string name = "quad-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    std::error_code ignored;
    // Build has to create the folder itself, so it is removed first, along with any collision
    // caches already in the working folder.
    std::filesystem::remove_all("gen/terrain/collision", ignored);
    TerrainCollision built;
    // Heights such as 5 / 3 have no exact short decimal form, so a land kept in memory without the
    // file's rounding would differ from the loaded one in the exact comparisons below.
    const TerrainGeometry land = GridLand(
        4, -10.0f, -10.0f, 20.0f, [](float x, float) { return x / 3.0f; }, [](float, float) { return 0.0f; });
    std::vector<Vec3> points;
    for (const TerrainVertex& v : land.vertices) {
        points.push_back(v.position);
    }
    ASSERT_TRUE(built.Build(points, land.indices, name, -10.0f, -10.0f, 10.0f, 10.0f));
    TerrainCollision loaded;
    ASSERT_TRUE(loaded.Load(name));
    EXPECT_EQ(built.cells.size(), loaded.cells.size());
    EXPECT_EQ(built.land.indices, loaded.land.indices);
    // The land in use is the land as the file keeps it, to the last bit: a run that builds the file
    // and a run that reads it stand on the same ground.
    ASSERT_EQ(built.land.vertices.size(), loaded.land.vertices.size());
    for (std::size_t v = 0; v < built.land.vertices.size(); ++v) {
        EXPECT_EQ(built.land.vertices[v].z, loaded.land.vertices[v].z) << v;
    }
    EXPECT_EQ(built.land.normals[3].x, loaded.land.normals[3].x);
    // The file must go before the last Build, or the check that nothing was written would find
    // this one.
    std::filesystem::remove("gen/terrain/collision/" + name + ".quad", ignored);
    // Degenerate triangles only: nothing to build, nothing written.
    EXPECT_FALSE(built.Build({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 1, 2}, name, 0, 0, 2, 2));
    EXPECT_FALSE(std::filesystem::exists("gen/terrain/collision/" + name + ".quad"));
}

// Only the last part of a name is kept, without its extension, folders or drive prefix, so a
// model's name cannot lead out of the cache folder. A last part of two dots leaves no name and
// becomes "unnamed".
TEST(TerrainCollisionTest, CachePathsStayInTheCacheFolder) {
    EXPECT_EQ("gen\\terrain\\land02_8x8.tSegs", TerrainSegmentsPath("data\\models\\land\\land02.mbm"));
    EXPECT_EQ("gen\\terrain\\flat_8x8.tSegs", TerrainSegmentsPath("flat.mbm"));
    EXPECT_EQ("gen\\terrain\\collision\\flat.quad", TerrainCollisionPath("flat"));
    EXPECT_EQ("gen\\terrain\\collision\\evil.quad", TerrainCollisionPath("..\\..\\evil"));
    EXPECT_EQ("gen\\terrain\\collision\\evil.quad", TerrainCollisionPath("../../evil.mbm"));
    EXPECT_EQ("gen\\terrain\\unnamed_8x8.tSegs", TerrainSegmentsPath("data\\.."));
    EXPECT_EQ("gen\\terrain\\collision\\x.quad", TerrainCollisionPath("C:x.mbm"));
}

}  // namespace
