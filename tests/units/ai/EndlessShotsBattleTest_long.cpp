#include "core/DataFault.h"
#include "tests/units/ai/BattleFixture_host.h"
#include "tests/units/ai/EditedTable_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "units/Projectile.h"
#include "units/ProjectileManager.h"
#include "units/Soldier.h"
#include "world/GrenadeType.h"
#include "world/terrain/LandLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The game's stats tables with the named column of every row of one of them set to value, loaded as
// the game loads them.
void LoadTablesWith(const std::string& table, const std::string& column, const std::string& value) {
    battle_game::WriteEditedTable(table, column, value);
    SoldierTypes.clear();
    WeaponTypes.clear();
    ProjectileTypes.clear();
    ASSERT_TRUE(LoadSoldierStats(battle_game::TablePath("soldiers.txt", table)));
    ASSERT_TRUE(LoadWeaponStats(battle_game::TablePath("weapons.txt", table)));
    ASSERT_TRUE(LoadGrenadeStats(battle_game::TablePath("grenades.txt", table)));
    ASSERT_TRUE(LoadProjectileStats(battle_game::TablePath("projectiles.txt", table)));
}

// Whether the error log tells of the value held where used (what: ...) or holds the line itself.
bool Told(const std::string& what) {
    const std::vector<std::string> reported = ReportedDataFaults();
    return std::any_of(reported.begin(), reported.end(),
                       [&](const std::string& line) { return line.rfind(what + ": ", 0) == 0 || line == what + "\n"; });
}

struct EndlessTable {
    const char* table;
    const char* column;
    const char* value;
    int frames;
    const char* told;
};

// What the shots in flight did over a battle.
struct Flights {
    int mostAlive = 0;
    int aliveAtEnd = 0;
    int notAtANumber = 0;   // shots in flight, frame by frame, at a position that is not a number
    float longest = 0.0f;   // the longest any shot in flight had flown
    float farthest = 0.0f;  // the farthest along any axis from the land's middle any shot in flight was
    bool soldiersFinite = true;
};

// Fights the level with the tables edited, every soldier throwing his grenades as soon as he can, and
// checks the shots in flight frame by frame.
void FightAndCheckShots(World& world, const EndlessTable& c, unsigned seed) {
    SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + c.value + " seed " + std::to_string(seed));
    LoadTablesWith(c.table, c.column, c.value);
    HeadlessBattle battle(world, seed);
    ASSERT_TRUE(battle.Load(battle_game::Level));
    Flights flights;
    for (int frame = 0; frame < c.frames; ++frame) {
        for (Soldier* soldier : world.soldiers) soldier->ThrowGrenade();
        world.Update(HeadlessBattle::Step);
        int alive = 0;
        for (const Projectile& shot : world.projectiles.projectiles) {
            if (!shot.alive) continue;
            ++alive;
            if (!IsFinite(shot.position)) ++flights.notAtANumber;
            flights.longest = std::max(flights.longest, shot.flightTime);
            for (float along : {shot.position.x, shot.position.y, shot.position.z})
                if (std::isfinite(along)) flights.farthest = std::max(flights.farthest, std::fabs(along));
        }
        flights.mostAlive = std::max(flights.mostAlive, alive);
        flights.aliveAtEnd = alive;
        for (const Soldier* soldier : world.soldiers) {
            flights.soldiersFinite = flights.soldiersFinite && IsFinite(soldier->body.position);
        }
    }
    EXPECT_GT(flights.mostAlive, 0) << "nothing was fired";
    EXPECT_EQ(flights.notAtANumber, 0);
    EXPECT_LE(flights.longest, ProjectileManager::MostFlightTime);
    EXPECT_TRUE(flights.soldiersFinite);
    EXPECT_LE(flights.farthest, LandLimit) << "a shot flew beyond any land";
    EXPECT_TRUE(Told(c.told));
    std::printf("%s %s %s seed %u: %d shots at most in flight, %d at the end, longest %.1f s, farthest %.0f\n", c.table,
                c.column, c.value, seed, flights.mostAlive, flights.aliveAtEnd, static_cast<double>(flights.longest),
                static_cast<double>(flights.farthest));
    world.projectiles.Clear();
}

class EndlessShotsBattleTest : public BattleTest {};

// Tables edited so that shots would fly beyond any number, fought out by the bots through the world's
// update for 600 frames. No shot in flight is at a position that is not a number, the soldiers stay
// at numbers, and the error log tells of the value held.
TEST_F(EndlessShotsBattleTest, ShotsBeyondAnyNumberEndAndStayAtNumbers) {
    const EndlessTable cases[] = {
        {"weapons.txt", "speed", "3.4e38", 600, "a weapon's projectile speed"},
        {"grenades.txt", "speed", "3.4e38", 600, "a grenade's throw speed"},
        {"projectiles.txt", "thrust", "3.4e38", 600, "a projectile's thrust"},
        {"projectiles.txt", "gravity", "3.4e38", 600, "a projectile's gravity"},
        {"projectiles.txt", "drag", "3.4e38", 600, "a projectile's drag"},
        // Below 0 they carry shots off upwards or speed them up.
        {"projectiles.txt", "gravity", "-1", 600,
         "edited-projectiles.txt:3: the gravity -1 is negative and is read as 0"},
        {"projectiles.txt", "drag", "-1", 600, "edited-projectiles.txt:3: the drag -1 is negative and is read as 0"},
    };
    for (const EndlessTable& c : cases) {
        for (const unsigned seed : {3u, 7u}) FightAndCheckShots(world, c, seed);
    }
}

class CrawlingShotsBattleTest : public BattleTest, public testing::WithParamInterface<unsigned> {};

// Shots that would crawl for ever: the battle goes on past the bound of a flight, which no shot in
// flight outlives.
TEST_P(CrawlingShotsBattleTest, ShotsThatCrawlEndAtTheBoundOfAFlight) {
    FightAndCheckShots(world, {"weapons.txt", "speed", "1e-30", 1500, "a weapon's projectile speed"}, GetParam());
}

// A suite for each seed, so that the two long battles run side by side.
INSTANTIATE_TEST_SUITE_P(Seed3, CrawlingShotsBattleTest, testing::Values(3u));
INSTANTIATE_TEST_SUITE_P(Seed7, CrawlingShotsBattleTest, testing::Values(7u));

}  // namespace
