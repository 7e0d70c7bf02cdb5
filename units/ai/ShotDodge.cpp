/*
 * Steers a soldier away from incoming shots and resting grenades, one step per call. AvoidShots
 * first reacts to the shot remembered in DodgeState, and scans the list for a new one only if that
 * does not settle the step. The state must therefore persist between calls, and avoiding is set
 * here but not cleared.
 */
#include "units/ai/ShotDodge.h"

namespace {

constexpr float WatchRangeSq = 2500.0f;
constexpr float RunAwaySq = 225.0f;
constexpr float HeadOnCosine = -0.9f;
constexpr int StepsBeforeDodging = 4;

// offset runs from soldier to shot, so a flight straight at the soldier gives -1; -0.9 allows
// about 26 degrees off that line.
bool HeadsAt(Vec3 offset, Vec3 flight) { return Vec3::Dot(offset.Normalized(), flight) < HeadOnCosine; }

const ShotInFlight* Find(const ShotInFlight* shots, std::size_t count, const void* shot) {
    for (std::size_t i = 0; i < count; ++i) {
        if (shots[i].shot == shot) {
            return &shots[i];
        }
    }
    return nullptr;
}

// Reacts to the watched shot; true when that settles the step.
bool DodgeWatched(const DodgeSoldier& soldier, const ShotInFlight& shot, DodgeState& state, Vec3& direction) {
    const Vec3 offset = shot.position - soldier.position;
    const float distanceSq = Vec3::Dot(offset, offset);
    if (distanceSq < WatchRangeSq && Vec3::Dot(soldier.facing, offset) > 0.0f && !shot.restingGrenade &&
        HeadsAt(offset, shot.direction)) {
        // Four steps pass with direction untouched; the sidestep starts on the fifth.
        if (state.dodgeWait < StepsBeforeDodging) {
            ++state.dodgeWait;
            return true;
        }
        const Vec3 side = {shot.direction.y, -shot.direction.x, 0.0f};
        // Steps away from the flight line: with flight (-1,0,0) side is (0,1,0), and a shot at
        // offset (10,2,0) sends the soldier towards -y.
        direction = Vec3::Dot(offset, side) > 0.0f ? -side : side;
        state.avoiding = true;
        return true;
    }
    if (distanceSq < RunAwaySq) {
        direction = -offset;
        state.avoiding = true;
        return true;
    }
    return false;
}

// Within the watch range and within 45 degrees of the facing.
bool InView(const DodgeSoldier& soldier, Vec3 offset) {
    const float ahead = Vec3::Dot(soldier.facing, offset);
    const Vec3 side = {soldier.facing.y, -soldier.facing.x, 0.0f};
    return Vec3::Dot(offset, offset) <= WatchRangeSq && ahead >= 0.0f && std::fabs(Vec3::Dot(offset, side)) <= ahead;
}

}  // namespace

bool CanSeePoint(Vec3 position, Vec3 facing, Vec3 point, float sightRangeSq) {
    const Vec3 offset = point - position;
    return Vec3::Dot(facing, offset) >= 0.0f && Vec3::Dot(offset, offset) <= sightRangeSq;
}

std::vector<std::size_t> AvoidShots(const DodgeSoldier& soldier, const ShotInFlight* shots, std::size_t count,
                                    DodgeState& state, Vec3& direction) {
    std::vector<std::size_t> reports;
    if (state.watched) {
        const ShotInFlight* watched = Find(shots, count, state.watched);
        if (!watched) {
            state.watched = nullptr;
        } else if (DodgeWatched(soldier, *watched, state, direction)) {
            return reports;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const ShotInFlight& shot = shots[i];
        const Vec3 offset = shot.position - soldier.position;
        if (!InView(soldier, offset)) {
            continue;
        }
        if (shot.restingGrenade) {
            state.watched = shot.shot;
            direction = -offset;
            state.avoiding = true;
            return reports;
        }
        if (HeadsAt(offset, shot.direction)) {
            state.watched = shot.shot;
            // The wait starts afresh for a new shot. The scan goes on, so the last shot found
            // heading in is the one watched, unless a resting grenade ends it.
            state.dodgeWait = 0;
            if (!soldier.squadInContact && shot.hostile) {
                reports.push_back(i);
            }
        }
    }
    return reports;
}
