#include "units/ai/AIManager.h"

#include "units/Soldier.h"
#include "world/World.h"

#include <algorithm>

void AIManager::Init(World* owner) {
    world = owner;
    brains.clear();
    brains.resize(static_cast<std::size_t>(owner->TeamCount()));
}

void AIManager::Update(float /*dt*/) {}

void AIManager::AssignBot(Soldier* /*soldier*/) {}

void AIManager::UnlistSoldier(Soldier* soldier) {
    if (!world || soldier->team < 0 || soldier->team >= world->TeamCount()) {
        return;
    }
    std::vector<Soldier*>& row = world->teams[static_cast<std::size_t>(soldier->team)];
    const auto found = std::find(row.begin(), row.end(), soldier);
    if (found != row.end()) {
        *found = row.back();
        row.pop_back();
    }
}

AIGoal* AIManager::AddGoal(int team, int kind, int wanted, float radius, Vec3 position, bool enabled,
                           const void* object, Vec3 direction) {
    if (team < 0) {
        return nullptr;
    }
    if (brains.size() <= static_cast<std::size_t>(team)) {
        brains.resize(static_cast<std::size_t>(team) + 1);
    }
    std::vector<std::unique_ptr<AIGoal>>& goals = brains[static_cast<std::size_t>(team)].goals;
    goals.push_back(std::make_unique<AIGoal>(AIGoal{position, kind, wanted, radius, enabled, object, direction}));
    return goals.back().get();
}
