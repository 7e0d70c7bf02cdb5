#pragma once

#include "core/Random.h"
#include "tests/physics/PlayFixture.h"
#include "tests/units/ai/FlatMap.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "units/ai/BotState.h"
#include "units/ai/Squad.h"
#include "world/GenericObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

// Bots of box soldiers on flat land at z = 0 from (0, 0) to (size, size), with a flat hand-made map of
// navigation cells over the same land, stepped by the world's update as the game steps them. Walls
// put up after the bots' start are known neither to their map nor to their steering.
class FlatLandBotTest : public PlayTest {
protected:
    static constexpr float Frame = 1.0f / 30.0f;

    ~FlatLandBotTest() override { ClearLand(); }

    // A land of its own for each seed of the game's random numbers, flat unless given its heights on
    // a grid of 10 x 10 squares.
    void MakeLand(unsigned seed, float size, const std::function<float(float, float)>& height = Flat) {
        SeedGameRandom(seed);
        constexpr int Squares = 10;
        FillTerrain(world.terrain, GridLand(Squares, 0.0f, 0.0f, size, height, Flat));
        landSize = size;
    }

    static float Flat(float, float) { return 0.0f; }

    // Plays the game at each frame rate over seeds 1 to 3, each time on a flat land of 200 of its own.
    void AtRatesAndSeeds(std::initializer_list<float> rates, const std::function<void(float framesPerSecond)>& game) {
        for (const float framesPerSecond : rates) {
            for (const unsigned seed : {1u, 2u, 3u}) {
                SCOPED_TRACE(testing::Message() << framesPerSecond << " frames a second, seed " << seed);
                MakeLand(seed, 200.0f);
                game(framesPerSecond);
                ClearLand();
            }
        }
    }

    // The bots' squads and brains over the soldiers placed so far, with bucket cells of 100 over the
    // land (at least 3 x 3 of them).
    void StartBots() {
        StartOnFlatMap(world, static_cast<int>(landSize / 5.0f), std::max(static_cast<int>(landSize / 100.0f), 3));
    }

    // Moves the member into the leader's squad, as its side's merging of squads would.
    static void JoinSquad(Soldier* leader, Soldier* member) {
        if (member->squad != leader->squad) {
            member->squad->RemoveMember(member);
            leader->squad->AddMember(member);
        }
    }

    // Starts the bots over the soldiers placed so far with the member in the leader's squad, which
    // the leader leads; a fatal failure when it does not.
    void StartSquadOfTwo(Soldier* leader, Soldier* member) {
        StartBots();
        JoinSquad(leader, member);
        ASSERT_EQ(leader->squad->leader, leader);
    }

    // Puts the leader's squad of side 1 on a new goal holding the area, its leader done walking its way
    // and looking around where it stands for the rest of the test.
    void GuardStandingWhereItIs(Soldier* leader, float radius, Vec3 area) {
        world.ai.AddGoal(1, HoldAreaGoal, 2, radius, area, true, nullptr, {});
        Squad& squad = *leader->squad;
        world.ai.brains[1].PutOnGoal(&squad, static_cast<int>(world.ai.brains[1].goals.size()) - 1, 0);
        squad.path.clear();
        leader->bot.pathNode = nullptr;
        leader->bot.flags &= static_cast<std::uint8_t>(~BotState::HasWaypoint);
        squad.lookAround = 100;
    }

    // Gives side 1 a goal holding the area of radius 10 and sends the guard's squad on its way to the
    // point within it.
    void SendGuardTo(Soldier* guard, Vec3 area, Vec3 point) {
        world.ai.AddGoal(1, HoldAreaGoal, 1, 10.0f, area, true, nullptr, {});
        world.ai.brains[1].GoalPass();
        Squad& squad = *guard->squad;
        ASSERT_EQ(squad.order, HoldAreaOrder);
        squad.target = point;
        squad.Plan(nullptr);
        ASSERT_NE(guard->bot.pathNode, nullptr);
    }

    // A tall box standing on the land from below it to above a soldier's head.
    void PutUpWall(Vec3 centre, Vec3 half) {
        GenericObject* wall = new GenericObject(&world);
        world.genericObjects.push_back(wall);
        wall->model.CreateEmpty(false);
        wall->model.Data()->RandomID = 0.5f;
        FillBox(wall->model.Root()->mesh, "wall", {0.0f, 0.0f, 0.0f}, half);
        wall->body.position = centre;
        wall->model.Root()->SetPosition(centre, false);
        ASSERT_TRUE(wall->collision.Attach(wall->model, "wall"));
        Refresh(wall->collision);
    }

    // A weapon of the kind as the soldier's only one, with rounds in its clip or spent.
    void Arm(Soldier* soldier, int kind, bool loaded) {
        Weapon* weapon = world.CreateWeapon(kind, 0);
        weapon->loadedAmmo = loaded ? 30 : 0;
        weapon->reserveAmmo = 0;
        soldier->weapons = {weapon};
        soldier->currentWeapon = 0;
    }

    // The world's clearing only unlists generic objects.
    void ClearLand() {
        for (GenericObject* object : world.genericObjects) {
            delete object;
        }
        world.genericObjects.clear();
        world.Clear();
    }

    float landSize = 0.0f;
};
