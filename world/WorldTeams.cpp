/*
 * Keeps the team rows with their statistics, names, colours and goals. A team's number is its
 * index in teams, in the statistics columns and in the AI's brains. Statistics are optional:
 * without them scores read 0, colours are white, names are empty and kills go to a single counter
 * if there is one. AddTeam widens the columns along with the rows, while the brains grow only when
 * GetTeamGoals needs them.
 */
#include "world/World.h"

#include "app/Profiles.h"
#include "core/ScopedLock.h"
#include "units/Soldier.h"

#include <algorithm>
#include <cstdio>

namespace {

// The first team row is the player's side.
constexpr int kPlayerSide = 0;

constexpr Vec3 kWhite = {1.0f, 1.0f, 1.0f};
constexpr Vec3 kTeamColours[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 0},
                                 {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {0, 1, 0}, {0, 0, 0}};

// The entry of a statistics array, or null when the team has none (also past the array's end).
int* StatEntry(std::vector<int>& column, int team) {
    // The pointer leads into the vector, so it must be used before the column is next resized, as
    // AddTeam may do.
    return team >= 0 && static_cast<std::size_t>(team) < column.size() ? &column[static_cast<std::size_t>(team)]
                                                                       : nullptr;
}

// The member pointer lets one reader serve all three columns. Missing statistics and a team past
// the column's end both read as 0.
int StatValue(const TeamStats* stats, std::vector<int> TeamStats::*column, int team) {
    if (!stats) {
        return 0;
    }
    const std::vector<int>& values = stats->*column;
    return team >= 0 && static_cast<std::size_t>(team) < values.size() ? values[static_cast<std::size_t>(team)] : 0;
}

}  // namespace

bool World::AddTeam() {
    ScopedLock guard(lock);
    if (TeamCount() >= MaxTeamRows) {
        return false;
    }
    teams.emplace_back();
    if (teamStats) {
        for (std::vector<int>* column : {&teamStats->kills, &teamStats->deaths, &teamStats->suicides}) {
            // The max keeps a column from shrinking: 4 entries stay 4 when the second row is added
            // and become 5 with the fifth. New entries start at 0.
            column->resize(std::max(column->size(), teams.size()));
        }
    }
    return true;
}

int World::CountAliveInTeam(int team) {
    if (!IsValidTeam(team)) {
        return 0;
    }
    int alive = 0;
    for (const Soldier* soldier : teams[static_cast<std::size_t>(team)]) {
        // Health of exactly 0 counts as dead, matching the <= 0 tests that choose whom to revive.
        if (soldier->health > 0.0f) {
            ++alive;
        }
    }
    return alive;
}

Soldier* World::FindDeadSoldier() {
    ScopedLock guard(lock);
    for (const std::vector<Soldier*>& row : teams) {
        for (Soldier* soldier : row) {
            // Soldiers waiting at a spawn point are passed over, as that point will bring them
            // back itself. The query takes the lock again inside this one.
            if (soldier->health <= 0.0f && !IsQueuedAtSpawn(soldier)) {
                return soldier;
            }
        }
    }
    return nullptr;
}

void World::AddKill(int team) {
    if (!IsValidTeam(team)) {
        return;
    }
    // The two counters exclude each other: once statistics exist, killCount is left alone.
    if (teamStats) {
        if (int* kills = StatEntry(teamStats->kills, team)) {
            ++*kills;
        }
    } else if (killCount && team == kPlayerSide) {
        // A Missions game counts the player's side's kills only: the first lesson praises each as
        // the player's, and an enemy's kill of the player's soldier is none of his.
        ++*killCount;
    }
}

void World::AddDeath(int team) {
    // Without statistics a death is not recorded at all; killCount has no counterpart for it.
    if (teamStats && IsValidTeam(team)) {
        if (int* deaths = StatEntry(teamStats->deaths, team)) {
            ++*deaths;
        }
    }
}

void World::AddSuicide(int team) {
    if (teamStats && IsValidTeam(team)) {
        if (int* suicides = StatEntry(teamStats->suicides, team)) {
            ++*suicides;
        }
    }
}

int World::GetKills(int team) const { return IsValidTeam(team) ? StatValue(teamStats, &TeamStats::kills, team) : 0; }

int World::GetDeaths(int team) const { return IsValidTeam(team) ? StatValue(teamStats, &TeamStats::deaths, team) : 0; }

int World::GetSuicides(int team) const {
    return IsValidTeam(team) ? StatValue(teamStats, &TeamStats::suicides, team) : 0;
}

// May be negative. With 5 kills, 2 deaths and 1 suicide it is 2. A suicide reported through both
// AddDeath and AddSuicide costs two points.
int World::GetScore(int team) const { return GetKills(team) - GetDeaths(team) - GetSuicides(team); }

void World::SortScoreboard(std::vector<int>& order) const {
    order.clear();
    for (int team = 0; team < TeamCount(); ++team) {
        order.push_back(team);
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            // Highest score first. Ties may change places: with scores 1, 1, 2 for teams 0, 1, 2,
            // team 2 swaps with team 0 and the order becomes 2, 1, 0.
            if (GetScore(order[i]) < GetScore(order[j])) {
                std::swap(order[i], order[j]);
            }
        }
    }
}

Vec3 World::TeamColour(int team) const {
    // There may be more teams than the ten colours, so team 10 and above are white too.
    if (!teamStats || !IsValidTeam(team) || team >= static_cast<int>(std::size(kTeamColours))) {
        return kWhite;
    }
    return kTeamColours[team];
}

std::string World::GetTeamName(int team) const {
    if (!teamStats || !IsValidTeam(team)) {
        return "";
    }
    if (team > 0) {
        // The prefix takes 6 characters and an int at most 10 digits, so 32 bytes are enough with
        // the terminator.
        char name[32];
        std::snprintf(name, sizeof name, "VodEda%i", team);
        return name;
    }
    const std::vector<Profile>& profiles = Profiles::List();
    // Row 0 carries the name of the chosen profile, and the index may not match any entry in the
    // list.
    const int index = setup.profileIndex;
    return index >= 0 && static_cast<std::size_t>(index) < profiles.size()
               ? profiles[static_cast<std::size_t>(index)].name
               : "";
}

std::vector<std::unique_ptr<AIGoal>>& World::GetTeamGoals(int team) {
    if (!IsValidTeam(team)) {
        static std::vector<std::unique_ptr<AIGoal>> none;
        // All callers with an unknown team share this list, so whatever an earlier one put in it
        // is cleared.
        none.clear();
        return none;
    }
    if (ai.brains.size() <= static_cast<std::size_t>(team)) {
        // Growing may move the brains, so a reference returned earlier should not be kept across a
        // call for a higher team.
        ai.brains.resize(static_cast<std::size_t>(team) + 1);
    }
    return ai.brains[static_cast<std::size_t>(team)].goals;
}

AIGoal* World::AddGoal(int team, Vec3 position, float radius, int wanted) {
    ScopedLock guard(lock);
    if (!IsValidTeam(team)) {
        return nullptr;
    }
    return ai.AddGoal(team, 2, wanted, radius, position, true, nullptr, position);
}

int World::GoalCount() const {
    std::size_t count = 0;
    // Counts over the brains rather than the rows; a team that has no brain yet adds nothing.
    for (const TeamBrain& brain : ai.brains) {
        count += brain.goals.size();
    }
    return static_cast<int>(count);
}

void World::RemoveGoal(const AIGoal* goal) {
    ScopedLock guard(lock);
    for (TeamBrain& brain : ai.brains) {
        for (auto it = brain.goals.begin(); it != brain.goals.end(); ++it) {
            if (it->get() == goal) {
                // The brain owns the goal, so erasing destroys it and the caller's pointer is dead
                // afterwards. The erase also invalidates the iterator, hence the immediate return.
                // A goal that is not found changes nothing.
                brain.goals.erase(it);
                return;
            }
        }
    }
}
