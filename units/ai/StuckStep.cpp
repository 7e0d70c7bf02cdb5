#include "units/ai/StuckStep.h"

#include "units/ai/GroundPlane.h"

#include <algorithm>

namespace {

// Along x and along y, the most the patch of a bot that makes no way spans: the spot it walks against,
// or the patch it runs to and fro in.
constexpr float PatchSpan = 3.0f;
constexpr std::uint8_t StuckSteps = 30;  // a bot steps ten times a second
constexpr std::uint8_t AsideSteps = 15;
constexpr float Backwards = 0.5f;  // the step aside leads this much back from the wanted way

// Starts the count afresh where the bot stands.
void StartAt(Vec3 position, StuckState& state) {
    state.patchLow = position;
    state.patchHigh = position;
    state.stillSteps = 0;
}

// Whether the bot has kept to its patch with this position too.
bool KeepsToPatch(Vec3 position, StuckState& state) {
    state.patchLow = {std::min(state.patchLow.x, position.x), std::min(state.patchLow.y, position.y), 0.0f};
    state.patchHigh = {std::max(state.patchHigh.x, position.x), std::max(state.patchHigh.y, position.y), 0.0f};
    return state.patchHigh.x - state.patchLow.x <= PatchSpan && state.patchHigh.y - state.patchLow.y <= PatchSpan;
}

}  // namespace

void StandStill(Vec3 position, StuckState& state) {
    StartAt(position, state);
    state.asideSteps = 0;
}

WalkStep WalkOrStepAside(Vec3 position, Vec3 wanted, StuckState& state) {
    if (state.asideSteps > 0) {
        --state.asideSteps;
        StartAt(position, state);
        return {state.aside, false};
    }
    if (!KeepsToPatch(position, state)) {
        StartAt(position, state);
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
