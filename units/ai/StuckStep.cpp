#include "units/ai/StuckStep.h"

#include "units/ai/GroundPlane.h"

#include <algorithm>

namespace {

// Along x and along y, the most the patch of a bot that makes no way spans: the spot it walks against,
// or the patch it runs to and fro in.
constexpr float PatchSpan = 3.0f;
constexpr float StuckSeconds = 3.0f;
constexpr float AsideSeconds = 1.6f;  // from the step that starts it
// Half the shortest step: a sum of steps that should make a whole time may fall a hair short of it.
constexpr float HalfStep = 0.05f;
constexpr float Backwards = 0.5f;  // the step aside leads this much back from the wanted way

// Starts the count afresh where the bot stands.
void StartAt(Vec3 position, StuckState& state) {
    state.patchLow = position;
    state.patchHigh = position;
    state.stillSeconds = 0.0f;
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
    state.asideSeconds = 0.0f;
}

WalkStep WalkOrStepAside(Vec3 position, Vec3 wanted, float seconds, StuckState& state) {
    if (state.asideSeconds > HalfStep) {
        state.asideSeconds -= seconds;
        StartAt(position, state);
        return {state.aside, false};
    }
    if (!KeepsToPatch(position, state)) {
        StartAt(position, state);
        return {wanted, false};
    }
    state.stillSeconds += seconds;
    if (state.stillSeconds < StuckSeconds - HalfStep) {
        return {wanted, false};
    }
    state.stillSeconds = 0.0f;
    state.asideLeft = !state.asideLeft;
    const Vec3 side = state.asideLeft ? Vec3{-wanted.y, wanted.x, 0.0f} : Vec3{wanted.y, -wanted.x, 0.0f};
    state.aside = (side - Flat(wanted) * Backwards).Normalized();
    state.asideSeconds = AsideSeconds - seconds;
    return {state.aside, true};
}
