#pragma once

#include "core/Vec3.h"
#include "units/ai/AIGoal.h"
#include "units/ai/BucketGrid.h"
#include "units/ai/LineOfFire.h"
#include "units/ai/NavGrid.h"
#include "units/ai/Steering.h"
#include "units/ai/TeamBrain.h"

#include <memory>
#include <vector>

class Projectile;
class Soldier;
class Vehicle;
class Weapon;
class World;

// A squad's bots step this often, or once a frame in frames longer than this: the way a bot chooses
// on a step is walked until its next.
constexpr float BotStepLength = 0.1f;

// Where something blew up; squads near it look that way. Squads of the source brain do not.
struct DangerEvent {
    Vec3 position;
    float radius;
    const TeamBrain* source;
};

// The bots' skill, from 0 (weakest) to 1.
struct BotSkill {
    float aimSettle = 0.98f;  // aim error shrinks by this each aiming tick
    float gunDelay = 0.2f;    // seconds between shots by weapon kind
    float grenadeDelay = 2.0f;
    float rocketDelay = 3.0f;
    float sightRangeSq = 4225.0f;
    float skill = 0.0f;

    static BotSkill FromSkill(float skill);
    // The skill that a difficulty setting gives.
    static float ForDifficulty(unsigned difficulty);
};

// Directs every bot of a level: one brain per side with its squads, the walkability and obstacle
// grids, the danger events and the explosives in flight that bots watch.
class AIManager {
public:
    static constexpr int NavCellSize = 5;
    static constexpr int BucketCellSize = 100;
    static constexpr float JoinRangeSq = 3.0f;

    // Per level: skill, grids, obstacles, then one brain per team row with its soldiers in squads.
    void Init(World* owner);
    // Forgets the level's brains, squads, danger events and flags when the world is cleared: the
    // flag records point at weapons the world deletes, and soldiers of the next level must not join
    // squads of the last one while it loads.
    void Clear();
    void Update(float dt);
    // Puts a soldier into a nearby small squad of its side, or a new one.
    void AssignBot(Soldier* soldier);
    // Takes a soldier placed into a loaded level under command and sends its side's idle squads to
    // their goals, keeping every brain, goal, squad and obstacle there is (bots' cover points into
    // the obstacles): its side gets a brain when it has none, and the soldier a squad when it has
    // none. A manager that serves another world, or none yet, starts over with Init.
    void AdoptSoldier(World* owner, Soldier* soldier);
    // Takes the soldier out of the world's team row of its team index; the row's last entry takes
    // its place.
    void UnlistSoldier(Soldier* soldier);
    // Takes a soldier out of its squad when that squad belongs to the brain of its side.
    void DetachSoldier(Soldier* soldier);
    // Drops every hold the bots have on a soldier that is about to be destroyed.
    void ForgetSoldier(Soldier* soldier);
    // No side lists the soldier as an enemy any more and no bot aims at it.
    void ForgetAsEnemy(Soldier* soldier);
    // No bot hides behind a vehicle that is about to be destroyed.
    void ForgetVehicle(const Vehicle* vehicle);
    // A flag weapon about to be destroyed leaves its side with no flag to lose.
    void ForgetWeapon(const Weapon* weapon);
    // Appends a goal to the side's brain (made on demand) and returns it; null for a negative side.
    AIGoal* AddGoal(int team, int kind, int wanted, float radius, Vec3 position, bool enabled, const void* object,
                    Vec3 direction);
    // Clearing a goal releases its squads to the side's idle order.
    void SetGoalEnabled(int side, int goalIndex, bool enabled);
    void SetSkill(float skill);
    // Every brain drops its squads' goals and sends its idle squads out again.
    void ReassignGoals();
    // Registers a side's flag for the flag game, creating the flag in the world when asked: every
    // brain gets a goal for it (goal i of every brain belongs to flag i), defending it for its own
    // side and taking it for the others.
    void AddFlag(int side, Vec3 position, bool createFlag);
    // The flag record of a side, or null.
    const AIFlag* FlagOfSide(int side) const;
    void AddDangerEvent(Vec3 position, float radius, const TeamBrain* source);
    void WatchProjectile(Projectile* projectile);
    void UnwatchProjectile(Projectile* projectile);

    float originX = 0.0f;
    float originY = 0.0f;
    std::vector<Projectile*> watchList;
    BotSkill skill;
    std::vector<TeamBrain> brains;
    std::vector<DangerEvent> dangerEvents;
    std::vector<std::unique_ptr<AIFlag>> flags;  // goals point at the records
    BucketGrid buckets;
    NavGrid nav;
    // The scenes of the bot that steers or shoots now; one for all, so that their lists keep their room.
    SteerScene steerScene{};
    FireScene fireScene{};
    World* world = nullptr;

private:
    void BuildObstacles();
    void AlertSquads(const DangerEvent& event);
    void StepBrainPhase(TeamBrain& brain, float dt);
    // Counts down the bot's reaction timer and fires when it wants to and may.
    void FireWhenReady(Soldier& bot, float dt);
    // The squad's bots aim and move on its tick.
    void StepBots(Squad& squad, float dt);
    void CheckFlags(Squad& squad);
    // A member of the squad near flag i takes it, or returns it home when it is its own side's.
    void PickUpFlag(std::size_t flagIndex, Squad& squad);
    // Points every other side's goal for flag i at where its flag now is (or at the carrier's home).
    void RefreshFlagGoals(std::size_t flagIndex, int carrierTeam);
};
