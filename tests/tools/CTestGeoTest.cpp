/*
 * Checks how held keys move the edited triangle's corners, and how that triangle starts out. The
 * key query reads a file-level set, so a case must fill the set before it calls MoveCorners.
 * Results are compared as differences from an untouched copy, which keeps the cases independent of
 * the starting corners.
 */
#include "tools/CTestGeo.h"
#include "tests/core/MathExpect.h"

#include <set>

namespace {

std::set<int> held;
bool IsHeld(int key) { return held.count(key) != 0; }

TEST(CTestGeoTest, HeldKeysMoveTheirCornersFiveUnitsASecondAndOppositeKeysCancel) {
    struct Case {
        std::set<int> keys;
        Vec3 corner0, corner1, corner2;
    };
    const Case cases[] = {
        {{30}, {-1, 0, 0}, {0, 0, 0}, {0, 0, 0}},         {{30, 32}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{17, 35, 37}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}}, {{20, 33, 36, 23}, {0, 0, 0}, {-1, -1, 0}, {-1, -1, 0}},
        {{31, 34, 38}, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Triangle triangle = CTestGeo::EditedTriangle();
        const Triangle before = triangle;
        held = c.keys;
        // 0.2 seconds at five units a second is one unit, hence the whole numbers in the table.
        CTestGeo::MoveCorners(triangle, 0.2f, IsHeld);
        EXPECT_TRUE(Near(triangle.vertex[0] - before.vertex[0], c.corner0));
        EXPECT_TRUE(Near(triangle.vertex[1] - before.vertex[1], c.corner1));
        EXPECT_TRUE(Near(triangle.vertex[2] - before.vertex[2], c.corner2));
        EXPECT_TRUE(Near(triangle.normal, before.normal));
    }
}

TEST(CTestGeoTest, TheEditedTriangleStartsWithItsCornersAndNormal) {
    const Triangle& t = CTestGeo::EditedTriangle();
    EXPECT_TRUE(Near(t.vertex[0], {-5, 0, 0}));
    EXPECT_TRUE(Near(t.vertex[1], {5, -5, 0}));
    EXPECT_TRUE(Near(t.vertex[2], {-5, 5, 0}));
    EXPECT_TRUE(Near(t.normal, {0, 0, 1}));
    EXPECT_EQ(CTestGeo().GetName(), "CTestGeo");
}

}  // namespace
