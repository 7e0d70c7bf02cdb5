#include "core/ConsoleHooks.h"
#include "core/DataFault.h"
#include "tests/units/RecordingServices.h"
#include "units/ProjectileManager.h"
#include "units/ProjectileType.h"
#include "units/Soldier.h"
#include "world/GrenadeType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr float Frame = 0.02f;

ProjectileType Row(float mass, float thrust, float drag, float gravityScale) {
    ProjectileType row;
    row.modelPath = "data\\models\\projectiles\\missing.mbm";
    row.mass = mass;
    row.thrust = thrust;
    row.drag = drag;
    row.gravityScale = gravityScale;
    row.restitution = 0.5f;
    return row;
}

// Eight kinds that fly straight and unhindered, a grenade table with a 2.5 s fuse, recording
// services and a manager without a world.
class ProjectileTest : public testing::Test {
protected:
    ProjectileTest() {
        ProjectileTypes.assign(8, Row(1.0f, 0.0f, 0.0f, 0.0f));
        GrenadeType grenade;
        grenade.fuseTime = 2.5f;
        GrenadeTypes.assign(1, grenade);
    }
    ~ProjectileTest() override {
        manager.Clear();
        ProjectileTypes.clear();
        GrenadeTypes.clear();
    }

    RecordingServices services;
    ProjectileManager manager;
    Soldier shooter{nullptr, 0};
};

TEST_F(ProjectileTest, MotionFollowsThrustDragAndGravity) {
    const float dragged = 1.0f + 0.09f * 10 / 2 * 40 * Frame;
    const struct {
        float mass, thrust, drag, gravityScale;
        Vec3 direction;
        float speed, travel, fall;
    } cases[] = {
        {1, 0, 0, 0, {1, 0, 0}, 40, 40 * Frame, 0},         // straight at constant speed
        {1, 10, 0, 0, {1, 0, 0}, 40.2f, 40.2f * Frame, 0},  // thrust only: speed += 10 dt
        {2, 0, 10, 0, {1, 0, 0}, 40 / dragged, std::log(dragged) / (0.09f * 10 / 2), 0},
        {1, 0, 0, 1, Vec3{40, 0, -9.8f * Frame}.Normalized(), Vec3{40, 0, -9.8f * Frame}.Length(), 40 * Frame,
         0.5f * 9.8f * Frame * Frame},
        {1, 5, 0, 2, Vec3{40.1f, 0, -19.6f * Frame}.Normalized(), Vec3{40.1f, 0, -19.6f * Frame}.Length(),
         40 * Frame + 2.5f * Frame * Frame, 9.8f * Frame * Frame},
    };
    for (const auto& c : cases) {
        Projectile p;
        p.speed = 40.0f;
        p.mass = c.mass;
        p.thrust = c.thrust;
        p.drag = c.drag;
        p.gravityScale = c.gravityScale;
        p.position = {1, 2, 3};
        p.Move(Frame);
        EXPECT_NEAR(c.speed, p.speed, 1e-4f) << c.thrust << " " << c.drag << " " << c.gravityScale;
        EXPECT_NEAR(c.direction.x, p.direction.x, 1e-5f);
        EXPECT_NEAR(c.direction.z, p.direction.z, 1e-5f);
        EXPECT_NEAR(1 + c.travel, p.position.x, 1e-5f);
        EXPECT_NEAR(3 - c.fall, p.position.z, 1e-5f);
        EXPECT_EQ(1.0f, p.previousPosition.x);
        EXPECT_FALSE(p.swept);
    }
    // The sweep's start moves only after the physics swept the last step; a projectile at rest stays.
    Projectile p;
    p.speed = 10.0f;
    p.Move(0.1f);
    p.Move(0.1f);
    EXPECT_FLOAT_EQ(0.0f, p.previousPosition.x);
    EXPECT_FLOAT_EQ(2.0f, p.position.x);
    p.atRest = true;
    p.Move(0.1f);
    EXPECT_FLOAT_EQ(2.0f, p.position.x);
}

TEST_F(ProjectileTest, OneLongStepFliesAsFarAsManyShortOnes) {
    // A flame, a rocket below and above the speed where its thrust and drag balance, a flame with a
    // faint thrust, a shot whose drag would stop any step's speed, and a thrown blade.
    const struct {
        float mass, thrust, drag, gravityScale, speed;
    } cases[] = {{1, 0, 2, 0, 25},      {5, 20, 0.5f, 0, 30}, {5, 20, 0.5f, 0, 60},
                 {1, 1e-35f, 2, 0, 25}, {1, 0, 1000, 0, 40},  {0.5f, 0, 0, 1, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thrust << " " << c.drag << " " << c.gravityScale << " " << c.speed);
        Projectile shot;
        shot.speed = c.speed;
        shot.mass = c.mass;
        shot.thrust = c.thrust;
        shot.drag = c.drag;
        shot.gravityScale = c.gravityScale;
        shot.direction = Vec3{1, 0, 1}.Normalized();
        Projectile stepped = shot;
        shot.Move(1.5f);
        for (int step = 0; step < 150; ++step) stepped.Move(0.01f);
        EXPECT_NEAR(stepped.speed, shot.speed, 1e-3f * c.speed);
        EXPECT_NEAR(stepped.position.x, shot.position.x, 1e-3f * c.speed);
        EXPECT_NEAR(stepped.position.z, shot.position.z, 1e-3f * c.speed);
        EXPECT_GT(shot.speed, 0.0f);
    }
    // The flame's own numbers: ln(1 + 0.18 * 25 * 1.5) / 0.18 in its 1.5 s, and a rocket that ends up
    // where its thrust and drag balance.
    Projectile flame;
    flame.speed = 25;
    flame.mass = 1;
    flame.drag = 2;
    flame.Move(1.5f);
    EXPECT_NEAR(std::log(7.75f) / 0.18f, flame.position.x, 1e-3f);
    EXPECT_NEAR(25 / 7.75f, flame.speed, 1e-4f);
    Projectile rocket;
    rocket.speed = 10;
    rocket.mass = 5;
    rocket.thrust = 20;
    rocket.drag = 0.5f;
    rocket.Move(30.0f);
    EXPECT_NEAR(std::sqrt(20 / 0.009f), rocket.speed, 1e-3f);
}

TEST_F(ProjectileTest, FireTakesTheTypeAndTheKindsTimer) {
    ProjectileTypes[2] = Row(5, 20, 0.5f, 0);
    const struct {
        int kind;
        float timer;
        bool watched;
    } cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, true},  {3, 1.5f, false},
                 {4, 0, false}, {5, 3, true},  {6, 0, false}, {7, 2.5f, true}};
    for (const auto& c : cases) {
        services.watched.clear();
        Projectile* p = manager.Fire(c.kind, {1, 2, 3}, {0, 40, 0}, 12.0f, &shooter);
        ASSERT_NE(nullptr, p) << c.kind;
        EXPECT_EQ(c.timer, p->timer) << c.kind;
        EXPECT_EQ(40.0f, p->speed);
        EXPECT_EQ(1.0f, p->GetVelocity().y);
        EXPECT_EQ(12.0f, p->damage);
        EXPECT_EQ(&shooter, p->owner);
        EXPECT_TRUE(p->swept);
        EXPECT_TRUE(p->alive);
        EXPECT_EQ(c.watched ? 1u : 0u, services.watched.size()) << c.kind;
        EXPECT_EQ(c.kind == 1 || c.kind == 3, p->VisibleModel() == nullptr) << c.kind;
        EXPECT_EQ(ProjectileTypes[c.kind].thrust, p->thrust) << c.kind;
    }
    EXPECT_EQ(nullptr, manager.Fire(8, {0, 0, 0}, {1, 0, 0}, 1.0f, nullptr));
    EXPECT_EQ(nullptr, manager.Fire(-1, {0, 0, 0}, {1, 0, 0}, 1.0f, nullptr));
    // A shot without speed still gets a direction.
    Projectile* still = manager.Fire(0, {0, 0, 0}, {0, 0, 0}, 1.0f, nullptr);
    EXPECT_EQ(1.0f, still->direction.x);
    manager.Update(Frame);
    EXPECT_FALSE(std::isnan(still->position.x));
}

TEST_F(ProjectileTest, AFlameThrowerKeepsOneFlameEveryTenthOfASecond) {
    // Every frame of a second feeds the stream; about ten flames are kept.
    int kept = 0;
    for (int frame = 0; frame < 50; ++frame) {
        if (manager.Fire(FlameKind, {0, 0, 0}, {10, 0, 0}, 5.0f, &shooter)) ++kept;
        manager.Update(Frame);
    }
    EXPECT_EQ(1u, manager.flameStreams.size());
    EXPECT_EQ(50u, services.emitted.size());
    EXPECT_GE(kept, 8);
    EXPECT_LE(kept, 10);
    // Each flame lives 1.5 s.
    for (int frame = 0; frame < 80; ++frame) manager.Update(Frame);
    EXPECT_TRUE(manager.projectiles.empty());
}

TEST_F(ProjectileTest, TheOwnerRangeEndsProjectilesThatHaveOne) {
    shooter.SetPosition({0, 0, 0});
    manager.Fire(0, {0, 0, 0}, {1000, 0, 0}, 1.0f, &shooter);
    manager.Fire(0, {0, 0, 0}, {1000, 0, 0}, 1.0f, nullptr);
    for (int frame = 0; frame < 21; ++frame) manager.Update(Frame);  // 420 units out
    EXPECT_FALSE(manager.projectiles.front().alive);
    EXPECT_TRUE(manager.projectiles.back().alive);
    manager.Update(Frame);
    ASSERT_EQ(1u, manager.projectiles.size());
    EXPECT_EQ(nullptr, manager.projectiles.front().owner);

    // A soldier leaving the world leaves no projectile or stream pointing at it.
    manager.Fire(BulletKind, {0, 0, 0}, {1, 0, 0}, 1.0f, &shooter);
    manager.Fire(FlameKind, {0, 0, 0}, {1, 0, 0}, 1.0f, &shooter);
    manager.ForgetSoldier(&shooter);
    for (const Projectile& p : manager.projectiles) EXPECT_EQ(nullptr, p.owner);
    EXPECT_TRUE(manager.tracers.empty());
    EXPECT_TRUE(manager.flameStreams.empty());
}

TEST_F(ProjectileTest, AGrenadeExplodesWhenItsStartedFuseRunsOut) {
    Projectile* grenade = manager.Fire(GrenadeKind, {0, 0, 0}, {0, 0, 0}, 60.0f, &shooter);
    grenade->atRest = true;
    for (int frame = 0; frame < 200; ++frame) manager.Update(Frame);  // no contact, no fuse
    EXPECT_TRUE(grenade->alive);
    grenade->fuseActive = true;
    int frames = 0;
    while (grenade->alive && frames < 1000) {
        manager.Update(0.1f);
        ++frames;
    }
    EXPECT_EQ(26, frames);  // 2.5 s counted down in steps of 0.1 drops below 0 in the 26th
    ASSERT_EQ(1u, services.explosions.size());
    EXPECT_EQ(4.0f, services.explosions[0].radius);
    EXPECT_EQ(60.0f, services.explosions[0].damage);
    EXPECT_EQ(&shooter, services.explosions[0].attacker);
    ASSERT_EQ(1u, services.lights.size());
    EXPECT_EQ(1.0f, services.lights[0].position.z);
    EXPECT_EQ(5.0f, services.lights[0].colour.x);
    EXPECT_EQ(1.5f, services.lights[0].life);
    ASSERT_EQ(1u, services.spawned.size());
    EXPECT_EQ(ExplosionEffectKind, services.spawned[0].kind);
    EXPECT_EQ(0, services.spawned[0].variant);

    manager.Update(Frame);
    EXPECT_TRUE(manager.projectiles.empty());
    ASSERT_EQ(1u, services.dangers.size());
    EXPECT_EQ(100.0f, services.dangers[0].radius);
    EXPECT_EQ(1u, services.unwatched.size());
}

TEST_F(ProjectileTest, AStuckShellFollowsItsTrailAndExplodesBlue) {
    Projectile* shell = manager.Fire(ShellKind, {0, 0, 0}, {10, 0, 0}, 30.0f, nullptr);
    ASSERT_NE(0, shell->effect);
    EXPECT_EQ(1u, services.attached.size());
    shell->fuseActive = true;
    services.effectPosition = {7, 8, 9};
    manager.Update(1.0f);
    EXPECT_EQ(8.0f, shell->position.y);  // not moved by its speed
    manager.Update(1.0f);
    manager.Update(1.5f);
    EXPECT_FALSE(shell->alive);
    ASSERT_EQ(1u, services.lights.size());
    EXPECT_EQ(5.0f, services.lights[0].colour.z);
    EXPECT_EQ(1, services.spawned.back().variant);
}

TEST_F(ProjectileTest, EffectsStartOnlyInsideTheViewExceptTracers) {
    services.inView = false;
    Projectile* rocket = manager.Fire(RocketKind, {0, 0, 0}, {10, 0, 0}, 1.0f, &shooter);
    Projectile* bullet = manager.Fire(BulletKind, {0, 0, 0}, {10, 0, 0}, 1.0f, &shooter);
    EXPECT_EQ(0, rocket->effect);
    EXPECT_NE(0, bullet->effect);
    ASSERT_EQ(1u, manager.tracers.size());
    services.inView = true;
    Projectile* second = manager.Fire(BulletKind, {0, 0, 0}, {10, 0, 0}, 1.0f, &shooter);
    EXPECT_EQ(1u, manager.tracers.size());  // the shooter's stream is fed, not doubled
    EXPECT_NE(bullet->effect, second->effect);
    Projectile* trailed = manager.Fire(RocketKind, {0, 0, 0}, {10, 0, 0}, 1.0f, &shooter);
    EXPECT_NE(0, trailed->effect);

    // A tracer ends one frame after 0.2 s without a bullet.
    const EffectHandle tracer = manager.tracers[0].effect;
    for (int frame = 0; frame < 10; ++frame) manager.Update(Frame);
    EXPECT_EQ(1u, manager.tracers.size());
    manager.Update(Frame);
    manager.Update(Frame);
    EXPECT_TRUE(manager.tracers.empty());
    EXPECT_NE(services.killed.end(), std::find(services.killed.begin(), services.killed.end(), tracer));

    // A failed spawn leaves no effect and no stream.
    services.spawnFails = true;
    Projectile* lone = manager.Fire(BulletKind, {0, 0, 0}, {10, 0, 0}, 1.0f, nullptr);
    EXPECT_EQ(0, lone->effect);
    EXPECT_TRUE(manager.tracers.empty());
}

struct EndlessShot {
    const char* name;
    int kind;
    float speed;
    float gravityScale;
    float fuse;  // of a grenade lying with its fuse running
    bool owned;
    int frames;        // until it has gone
    const char* told;  // the error log's line of it, or null when its end is a rule of play
};

// Shots the tables would keep for ever: crawling, lying on a fuse that never runs out, or pulled to
// a position that is not a number. Each is gone within its bound, with or without an owner to be far
// from. A shot at a position that is not a number and a fuse held are told once; a crawler's end at
// the bound of a flight is play (the flag's spark crawls there in every flag game), not a fault.
// Such a shot raises no danger at a place that is not one.
TEST_F(ProjectileTest, NoShotOutlivesTheBoundOfAFlight) {
    const int flightFrames = static_cast<int>(ProjectileManager::MostFlightTime / Frame);
    const int fuseFrames = static_cast<int>(MostFuseTime / Frame);
    const EndlessShot cases[] = {
        {"crawler", 0, 1e-30f, 0.0f, 0.0f, true, flightFrames, nullptr},
        {"drifter", 6, 0.0f, 0.0f, 0.0f, false, flightFrames, nullptr},
        {"dud", GrenadeKind, 0.0f, 0.0f, 3.4e38f, true, fuseFrames,
         "a grenade's fuse: dud's 3.4e+38 is more than 20 and is taken as 20\n"},
        {"sinker", RocketKind, std::numeric_limits<float>::infinity(), 0.0f, 0.0f, false, 1,
         "a projectile's flight: a sinker at a position that is not a number ends\n"},
        {"plummet", RocketKind, 40.0f, 3.4e38f, 0.0f, false, flightFrames,
         "a projectile's gravity: plummet's 3.4e+38 is more than 417.959 and is taken as 417.959\n"},
    };
    shooter.SetPosition({0, 0, 0});
    for (const EndlessShot& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectileTypes[c.kind].name = c.name;
        ProjectileTypes[c.kind].gravityScale = c.gravityScale;
        GrenadeTypes[0].name = c.name;
        GrenadeTypes[0].fuseTime = c.fuse;
        services.dangers.clear();
        Projectile* shot = manager.Fire(c.kind, {0, 0, 0}, {c.speed, 0, 0}, 1.0f, c.owned ? &shooter : nullptr);
        ASSERT_NE(shot, nullptr);
        shot->atRest = c.kind == GrenadeKind;
        shot->fuseActive = c.kind == GrenadeKind;
        for (int frame = 0; frame + 1 < c.frames; ++frame) manager.Update(Frame);
        EXPECT_EQ(manager.projectiles.size(), 1u) << "gone before its time";
        for (int frame = 0; frame < 3 && !manager.projectiles.empty(); ++frame) manager.Update(Frame);
        EXPECT_TRUE(manager.projectiles.empty());
        manager.Clear();
        const std::vector<std::string> reported = ReportedDataFaults();
        const std::string ofThisShot = std::string("a ") + c.name + " ";
        const auto tellsOfIt = [&](const std::string& line) { return line.find(ofThisShot) != std::string::npos; };
        if (c.told) {
            EXPECT_EQ(std::count(reported.begin(), reported.end(), c.told), 1) << c.told;
        } else {
            EXPECT_EQ(std::count_if(reported.begin(), reported.end(), tellsOfIt), 0);
        }
        for (const auto& danger : services.dangers) EXPECT_TRUE(std::isfinite(danger.position.z));
    }
}

TEST_F(ProjectileTest, ClearEndsEveryProjectileAndTheCountFollows) {
    ConsoleHooks::Open();
    manager.Fire(RocketKind, {0, 0, 0}, {10, 0, 0}, 1.0f, &shooter);
    manager.Fire(0, {0, 0, 0}, {10, 0, 0}, 1.0f, &shooter);
    manager.Update(Frame);
    ConsoleHooks::SetShown("projectilecount", true);
    EXPECT_EQ(std::vector<std::string>{"projectilecount: 2"}, ConsoleHooks::ShownLines());
    const std::size_t killedBefore = services.killed.size();
    manager.Clear();
    EXPECT_TRUE(manager.projectiles.empty());
    EXPECT_EQ(1u, services.dangers.size());
    EXPECT_EQ(killedBefore + 1, services.killed.size());  // the rocket's trail
    manager.Update(Frame);
    EXPECT_EQ(std::vector<std::string>{"projectilecount: 0"}, ConsoleHooks::ShownLines());
    ConsoleHooks::Close();
}

}  // namespace
