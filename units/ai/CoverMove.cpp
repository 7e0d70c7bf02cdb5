/*
 * Moves a bot between a spot behind its cover and a spot beside it. Each step works out both spots
 * afresh from the target's position, so they turn around the cover as the target moves. The hide
 * flag selects the spot, and the countdown runs only once the bot has reached it.
 */
#include "units/ai/CoverMove.h"

#include "core/Random.h"
#include "units/ai/GroundPlane.h"

namespace {

constexpr float ObjectStandOff = 6.0f;
constexpr float ObstacleStandOff = 2.0f;
constexpr float SideExtra = 3.0f;
constexpr float HiddenSq = 5.0f;
constexpr float CoverArrivedSq = 4.0f;
constexpr int LeastWait = 15;
constexpr int WaitSpread = 25;

// Counts down one step; true when the wait is over (the byte wrapped or ran out).
bool WaitOver(CoverState& state) {
    // A countdown of 0 wraps to 255, which the test above 127 also takes as over.
    --state.countdown;
    return state.countdown < 1 || state.countdown > 127;
}

// Gives 15 to 39 steps.
unsigned char NewWait() { return static_cast<unsigned char>(GameRandom() % WaitSpread + LeastWait); }

}  // namespace

bool CoverStillUseful(Vec3 coverPoint, Vec3 targetPosition, float maxSq) {
    return Vec3::DistanceSquared(coverPoint, targetPosition) <= maxSq;
}

CoverStep CoverMove(const CoverSituation& s, CoverState& state) {
    const float standOff = s.objectCover ? ObjectStandOff : s.coverRadius + ObstacleStandOff;
    Vec3 back = Flat(s.coverPoint - s.targetPosition);
    const float backLength = back.Length();
    // With the target right at the cover point there is no direction to take, so the x axis stands
    // in and avoids a division by zero.
    back = backLength > 0.0f ? back * (1.0f / backLength) : Vec3{1.0f, 0.0f, 0.0f};
    // A quarter turn clockwise seen from above: (1, 0) becomes (0, -1).
    const Vec3 across = {back.y, -back.x, 0.0f};
    const Vec3 behind = s.coverPoint + back * standOff;
    CoverStep step{false, {0.0f, 0.0f, 0.0f}, false, false, {0.0f, 0.0f, 0.0f}};
    if (state.hide) {
        if (FlatDistanceSq(behind, s.position) >= HiddenSq) {
            step.moving = true;
            step.direction = behind - s.position;
            return step;
        }
        step.reload = s.loadedAmmo < s.clipSize / 2;
        // The wounded test comes first, so a wounded bot's countdown stands still.
        if (!s.wounded && WaitOver(state)) {
            state.stepOutClockwise = (GameRandom() & 1) != 0;
            state.countdown = NewWait();
            state.hide = false;
        }
        return step;
    }
    const float sideSign = state.stepOutClockwise ? 1.0f : -1.0f;
    // An obstacle of radius 3 gives a stand-off of 5, so this spot lies 5 behind its centre and 8
    // to the side.
    const Vec3 side = behind + across * ((standOff + SideExtra) * sideSign);
    step.hasWaypoint = true;
    step.waypoint = side;
    if (FlatDistanceSq(side, s.position) < CoverArrivedSq) {
        if (WaitOver(state)) {
            state.hide = true;
            state.countdown = NewWait();
        }
        return step;
    }
    step.moving = true;
    step.direction = side - s.position;
    return step;
}
