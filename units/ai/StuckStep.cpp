#include "units/ai/StuckStep.h"

#include "units/ai/GroundPlane.h"

namespace {

constexpr float StillReachSq = 1.0f;
constexpr std::uint8_t StuckSteps = 30;  // a bot steps ten times a second
constexpr std::uint8_t AsideSteps = 15;
constexpr float Backwards = 0.5f;  // the step aside leads this much back from the wanted way

}  // namespace

void StandStill(Vec3 position, StuckState& state) {
    state.stillAt = position;
    state.stillSteps = 0;
    state.asideSteps = 0;
}

WalkStep WalkOrStepAside(Vec3 position, Vec3 wanted, StuckState& state) {
    if (state.asideSteps > 0) {
        --state.asideSteps;
        state.stillAt = position;
        return {state.aside, false};
    }
    if (FlatDistanceSq(position, state.stillAt) > StillReachSq) {
        state.stillAt = position;
        state.stillSteps = 0;
        return {wanted, false};
    }
    if (++state.stillSteps < StuckSteps) {
        return {wanted, false};
    }
    state.stillSteps = 0;
    state.asideLeft = !state.asideLeft;
    const Vec3 side = state.asideLeft ? Vec3{-wanted.y, wanted.x, 0.0f} : Vec3{wanted.y, -wanted.x, 0.0f};
    state.aside = (side - Flat(wanted) * Backwards).Normalized();
    state.asideSteps = AsideSteps;
    return {state.aside, true};
}
