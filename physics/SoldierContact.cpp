#include "physics/SoldierContact.h"

#include "physics/SoldierGrid.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>

namespace {

// How far apart, as a share of the two collision radii, two centres stand when one soldier is on the
// other's head.
constexpr float StackHeight = 0.86956525f;
// Within this share of the side reach a soldier may land on the other.
constexpr float LandingShare = 0.25f;
// A soldier that stood at least this share of the squared side reach from the other at the frame's
// start was clear of it: pushes leave it at the reach, but in a slow frame the crowd, and the sphere's
// sway as the soldier turns and moves, bring it a little nearer.
constexpr float StoodClearShare = 0.98f;
constexpr float StoodClearShareSlow = 0.5f;
// Holds after the contacts that a soldier may take to clear every soldier it went through.
constexpr int MostHolds = 8;

Vec3 FrameMotion(const Soldier& soldier) { return soldier.body.position - soldier.body.previousPosition; }

float FlatSquared(Vec3 v) { return v.x * v.x + v.y * v.y; }

// Whether the frame's step of the two, one as the other sees it, which ended at `to` (the soldier's
// centre less the other's), began clear of the other and went past its centre within the side reach:
// the long steps of a slow frame, which shorter steps would have stopped at each other.
bool SteppedThrough(Vec3 step, Vec3 to, float side, float clearShare) {
    const float stepSq = FlatSquared(step);
    // Ending on the far side of a centre it stood clear of takes a step longer than that distance:
    // the usual short step is told at once.
    if (stepSq < side * side * clearShare) {
        return false;
    }
    const Vec3 from = to - step;
    if (from.x * to.x + from.y * to.y >= 0.0f || FlatSquared(from) < side * side * clearShare) {
        return false;
    }
    // The step's nearest approach to the other's centre, squared, is cross^2 / |step|^2.
    const float cross = from.x * to.y - from.y * to.x;
    return cross * cross < side * side * stepSq;
}

// Where the pair's step first reached the side reach, as the soldier's offset from the other's
// centre: the two stop where they met. A step that began within the reach, or any step of a faster
// frame, stops at the reach on the side it came from.
Vec3 HeldAt(Vec3 step, Vec3 to, float side, bool slow) {
    const Vec3 from = to - step;
    const float fromSq = FlatSquared(from);
    if (fromSq <= side * side || !slow) {
        const float fromApart = std::sqrt(fromSq);
        return {from.x / fromApart * side, from.y / fromApart * side, 0.0f};
    }
    // |from + t step| = side, the smaller root; the step passes within the reach, so one exists.
    const float a = FlatSquared(step);
    const float b = from.x * step.x + from.y * step.y;
    const float c = fromSq - side * side;
    const float t = std::clamp(c / (-b + std::sqrt(std::max(b * b - a * c, 0.0f))), 0.0f, 1.0f);
    return {from.x + step.x * t, from.y + step.y * t, 0.0f};
}

// A move longer than a soldier walks in a frame is no step: he was put there anew.
Vec3 Walked(Vec3 move) {
    return FlatSquared(move) > SoldierPlacedStep * SoldierPlacedStep ? Vec3{0.0f, 0.0f, 0.0f} : move;
}

// The two as the contact sees them this frame. A faster frame takes the soldier's sphere moved by his
// motion against the other's moved by its own. A slow frame takes both spheres where the frame's end
// will pose them, as each stands and faces now, a soldier not stepped yet where he stands: a turn
// swings a sphere off its soldier's middle as far as a stride.
struct Pair {
    Pair(const Soldier& soldier, const Soldier& other, bool slow)
        : reach(soldier.collision.radius + other.collision.radius),
          side(reach * SoldierSideReach),
          standsOnOther(soldier.body.onSoldier && soldier.body.soldierBelow == &other),
          slow(slow) {
        if (slow) {
            const Vec3 own = SphereNow(soldier);
            const Vec3 theirs = SphereNow(other);
            d = own - theirs;
            // The other's step counts as much as this one's: two walking at each other meet halfway.
            step = SphereStep(soldier, own) - SphereStep(other, theirs);
        } else {
            d = soldier.collision.centre + FrameMotion(soldier) - ContactCentre(other);
            step = FrameMotion(soldier) - SoldierStep(other);
        }
        steppedThrough = SteppedThrough(step, d, side, slow ? StoodClearShareSlow : StoodClearShare);
    }

    // Whether the one stands on the other's head, or one stands above the other.
    bool Stacked() const { return std::fabs(d.z) > reach * StackHeight && !standsOnOther; }

    // Moves the soldier back to where the pair's step met the reach.
    void Hold(SoldierBody& body) const {
        const Vec3 touch = HeldAt(step, d, side, slow);
        body.position = body.position + Vec3{touch.x - d.x, touch.y - d.y, 0.0f};
    }

    Vec3 d;  // the soldier's centre less the other's
    float reach;
    float side;
    bool standsOnOther;
    bool slow;
    Vec3 step;  // the pair's step this frame, as the other sees the soldier's
    bool steppedThrough = false;
};

bool StoodOn(const Soldier& soldier, const Soldier& other) {
    return other.body.onSoldier && other.body.soldierBelow == &soldier;
}

// Holds the soldier at a soldier its step went through, as the contact does; false when it did not.
bool HoldIfSteppedThrough(Soldier& soldier, const Soldier& other) {
    if (&other == &soldier || other.health <= 0.0f || StoodOn(soldier, other)) {
        return false;
    }
    const Pair pair(soldier, other, true);
    if (!pair.steppedThrough || pair.Stacked() || pair.standsOnOther) {
        return false;
    }
    pair.Hold(soldier.body);
    return true;
}

// The contacts after the first have moved the soldier: a push or hold may have carried it through a
// soldier it had already passed. `holdAtFirst` holds it at the first such soldier, in the world's
// order, and tells whether there was one; so again until none is left. A soldier that cannot be
// cleared so does not step. True when it was held.
template <typename HoldAtFirst>
bool KeepFromSteppingThrough(SoldierBody& body, HoldAtFirst holdAtFirst) {
    for (int hold = 0; hold < MostHolds; ++hold) {
        if (!holdAtFirst()) {
            return hold > 0;
        }
    }
    body.position.x = body.previousPosition.x;
    body.position.y = body.previousPosition.y;
    return true;
}

// Where the soldier's sphere has got to this frame, as the grid is asked along his way.
Vec3 Reached(const Soldier& soldier, bool slow) {
    return slow ? SphereNow(soldier) : soldier.collision.centre + FrameMotion(soldier);
}

// Holds the soldier at the first soldier near him that his way this frame went through.
bool HoldAtFirstNear(SoldierGrid& grid, Soldier& soldier) {
    std::vector<std::size_t>& near = grid.nearby;
    grid.Near(soldier.collision.centre, SphereNow(soldier), 0, nullptr, near);
    return std::any_of(near.begin(), near.end(),
                       [&](std::size_t index) { return HoldIfSteppedThrough(soldier, *grid.Soldiers()[index]); });
}

// Whether the soldier's step ended within half the side reach of the other, nearer than it began: the
// pushes after the contacts, out of a box or a hold at a third soldier, may leave him there.
bool EndedOnSoldier(const Soldier& soldier, const Soldier& other, bool slow) {
    if (&other == &soldier || other.health <= 0.0f || StoodOn(soldier, other)) {
        return false;
    }
    const Pair pair(soldier, other, slow);
    if (pair.Stacked() || pair.standsOnOther) {
        return false;
    }
    const float endedSq = FlatSquared(pair.d);
    return endedSq < pair.side * pair.side * LandingShare && FlatSquared(pair.d - FrameMotion(soldier)) > endedSq;
}

}  // namespace

void SoldierContact(float dt, Soldier& soldier, Soldier& other) {
    SoldierBody& body = soldier.body;
    if (StoodOn(soldier, other)) {
        return;
    }
    const Pair pair(soldier, other, IsSlowSoldierFrame(dt));
    const float u = FlatSquared(pair.d);
    const float side = pair.side;
    if ((u > side * side && !pair.steppedThrough) || pair.Stacked()) {
        if (pair.standsOnOther) {
            body.onSoldier = 0;
        }
        return;
    }
    if (u < side * side * LandingShare) {
        const float overlap = pair.reach * StackHeight - std::fabs(pair.d.z);
        if ((pair.d.z > 0.0f && -body.velocity.z * dt >= overlap) || pair.standsOnOther) {
            body.position.z += overlap;
            body.onSoldier = 1;
            body.soldierBelow = &other;
            body.velocity.z = 0.0f;
            return;
        }
    }
    if (pair.steppedThrough) {
        pair.Hold(body);
    } else if (u > 0.0f) {
        const float apart = std::sqrt(u);
        body.position = body.position + Vec3{pair.d.x / apart, pair.d.y / apart, 0.0f} * (side - apart);
    } else {
        body.position = body.position - body.facing * side;
    }
}

float ShortestPassingStep(float side, bool slow) {
    return side * std::sqrt(slow ? StoodClearShareSlow : StoodClearShare);
}

Vec3 SoldierStep(const Soldier& soldier) { return Walked(FrameMotion(soldier)); }

Vec3 SphereNow(const Soldier& soldier) {
    Vec3 centre;
    if (soldier.PosedCentre(centre)) {
        return centre;
    }
    return soldier.collision.centre + (soldier.body.stepped ? FrameMotion(soldier) : Vec3{0.0f, 0.0f, 0.0f});
}

Vec3 SphereStep(const Soldier& soldier, Vec3 now) { return Walked(now - soldier.collision.centre); }

void SeparateFromSoldiers(World& world, float dt, Soldier& soldier) {
    bool pushed = false;
    for (Soldier* other : world.soldiers) {
        if (other != &soldier && other->health > 0.0f) {
            const Vec3 before = soldier.body.position;
            SoldierContact(dt, soldier, *other);
            pushed = pushed || !Vec3::NearlyEqual(before, soldier.body.position, 0.0f);
        }
    }
    if (pushed && IsSlowSoldierFrame(dt)) {
        KeepFromSteppingThrough(soldier.body, [&] {
            return std::any_of(world.soldiers.begin(), world.soldiers.end(),
                               [&](const Soldier* other) { return HoldIfSteppedThrough(soldier, *other); });
        });
    }
}

void SeparateFromSoldiers(SoldierGrid& grid, float dt, Soldier& soldier) {
    std::vector<std::size_t>& near = grid.nearby;
    const bool slow = IsSlowSoldierFrame(dt);
    std::size_t from = 0;
    bool moved = true;
    bool pushed = false;
    // Each push moves the soldier's centre: the soldiers in reach are asked for again from there.
    while (moved) {
        moved = false;
        const Soldier* below = soldier.body.onSoldier ? soldier.body.soldierBelow : nullptr;
        grid.Near(soldier.collision.centre, Reached(soldier, slow), from, below, near);
        for (std::size_t index : near) {
            Soldier& other = *grid.Soldiers()[index];
            from = index + 1;
            if (&other == &soldier || other.health <= 0.0f) {
                continue;
            }
            const Vec3 before = soldier.body.position;
            SoldierContact(dt, soldier, other);
            if (!Vec3::NearlyEqual(before, soldier.body.position, 0.0f)) {
                moved = true;
                pushed = true;
                break;
            }
        }
    }
    if (pushed && slow) {
        KeepFromSteppingThrough(soldier.body, [&] { return HoldAtFirstNear(grid, soldier); });
    }
}

bool KeepClearAfterStep(SoldierGrid& grid, float dt, Soldier& soldier) {
    return IsSlowSoldierFrame(dt) &&
           KeepFromSteppingThrough(soldier.body, [&] { return HoldAtFirstNear(grid, soldier); });
}

bool KeepOffSoldiersAfterStep(SoldierGrid& grid, float dt, Soldier& soldier) {
    const bool slow = IsSlowSoldierFrame(dt);
    std::vector<std::size_t>& near = grid.nearby;
    grid.Near(soldier.collision.centre, Reached(soldier, slow), 0, nullptr, near);
    if (std::none_of(near.begin(), near.end(),
                     [&](std::size_t index) { return EndedOnSoldier(soldier, *grid.Soldiers()[index], slow); })) {
        return false;
    }
    soldier.body.position.x = soldier.body.previousPosition.x;
    soldier.body.position.y = soldier.body.previousPosition.y;
    return true;
}
