#pragma once

#include "core/Vec3.h"
#include "render/PackedColor.h"

// The timed values of the logo intro, as functions of the seconds since its phase began.
namespace IntroTimeline {

constexpr float FirstPhaseLength = 10.0f;
constexpr float SecondPhaseLength = 16.0f;

// First phase: the velocity the camera goal moves with (the sum of every row that holds the time).
Vec3 GoalVelocity(float elapsed);

// Second phase: where the camera is steered to.
struct CameraKey {
    Vec3 target;
    Vec3 position;
};
CameraKey SecondPhaseKey(float elapsed);
// How fast the second phase's camera moves: it slows to a still picture and speeds up again.
float PaceFactor(float elapsed);

// The swirl of the second logo: its spread and its twist.
float SwirlSpread(float elapsed);
float SwirlTwist(float elapsed);
// The name plate's alpha.
float PlateAlpha(float elapsed);
// The fade to black, 0 (none) to 1.
float Fade(bool firstPhase, float elapsed);

}  // namespace IntroTimeline

// Each byte of the packed colours separately: a (1 - t) + b t, truncated. Works in either order.
PackedColor LerpArgb(PackedColor a, PackedColor b, float t);
