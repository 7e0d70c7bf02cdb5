/*
 * Runs the physics stages in turn until the time budget is spent, remembering where to go on, and
 * cuts frame times into vehicle sub-steps. Each stage reports whether time is left, measured from
 * the start of the current Step.
 */
#include "physics/PhysicsSystem.h"

#include "core/Clock.h"
#include "physics/Explosion.h"

namespace {

constexpr double kSmallestBudget = 0.00001;

}  // namespace

uint32_t PhysicsSystem::Now() const {
    // This system's own clock wins over the program-wide one, and the real timer serves when
    // neither is set.
    if (clock) return clock();
    return programClock ? programClock() : MillisecondTime();
}

void PhysicsSystem::Step(bool set, double budget) {
    if (set) {
        budgetMs = budget;
    }
    if (budgetMs < kSmallestBudget) {
        return;
    }
    startTime = Now();
    for (unsigned i = 0; i < StageCount; ++i) {
        const bool more = RunStage(nextStage);
        // Moves on before the result is checked: if stage 2 spends the budget, the next Step
        // begins with stage 3.
        nextStage = (nextStage + 1) % StageCount;
        if (!more) {
            return;
        }
    }
}

bool PhysicsSystem::RunStage(unsigned index) {
    switch (index) {
    case 0: return StepProjectiles();
    case 1: return StepModelObjects();
    case 2: return StepSoldiers();
    case 3: return StepVehicles();
    case 4: return StepGenericObjects();
    case 5: return StepItems();
    case 6: return BudgetLeft();
    default: return false;
    }
}

bool PhysicsSystem::BudgetLeft() const {
    // The timer wraps; the signed difference stays right across the wrap.
    const double elapsed = static_cast<double>(static_cast<int32_t>(Now() - startTime));
    return !enforceBudget || elapsed <= budgetMs;
}

void PhysicsSystem::Explode(const Sphere& sphere, float damage, Soldier* attacker) {
    ExplodeInWorld(world, sphere, damage, attacker);
}

std::vector<float> VehicleSubSteps(float frameTime) {
    const float t = frameTime > PhysicsSystem::VehicleMaxStep ? PhysicsSystem::VehicleMaxStep : frameTime;
    // The extra one makes room for the remainder: 0.01 s gives 3 + 1 steps, three of 0.003 and one
    // of about 0.001. A frame time of zero still gives one step of length 0.
    const int count = static_cast<int>(t * 333.33334f + 0.000001f) + 1;
    std::vector<float> steps;
    float remaining = t;
    for (int i = 0; i < count; ++i) {
        if (remaining > PhysicsSystem::VehicleSubStep) {
            steps.push_back(PhysicsSystem::VehicleSubStep);
            remaining -= PhysicsSystem::VehicleSubStep;
        } else {
            steps.push_back(remaining);
            remaining = 0.0f;
        }
    }
    return steps;
}
