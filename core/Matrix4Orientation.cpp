/*
 * Makes view and orientation matrices from directions. LookAt builds an orthogonal frame from
 * cross products, while TurnToward and FromDirection go through angles: each direction is split
 * into a heading about z and a pitch, and the two rotations are multiplied with the yaw applied
 * first. TurnToward limits both angles separately, so its result is a step to apply and not a
 * final orientation.
 */
#include "core/MathConstants.h"
#include "core/Matrix3.h"
#include "core/Matrix4.h"

#include <algorithm>
#include <cmath>

namespace {

Matrix4 FromRows(Vec3 r0, float t0, Vec3 r1, float t1, Vec3 r2, float t2) {
    return {{r0.x, r0.y, r0.z, t0, r1.x, r1.y, r1.z, t1, r2.x, r2.y, r2.z, t2, 0, 0, 0, 1}};
}

// Heading about z and pitch above the ground plane of a unit direction. The arc cosines are
// clamped: a unit vector from rounding may have a component just beyond 1.
void HeadingAndPitch(Vec3 d, float& heading, float& pitch) {
    // The angle a is measured from -z, so pitch is negative for a direction pointing up: d.z = 1
    // gives a = pi and pitch = -pi / 2.
    const float a = std::acos(std::clamp(-d.z, -1.0f, 1.0f));
    const float s = std::sin(a);
    // sin(a) is the horizontal length of d, and dividing by it leaves the cosine of the heading.
    // Near the vertical that length vanishes, so d.x is used undivided.
    const float x = std::fabs(s) > 0.0001f ? d.x / s : d.x;
    heading = std::acos(std::clamp(x, -1.0f, 1.0f));
    // The arc cosine covers just half a turn; the sign of y picks the other half.
    if (d.y < 0.0f) {
        heading = -heading;
    }
    pitch = Pi / 2.0f - a;
}

// Moves target by a full turn so that it lies within half a turn of current.
float WrapNear(float current, float target) {
    // Two headings more than pi apart have opposite signs, so the sign of target tells which way
    // to shift it: current 3 and target -3 give a target of about 3.28, a turn of 0.28 instead of
    // -6.
    if (std::fabs(target - current) > Pi) {
        target += target < 0.0f ? 2.0f * Pi : -2.0f * Pi;
    }
    return target;
}

float LimitedStep(float delta, float step) {
    // The smaller of the two sizes prevents overshoot: with step 0.1, a delta of -0.5 turns by
    // -0.1 and a delta of -0.05 by -0.05. A negative step would turn away from the target.
    const float turn = std::min(step, std::fabs(delta));
    return delta < 0.0f ? -turn : turn;
}

}  // namespace

Matrix4 Matrix4::LookAt(Vec3 eye, Vec3 target, Vec3 up, bool flipUp, bool flipSide) {
    const Vec3 forward = (target - eye).Normalized();
    // up must not be parallel to forward, or the cross product has no direction.
    Vec3 side = Vec3::Cross(up, forward).Normalized();
    if (flipSide) {
        side = -side;
    }
    // This uses side after its flip, so flipSide alone reverses upward too; with both flags set,
    // the second negation restores upward and only side stays reversed.
    Vec3 upward = Vec3::Cross(forward, side);
    if (flipUp) {
        upward = -upward;
    }
    // Each translation is minus the eye's coordinate along that row, which sends the eye to the
    // origin.
    return FromRows(side, -Vec3::Dot(side, eye), upward, -Vec3::Dot(upward, eye), forward, -Vec3::Dot(forward, eye));
}

Matrix4 Matrix4::TurnToward(float rate, Vec3 current, Vec3 target, float dt) {
    float currentHeading, currentPitch, targetHeading, targetPitch;
    HeadingAndPitch(current, currentHeading, currentPitch);
    HeadingAndPitch(target, targetHeading, targetPitch);
    targetHeading = WrapNear(currentHeading, targetHeading);
    targetPitch = WrapNear(currentPitch, targetPitch);

    const float step = rate * dt;
    const float yaw = LimitedStep(targetHeading - currentHeading, step);
    const float pitch = LimitedStep(targetPitch - currentPitch, step);

    Vec3 pitchAxis = Vec3::Cross(current, {0, 0, 1});
    if (pitchAxis.Length() < 0.1f) {
        pitchAxis = {1, 0, 0};
    }
    const Matrix3 turn = Matrix3::Multiply(Matrix3::FromAxisAngle(pitchAxis, -pitch), Matrix3::FromRotationZ(yaw));
    return FromMatrix3(turn);
}

Matrix4 Matrix4::FromDirection(Vec3 d) {
    Vec3 horizontal = {d.x, d.y, 0};
    if (horizontal.Length() > 0.001f) {
        horizontal.Normalize();
    } else {
        horizontal = {1, 0, 0};
    }
    float yaw = std::fabs(horizontal.x) <= 1.0f ? std::acos(horizontal.x) : 0.0f;
    if (horizontal.y < 0.0f) {
        yaw = -yaw;
    }
    const float t = Vec3::Dot(horizontal, d);
    // t is the cosine of the angle between d and its horizontal part. Rounding can push it past 1,
    // where acos gives NaN, so the angle is then taken as 0.
    float pitch = std::fabs(t) <= 1.0f ? std::acos(t) : 0.0f;
    if (d.z < 0.0f) {
        pitch = -pitch;
    }
    Vec3 axis = Vec3::Cross(d, {0, 0, 1});
    if (axis.Length() < 0.01f) {
        axis = {0, 0, 1};
    }
    return Multiply(FromMatrix3(Matrix3::FromAxisAngle(axis, pitch)), FromMatrix3(Matrix3::FromRotationZ(yaw)));
}
