/*
 * Checks the manager's simpler records: the drawing order of explosion spheres, the run-out of
 * spheres, glows, bolts and smoke, and the shape of a new bolt. The ageing functions change their
 * containers in place and remove what has run out, so the tests mostly watch sizes and the front
 * element. Sphere tests use positions on the x axis, with the camera at the origin, so that a
 * single number gives the distance.
 */
#include "scene/ParticleRecords.h"
#include "scene/ViewBasis.h"

#include "core/Random.h"

#include <gtest/gtest.h>

#include <list>

namespace {

std::list<ExplosionSphere> Spheres(const std::vector<float>& xs) {
    std::list<ExplosionSphere> spheres;
    for (float x : xs) spheres.emplace_back().position = {x, 0, 0};
    return spheres;
}

std::vector<float> Xs(const std::list<ExplosionSphere>& spheres) {
    std::vector<float> xs;
    for (const ExplosionSphere& sphere : spheres) xs.push_back(sphere.position.x);
    return xs;
}

TEST(ParticleRecords, SpheresSortFarToNearKeepingTiesAndTheOneAtTheCameraLast) {
    struct Case {
        const char* name;
        std::vector<float> before, after;  // x of each sphere, the camera at the origin
    };
    const Case cases[] = {
        {"far to near", {1, 3, 2}, {3, 2, 1}},
        {"equal distances keep their order", {2, -2, 5, 2, -2}, {5, 2, -2, 2, -2}},
        {"at the camera never goes ahead", {0, 4, 0, 1}, {4, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        std::list<ExplosionSphere> spheres = Spheres(c.before);
        // Only the distance counts, not the side: in the second case 5 moves to the front, while
        // the 2s and -2s, all equally far, keep their list order.
        SortSpheresFarToNear(spheres, {0, 0, 0});
        EXPECT_EQ(Xs(spheres), c.after) << c.name;
    }
    // Many ties: the ordering must stay consistent however the sort pairs them.
    std::vector<float> many;
    // Gives 300 spheres at just three distances, 0, 1 and 2, with changing signs.
    for (int i = 0; i < 300; ++i) many.push_back(static_cast<float>(i % 3) * (i % 2 ? 1.0f : -1.0f));
    std::list<ExplosionSphere> spheres = Spheres(many);
    SortSpheresFarToNear(spheres, {0, 0, 0});
    const std::vector<float> sorted = Xs(spheres);
    for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(std::fabs(sorted[i - 1]), std::fabs(sorted[i])) << i;
}

TEST(ParticleRecords, SpheresGlowsBoltsAndSmokeRunOutOnTheirTimers) {
    std::list<ExplosionSphere> spheres = Spheres({1});
    spheres.front().life = 2.0f;
    std::vector<Glow> glows = {{{0, 0, 0}, 0.0f, 2.0f}};
    std::vector<Bolt> bolts(1);
    bolts.front().timer = 0.5f;
    SmokePuffs smoke = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.1f}};

    struct Expect {
        float after;  // seconds of 0.25 s updates
        std::size_t spheres, glows, bolts, smoke;
    };
    // Spheres go in the update that brings their life to zero, at 2.0 s. The others stay for one
    // more: the bolt's 0.5 s timer is at zero at 0.5 s and the bolt is gone at 0.75 s, the glow
    // goes at 2.25 s and the smoke at 3.25 s.
    const Expect steps[] = {
        {0.25f, 1, 1, 1, 1}, {0.5f, 1, 1, 1, 1},  {0.75f, 1, 1, 0, 1},  // bolts last half their duration
        {2.0f, 0, 1, 0, 1},  {2.25f, 0, 0, 0, 1}, {3.0f, 0, 0, 0, 1},  {3.25f, 0, 0, 0, 0},
    };
    float elapsed = 0.0f;
    for (const Expect& step : steps) {
        // Steps of 0.25 are exact in binary, so the elapsed time meets each row precisely.
        while (elapsed < step.after) {
            AgeSpheres(spheres, 0.25f);
            AgeGlows(glows, 0.25f);
            AgeBolts(bolts, 0.25f);
            AgeSmoke(smoke, 0.25f);
            elapsed += 0.25f;
        }
        EXPECT_EQ(spheres.size(), step.spheres) << elapsed;
        EXPECT_EQ(glows.size(), step.glows) << elapsed;
        EXPECT_EQ(bolts.size(), step.bolts) << elapsed;
        EXPECT_EQ(smoke.size(), step.smoke) << elapsed;
        if (!glows.empty()) {
            // The glow grows by 25 units a second up to 8: 6.25 after the first update, then 8
            // instead of 12.5.
            EXPECT_EQ(glows.front().size, std::min(8.0f, 25.0f * elapsed)) << elapsed;
        }
    }
}

TEST(ParticleRecords, SmokeRisesAndSpins) {
    SmokePuffs smoke = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0.1f}};
    AgeSmoke(smoke, 0.5f);
    EXPECT_NEAR(smoke.front().velocity.z, 0.49f, 1e-6f);  // 0.98 units/s² upwards
    // The new velocity moves the puff: 0.49 x 0.5 = 0.245.
    EXPECT_NEAR(smoke.front().position.z, 0.245f, 1e-6f);
    EXPECT_EQ(smoke.front().rotation, 1.5f);
    EXPECT_EQ(smoke.front().timer, 2.5f);
}

TEST(ParticleRecords, ABoltLiesInItsBoxFacingTheCamera) {
    UpdateViewBasis({0, 0, 0}, {1, 0, 0});
    SeedGameRandom(7);
    // The box's axes are Y, Z and X in that order, so its half sizes 2, 3 and 0.5 limit y, z and
    // x. The factor 1.25 widens them to 2.5, 3.75 and 0.625.
    const OrientedBox box = {{10, 0, 0}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {2, 3, 0.5f}};
    const Bolt bolt = MakeBolt(box, 5, {0, 1, 0}, 0.4f, 1.25f, {0, 0, 0});
    ASSERT_EQ(bolt.points.size(), 5u);
    ASSERT_EQ(bolt.drawPoints.size(), 10u);
    // The timer starts at half the duration of 0.4 s.
    EXPECT_EQ(bolt.timer, 0.2f);
    for (std::size_t i = 0; i < bolt.points.size(); ++i) {
        const Vec3 offset = bolt.points[i] - box.center;
        EXPECT_LE(std::fabs(offset.y), 2.0f * 1.25f);
        EXPECT_LE(std::fabs(offset.z), 3.0f * 1.25f);
        EXPECT_LE(std::fabs(offset.x), 0.5f * 1.25f);
        // The shift runs back along the view direction, not towards the camera's position, so y
        // and z stay as they are. Each point is stored twice.
        const Vec3 drawn = bolt.points[i] - Vec3{0.1f, 0, 0};  // moved towards the camera
        EXPECT_TRUE(Vec3::NearlyEqual(bolt.drawPoints[2 * i], drawn, 1e-6f));
        EXPECT_TRUE(Vec3::NearlyEqual(bolt.drawPoints[2 * i + 1], drawn, 1e-6f));
    }
    const Vec3 along = bolt.points.back() - bolt.points.front();
    EXPECT_NEAR(Vec3::Dot(bolt.side, along), 0.0f, 1e-4f);

    // A one-point bolt has no direction and keeps the view's side.
    const Bolt dot = MakeBolt(box, 1, {0, 1, 0}, 1.0f, 1.0f, {0, 0, 0});
    EXPECT_TRUE(Vec3::NearlyEqual(dot.side, GetViewRight(), 0.0f));
}

}  // namespace
