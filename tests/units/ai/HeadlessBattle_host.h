#pragma once

#include "core/Random.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// A level fought out by its bots alone in a real world, at a fixed step and a fixed seed.
struct BattleOutcome {
    int survivingTeams = 0;
    int winner = -1;  // the last team standing, or -1
    int frames = 0;
    bool finite = true;           // no soldier ever stood at a non-finite position
    std::vector<Vec3> positions;  // where everybody ended
};

class HeadlessBattle {
public:
    static constexpr float Step = 1.0f / 60.0f;

    // The physics runs every stage each frame rather than stop at a wall-clock budget, so that a
    // slow machine fights the same battle.
    HeadlessBattle(World& world, unsigned seed) : world(world), seed(seed) {
        SeedGameRandom(seed);
        world.physics.enforceBudget = false;
    }

    // A previous battle's soldiers fall apart as the world clears, which draws random numbers:
    // the seed is set after that, so a battle fought after another one is the same battle.
    bool Load(const std::string& level) {
        world.Clear();
        SeedGameRandom(seed);
        return world.LoadLevel(level, LevelAll);
    }

    // afterUpdate runs after each frame's world update, as the program's drawing would.
    BattleOutcome Run(int frameLimit, const std::function<void(int frame)>& afterUpdate = {}) {
        BattleOutcome outcome;
        for (; outcome.frames < frameLimit && CountTeams(outcome) > 1; ++outcome.frames) {
            world.Update(Step);
            if (afterUpdate) afterUpdate(outcome.frames);
            for (const Soldier* soldier : world.soldiers) {
                const Vec3 at = soldier->body.position;
                outcome.finite = outcome.finite && std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
            }
        }
        CountTeams(outcome);
        outcome.positions = Positions();
        return outcome;
    }

private:
    std::vector<Vec3> Positions() const {
        std::vector<Vec3> at;
        for (const Soldier* soldier : world.soldiers) {
            at.push_back(soldier->body.position);
        }
        return at;
    }

    int CountTeams(BattleOutcome& outcome) const {
        outcome.survivingTeams = 0;
        for (int team = 0; team < world.TeamCount(); ++team) {
            for (const Soldier* soldier : world.teams[static_cast<std::size_t>(team)]) {
                if (soldier->health > 0.0f) {
                    ++outcome.survivingTeams;
                    outcome.winner = team;
                    break;
                }
            }
        }
        if (outcome.survivingTeams != 1) {
            outcome.winner = -1;
        }
        return outcome.survivingTeams;
    }

    World& world;
    unsigned seed;
};
