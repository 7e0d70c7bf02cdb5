#pragma once

#include "units/ai/AIFlag.h"
#include "units/ai/AIGoal.h"
#include "units/ai/Squad.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class Soldier;
class World;

// An enemy the side has seen, and where it was last seen.
struct EnemySighting {
    Soldier* soldier;
    Vec3 lastKnown;
};

// The shared mind of one side: its squads and goals. Squads are kept in a list because soldiers,
// goals and bucket cells point at them; moving a brain re-points its squads at the new brain.
class TeamBrain {
public:
    TeamBrain() = default;
    TeamBrain(int side, World* world);
    TeamBrain(TeamBrain&& other) noexcept;
    TeamBrain& operator=(TeamBrain&& other) noexcept;
    TeamBrain(const TeamBrain&) = delete;
    TeamBrain& operator=(const TeamBrain&) = delete;

    // Appends a squad moved from the given one and returns it.
    Squad& AddSquad(Squad&& squad);
    // Takes the squad off its goal and its bucket cell, clears every link and erases it.
    void RemoveSquad(Squad* squad);
    // The nearest other squad with members by leader distance; a later one must be strictly nearer.
    Squad* NearestOtherSquad(const Squad* squad);
    // Marks the enemies that the side's squads see now and lists them; then lets small squads take
    // in squads they see nearby.
    void VisibilityPass();
    // Shares bots between the flag's defence and attack, staffs the goals and moves each squad on
    // by its order.
    void GoalPass();
    // Takes the members of every squad on the same goal that is close and seen into a squad of fewer
    // than five; true when it took any.
    bool FillSquad(Squad* squad);
    // Takes the soldier off the side's enemy list.
    void ForgetEnemy(Soldier* soldier);
    // Hands a squad of at most two to a reachable squad nearby.
    void MergeSmallSquad(Squad* squad);
    // Moves the first count members of the squad into a new squad with no goal.
    void SplitSquad(Squad* squad, int count);
    void ResetGoals();
    // Sends every idle squad not led by the player to the nearest goal that wants more bots.
    void AssignIdleSquads();
    // Each goal's assigned count from the members its squads have now: soldiers die and leave
    // squads, and a squad gone with its last member leaves its goal, so a count kept from the
    // assignments alone would keep a goal full of the fallen and later squads idle for good.
    void CountAssigned();
    // Staffs every enabled goal short of bots with the nearest idle squad.
    void StaffGoals();
    // Splits off the squad's excess over the goal, then puts the squad on the goal.
    void PutOnGoal(Squad* squad, int goalIndex, int splitAbove);
    // A soldier of the side at `at` noticed a shot travelling along `along`: unless a look-out goal
    // already covers it, a goal to look towards the shooter is opened.
    void ReportShot(Vec3 at, Vec3 along);
    // How many of n bots defend the side's flag in the flag game; the rest attack.
    static int FlagDefenders(int n, bool flagAtHome);
    static constexpr std::uint8_t PlaysFlagGame = 8;
    std::uint8_t IdleOrder() const { return side == 0 ? FollowPlayerOrder : ::IdleOrder; }

    std::list<EnemySighting> enemies;
    std::vector<std::unique_ptr<AIGoal>> goals;
    float phaseTimer = 0.0f;
    std::uint32_t sideMask = 0;
    int side = 0;
    int phase = 0;
    int botCount = 0;
    std::uint8_t flags = 0;
    std::list<Squad> squads;
    World* world = nullptr;

private:
    void ShareFlagGoals();
    void StepOrder(Squad& squad, float& followDistance);
    void HoldArea(Squad& squad);
    void FollowPlayer(Squad& squad, float& followDistance);
    void LookAtShot(Squad& squad);
    void TakeFlag(Squad& squad);
    // Whether the squad's path still leads somewhere from which `to` is reached straight, so the
    // squad keeps it.
    bool PathStillLeadsTo(const Squad& squad, Vec3 to) const;
};
