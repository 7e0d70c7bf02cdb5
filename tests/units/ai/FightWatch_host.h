#pragma once

#include "units/Soldier.h"
#include "units/ai/AIManager.h"
#include "units/ai/BotState.h"
#include "units/ai/Squad.h"
#include "world/World.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

// Watches a battle frame by frame for the longest time in which nobody was hurt while two enemies
// stood within sight of each other: the fighting stopped though it could go on.
class SilenceWatch {
public:
    // Looking for enemies in sight casts rays, so it is done once in this many frames.
    explicit SilenceWatch(int framesPerLook) : framesPerLook(framesPerLook) {}

    void AfterFrame(World& world, int frame, float dt) {
        bool hurt = false;
        for (const Soldier* soldier : world.soldiers) {
            const auto known = health.find(soldier);
            hurt = hurt || (known != health.end() && known->second > 0.0f && soldier->health < known->second);
            health[soldier] = soldier->health;
        }
        if (frame % framesPerLook == 0) {
            inSight = EnemiesInSight(world);
        }
        silence = hurt || !inSight ? 0.0f : silence + dt;
        if (silence > longest) {
            longest = silence;
            endsAt = "frame " + std::to_string(frame);
        }
    }

    float longest = 0.0f;
    std::string endsAt;

private:
    static bool EnemiesInSight(World& world) {
        for (Soldier* one : world.soldiers) {
            for (Soldier* other : world.soldiers) {
                if (one->team < other->team && one->health > 0.0f && other->health > 0.0f &&
                    Vec3::DistanceSquared(one->body.position, other->body.position) <= world.ai.skill.sightRangeSq &&
                    one->CanSeeSoldier(other)) {
                    return true;
                }
            }
        }
        return false;
    }

    int framesPerLook;
    std::map<const Soldier*, float> health;
    bool inSight = false;
    float silence = 0.0f;
};

// Watches, on every 0.1 s step, for the longest time a bot leading a guarding squad has stood at one
// spot, not walking, with nobody to fight and its squad out of contact: it should look around and
// walk on once its side's goal pass gives it its next point.
class GuardWaitWatch {
public:
    void AfterStep(World& world, float step) {
        constexpr float StillSq = 1.0f;
        for (TeamBrain& brain : world.ai.brains) {
            for (const Squad& squad : brain.squads) {
                const Soldier* leader = squad.leader;
                auto& [at, seconds] = standing[&squad];
                const bool waits = leader && !leader->playerControlled && squad.order == HoldAreaOrder &&
                                   !squad.contact && !leader->bot.target && !leader->bot.Has(BotState::Moving);
                if (!waits || Vec3::DistanceSquared(at, leader->body.position) > StillSq) {
                    at = leader ? leader->body.position : Vec3{};
                    seconds = 0.0f;
                    continue;
                }
                seconds += step;
                longest = std::max(longest, seconds);
            }
        }
    }

    float longest = 0.0f;

private:
    std::map<const Squad*, std::pair<Vec3, float>> standing;  // where each guard leader stopped, and how long ago
};
