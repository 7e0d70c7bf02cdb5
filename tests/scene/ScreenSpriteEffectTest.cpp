/*
 * Checks how a sprite placed in screen pixels starts, moves and ends, and the order in which the
 * particle manager lists such effects. Sprite fills in the spawn parameters, the fixture's manager
 * spawns and advances the effect, and the tests read the state straight from its live particle.
 */
#include "tests/scene/ParticleManagerFixture.h"

namespace {

EffectParams Sprite(Vec3 travel, float lifetime, float gravityScale, float drag) {
    EffectParams params;
    params.position = {500, 300, 0};
    params.normal = travel;
    params.lifetime = lifetime;
    params.gravityScale = gravityScale;
    params.drag = drag;
    params.texture = "data\\ui\\missing.png";
    return params;
}

TEST_F(ParticleManagerTest, AScreenSpriteFliesFromTheDisplayInPixels) {
    struct Case {
        const char* name;
        Vec3 travel;
        Vec3 expectedVelocity;
    };
    // The screen y is carried twice and counts twice in the length of the travel.
    const float n = 300.0f / std::sqrt(0.49f + 2.0f);
    // For ammunition the travel (-0.7, -1) becomes (-0.7, -1, -1), whose length is about 1.58, so
    // n is about 190 and the velocity about (-133, -190, -190). The zero travel has no direction
    // to scale and must give zero, not a division by zero.
    const Case cases[] = {
        {"ammunition", {-0.7f, -1, 0}, {-0.7f * n, -n, -n}},
        {"sideways", {1, 0, 0}, {300, 0, 0}},
        {"no travel stays put", {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto* sprite = SpawnAs<ScreenSpriteEffect>(EffectKind::ScreenSprite, Sprite(c.travel, 0.5f, -30, -0.04f));
        ASSERT_NE(sprite, nullptr) << c.name;
        ASSERT_EQ(sprite->live.size(), 1u);
        const Particle& p = *sprite->live.front();
        EXPECT_TRUE(Vec3::NearlyEqual(p.position, {500, 300, 300}, 0.0f)) << c.name;
        EXPECT_TRUE(Vec3::NearlyEqual(p.velocity, c.expectedVelocity, 1e-3f)) << c.name;
        EXPECT_EQ(p.life, 0.5f);  // a half-second sprite starts half faded
    }
}

TEST_F(ParticleManagerTest, AScreenSpriteSpinsFasterFallsDownTheScreenAndLivesItsLifetime) {
    auto* sprite = SpawnAs<ScreenSpriteEffect>(EffectKind::ScreenSprite, Sprite({-0.7f, -1, 0}, 1.0f, -30, -0.04f));
    ASSERT_NE(sprite, nullptr);
    const Particle& p = *sprite->live.front();
    float previousTurn = 0.0f;
    float previousDown = p.velocity.z;
    for (int i = 0; i < 3; ++i) {
        const float before = p.GetRotation();
        manager.Update(0.25f);
        const float turn = p.GetRotation() - before;
        EXPECT_GT(turn, previousTurn) << i;
        EXPECT_GT(p.velocity.z, previousDown) << i;  // pushed towards larger screen y
        previousTurn = turn;
        previousDown = p.velocity.z;
    }
    EXPECT_TRUE(Holds(sprite));
    // The three updates above leave 1 - 0.75 = 0.25 of life. Quarters are exact in floating point,
    // so the count of updates is exact too.
    EXPECT_EQ(UpdatesUntilRemoved(sprite, 0.25f, 4), 3);  // life reaches 0, goes below, then removed
}

TEST_F(ParticleManagerTest, ScreenSpritesAreLeftOutOfTheScenesEffectsAndKeepSpawnOrder) {
    Effect* first = manager.Spawn(EffectKind::ScreenSprite, Sprite({1, 0, 0}, 3, 0, 0));
    Effect* second = manager.Spawn(EffectKind::ScreenSprite, Sprite({1, 0, 0}, 3, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Comparing the whole list checks the order and also that nothing else was spawned.
    EXPECT_EQ(manager.Effects(), (std::vector<Effect*>{first, second}));
}

}  // namespace
