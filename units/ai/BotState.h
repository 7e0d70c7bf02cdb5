#pragma once

#include "core/Vec3.h"
#include "units/ai/StuckStep.h"

#include <cstdint>

class Projectile;
class Soldier;
class Vehicle;
struct Obstacle;

// What a bot remembers between its steps; it matters only while the soldier is alive in a squad.
struct BotState {
    // flags
    static constexpr std::uint8_t Moving = 0x01;
    static constexpr std::uint8_t HasWaypoint = 0x02;
    static constexpr std::uint8_t Avoiding = 0x04;
    static constexpr std::uint8_t FollowingPath = 0x08;
    // Pushed by its mates no farther than the edge of their crowding, it stands there: it counts as
    // avoiding where it fights from, but neither walks nor starts its stuck count afresh.
    static constexpr std::uint8_t Crowded = 0x10;
    static constexpr std::uint8_t Hide = 0x20;
    static constexpr std::uint8_t CoverIsObject = 0x40;
    static constexpr std::uint8_t CatchingUp = 0x80;
    // state
    static constexpr std::uint8_t StepOutSide = 0x01;
    static constexpr std::uint8_t WantsFire = 0x02;
    static constexpr std::uint8_t Wounded = 0x04;
    static constexpr std::uint8_t Regroup = 0x08;
    static constexpr std::uint8_t ClosingIn = 0x10;
    static constexpr std::uint8_t Scavenger = 0x20;

    // The side's seen bit (this pass) and known bit (on its enemy list) in sightMask.
    static std::uint32_t SeenBit(int side) { return 1u << (2 * side); }
    static std::uint32_t KnownBit(int side) { return 1u << (2 * side + 1); }

    bool Has(std::uint8_t flag) const { return (flags & flag) != 0; }
    bool InState(std::uint8_t bit) const { return (state & bit) != 0; }
    bool HasCover() const { return cover || coverVehicle; }
    // No cover of either kind; the hide flag is the caller's.
    void DropCover() {
        cover = nullptr;
        coverVehicle = nullptr;
        flags &= static_cast<std::uint8_t>(~CoverIsObject);
    }

    Soldier* target = nullptr;
    Vec3 waypoint = {0.0f, 0.0f, 0.0f};
    std::uint8_t flags = 0;
    std::uint8_t state = 0;
    std::uint32_t sightMask = 0;
    std::uint8_t countdown = 0;  // cover countdown; the respawn countdown once dead
    std::uint8_t dodgeWait = 0;
    const Obstacle* cover = nullptr;
    const Vehicle* coverVehicle = nullptr;  // with CoverIsObject: the vehicle it hides behind instead
    Projectile* watched = nullptr;
    // Its node in the squad's path, compared by address only: null for none, and a node the squad
    // has since erased is never read.
    const std::int32_t* pathNode = nullptr;
    float reactionTimer = 0.0f;
    StuckState stuck;
};
