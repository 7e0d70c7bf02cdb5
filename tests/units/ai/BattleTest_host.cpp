#include "app/DirectInputKeys.h"
#include "app/Keyboard.h"
#include "app/ScriptedInput.h"
#include "frontend/GameMissionWorld.h"
#include "frontend/MissionScript.h"
#include "model/Bone.h"
#include "model/Model.h"
#include "physics/SoldierContact.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "scene/CameraPair.h"
#include "scene/GameCamera.h"
#include "tests/frontend/FakeMission.h"
#include "tests/units/ScriptedControllerInput.h"
#include "tests/units/ai/BattleFixture_host.h"
#include "tests/units/ai/BattleGame_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "tests/world/WorldFixture.h"
#include "units/ActionState.h"
#include "units/PlayerController.h"
#include "units/ProjectileType.h"
#include "units/Weapon.h"
#include "units/WeaponType.h"
#include "units/ai/AIManager.h"
#include "units/ai/BotState.h"
#include "units/ai/GroundPlane.h"
#include "world/GrenadeType.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string BattleLevel = battle_game::Level;
constexpr int FrameLimit = 60 * 60;  // a minute

// The whole fight, with its scavenging: the leak checker also sees what the carried pieces own.
TEST_F(BattleTest, TheBotsFightToTheLastSideStanding) {
    HeadlessBattle battle(world, 11);
    ASSERT_TRUE(battle.Load(BattleLevel));
    ASSERT_EQ(world.soldiers.size(), 8u);
    for (Soldier* soldier : world.soldiers) {
        ASSERT_TRUE(soldier->model.FindBone("Head"));
        ASSERT_GT(soldier->health, 0.0f);
    }
    std::vector<Vec3> start;
    for (const Soldier* soldier : world.soldiers) {
        start.push_back(soldier->body.position);
    }
    const BattleOutcome outcome = battle.Run(FrameLimit);
    EXPECT_TRUE(outcome.finite);
    EXPECT_EQ(outcome.survivingTeams, 1);
    EXPECT_LT(outcome.frames, FrameLimit);
    // Everybody went into the fight: nobody stood where it started.
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_GT(Vec3::DistanceSquared(outcome.positions[i], start[i]), 1.0f) << i;
    }
}

// The last lesson as the game screen plays it, its lines dismissed with Return as soon as each
// waits, or after a while: the soldier walks a few steps during the briefing and is still up on the
// bank, alive and short of the meeting point, when the player gets him; standing there wins nothing.
TEST_F(BattleTest, TheLastLessonLeavesTheWayToTheRiverBedToThePlayer) {
    constexpr float Frame = 1.0f / 30.0f;
    const Vec3 meeting = {70.58f, -90.36f, -53.42f};
    std::filesystem::copy(battle_game::SourceData + "dialogue", "data/dialogue",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    for (const int readingFrames : {1, 90}) {
        SCOPED_TRACE(readingFrames);
        CameraPair cameraPair;
        Soldier* soldier = LoadLesson(3, "tutorial04.txt", cameraPair);
        ASSERT_NE(soldier, nullptr);
        PlayerController& controller = PlayerController::Instance();
        ScreenRules screen(world, cameraPair);
        MissionScript& rules = screen.rules;
        // The game screen's start, then the rules' first step.
        StartGameScreen(cameraPair, *soldier);
        rules.Update(0.0f);
        int waited = 0;
        int frame = 0;
        for (; frame < 30 * 60 * 10 && rules.stage < 3; ++frame) {
            if (world.dialogue.IsWaitingForKey() && ++waited >= readingFrames) {
                world.dialogue.SetTimer(0.0f);  // what Return does to a line that waits
                waited = 0;
            }
            GameFrame(cameraPair, rules, Frame);
        }
        ASSERT_EQ(rules.stage, 3);
        for (int still = 0; still < 30 * 20; ++still, ++frame) {
            GameFrame(cameraPair, rules, Frame);
        }
        EXPECT_EQ(controller.soldier, soldier);
        EXPECT_GT(soldier->health, 0.0f);
        EXPECT_GT(Vec3::Distance(soldier->body.position, meeting), 60.0f);
        EXPECT_EQ(rules.stage, 3) << "won without a step";
        controller.cameras = nullptr;
        world.Clear();
    }
}

// The first lesson as the game screen plays it, its briefing read: a shot kills a soldier, and the
// praise for a kill follows only when the shot was the player's; an enemy's kill of the player's
// soldier brings none.
TEST_F(BattleTest, TheFirstLessonPraisesOnlyAKillByThePlayersSide) {
    constexpr float Frame = 1.0f / 30.0f;
    constexpr int BulletKind = 1;
    constexpr float KillingDamage = 1000.0f;
    std::filesystem::copy(battle_game::SourceData + "dialogue", "data/dialogue",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    for (const bool byThePlayer : {false, true}) {
        SCOPED_TRACE(byThePlayer ? "the player kills an enemy" : "an enemy kills the player");
        CameraPair cameraPair;
        Soldier* player = LoadLesson(0, "tutorial01.txt", cameraPair);
        ASSERT_NE(player, nullptr);
        ASSERT_FALSE(world.teams[1].empty());
        Soldier* enemy = world.teams[1].front();
        ScreenRules screen(world, cameraPair);
        MissionScript& rules = screen.rules;
        StartGameScreen(cameraPair, *player);
        rules.Update(0.0f);
        for (int frame = 0; frame < 30 * 60 * 5 && rules.stage < 3; ++frame) {
            if (world.dialogue.IsWaitingForKey()) {
                world.dialogue.SetTimer(0.0f);  // what Return does to a line that waits
            }
            GameFrame(cameraPair, rules, Frame);
        }
        ASSERT_EQ(rules.stage, 3);
        Soldier* shooter = byThePlayer ? player : enemy;
        Soldier* victim = byThePlayer ? enemy : player;
        const Vec3 chest = victim->model.FindBone("Chest")->WorldMatrix().Translation();
        world.projectiles.Fire(BulletKind, chest - Vec3{3.0f, 0.0f, 0.0f}, {150.0f, 0.0f, 0.0f}, KillingDamage,
                               shooter);
        bool praised = false;
        for (int frame = 0; frame < 30 * 5; ++frame) {
            GameFrame(cameraPair, rules, Frame);
            for (const DialogueLine& line : world.dialogue.lines) {
                praised = praised || line.text.format == "Nice Kill Soldier.";
            }
        }
        EXPECT_LE(victim->health, 0.0f);
        EXPECT_EQ(praised, byThePlayer);
        PlayerController::Instance().cameras = nullptr;
        world.Clear();
    }
}

// An alerted bot that has turned to its danger looks around for itself: an enemy it sees there joins
// its side's sighted enemies, marked known and seen, before any visibility pass of its side.
TEST_F(BattleTest, ABotThatLooksAroundAddsTheEnemyItSeesToItsSide) {
    HeadlessBattle battle(world, 11);
    ASSERT_TRUE(battle.Load(BattleLevel));
    Soldier* watcher = world.teams[1][1];
    Soldier* enemy = world.teams[2][1];
    ASSERT_NE(watcher, GetPlayerSoldier());
    TeamBrain& brain = world.ai.brains[1];
    ASSERT_TRUE(brain.enemies.empty());
    const Vec3 towards = (enemy->body.position - watcher->body.position).Normalized();
    watcher->SetFacingTarget(towards, true);
    watcher->alerted = true;
    watcher->dangerDirection = towards;
    // One tick of the watcher's squad and nothing else: no brain runs a phase.
    for (TeamBrain& each : world.ai.brains) {
        each.phaseTimer = 0.0f;
        for (Squad& squad : each.squads) {
            squad.thinkTimer = 0.0f;
            squad.tickTimer = &squad == watcher->squad ? 0.1f : 0.0f;
        }
    }
    world.ai.Update(0.0f);
    EXPECT_FALSE(watcher->alerted);
    const auto listed = std::find_if(brain.enemies.begin(), brain.enemies.end(),
                                     [enemy](const EnemySighting& sighting) { return sighting.soldier == enemy; });
    ASSERT_NE(listed, brain.enemies.end());
    EXPECT_TRUE(enemy->bot.sightMask & BotState::KnownBit(1));
    EXPECT_TRUE(enemy->bot.sightMask & BotState::SeenBit(1));
}

// Soldiers made together as the battle starts, and one revived beside a soldier that has not yet got
// going, stand where they were put on the first step: none is shoved by a collision sphere left at the origin or
// where a revived soldier fell.
TEST_F(BattleTest, NewAndRevivedSoldiersStandWhereTheyArePut) {
    HeadlessBattle battle(world, 11);
    ASSERT_TRUE(battle.Load(BattleLevel));
    std::vector<Soldier*> placed;
    for (int i = 0; i < 9; ++i) {
        placed.push_back(world.CreateSoldier(i % 5, 1, {-60.0f + 4.0f * (i % 3), 40.0f + 4.0f * (i / 3), 5.0f}, 0.0f));
    }
    Soldier* fallen = world.teams[2].front();
    Soldier* neighbour = world.teams[2].back();
    fallen->TakeDamage(fallen->body.position, 1000.0f, nullptr, "All");
    ASSERT_LE(fallen->health, 0.0f);
    battle.Run(1);
    const Vec3 beside = neighbour->body.position + Vec3{2.5f, 0.0f, 0.0f};
    ASSERT_TRUE(world.RespawnSoldier(beside, 2, 0));
    placed.push_back(fallen);
    placed.push_back(neighbour);
    std::vector<Vec3> before;
    for (const Soldier* soldier : placed) {
        before.push_back(soldier->body.position);
    }
    battle.Run(1);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Vec3 moved = placed[i]->body.position - before[i];
        EXPECT_LT(std::hypot(moved.x, moved.y), 0.1f) << "soldier " << i;
    }
}

// The ways the world brings a fallen soldier back at a point of its choosing: the game rules' revival
// and the level's spawn points.
struct BringBack {
    const char* name;
    void (*at)(World& world, Vec3 point);
};

const BringBack BringBacks[] = {
    {"the rules' revival", [](World& world, Vec3 point) { ASSERT_TRUE(world.RespawnSoldier(point, 2, 0)); }},
    {"a spawn point",
     [](World& world, Vec3 point) {
         world.AddSpawnPoint(point, 2, 0.0f, 1);
         world.UpdateSpawns(HeadlessBattle::Step);
     }},
};

// A soldier brought back where a live soldier of its side stands is put beside it: on the next frame
// nobody is shoved further than its own walk, and the two stand clear of each other's contact.
TEST_F(BattleTest, ASoldierBroughtBackOntoALiveOneStandsBesideIt) {
    for (const BringBack& way : BringBacks) {
        SCOPED_TRACE(way.name);
        HeadlessBattle battle(world, 11);
        ASSERT_TRUE(battle.Load(BattleLevel));
        Soldier* fallen = world.teams[2].front();
        Soldier* standing = world.teams[2].back();
        fallen->TakeDamage(fallen->body.position, 1000.0f, nullptr, "All");
        ASSERT_LE(fallen->health, 0.0f);
        battle.Run(2);
        way.at(world, standing->body.position);
        ASSERT_GT(fallen->health, 0.0f);
        std::vector<Vec3> before;
        for (const Soldier* soldier : world.soldiers) {
            before.push_back(soldier->body.position);
        }
        world.Update(HeadlessBattle::Step);
        for (std::size_t i = 0; i < world.soldiers.size(); ++i) {
            const SoldierMotion& body = world.soldiers[i]->body;
            const Vec3 moved = body.position - before[i];
            // A walk on the steepest way down covers twice its level stride.
            const float walk = 2.0f * body.moveSpeed * HeadlessBattle::Step;
            EXPECT_LE(std::hypot(moved.x, moved.y), walk + 0.01f) << "soldier " << i;
        }
        const Vec3 apart = fallen->collision.centre - standing->collision.centre;
        const float reach = (fallen->collision.radius + standing->collision.radius) * SoldierSideReach;
        EXPECT_GE(std::hypot(apart.x, apart.y), reach);
    }
}

// A shot that does no harm goes unnoticed; one that hurts alerts the squad it strikes towards the
// shooter.
TEST_F(BattleTest, OnlyAShotThatHurtsAlertsTheSoldierItHits) {
    HeadlessBattle battle(world, 11);
    ASSERT_TRUE(battle.Load(BattleLevel));
    Soldier* shooter = world.teams[2].front();
    // Not the first of its side, which the player controls.
    Soldier* struck = world.teams[1][1];
    ASSERT_NE(struck, GetPlayerSoldier());
    for (const float damage : {0.0f, 5.0f}) {
        const Vec3 chest = struck->model.FindBone("Chest")->WorldMatrix().Translation();
        world.projectiles.Fire(1, chest - Vec3{6.0f, 0.0f, 0.0f}, {150.0f, 0.0f, 0.0f}, damage, shooter);
        const float health = struck->health;
        for (int frame = 0; frame < 6 && struck->health == health; ++frame) {
            world.Update(HeadlessBattle::Step);
        }
        EXPECT_EQ(struck->health, health - damage) << damage;
        EXPECT_EQ(struck->alerted, damage > 0.0f) << damage;
        EXPECT_EQ(struck->squad->underFire, damage > 0.0f) << damage;
    }
}

// The level as loaded without models or stats tables, on the generated land it names.
class BareBattleTest : public BattleFolderTest {
protected:
    static void SetUpTestSuite() {
        std::filesystem::create_directories(battle_game::Folder());
        content::Output generated(battle_game::Folder() / "data");
        content::GenerateTerrain(generated);
        ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
    }
};

// Without their models the soldiers can neither walk nor fight (the same battle with models is
// compared frame by frame above); they stand on the land the level names and come to no harm.
TEST_F(BareBattleTest, SoldiersWithoutModelsStandOnTheLevelsLand) {
    HeadlessBattle battle(world, 11);
    ASSERT_TRUE(battle.Load(BattleLevel));
    ASSERT_EQ(world.soldiers.size(), 8u);
    const BattleOutcome outcome = battle.Run(600);
    EXPECT_TRUE(outcome.finite);
    for (const Soldier* soldier : world.soldiers) {
        const Vec3 at = soldier->body.position;
        EXPECT_NEAR(world.terrain.HeightAt(at.x, at.y), at.z, 2.0f) << at.x << ", " << at.y;
        EXPECT_GT(soldier->health, 0.0f) << at.x << ", " << at.y;
    }
}

}  // namespace
