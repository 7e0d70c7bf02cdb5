#pragma once

#include "core/Vec3.h"

class Soldier;
class SoldierGrid;
class World;

// How near two soldiers come sideways, as a share of their two collision radii.
constexpr float SoldierSideReach = 0.5714286f;

// A soldier's frame motion longer than this along the ground is no step: it was put somewhere anew.
constexpr float SoldierPlacedStep = 16.0f;

// A frame longer than this (fewer than 15 a second) walks soldiers farther than two of them are
// wide: its contacts take the soldiers' spheres where the frame will leave them, hold a step where the
// pair first met and check it again after the rest of the step. Faster frames keep the contact as it
// was.
constexpr float SoldierSlowFrame = 1.0f / 15.0f;
inline bool IsSlowSoldierFrame(float dt) { return dt > SoldierSlowFrame; }

// The soldier's frame motion as a step it walked, none when it was put somewhere anew.
Vec3 SoldierStep(const Soldier& soldier);
// Where the soldier's collision sphere stands now: where the end of the frame would pose it, as he
// stands and faces (a sphere no pose moves goes along with his step once he has taken it).
Vec3 SphereNow(const Soldier& soldier);
// How far that sphere, standing at `now`, has gone this frame from where it was posed, none when he
// was put anew.
Vec3 SphereStep(const Soldier& soldier, Vec3 now);

// The shortest step of a pair (the one's less the other's, along the ground) that may carry one
// soldier through another whose side reach is `side`: shorter steps end within the reach.
float ShortestPassingStep(float side, bool slow);

// Keeps one soldier clear of another: it stands on the other when it comes down onto its head, and
// is pushed aside horizontally otherwise.
void SoldierContact(float dt, Soldier& soldier, Soldier& other);
// The contact with every other live soldier of the world, in the world's order.
void SeparateFromSoldiers(World& world, float dt, Soldier& soldier);
// The same through the grid, which holds the world's soldiers: only the soldiers in reach are
// tested, in the same order, with the same result.
void SeparateFromSoldiers(SoldierGrid& grid, float dt, Soldier& soldier);
// In a slow frame, after the rest of the soldier's step (out of objects and trees, onto the ground,
// along walls) moved him again: holds him at a soldier that move carried him through, as the contact
// does, or keeps him where he was when he cannot be cleared. True when he was held.
bool KeepClearAfterStep(SoldierGrid& grid, float dt, Soldier& soldier);
// After the whole step, when something besides his own walk moved him: a soldier whose step ended
// within half the side reach of another, nearer than he began (pushed out of a box onto one beside
// it, or held at one soldier onto another), stays where he stood. True when he was kept back.
bool KeepOffSoldiersAfterStep(SoldierGrid& grid, float dt, Soldier& soldier);
