/*
 * Builds small blocks of masses joined by springs and checks their layout, then steps them to
 * check landing, rest and a very stiff spring. Heights run along y with the ground at y = 0, and
 * the expected numbers follow from the arguments given to Build.
 */
#include "physics/SpringLattice.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SpringLatticeTest, ACubeOfEightHasEdgesFaceAndBodyDiagonals) {
    SpringLattice lattice;
    // Spacings of 1, 2 and 3 differ so that a spring's length tells its direction; the total mass
    // of 8 leaves 1 for each mass.
    ASSERT_TRUE(lattice.Build(2, 2, 2, 1, 2, 3, 8, {0, 10, 0}, 100, 1, 0.5f));
    EXPECT_EQ(8u, lattice.masses.size());
    EXPECT_EQ(28u, lattice.springs.size());
    EXPECT_EQ(1.0f, lattice.masses[0].mass);
    EXPECT_TRUE(Vec3::NearlyEqual({-0.5f, 9, -1.5f}, lattice.masses[0].position, 1e-6f));
    EXPECT_TRUE(Vec3::NearlyEqual({0.5f, 11, 1.5f}, lattice.masses[7].position, 1e-6f));
    EXPECT_EQ(0, lattice.masses[0].interior);
    // Four of each: the edges along x, y, z, the face diagonals xy, xz, yz and the body diagonals.
    const float squaredLengths[] = {1, 4, 9, 5, 10, 13, 14};
    // The seven squares are all different, as 5 = 1 + 4 and 14 = 1 + 4 + 9, and 7 x 4 accounts for
    // all 28 springs.
    for (float squared : squaredLengths) {
        int count = 0;
        for (const LatticeSpring& spring : lattice.springs) {
            count += std::fabs(spring.restLength * spring.restLength - squared) < 1e-4f ? 1 : 0;
        }
        EXPECT_EQ(4, count) << squared;
    }
    lattice.Clear();
    EXPECT_TRUE(lattice.masses.empty() && lattice.springs.empty());

    SpringLattice large;
    large.Build(3, 3, 3, 1, 1, 1, 27, {0, 5, 0}, 100, 1, 0.5f);
    // Index 13 = 9 + 3 + 1 is the middle mass, the only one with neighbours on every side.
    EXPECT_EQ(-1, large.masses[13].interior);
    int doubled = 0;
    for (const LatticeSpring& spring : large.springs) {
        // Only springs that skip over a mass are 2 long; the longest diagonal between neighbours
        // is about 1.73.
        doubled += spring.restLength > 1.9f && spring.restLength < 2.1f ? 1 : 0;
    }
    EXPECT_EQ(27, doubled);  // 3 x 9 along each axis
}

TEST(SpringLatticeTest, GroundBounceAndRest) {
    SpringLattice lattice;
    lattice.Build(1, 1, 1, 1, 1, 1, 1, {0, 0.001f, 0}, 0, 0, 0.5f);
    lattice.masses[0].velocity = {1, -4, 0};
    lattice.Step(0.01f);
    EXPECT_EQ(0.0f, lattice.masses[0].position.y);
    // Gravity adds 9.8 * 0.01 to the fall before the bounce halves and reverses it, giving 2.049.
    EXPECT_NEAR(0.5f * (4 + 0.098f), lattice.masses[0].velocity.y, 1e-5f);
    EXPECT_NEAR(0.5f, lattice.masses[0].velocity.x, 1e-6f);

    // Springs at rest length, gravity cancelled by the base acceleration: nothing moves.
    SpringLattice still;
    still.Build(2, 2, 2, 1, 1, 1, 8, {0, 5, 0}, 100, 1, 0.5f);
    for (LatticeMass& mass : still.masses) {
        mass.baseAcceleration = {0, 9.8f, 0};
    }
    still.masses[0].fixed = 1;
    const Vec3 before = still.masses[3].position;
    for (int i = 0; i < 10; ++i) {
        still.Step(0.01f);
    }
    EXPECT_TRUE(Vec3::NearlyEqual(before, still.masses[3].position, 1e-5f));
}

TEST(SpringLatticeTest, StiffSpringsCannotExplodeALargeStep) {
    SpringLattice lattice;
    lattice.Build(2, 1, 1, 1, 1, 1, 2, {0, 5, 0}, 1e9f, 0, 0.5f);
    // Stretched by 0.5, the spring would pull each mass of 1 at 5e8, a velocity of 5e7 after this
    // step.
    lattice.masses[0].position.x -= 0.5f;
    lattice.Step(0.1f);
    // The acceleration is held to 10 / h^2: at most 100 of velocity in one step.
    EXPECT_LE(std::fabs(lattice.masses[0].velocity.x), 100.0f + 1e-3f);
}
