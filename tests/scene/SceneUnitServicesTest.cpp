#include "scene/SceneUnitServices.h"
#include "core/ConsoleSwitches.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "scene/TracerEffect.h"
#include "scene/ViewBasis.h"
#include "units/ProjectileManager.h"
#include "units/ProjectileType.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float Frame = 0.02f;

// A world without a renderer whose projectiles fly straight, seen whole (culling off), with the
// scene's unit services installed: the effects the units ask for are real particle effects.
class SceneUnitServicesTest : public testing::Test {
protected:
    SceneUnitServicesTest() {
        ProjectileType row;
        row.modelPath = "data\\models\\projectiles\\missing.mbm";
        row.mass = 1.0f;
        ProjectileTypes.assign(8, row);
        UpdateViewBasis({0, 0, 0}, {1, 0, 0});
        ConsoleSwitches::SetLive(true);
        ConsoleSwitches::Set(DebugPaneState::Culling, false);
        SetUnitServices(&services);
    }
    ~SceneUnitServicesTest() override {
        world.reset();
        SetUnitServices(nullptr);
        ConsoleSwitches::SetLive(false);
        ProjectileTypes.clear();
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world->projectiles.Update(Frame);
            world->particles.Update(Frame);
        }
    }
    const Effect* OnlyEffectOfKind(int kind) const {
        const Effect* found = nullptr;
        for (const Effect* effect : world->particles.Effects()) {
            if (effect->kind != kind) continue;
            if (found) return nullptr;
            found = effect;
        }
        return found;
    }
    // Every call a unit makes with a name, none of which may touch what the name once meant.
    void UseEveryWay(EffectHandle handle) {
        EXPECT_FALSE(services.Exists(handle));
        EXPECT_FALSE(services.HasLiveParticles(handle));
        EXPECT_EQ(0.0f, services.GetEffectPosition(handle).x);
        services.MoveEffect(handle, {1, 2, 3});
        EXPECT_EQ(0, services.Emit(handle, {1, 2, 3}, {1, 0, 0}));
        services.AttachEffect(handle, nullptr);
        services.AttachEffectToBone(handle, nullptr, {1, 2, 3});
        services.KillEffect(handle);
    }

    SceneUnitServices services;
    std::unique_ptr<World> world = std::make_unique<World>(nullptr);
};

TEST_F(SceneUnitServicesTest, ARocketsTrailFollowsItAndEndsWhenItDies) {
    Projectile* rocket = world->projectiles.Fire(RocketKind, {5, 0, 0}, {40, 0, 0}, 10.0f, nullptr);
    ASSERT_NE(rocket, nullptr);
    const EffectHandle trail = rocket->effect;
    ASSERT_TRUE(services.Exists(trail));
    const Effect* effect = OnlyEffectOfKind(EffectKind::RocketTrail);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(5.0f, effect->position.x);

    Step(10);
    EXPECT_NEAR(rocket->position.x, effect->position.x, 1e-4f);
    EXPECT_NEAR(13.0f, effect->position.x, 1e-3f);
    EXPECT_FALSE(effect->live.empty());

    rocket->alive = false;
    Step(1);
    EXPECT_EQ(0.0f, effect->life);  // emission ended; the smoke fades
    EXPECT_TRUE(services.Exists(trail));
    Step(100);
    EXPECT_EQ(OnlyEffectOfKind(EffectKind::RocketTrail), nullptr);
    UseEveryWay(trail);
}

TEST_F(SceneUnitServicesTest, BulletsOfOneShooterShareATracerAndMoveTheirOwnStreaks) {
    Projectile* first = world->projectiles.Fire(BulletKind, {0, 0, 0}, {100, 0, 0}, 1.0f, nullptr);
    Projectile* second = world->projectiles.Fire(BulletKind, {0, 0, 1}, {100, 0, 0}, 1.0f, nullptr);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(world->projectiles.tracers.size(), 1u);
    const auto* tracer = static_cast<const TracerEffect*>(OnlyEffectOfKind(EffectKind::Tracer));
    ASSERT_NE(tracer, nullptr);
    ASSERT_EQ(tracer->live.size(), 2u);
    EXPECT_EQ(1.0f, tracer->position.z);  // the flash sits at the gun that fired last

    Step(1);
    EXPECT_EQ(first->position.x, services.GetEffectPosition(first->effect).x);
    EXPECT_EQ(1.0f, services.GetEffectPosition(second->effect).z);

    // A bullet that ends takes its streak along; the other streak stays.
    const EffectHandle firstStreak = first->effect;
    first->alive = false;
    Step(1);
    EXPECT_FALSE(services.Exists(firstStreak));
    EXPECT_EQ(tracer->live.size(), 1u);
    UseEveryWay(firstStreak);
    EXPECT_EQ(tracer->live.size(), 1u);
}

TEST_F(SceneUnitServicesTest, AStreakReusedByTheRingAnswersOnlyToItsNewBullet) {
    std::vector<EffectHandle> streaks;
    for (int shot = 0; shot < 21; ++shot) {
        Projectile* bullet = world->projectiles.Fire(BulletKind, {0, 0, 0}, {100, 0, 0}, 1.0f, nullptr);
        ASSERT_NE(bullet, nullptr);
        streaks.push_back(bullet->effect);
    }
    // The ring of twenty handed the first streak to the last bullet.
    EXPECT_FALSE(services.Exists(streaks.front()));
    services.MoveEffect(streaks.front(), {0, 0, 50});
    services.KillEffect(streaks.front());
    EXPECT_EQ(0.0f, services.GetEffectPosition(streaks.back()).z);
    services.MoveEffect(streaks.back(), {0, 0, 7});
    EXPECT_EQ(7.0f, services.GetEffectPosition(streaks.back()).z);
}

TEST_F(SceneUnitServicesTest, NamesFromAWorldThatIsGoneFindNothing) {
    Projectile* rocket = world->projectiles.Fire(RocketKind, {0, 0, 0}, {40, 0, 0}, 10.0f, nullptr);
    ASSERT_NE(rocket, nullptr);
    const EffectHandle trail = rocket->effect;
    // The world frees its particles before its projectiles, which then kill their trails.
    world = std::make_unique<World>(nullptr);
    UseEveryWay(trail);
    // A new world's names do not repeat the old ones.
    Projectile* next = world->projectiles.Fire(RocketKind, {0, 0, 0}, {40, 0, 0}, 10.0f, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(trail, next->effect);
    EXPECT_TRUE(services.Exists(next->effect));
}

TEST_F(SceneUnitServicesTest, AShellTrailFollowsTheBoneItStuckToAndStaysWhereItWasWhenTheBoneGoes) {
    const EffectHandle trail = services.SpawnEffect(world.get(), GrenadeTrail, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0);
    ASSERT_NE(trail, 0);
    Bone* bone = NewBone();
    bone->SetPosition({3, 0, 0}, true);
    services.AttachEffectToBone(trail, bone, {3, 0, 1});
    bone->SetPosition({5, 0, 0}, false);
    Step(1);
    EXPECT_EQ(5.0f, services.GetEffectPosition(trail).x);
    EXPECT_EQ(1.0f, services.GetEffectPosition(trail).z);

    FreeBone(bone);
    // The pool hands the same place to the next bone; the trail must not follow that one.
    Bone* next = NewBone();
    next->SetPosition({-40, 0, 0}, true);
    Step(1);
    EXPECT_EQ(5.0f, services.GetEffectPosition(trail).x);
    FreeBone(next);
}

TEST_F(SceneUnitServicesTest, UnknownOrFailedSpawnsGiveNoName) {
    EXPECT_EQ(0, services.SpawnEffect(world.get(), 9, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0));
    EXPECT_EQ(0, services.SpawnEffect(nullptr, RocketTrail, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0));
    UseEveryWay(0);
}

}  // namespace
