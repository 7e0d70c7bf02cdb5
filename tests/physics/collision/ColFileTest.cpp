/*
 * Builds collision shapes from tiny meshes and checks the text cache written for them: its exact
 * bytes, when it is read back, when it is refused and rebuilt, and how live shapes share one
 * record in memory. Many tests plant a file with radius 9, which the mesh cannot give, so a shape
 * with 9 came from the file and one with 0.707107 was built. A file is read only when no live
 * shape still holds the record, so earlier shapes must be released or go out of scope first.
 */
#include "core/DataFault.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CollisionShape.h"
#include "tests/physics/collision/CollisionFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// The exact file for the fixture's triangle with model id 0.25. Its box is 1 by 1 and flat, so the
// sphere's radius is half the diagonal, sqrt(2) / 2 = 0.707107. Tests damage copies by searching
// for pieces of this text, so a change of wording or spacing here breaks their searches.
const std::string kOneTriangle =
    "//Model_ID\n0.25\n\n//Bounding_Sphere_Radius\n0.707107\n//Bounding_Sphere_Center\n0.5 0.5 0\n"
    "\n//Bounding_Box_Center\n0.5 0.5 0\n//Bounding_Box_x_axis\n1 0 0\n//Bounding_Box_y_axis\n0 1 0\n"
    "//Bounding_Box_z_axis\n0 0 1\n//Bounding_Box_halflengths\n0.5 0.5 0\n//Bounding_Box_triangles: 1\n0\n"
    "//Bounding_Box_indicies: 3\n0 1 2\n//Number_of_Bounding_Box_Children\n0\n"
    "\n//Convex_Hull_Indicies: 3\n0 1 2\n//Convex_Hull_Verticies: 3\n0 0 0 1 0 0 0 1 0\n"
    "//Convex_Hull_Normals: 1\n0 0 1\n";

// Made of the fixture's name, an underscore and the mesh's name. ToNativePath is needed before the
// standard file functions can use the backslashes.
const std::string kLidPath = "gen\\data\\collision\\crate_lid.col";

class ColFileTest : public CollisionTest {
protected:
    ColFileTest() { FillMesh(mesh, "lid", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}); }

    // The model id is written into the file and compared with the stored one when a file is found.
    bool Build(CollisionShape& shape, float modelId) { return shape.InitFromMesh(mesh, &name, false, modelId); }

    Mesh mesh;
    std::string name = "crate";
};

}  // namespace

TEST_F(ColFileTest, OneTriangleWritesTheGoldenFileAndReadsItBack) {
    {
        // The inner scope ends this shape's life. If it lived on, the second build would share its
        // record and never look at the edited file.
        CollisionShape shape;
        ASSERT_TRUE(Build(shape, 0.25f));
        EXPECT_EQ(CollisionShape::BuiltFromMesh, shape.originCode);
    }
    EXPECT_EQ(kOneTriangle, Read(kLidPath));

    // A changed value proves the second build read the file instead of rebuilding it.
    std::string edited = kOneTriangle;
    edited.replace(edited.find("0.707107"), 8, "9");
    Write(kLidPath, edited);
    CollisionShape shape;
    ASSERT_TRUE(Build(shape, 0.25f));
    EXPECT_EQ(9.0f, shape.radius);
    ASSERT_TRUE(shape.boxRoot);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), shape.boxRoot->vertices);
    EXPECT_EQ((Vec3{0, 0, 1}).z, shape.hull.normals[0].z);
}

// Numbers keep the stream's default form, six significant digits with exponents where printf's %g
// takes them, so that caches written by any build are the same bytes.
TEST_F(ColFileTest, NumbersAreWrittenInSixSignificantDigits) {
    struct Case {
        float modelId;
        const char* written;
    };
    const Case cases[] = {
        {1234567.0f, "1.23457e+06"}, {100000.0f, "100000"}, {0.0001f, "0.0001"}, {0.00001f, "1e-05"}, {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.333333"},   {3.0e38f, "3e+38"},    {-0.0f, "-0"},
    };
    for (const Case& c : cases) {
        // Without this the file of the previous case would be found, and its id would not match
        // the new one.
        std::filesystem::remove(ToNativePath(kLidPath));
        CollisionShape shape;
        ASSERT_TRUE(Build(shape, c.modelId));
        const std::string text = Read(kLidPath);
        // The first blank line ends the id section, so this compares the heading and the number
        // and nothing after them.
        EXPECT_EQ(text.substr(0, text.find("\n\n")), std::string("//Model_ID\n") + c.written) << c.written;
    }
}

// A stored 0 is taken for any model, and a shape asked for with 0 (the land's segments after their
// own cache was read) takes whatever is stored; a file of another model is rebuilt and reported.
TEST_F(ColFileTest, AStoredModelIdMatchesTheModelOrZero) {
    struct Case {
        float stored;
        float expected;
        bool rebuilt;
    };
    // A difference of 0.000005 still matches while 0.00002 does not, so the tolerance lies between
    // them. The second row is the only one that rebuilds, which is why one report is expected
    // below.
    const Case cases[] = {
        {0.5f, 0.500005f, false}, {0.5f, 0.50002f, true}, {0.0f, 0.3f, false}, {0.3f, 0.0f, false}, {0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        std::string stored = kOneTriangle;
        stored.replace(stored.find("0.25"), 4, std::to_string(c.stored));
        stored.replace(stored.find("0.707107"), 8, "9");
        Write(kLidPath, stored);
        CollisionShape shape;
        ASSERT_TRUE(Build(shape, c.expected));
        EXPECT_EQ(c.rebuilt, shape.radius != 9.0f) << c.stored << " for " << c.expected;
    }
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(1, std::count(reported.begin(), reported.end(),
                            kLidPath + ": the cache was built for another version of its model; it is built again\n"));
}

TEST_F(ColFileTest, DamagedFilesAreRefusedAndRebuilt) {
    // Each entry breaks one thing. Index 7 points past the three vertices, and triangle entry 3 is
    // an offset into an index list of three, where only 0 starts a triangle. The capital in
    // "Indicies" makes the search find the hull's list and not the box's.
    const std::string damaged[] = {
        kOneTriangle.substr(0, kOneTriangle.size() - 20),                                                 // truncated
        std::string(kOneTriangle).replace(kOneTriangle.find("triangles: 1"), 12, "triangles: 99999999"),  // huge count
        std::string(kOneTriangle).replace(kOneTriangle.find("Children\n0"), 10, "Children\n9"),           // children
        std::string(kOneTriangle).replace(kOneTriangle.find("Indicies: 3\n0 1 2"), 17, "Indicies: 3\n0 1 7"),  // index
        std::string(kOneTriangle).replace(kOneTriangle.find("triangles: 1\n0"), 14, "triangles: 1\n3"),        // entry
    };
    for (const std::string& text : damaged) {
        std::string withMark = text;
        const auto radius = withMark.find("0.707107");
        ASSERT_NE(std::string::npos, radius);
        // The mark shows that nothing of the damaged file was kept: the radius must be the mesh's
        // again, and the file must be back to its exact text.
        withMark.replace(radius, 8, "9");
        Write(kLidPath, withMark);
        CollisionShape shape;
        ASSERT_TRUE(Build(shape, 0.25f));
        EXPECT_NEAR(0.707107f, shape.radius, 1e-6f);
        EXPECT_EQ(kOneTriangle, Read(kLidPath));
    }
    const std::vector<std::string> reported = ReportedDataFaults();
    // Five damaged files at the same path leave a single report, so a repeated fault is listed
    // once.
    EXPECT_EQ(1,
              std::count(reported.begin(), reported.end(), kLidPath + ": the cache is damaged; it is built again\n"));
}

// Land queries visit the cells around a shape's radius: values no mesh gives are damage.
TEST_F(ColFileTest, ValuesNoMeshGivesRebuildTheFile) {
    // The heading in each search text picks the number to spoil, since values such as 0.5 occur in
    // several sections. The radius of -1 is an ordinary number, so a test for finite values alone
    // would let it through.
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"Radius\n0.707107", "Radius\ninf"},
        {"Radius\n0.707107", "Radius\nnan"},
        {"Radius\n0.707107", "Radius\n-1"},
        {"Sphere_Center\n0.5", "Sphere_Center\nnan"},
        {"x_axis\n1 0 0", "x_axis\n1 inf 0"},
        {"halflengths\n0.5", "halflengths\n-nan"},
        {"Verticies: 3\n0 0 0", "Verticies: 3\n0 0 inf"},
        {"Normals: 1\n0 0 1", "Normals: 1\n0 nan 1"},
    };
    for (const auto& c : cases) {
        std::string text = kOneTriangle;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        Write(kLidPath, text);
        CollisionShape shape;
        ASSERT_TRUE(Build(shape, 0.25f));
        EXPECT_NEAR(0.707107f, shape.radius, 1e-6f) << c.to;
        EXPECT_EQ(kOneTriangle, Read(kLidPath)) << c.to;
    }
}

TEST_F(ColFileTest, AnUnwritableCacheStillGivesTheShape) {
    // With the folder gone the file cannot be created, and the check at the end shows that the
    // build does not make the folder again.
    std::filesystem::remove_all("gen");
    CollisionShape shape;
    ASSERT_TRUE(Build(shape, 0.25f));
    EXPECT_TRUE(shape.valid);
    EXPECT_NEAR(0.707107f, shape.radius, 1e-6f);
    EXPECT_FALSE(Exists(kLidPath));
}

// The run that builds a file must play as every run that reads it: the built shape holds the numbers
// as the file keeps them (six digits), also when the file cannot be written.
TEST_F(ColFileTest, ABuiltShapeHoldsWhatItsFileGivesBack) {
    // The coordinates have more than six significant digits, so an unrounded build would differ
    // from what the file gives back: 0.1234567 must become 0.123457.
    FillMesh(mesh, "lid", {{0.1234567f, 0, 0}, {1.7654321f, 0.3333333f, 0}, {0, 1.1111111f, 0.0987654f}}, {0, 1, 2});
    struct Numbers {
        // Copies the numbers out, because the shape is released before they are compared. It takes
        // samples from the sphere, the box and the normals, and every hull vertex.
        explicit Numbers(const CollisionShape& shape)
            : values{shape.radius,
                     shape.centre.x,
                     shape.centre.y,
                     shape.boxRoot->centre.z,
                     shape.boxRoot->halfLengths.x,
                     shape.boxRoot->axes[0].y,
                     shape.hull.normals[0].x} {
            for (Vec3 v : shape.hull.vertices) {
                values.insert(values.end(), {v.x, v.y, v.z});
            }
        }
        std::vector<float> values;
    };
    CollisionShape built;
    ASSERT_TRUE(Build(built, 0.25f));
    EXPECT_EQ(0.123457f, built.hull.vertices[0].x);
    const Numbers fromBuild(built);
    built.Release();  // the last user: the next build reads the file
    ASSERT_TRUE(CollisionDataCache().empty());
    CollisionShape read;
    ASSERT_TRUE(Build(read, 0.25f));
    EXPECT_EQ(fromBuild.values, Numbers(read).values);
    read.Release();

    // The previous shape is released and the file is gone, so this build can take its numbers from
    // neither and has to round them itself.
    std::filesystem::remove_all("gen");
    CollisionShape unwritten;
    ASSERT_TRUE(Build(unwritten, 0.25f));
    EXPECT_EQ(fromBuild.values, Numbers(unwritten).values);
}

TEST_F(ColFileTest, DegenerateTrianglesLeaveNoNaN) {
    // Repeated indices are dropped from the mesh's own list; collinear points only from the hull.
    FillMesh(mesh, "lid", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}}, {0, 1, 0, 0, 1, 3, 0, 1, 2});
    CollisionShape shape;
    ASSERT_TRUE(Build(shape, 0.25f));
    // Triangle 0 1 0 repeats an index and is dropped. Triangle 0 1 3 lies on one line, at x 0, 1
    // and 2, so it stays in this list but gives no normal, which leaves one in the hull.
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 3, 0, 1, 2}), mesh.Data()->collisionIndices);
    ASSERT_EQ(1u, shape.hull.normals.size());
    EXPECT_EQ(std::string::npos, Read(kLidPath).find("nan"));

    FillMesh(mesh, "flat", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2});
    CollisionShape none;
    // The only triangle has no area, so nothing remains for a hull and the build reports failure.
    EXPECT_FALSE(none.InitFromMesh(mesh, &name, false, 0.25f));
}

TEST_F(ColFileTest, CacheNamesStayInsideTheCollisionFolder) {
    name = "..\\..\\escape";
    FillMesh(mesh, "..\\up/over:lid", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    CollisionShape shape;
    ASSERT_TRUE(Build(shape, 0.25f));
    // Backslash, slash and colon each become an underscore while dots stay, so the two names join
    // into one plain file name that cannot climb out of the folder.
    EXPECT_TRUE(Exists("gen\\data\\collision\\.._.._escape_.._up_over_lid.col"));
}

TEST_F(ColFileTest, ShapesOfOneMeshShareTheirData) {
    CollisionShape a;
    CollisionShape b;
    ASSERT_TRUE(Build(a, 0.25f));
    ASSERT_TRUE(Build(b, 0.25f));
    EXPECT_EQ(a.data, b.data);
    EXPECT_EQ(2, a.data->referenceCount);
    // Each shape has a box root of its own, whose shared pointer leads to the one root kept in the
    // common data.
    EXPECT_NE(a.boxRoot, b.boxRoot);
    EXPECT_EQ(a.data->boxRoot, b.boxRoot->shared);
    a.Release();
    EXPECT_EQ(1, b.data->referenceCount);
    EXPECT_EQ(1u, CollisionDataCache().size());

    // A differently cased path finds the same record.
    name = "CRATE";
    CollisionShape c;
    ASSERT_TRUE(Build(c, 0.25f));
    EXPECT_EQ(b.data, c.data);

    CollisionShape copy(c);
    EXPECT_EQ(CollisionShape::CopyConstructed, copy.originCode);
    // The users are now b, c and the copy, since a was released. Copying a shape adds a reference
    // and does not duplicate the data.
    EXPECT_EQ(3, c.data->referenceCount);
}
