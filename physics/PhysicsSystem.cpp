#include "physics/PhysicsSystem.h"

void PhysicsSystem::Step(bool /*setBudget*/, float /*budget*/) {}
