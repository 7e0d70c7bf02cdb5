#include "scene/SceneLighting.h"
#include "app/Settings.h"
#include "scene/Camera.h"
#include "scene/SceneRenderer.h"
#include "units/UnitServices.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float Near = 1e-4f;

void ExpectNear(Vec3 expected, Vec3 actual, float tolerance = Near) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// A world without terrain over a placeholder renderer, viewed from a camera; shader quality 2, so
// that point lights are kept but no light map thread runs.
class SceneLightingTest : public testing::Test {
protected:
    SceneLightingTest() {
        saved = Settings::Values();
        Settings::Values().shaderQuality = 2;
        renderer.world = &world;
        camera.Apply(nullptr, false);
    }
    ~SceneLightingTest() override { Settings::Values() = saved; }

    // The value of a named constant at a level; fails the test when it is missing.
    Vec3 Constant(int level, const std::string& name) {
        LightConstant constants[SceneLighting::MaxLightConstants];
        const int count = lighting.LightConstants(level, constants);
        for (int i = 0; i < count; ++i) {
            if (name == constants[i].name) return constants[i].value;
        }
        ADD_FAILURE() << name << " missing at level " << level;
        return {};
    }

    SettingsRecord saved;
    SceneRenderer renderer;
    World world{&renderer};
    Camera camera;
    SceneLighting lighting{&renderer};
};

TEST_F(SceneLightingTest, SunFillAndAmbientFollowTheTimeOfDay) {
    struct Case {
        float time;
        Vec3 sunDirection;
        float ambient;
    };
    const float s = 0.70710678f;  // the sun sets and rises across the axis (1, 1, 0)
    const Case cases[] = {
        {0.0f, {s, -s, 0.0f}, 0.1f},       {0.25f, {0.0f, 0.0f, -1.0f}, 0.2f}, {0.5f, {-s, s, 0.0f}, 0.3f},
        {0.75f, {0.0f, 0.0f, 1.0f}, 0.2f}, {1.0f, {s, -s, 0.0f}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        world.timeOfDay = c.time;
        lighting.Update(0.01f);
        ExpectNear(c.sunDirection, lighting.light0Direction);
        ExpectNear(-c.sunDirection, lighting.light1Direction);
        ExpectNear(c.sunDirection * -5000.0f, lighting.light0Position, 0.05f);
        ExpectNear(c.sunDirection * 5000.0f, lighting.light1Position, 0.05f);
        ExpectNear({c.ambient, c.ambient, c.ambient}, lighting.ambient);
        ExpectNear(-c.sunDirection, Constant(0, "light0Dir"));
    }
}

TEST_F(SceneLightingTest, SkyColoursPassThroughTheirKeysAndCloseTheDay) {
    const LightPath& apex = lighting.apexPath;
    ASSERT_EQ(8u, apex.keys.size());
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(apex.keys[static_cast<std::size_t>(k)], apex.Evaluate(static_cast<float>(k) / 8.0f));
    }
    // The end of the day lies on the last segment, which leads back to the first key.
    ExpectNear(apex.keys[0], apex.Evaluate(1.0f), 1e-5f);
    ExpectNear(apex.keys[0], apex.Evaluate(2.0f), 1e-5f);
    ExpectNear(apex.keys[0], apex.Evaluate(-1.0f));
    world.timeOfDay = 0.5f;
    lighting.Update(0.01f);
    ExpectNear({0.4f, 0.5f, 1.0f}, lighting.apexColour);
    ExpectNear({0.7f, 0.7f, 1.0f}, lighting.horizonColour);
}

TEST_F(SceneLightingTest, ShaderLevelsReceiveTheirConstants) {
    lighting.AddPointLight({1.0f, 2.0f, 3.0f}, {1.0f, 0.5f, 0.25f}, 2.0f);
    lighting.Update(0.5f);
    struct Case {
        int level;
        int count;
    };
    // Every lit level gets the sun and the ambient light; point lights from level 1 up.
    const Case cases[] = {{-1, 0}, {0, 5}, {1, 13}, {2, 13}, {3, 13}, {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LightConstant constants[SceneLighting::MaxLightConstants];
        EXPECT_EQ(c.count, lighting.LightConstants(c.level, constants));
    }
    ExpectNear(lighting.ambient, Constant(3, "lightAmbient"));
    ExpectNear({0.2f, 0.2f, 0.5f}, Constant(3, "light1Clr"));
    ExpectNear({1.0f, 2.0f, 3.0f}, Constant(1, "pl0Pos"));
    ExpectNear({0.75f, 0.375f, 0.1875f}, Constant(2, "pl0Clr"));
    // Unfilled slots hold the empty light.
    ExpectNear({0.0f, 0.0f, 0.0f}, Constant(3, "pl1Clr"));
    ExpectNear({0.0f, 0.0f, 0.0f}, Constant(3, "pl3Pos"));
}

TEST_F(SceneLightingTest, APointLightFadesOverItsLifeAndIsThenRemoved) {
    lighting.AddPointLight({5.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f}, 0.5f);
    const float expectedFraction[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (float fraction : expectedFraction) {
        SCOPED_TRACE(fraction);
        lighting.Update(0.125f);
        ASSERT_EQ(1u, lighting.pointLights.size());
        ExpectNear(Vec3{1.0f, 0.5f, 0.0f} * fraction, Constant(2, "pl0Clr"));
    }
    lighting.Update(0.125f);
    EXPECT_TRUE(lighting.pointLights.empty());
    PointLight* chosen[SceneLighting::ChosenCount];
    EXPECT_EQ(0, lighting.GetChosenLights(chosen));
    EXPECT_EQ(&lighting.emptyLight, chosen[0]);
}

TEST_F(SceneLightingTest, AtQualityZeroNoPointLightIsKept) {
    Settings::Values().shaderQuality = 0;
    lighting.AddPointLight({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1.0f);
    EXPECT_TRUE(lighting.pointLights.empty());
}

TEST_F(SceneLightingTest, TheFourNearestFreshLightsAreChosen) {
    world.viewPoint = {1000.0f, 0.0f, 0.0f};
    struct Light {
        Vec3 offset;  // from the view point
        float life;
    };
    // Added in this order; the expected choice is by distance and remaining life.
    const Light lights[] = {
        {{40.0f, 0.0f, 0.0f}, 1.0f}, {{5.0f, 0.0f, 0.0f}, 1.0f},   {{0.0f, 20.0f, 0.0f}, 1.0f},
        {{0.0f, 0.0f, 80.0f}, 1.0f}, {{0.0f, -10.0f, 0.0f}, 1.0f}, {{1.0f, 0.0f, 0.0f}, 0.0525f},
    };
    for (const Light& light : lights) lighting.AddPointLight(world.viewPoint + light.offset, {1, 1, 1}, light.life);
    lighting.Update(0.05f);
    PointLight* chosen[SceneLighting::ChosenCount];
    ASSERT_EQ(4, lighting.GetChosenLights(chosen));
    const int expected[] = {1, 4, 2, 0};  // the nearly spent light near the view loses to fresh ones
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(world.viewPoint + lights[expected[k]].offset, chosen[k]->position);
    }
    // The lights left out still age.
    ASSERT_EQ(6u, lighting.pointLights.size());
    EXPECT_NEAR(0.95f, lighting.pointLights.back().life, Near);
}

TEST_F(SceneLightingTest, EqualPriorityKeepsTheOrderOfAddingWhereverTheLightsAre) {
    world.viewPoint = {1000.0f, 0.0f, 0.0f};
    // Both ten units from the view point; the second lies further from the world's origin.
    lighting.AddPointLight({1000.0f, 10.0f, 0.0f}, {1, 0, 0}, 1.0f);
    lighting.AddPointLight({1010.0f, 0.0f, 0.0f}, {0, 1, 0}, 1.0f);
    lighting.Update(0.1f);
    PointLight* chosen[SceneLighting::ChosenCount];
    ASSERT_EQ(2, lighting.GetChosenLights(chosen));
    ExpectNear({1, 0, 0}, chosen[0]->colour);
    ExpectNear({0, 1, 0}, chosen[1]->colour);
}

TEST_F(SceneLightingTest, WithoutACameraTheLastViewPositionIsKept) {
    camera.SetPosition({3.0f, 4.0f, 5.0f}, true);
    lighting.Update(0.01f);
    {
        Camera gone;  // the current camera until it goes, leaving none
        gone.Apply(nullptr, false);
    }
    lighting.Update(0.01f);
    ExpectNear({3.0f, 4.0f, 5.0f}, lighting.viewPosition);
}

TEST_F(SceneLightingTest, AUnitsLightReachesItsWorldsLighting) {
    ASSERT_EQ(&renderer, world.renderer);
    GetUnitServices().AddPointLight(&world, {1.0f, 2.0f, 3.0f}, {1.0f, 0.5f, 0.0f}, 0.5f);
    ASSERT_EQ(1u, renderer.Lighting()->pointLights.size());
    GetUnitServices().AddPointLight(nullptr, {1.0f, 2.0f, 3.0f}, {1.0f, 0.5f, 0.0f}, 0.5f);
    EXPECT_EQ(1u, renderer.Lighting()->pointLights.size()) << "a light without a world goes nowhere";
}

}  // namespace
