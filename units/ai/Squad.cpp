#include "units/ai/Squad.h"

#include "core/Random.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"
#include "units/ai/TeamBrain.h"

#include <algorithm>

Squad::Squad(AIManager* owner)
    : tickTimer(static_cast<float>(GameRandom() % 1000) * 0.0001f),
      thinkTimer(static_cast<float>(GameRandom() % 1000) * 0.001f),
      manager(owner) {}

float Squad::ChosenSpacing(int i) {
    const float root = 1.5f * static_cast<float>(i) + 3.0f;
    return root * root;
}

float Squad::JoinSpacing(int n) {
    const float root = 1.5f * static_cast<float>(n) + 5.0f;
    return root * root;
}

void Squad::AddMember(Soldier* soldier) {
    const float oldCount = static_cast<float>(members.size());
    centre = centre * oldCount;
    soldier->squad = this;
    members.push_back(soldier);
    if (leader) {
        soldier->spacing = JoinSpacing(MemberCount());
    } else {
        leader = soldier;
    }
    centre = (centre + soldier->body.position) * (1.0f / static_cast<float>(members.size()));
}

bool Squad::RemoveMember(Soldier* soldier) {
    const auto found = std::find(members.begin(), members.end(), soldier);
    if (found == members.end()) {
        soldier->squad = nullptr;
        return false;
    }
    members.erase(found);
    soldier->squad = nullptr;
    if (soldier != leader) {
        return false;
    }
    leader = nullptr;
    ChooseLeader();
    if (members.empty()) {
        brain->RemoveSquad(this);
        return true;
    }
    if (order != JoinSquadOrder && !leader->playerControlled && MemberCount() < 3 && order != HoldAreaOrder &&
        order != TakeFlagOrder) {
        Squad* nearest = brain->NearestOtherSquad(this);
        if (nearest) {
            order = JoinSquadOrder;
            link = nearest;
            target = nearest->centre;
        }
    }
    return false;
}

void Squad::ChooseLeader() {
    if (members.empty()) {
        leader = nullptr;
        return;
    }
    Soldier* candidate = members.front();
    for (std::size_t i = 1; i < members.size(); ++i) {
        if (candidate->playerControlled && candidate->health > 0.0f) {
            break;
        }
        Soldier* member = members[i];
        if (member->health > candidate->health || (member->playerControlled && member->health > 0.0f)) {
            candidate = member;
        }
    }
    leader = candidate;
    int follower = 0;
    for (Soldier* member : members) {
        if (member != leader) {
            member->spacing = ChosenSpacing(++follower);
        }
    }
}

namespace {

// The step that keeps a cell index following a coordinate, one cell at a time.
int FollowStep(float coordinate, float cellStart, float cellSize, int index, int count) {
    if (coordinate < cellStart && index > 0) {
        return -1;
    }
    if (coordinate > cellStart + cellSize && index < count - 1) {
        return 1;
    }
    return 0;
}

}  // namespace

void Squad::Tick() {
    if (!leader) {
        return;
    }
    BucketGrid& grid = manager->buckets;
    const Vec3 at = leader->body.position;
    const float size = static_cast<float>(grid.cellSize);
    const int column = cellColumn + FollowStep(at.x, static_cast<float>(cellColumn) * size + grid.originX, size,
                                               cellColumn, grid.cols);
    const int row =
        cellRow + FollowStep(at.y, static_cast<float>(cellRow) * size + grid.originY, size, cellRow, grid.rows);
    if (column != cellColumn || row != cellRow) {
        grid.MoveSquad(this, column, row);
    }
    seesLeader = true;
    for (Soldier* member : members) {
        if (member != leader && !manager->nav.CanWalk(member->body.position, at, false)) {
            seesLeader = false;
        }
    }
}
