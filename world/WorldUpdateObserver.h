#pragma once

// The calls of World::Update that hand a time to another part of the game, in the order they run.
enum class UpdateStep {
    Think,
    Simulate,
    Projectiles,
    Physics,  // the time is the budget; the frame time goes to the physics system itself
    Animate,
    Scrap,
    Ai,
    Trees,
    Generic,
    DroppedWeapon,
    DroppedGrenade,
    Dialogue,
    Particles,
    FirstPersonView,
    Terrain
};

// Told of each such call as it is made, with the time it hands out and the object it steps (null
// for members of the world): the frame order can be watched through it.
class WorldUpdateObserver {
public:
    virtual ~WorldUpdateObserver() = default;
    virtual void OnStep(UpdateStep step, float dt, const void* object) = 0;
};
