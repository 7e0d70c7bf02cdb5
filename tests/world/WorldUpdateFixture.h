#pragma once

#include "scene/VisibilityUpdater.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/Tree.h"

#include <ostream>
#include <vector>

// One call of the update into another part of the game.
struct Call {
    UpdateStep step;
    float dt;
    const void* object;
    bool operator==(const Call& o) const { return step == o.step && dt == o.dt && object == o.object; }
};

inline std::ostream& operator<<(std::ostream& out, const Call& c) {
    return out << "{step " << static_cast<int>(c.step) << ", dt " << c.dt << ", " << c.object << "}";
}

// Keeps every call the update reports, in order.
class Recorder : public WorldUpdateObserver {
public:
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
        dead->health = 0.0f;
        SetPlayerSoldier(player);
        vehicle = world.CreateVehicle(0, {0, 0, 0}, 0.0f);
        tree = new Tree;
        world.trees.push_back(tree);
        generic = world.CreateGeneric("data\\models\\objects\\crate.mbm", {0, 0, 0}, 0.0f);
        weapon = world.CreateWeapon(1, 1);
        world.AddDroppedWeapon(weapon);
        grenade = world.CreateGrenadePickup();
        world.AddDroppedGrenade(grenade);
        world.SetUpdateObserver(&recorder);
    }

    // The calls of one update of dt in which the simulation gets sim, the bots ai.
    std::vector<Call> Expected(float dt, float sim, float ai, bool aiRuns) const {
        std::vector<Call> calls = {{UpdateStep::Think, sim, player},
                                   {UpdateStep::Think, ai, bot},
                                   {UpdateStep::Simulate, sim, vehicle},
                                   {UpdateStep::Projectiles, sim, nullptr},
                                   {UpdateStep::Physics, sim > 0 ? 100.0f : 0.0f, nullptr},
                                   {UpdateStep::Animate, sim, player},
                                   {UpdateStep::Animate, ai, bot},
                                   {UpdateStep::Scrap, sim, nullptr}};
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
