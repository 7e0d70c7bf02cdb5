#include "model/Bone.h"
#include "model/BonePool.h"
#include "tests/units/ai/FlatMap.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

namespace {

// Bots of side 1 on a flat map, stepped by the world's update on a squad tick.
class BotTickTest : public WorldTest {
protected:
    // A squad of count bots, and a lone bot of the same side in a squad of its own.
    std::vector<Soldier*> PlaceSquad(int count) {
        std::vector<Soldier*> bots;
        for (int i = 0; i < count; ++i) {
            bots.push_back(world.CreateSoldier(0, 1, {50.0f + 0.5f * static_cast<float>(i), 50.0f, 0.0f}, 0.0f));
        }
        loner = world.CreateSoldier(0, 1, {20.0f, 20.0f, 0.0f}, 0.0f);
        StartOnFlatMap(world, 20);
        return bots;
    }

    void Tick() {
        for (TeamBrain& brain : world.ai.brains) {
            brain.phaseTimer = 0.0f;
            for (Squad& squad : brain.squads) {
                squad.thinkTimer = 0.0f;
                squad.tickTimer = 0.1f;
            }
        }
        world.Update(1.0f / 60.0f);
    }

    Soldier* loner = nullptr;
};

// Each bot steers by what stands around it alone: team mates further apart than the crowding
// distance push none of them aside, whichever bot steered before.
TEST_F(BotTickTest, TeamMatesStandingApartPushNobodyAside) {
    for (const int count : {2, 3, 5}) {
        SCOPED_TRACE(count);
        world.Clear();
        const std::vector<Soldier*> bots = PlaceSquad(count);
        ASSERT_EQ(bots.front()->squad, bots.back()->squad);
        for (std::size_t i = 0; i < bots.size(); ++i) {
            bots[i]->SetPosition({50.0f + 10.0f * static_cast<float>(i), 50.0f, 0.0f});
        }
        for (int tick = 0; tick < 3; ++tick) {
            Tick();
            for (const Soldier* bot : bots) {
                EXPECT_FALSE(bot->bot.Has(BotState::Avoiding)) << "tick " << tick;
            }
        }
    }
}

// A bot running to its leader 30 away passes a soldier of another squad standing 7 ahead in its
// way, on the side it stands off the line; nearer than 4 it is pushed aside as well.
TEST_F(BotTickTest, ABotRunningToItsLeaderWalksAroundASoldierInItsWay) {
    const struct {
        float ahead;
        Vec3 direction;
    } cases[] = {{7.0f, Vec3{-7.0f, -0.7f, 0.0f}.Normalized()},
                 {3.0f, (Vec3{-3.0f, -0.7f, 0.0f} * 3.0f + Vec3{3.0f, -0.3f, 0.0f}.Normalized()).Normalized()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead);
        world.Clear();
        const std::vector<Soldier*> bots = PlaceSquad(2);
        ASSERT_NE(loner->squad, bots[1]->squad);
        bots[0]->SetPosition({50.0f, 50.0f, 0.0f});
        bots[1]->SetPosition({80.0f, 50.0f, 0.0f});
        loner->SetPosition({80.0f - c.ahead, 50.3f, 0.0f});
        Tick();
        const Vec3 moving = bots[1]->body.moveDirection.Normalized();
        EXPECT_TRUE(Vec3::NearlyEqual(moving, c.direction, 1e-5f)) << moving.x << ", " << moving.y;
    }
}

// A scavenger facing +x walks to the nearest piece in its view, past nearer ones behind it, and
// sees none beyond 50.
TEST_F(BotTickTest, AScavengerWalksToTheNearestPieceItSees) {
    const struct {
        std::vector<float> pieces;  // along x from the bot
        int chosen;                 // -1: none
    } cases[] = {{{-2.0f, 12.0f, -1.0f, 8.0f, 30.0f, 9.0f}, 3}, {{-3.0f, 55.0f}, -1}, {{20.0f, -1.0f}, 0}};
    for (const auto& c : cases) {
        world.Clear();
        Soldier* bot = PlaceSquad(1).front();
        bot->SetPosition({50.0f, 50.0f, 0.0f});
        bot->body.facing = {1.0f, 0.0f, 0.0f};
        bot->bot.state |= BotState::Scavenger;
        std::vector<ScrapPiece*> pieces;
        for (const float x : c.pieces) {
            Bone* bone = BonePool::Instance().Alloc();
            bone->name = "Head";
            RigidBody body;
            body.position = {50.0f + x, 50.0f, 0.0f};
            pieces.push_back(world.SpawnScrap(bone, body, nullptr, 0, 0.0f));
        }
        const Vec3 waypoint = {-1.0f, -1.0f, -1.0f};
        bot->bot.waypoint = waypoint;
        Tick();
        const Vec3 expected = c.chosen < 0 ? waypoint : pieces[static_cast<std::size_t>(c.chosen)]->body.position;
        EXPECT_TRUE(Vec3::NearlyEqual(bot->bot.waypoint, expected, 1e-6f)) << c.chosen;
    }
}

// A bot holds its fire for its own squad's mates in the shot alone: a lone bot fires past another
// squad's bot standing in its shot, whose mate aimed at the same enemy just before.
TEST_F(BotTickTest, ALoneBotFiresPastAnotherSquadsBotInItsShot) {
    const std::vector<Soldier*> bots = PlaceSquad(2);
    Soldier* enemy = world.CreateSoldier(0, 2, {90.0f, 90.0f, 0.0f}, 0.0f);
    StartOnFlatMap(world, 20);
    const struct {
        Soldier* bot;
        Vec3 at;
    } places[] = {{loner, {50.0f, 50.0f, 0.0f}}, {bots[1], {55.0f, 50.3f, 0.0f}}, {bots[0], {60.0f, 40.0f, 0.0f}}};
    enemy->SetPosition({60.0f, 50.0f, 0.0f});
    for (const auto& place : places) {
        place.bot->SetPosition(place.at);
        Weapon* weapon = world.CreateWeapon(3, 0);
        weapon->loadedAmmo = 30;
        place.bot->weapons = {weapon};
        place.bot->currentWeapon = 0;
        place.bot->bot.target = enemy;
        place.bot->aim = (enemy->body.position - place.at).Normalized();
    }
    bots[1]->bot.target = nullptr;
    Tick();
    EXPECT_TRUE(bots[0]->bot.InState(BotState::WantsFire));
    EXPECT_TRUE(loner->bot.InState(BotState::WantsFire));
}

}  // namespace
