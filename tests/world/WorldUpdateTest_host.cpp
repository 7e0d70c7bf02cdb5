/*
 * Drives complete world updates over one object of each kind and checks what each step is given.
 * World::Update reports its steps to an observer, the recorder stores them in order, and a test
 * compares that list with the one built by Expected. Three times matter: the real frame time, the
 * simulation's time, which is zero while paused, and the bots' time, which is also zero while the
 * AI is off. Further tests look at state left behind by the update, such as removed items and
 * clocks.
 */
#include "app/DebugPane.h"
#include "scene/VisibilityUpdater.h"
#include "tests/app/HostUserFolder.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/Tree.h"

namespace {

struct Call {
    UpdateStep step;
    float dt;
    const void* object;
    // Times are compared exactly, without tolerance, so a step must receive the very value the
    // test expects. Comparing two vectors of calls relies on this operator.
    bool operator==(const Call& o) const { return step == o.step && dt == o.dt && object == o.object; }
};

// GoogleTest finds this operator through the namespace of Call and uses it to print a failed
// comparison readably.
std::ostream& operator<<(std::ostream& out, const Call& c) {
    return out << "{step " << static_cast<int>(c.step) << ", dt " << c.dt << ", " << c.object << "}";
}

class Recorder : public WorldUpdateObserver {
public:
    // Objects are kept as bare addresses for comparison and are not read through, so an entry may
    // outlive its object.
    void OnStep(UpdateStep step, float dt, const void* object) override { calls.push_back({step, dt, object}); }
    std::vector<Call> calls;
};

// A world with one of every kind that the update steps: the player's soldier, a bot, a dead bot,
// a vehicle, a tree, a generic object, a dropped weapon and a dropped grenade.
class WorldUpdateTest : public WorldTest {
protected:
    WorldUpdateTest() {
        player = world.CreateSoldier(0, 0, {1, 2, 3}, 0.0f);
        bot = world.CreateSoldier(0, 1, {0, 0, 0}, 0.0f);
        dead = world.CreateSoldier(0, 1, {0, 0, 0}, 0.0f);
        // The dead bot stays in the world's lists, but Expected has no entry for it: a soldier
        // without health must not be stepped.
        dead->health = 0.0f;
        SetPlayerSoldier(player);
        vehicle = world.CreateVehicle(0, {0, 0, 0}, 0.0f);
        tree = new Tree;
        // The tree goes straight into the world's list, while the other objects are made through
        // the world's own functions.
        world.trees.push_back(tree);
        generic = world.CreateGeneric("data\\models\\objects\\crate.mbm", {0, 0, 0}, 0.0f);
        weapon = world.CreateWeapon(1, 1);
        world.AddDroppedWeapon(weapon);
        grenade = world.CreateGrenadePickup();
        world.AddDroppedGrenade(grenade);
        // Attached last, so that nothing reported while the world is filled could end up in the
        // record.
        world.SetUpdateObserver(&recorder);
    }

    // The calls of one update of dt in which the simulation gets sim, the bots ai.
    std::vector<Call> Expected(float dt, float sim, float ai, bool aiRuns) const {
        // The physics entry does not scale with sim: it is 100 for any time above zero. The tests
        // that compare against this list pass an update of 0.1.
        std::vector<Call> calls = {{UpdateStep::Think, sim, player},
                                   {UpdateStep::Think, ai, bot},
                                   {UpdateStep::Simulate, sim, vehicle},
                                   {UpdateStep::Projectiles, sim, nullptr},
                                   {UpdateStep::Physics, sim > 0 ? 100.0f : 0.0f, nullptr},
                                   {UpdateStep::Animate, sim, player},
                                   {UpdateStep::Animate, ai, bot},
                                   {UpdateStep::Scrap, sim, nullptr}};
        // The AI step sits between scrap and trees and drops out entirely when the AI is off, so
        // the list is built in two parts.
        if (aiRuns) calls.push_back({UpdateStep::Ai, sim, nullptr});
        const std::vector<Call> rest = {{UpdateStep::Trees, sim, tree},
                                        {UpdateStep::Generic, sim, generic},
                                        {UpdateStep::DroppedWeapon, sim, weapon},
                                        {UpdateStep::DroppedGrenade, sim, grenade},
                                        {UpdateStep::Dialogue, sim, nullptr},
                                        {UpdateStep::Particles, sim, nullptr},
                                        {UpdateStep::FirstPersonView, dt, nullptr},
                                        {UpdateStep::Terrain, sim, nullptr}};
        calls.insert(calls.end(), rest.begin(), rest.end());
        return calls;
    }

    Recorder recorder;
    Soldier* player;
    Soldier* bot;
    Soldier* dead;
    Vehicle* vehicle;
    Tree* tree;
    GenericObject* generic;
    Weapon* weapon;
    GrenadePickup* grenade;
};

TEST_F(WorldUpdateTest, StepsRunInFrameOrderWithTheirTimes) {
    world.Update(0.1f);
    EXPECT_EQ(Expected(0.1f, 0.1f, 0.1f, true), recorder.calls);
    EXPECT_EQ(0.1f, world.physics.frameTime);
    // The player's soldier was created at height 3, and the view point takes its height from
    // there.
    EXPECT_EQ(3.0f, world.viewPoint.z);
    EXPECT_NEAR(0.3f + 0.1f * 0.0333f, world.timeOfDay, 1e-6f);
    // Everything made before the update was sent to the renderer once, soldiers first.
    EXPECT_EQ((std::vector<int>{1, 8, 4, 16, 2}), renderer.requests);
    EXPECT_TRUE(world.visibility->dirty);
}

TEST_F(WorldUpdateTest, APausedWorldStepsWithZero) {
    world.SetSimulationRunning(false);
    world.Update(0.1f);
    EXPECT_EQ(Expected(0.1f, 0.0f, 0.0f, true), recorder.calls);
    // Physics keeps the real frame time even though the step itself was run with zero.
    EXPECT_EQ(0.1f, world.physics.frameTime);
    EXPECT_NEAR(0.3f + 0.1f * 0.0333f, world.timeOfDay, 1e-6f);
}

TEST_F(WorldUpdateTest, WithoutAiTheBotsThinkWithZero) {
    HostUserFolder user;
    DebugPane::Create();
    DebugPane::Instance()->SetState(DebugPaneState::Ai, false);
    world.Update(0.1f);
    DebugPane::Destroy();
    // Two things change together: the bot's steps get zero time, and the AI step is missing from
    // the list. The player's soldier keeps the full time.
    EXPECT_EQ(Expected(0.1f, 0.1f, 0.0f, false), recorder.calls);

    recorder.calls.clear();
    world.SetAiEnabled(false);
    world.Update(0.1f);
    EXPECT_EQ(Expected(0.1f, 0.1f, 0.0f, false), recorder.calls);

    // Without the player's input its soldier is a bot too.
    recorder.calls.clear();
    PlayerController::Instance().inputEnabled = false;
    world.Update(0.1f);
    // The first call is the player's Think step. The AI is still off from above, so a soldier
    // treated as a bot gets zero here instead of 0.1. The fixture turns the input on again
    // afterwards.
    EXPECT_EQ(0.0f, recorder.calls[0].dt);
}

TEST_F(WorldUpdateTest, ItemsBelowTheWorldAreRemovedAfterThePass) {
    Weapon* deep = world.CreateWeapon(2, 1);
    world.AddDroppedWeapon(deep);
    deep->SetPosition({0, 0, -100.5f});
    // The limit is exclusive: the weapon at exactly -100 stays, while the ones at -100.5 and -101
    // are removed.
    weapon->SetPosition({0, 0, -100.0f});
    grenade->SetPosition({0, 0, -101.0f});
    world.Update(0.1f);
    EXPECT_EQ((std::vector<Weapon*>{weapon}), world.droppedWeapons);
    // The fallen weapon must leave the list of all weapons too, not just the list of dropped ones.
    EXPECT_EQ((std::vector<Weapon*>{weapon}), world.weapons);
    EXPECT_TRUE(world.droppedGrenades.empty());
    EXPECT_TRUE(world.grenadePickups.empty());
    const auto stepped = [&](UpdateStep step) {
        return std::count_if(recorder.calls.begin(), recorder.calls.end(),
                             [&](const Call& c) { return c.step == step; });
    };
    // An item that falls out is not stepped in the same update: of two dropped weapons only the
    // remaining one is reported, and the grenade not at all.
    EXPECT_EQ(1, stepped(UpdateStep::DroppedWeapon));
    EXPECT_EQ(0, stepped(UpdateStep::DroppedGrenade));
}

TEST_F(WorldUpdateTest, TimeOfDayWrapsOnce) {
    world.timeOfDay = 0.99f;
    world.Update(1.0f);
    // The day advances by 0.0333 per second and wraps at 1: 0.99 + 0.0333 = 1.0233, which leaves
    // 0.0233.
    EXPECT_NEAR(0.0233f, world.timeOfDay, 1e-5f);
    world.timeOfDay = 0.99f;
    world.Update(100.0f);
    // A step of 100 seconds reaches 4.32. Only one whole day is taken off, so the value stays
    // above 1.
    EXPECT_NEAR(3.32f, world.timeOfDay, 1e-4f);
}

TEST_F(WorldUpdateTest, TheGameClockRunsInSlayerAndFlagGames) {
    world.Update(0.5f);
    // The world's default game type does not run the clock, so half a second leaves it at zero.
    EXPECT_EQ(0.0f, world.gameClock);
    world.setup.gameType = GameFlag;
    world.Update(0.5f);
    EXPECT_EQ(15.0f, world.gameClock);
    world.SetSimulationRunning(false);
    world.Update(0.5f);
    // A paused simulation stops the clock at 15, although the time of day keeps moving while
    // paused.
    EXPECT_EQ(15.0f, world.gameClock);
}

}  // namespace
