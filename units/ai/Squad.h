#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <list>
#include <vector>

class AIManager;
class Soldier;
class TeamBrain;

// Orders of a squad; a goal's kind becomes the order of a squad sent to it.
enum SquadOrder : std::uint8_t {
    IdleOrder = 0,
    HoldAreaOrder = 2,
    WanderOrder = 3,
    JoinSquadOrder = 4,
    GoToPointOrder = 5,
    FollowPlayerOrder = 6,
    LookAtShotOrder = 7,
    TakeFlagOrder = 8,
};

// A handful of bots of one side that move together behind a leader. Members point into `path`, so
// it is a list whose nodes stay where they are.
class Squad {
public:
    static constexpr int MaxJoinable = 4;  // a squad with more members takes no new bot

    explicit Squad(AIManager* manager);

    // The first member leads; later ones keep a spacing that grows with the squad.
    void AddMember(Soldier* soldier);
    // Takes the soldier out; a squad left empty is removed by its brain, so the caller must not use
    // this squad afterwards when it returns true.
    bool RemoveMember(Soldier* soldier);
    void ChooseLeader();
    // The 0.1 s step: follows the leader at most one bucket cell per axis and checks whether every
    // member can walk straight to the leader.
    void Tick();
    // Plans the squad's route to `target`; with a member, that member's way back to the leader.
    void Plan(Soldier* member);
    // The 1 s step: contact with enemies nearby, the scavenger, targets and cover while in contact,
    // glances around and joining another squad while not.
    void Think();
    // The 0.1 s step of the player's squad: the path is a trail of the player's cells.
    void TrackPlayer();
    // Members that are losing their fight take the nearest vehicle or obstacle between them and their
    // target.
    void CoverSearch();
    // Whether the node (by address) is still in the path, and the node after it (null at the end).
    bool InPath(const std::int32_t* node) const;
    const std::int32_t* NextNode(const std::int32_t* node) const;
    int MemberCount() const { return static_cast<int>(members.size()); }

    // Spacing of the i-th follower (from 1) when leaders are chosen, and of a bot joining a squad of n.
    static float ChosenSpacing(int i);
    static float JoinSpacing(int n);

    Squad* link = nullptr;
    Soldier* leader = nullptr;
    Vec3 target = {0.0f, 0.0f, 0.0f};
    Vec3 centre = {0.0f, 0.0f, 0.0f};
    std::list<std::int32_t> path;
    int cellColumn = 0;
    int cellRow = 0;
    bool seesLeader = false;
    bool contact = false;
    float tickTimer;
    float thinkTimer;
    TeamBrain* brain = nullptr;
    std::uint8_t order = ::IdleOrder;
    int goal = -1;
    int lookAround = 0;
    bool underFire = false;
    // Thinks in a row, in contact, in which the squad held an area and none of its members stood
    // within its weapon's reach of its target.
    int heldOffThinks = 0;
    // Held off long enough, the squad's area gives way: it goes out to fight until it is out of
    // contact again.
    bool fightsBeyondArea = false;
    std::vector<Soldier*> members;
    AIManager* manager;

private:
    // The leader's navigation cell, -1 without a leader or a grid.
    int LeaderCell() const;
    bool SeesEnemiesAround() const;
    // Whether some member stands within its weapon's reach of its target.
    bool ReachesATarget() const;
    // Counts the thinks in which a guarding squad's targets stay out of its reach, and lets its area
    // give way once they have lasted too long.
    void WeighGoingOut();
    // A member left beyond the cells around its leader's is out of the squad's contact: it looks for
    // enemies itself and takes its own target.
    void StragglersLook();
    void PickScavenger();
    void GlanceAside(Soldier& member) const;
    // The player's soldier takes the nearest obstacle close by as its cover.
    void CoverPlayer();
    std::uint8_t SideIdleOrder() const;
};
