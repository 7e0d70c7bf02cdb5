/*
 * Turns forces, impulses and gravity into the motion of loose items, soldiers and vehicles. Most
 * pushes and contacts only add entries to a body's lists; the next step sums those into the
 * velocities, then turns and moves the body with the new velocities. A wheel contact changes the
 * velocities at once instead. Plain entries last one step and timed ones until their seconds run
 * out, so the predictions, which read the same lists without consuming them, must run before the
 * step they foresee.
 */
#include "physics/Integrators.h"

#include "app/MainWindowTitle.h"
#include "core/MathConstants.h"
#include "physics/SoldierMotion.h"
#include "physics/VehicleBody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Timed torques of vehicles act with this share of their value.
constexpr float kVehicleTorqueShare = 0.2f;

// The test is exact: sums over empty lists are exactly zero, which lets the callers skip the
// inertia and orientation work when nothing turns the body.
bool IsZero(Vec3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

Vec3 SumAndClear(std::list<Vec3>& entries) {
    Vec3 sum = {0.0f, 0.0f, 0.0f};
    for (Vec3 v : entries) {
        sum += v;
    }
    entries.clear();
    return sum;
}

Vec3 Sum(const std::list<Vec3>& entries) {
    Vec3 sum = {0.0f, 0.0f, 0.0f};
    for (Vec3 v : entries) {
        sum += v;
    }
    return sum;
}

// Vehicles: an entry acts over the part of the step within its remaining time.
Vec3 SumTimedVehicle(std::list<TimedVector>& entries, float h, float share) {
    Vec3 sum = {0.0f, 0.0f, 0.0f};
    for (auto it = entries.begin(); it != entries.end();) {
        // The sum is an impulse, so an entry adds up to value times duration whatever the step
        // length. With 0.625 s left, h of 0.25 and a share of 1, three steps add 0.25, 0.25 and
        // 0.125 of the value, and the last removes the entry.
        if (h < it->secondsLeft) {
            sum += it->value * (share * h);
            it->secondsLeft -= h;
            ++it;
        } else {
            sum += it->value * (share * it->secondsLeft);
            it = entries.erase(it);
        }
    }
    return sum;
}

bool VehicleHasForces(const VehicleBody& body) {
    return !body.forces.empty() || !body.extraForces.empty() || !body.timedForces.empty() || !body.torques.empty() ||
           !body.extraTorques.empty() || !body.timedTorques.empty();
}

// The plain lists and the timed forces; the timed torques with their share, or not at all when
// there is none.
void ApplyVehicleLists(VehicleBody& body, const Matrix3& orientation, float h, std::optional<float> timedTorqueShare) {
    // The factor h turns these forces into impulses, to match the timed sums, which already
    // contain the time.
    Vec3 force = SumAndClear(body.forces) * h;
    Vec3 torque = SumAndClear(body.torques) * h;
    force += SumTimedVehicle(body.timedForces, h, 1.0f);
    // Without a share the timed torques neither act nor count down.
    if (timedTorqueShare) {
        torque += SumTimedVehicle(body.timedTorques, h, *timedTorqueShare);
    }
    body.velocity += force * (1.0f / body.mass);
    if (!IsZero(torque)) {
        body.worldInverseInertia = WorldInverseInertia(orientation, body.inverseInertia);
        body.angularVelocity += Matrix3::Transform(body.worldInverseInertia, torque);
    }
}

void AdvanceWheels(VehicleBody& body, float h) {
    // The rate changes before the rear wheel's angle does: with rearSpin 2, rearSpinRate 4 and h
    // 0.5 the rate becomes 4 and the angle grows by 2.
    body.rearSpin += body.rearSpinRate * h;
    body.frontWheelAngle += body.frontSpin * h;
    body.rearWheelAngle += body.rearSpin * h;
}

void TurnAndMoveVehicle(VehicleBody& body, Matrix3& orientation, float h) {
    if (!IsZero(body.angularVelocity)) {
        TurnOrientation(orientation, body.angularVelocity, h);
    }
    body.position += body.velocity * h;
    // Taken after the turn, so the heading matches the new orientation; a forward axis along +y
    // gives half of Pi.
    const Vec3 forward = Matrix3::Transform(orientation, {1.0f, 0.0f, 0.0f});
    body.heading = std::atan2(forward.y, forward.x);
}

// An angle of 90 degrees between move direction and ground normal gives 1, 120 degrees (climbing)
// about 0.67 and 60 degrees about 1.33.
float WalkFactor(const SoldierMotion& state) {
    if (!state.onTerrain) {
        return 1.0f;
    }
    // Uphill slower, downhill faster; level ground gives 1.
    return 2.0f * (1.0f - Vec3::AngleBetween(state.moveDirection, state.groundNormal) / Pi);
}

}  // namespace

Matrix3 WorldInverseInertia(const Matrix3& orientation, const Matrix3& bodyInverse) {
    // For a rotation the transpose is the inverse, so the product takes a world vector into body
    // axes, applies the inertia there and takes the result back.
    return Matrix3::Multiply(Matrix3::Multiply(orientation, bodyInverse), Matrix3::Transpose(orientation));
}

// Unlike the vehicle sum, this has no factor h. With 0.625 s left and h of 0.25, consuming calls
// give the value, the value again, then half of it as the entry goes. An entry that ends exactly
// with the step stays at zero seconds; the next step adds nothing for it and removes it.
Vec3 SumTimedItem(std::list<TimedVector>& entries, float h, bool consume) {
    Vec3 sum = {0.0f, 0.0f, 0.0f};
    for (auto it = entries.begin(); it != entries.end();) {
        if (h > it->secondsLeft) {
            sum += it->value * (it->secondsLeft / h);
            it = consume ? entries.erase(it) : std::next(it);
        } else {
            sum += it->value;
            if (consume) {
                it->secondsLeft -= h;
            }
            ++it;
        }
    }
    return sum;
}

void TurnOrientation(Matrix3& orientation, Vec3 w, float h) {
    const Matrix3 spin = {{0.0f, w.z, -w.y, -w.z, 0.0f, w.x, w.y, -w.x, 0.0f}};
    // The product is finished before any element changes, so all nine updates read the old
    // orientation.
    const Matrix3 delta = Matrix3::Multiply(spin, orientation);
    for (int i = 0; i < 9; ++i) {
        orientation.m[i] += h * delta.m[i];
    }
}

void IntegrateItem(float h, RigidBody& body, Matrix3& orientation) {
    if (!body.impulses.empty() || !body.timedForces.empty() || !body.angularImpulses.empty() ||
        !body.timedTorques.empty()) {
        // Plain and timed entries alike enter the velocities without a factor h.
        Vec3 force = SumAndClear(body.impulses);
        Vec3 torque = SumAndClear(body.angularImpulses);
        force += SumTimedItem(body.timedForces, h, true);
        torque += SumTimedItem(body.timedTorques, h, true);
        body.velocity += force * (1.0f / body.mass);
        if (!IsZero(torque)) {
            body.worldInverseInertia = WorldInverseInertia(orientation, body.inverseInertia);
            body.angularVelocity += Matrix3::Transform(body.worldInverseInertia, torque);
        }
    }
    if (body.gravityScale != 0.0f && !body.resting && !body.stopAfterStep && !body.supported) {
        body.velocity.z -= body.gravityScale * h * Gravity;
    }
    // Damping shortens the last move before the stop: a divisor of 4 turns a speed of 2 into 0.5.
    // Divisors up to 1 are ignored, which also keeps zero out of the division.
    if (body.stopAfterStep && body.dampingDivisor > 1.0f) {
        body.velocity = body.velocity * (1.0f / body.dampingDivisor);
    }
    if (!IsZero(body.angularVelocity)) {
        TurnOrientation(orientation, body.angularVelocity, h);
    }
    body.position += body.velocity * h;
    if (body.stopAfterStep) {
        body.velocity = {0.0f, 0.0f, 0.0f};
    }
    // The flag holds for one step; left set, it would keep gravity off and stop the item again.
    body.stopAfterStep = 0;
}

// Follows IntegrateItem's order for the linear motion, so with the same h and unchanged lists it
// gives the position that step will reach. The orientation is not predicted, and a stopping item's
// predicted velocity is the damped one, not zero.
void PredictItem(float h, RigidBody& body, Vec3& predictedPosition, Vec3& predictedVelocity) {
    predictedVelocity = body.velocity;
    const Vec3 force = Sum(body.impulses) + SumTimedItem(body.timedForces, h, false);
    predictedVelocity += force * (1.0f / body.mass);
    if (body.gravityScale != 0.0f && !body.resting && !body.stopAfterStep && !body.supported) {
        predictedVelocity.z -= body.gravityScale * h * Gravity;
    }
    if (body.stopAfterStep && body.dampingDivisor > 1.0f) {
        predictedVelocity = predictedVelocity * (1.0f / body.dampingDivisor);
    }
    predictedPosition = body.position + predictedVelocity * h;
}

// Walking and being pushed are kept apart: moveSpeed acts along moveDirection and is scaled by the
// slope, velocity holds falls and pushes, and both move the position.
void IntegrateSoldier(float h, SoldierMotion& state, float topSpeed) {
    state.previousPosition = state.position;
    if (!state.forces.empty() || !state.timedForces.empty()) {
        const Vec3 force = SumAndClear(state.forces) + SumTimedItem(state.timedForces, h, true);
        state.velocity += force * (h / state.mass);
    }
    // The step runs at the speed its end reaches, held within 0 and the top first: one long frame of
    // a new stride never carries the soldier beyond his top speed, nor backwards as his legs stop.
    const float speed = state.moveSpeed + state.moveRate * h;
    state.moveSpeed = speed >= topSpeed ? topSpeed : std::max(speed, 0.0f);
    // A vehicle or tree keeps pulling its rider down, so that the rider's step looks for the roof
    // again each frame and falls when it has gone; the step zeroes that fall when it finds the roof.
    if (state.gravityScale != 0.0f && !state.onTerrain && !state.onGenericObject && !state.onSoldier) {
        state.velocity.z -= state.gravityScale * h * Gravity;
    }
    state.position += state.moveDirection * (state.moveSpeed * h * WalkFactor(state));
    state.position += state.velocity * h;
    state.collisionCurrent = 0;
    // While this flag is set PredictSoldier applies gravity even on the land; clearing it ends
    // that.
    state.secondStepFlag = 0;
    state.stepped = 1;
}

Vec3 SoldierVelocity(const SoldierMotion& state) {
    return state.moveDirection * (state.moveSpeed * WalkFactor(state)) + state.velocity;
}

// Works on copies, so the real state stays as it is. The predicted speed has no limits, since no
// top speed is passed in.
void PredictSoldier(float h, SoldierMotion& state) {
    state.predictedPosition = state.position;
    state.predictedVelocity = state.velocity;
    state.predictedMoveSpeed = state.moveSpeed;
    const Vec3 force = Sum(state.forces) + SumTimedItem(state.timedForces, h, false);
    state.predictedVelocity += force * (h / state.mass);
    state.predictedMoveSpeed += state.moveRate * h;
    if (state.gravityScale != 0.0f && ((!state.onTerrain && !state.onGenericObject) || state.secondStepFlag)) {
        state.predictedVelocity.z -= state.gravityScale * h * Gravity;
    }
    state.predictedPosition += state.moveDirection * (state.predictedMoveSpeed * h * WalkFactor(state));
    state.predictedPosition += state.predictedVelocity * h;
}

void IntegrateVehicle(VehicleBody& body, float h) {
    AdvanceWheels(body, h);
    if (VehicleHasForces(body)) {
        ApplyVehicleLists(body, body.orientation, h, kVehicleTorqueShare);
    }
    TurnAndMoveVehicle(body, body.orientation, h);
}

void IntegrateVehicleWithDebugLine(float h, VehicleBody& body, Matrix3& orientation) {
    AdvanceWheels(body, h);
    if (VehicleHasForces(body)) {
        ApplyVehicleLists(body, orientation, h, std::nullopt);
    }
    TurnAndMoveVehicle(body, orientation, h);
    body.orientation = orientation;
    SetMainWindowTitle(VehicleDebugLine(body));
}

// Uses up entries and timed seconds as a step does, so a step that follows finds only what is
// left. Timed torques act here at full value, not at the share IntegrateVehicle gives them.
void ApplyVehicleForces(VehicleBody& body, float h) {
    if (VehicleHasForces(body)) {
        ApplyVehicleLists(body, body.orientation, h, 1.0f);
    }
}

std::string VehicleDebugLine(const VehicleBody& body) {
    char line[160];
    std::snprintf(line, sizeof line, "%.6f %.6f %.6f %i %i", body.angularVelocity.x, body.angularVelocity.y,
                  body.angularVelocity.z, static_cast<int>(body.timedForces.size()),
                  static_cast<int>(body.timedTorques.size()));
    return line;
}

void AddForce(Vec3 vector, float scale, std::list<Vec3>& forces) { forces.push_back(vector * scale); }

void AddForceAtPoint(Vec3 vector, float scale, Vec3 point, Vec3 centre, std::list<Vec3>& forces,
                     std::list<Vec3>& torques) {
    const Vec3 force = vector * scale;
    forces.push_back(force);
    // Force before lever is the reverse of the usual torque and fits the reversed turn of
    // TurnOrientation: force (0, 0, 10) at offset (1, 0, 0) gives (0, 10, 0).
    torques.push_back(Vec3::Cross(force, point - centre));
}

void ApplyCollisionImpulse(Vec3 point, Vec3 normal, float restitution, Vec3 centre, float spreadTime,
                           VehicleBody& body) {
    // Deliberately no approach or separation test: a contact pushes whichever way the body moves.
    const Vec3 lever = centre - point;
    const float normalSpeed = Vec3::Dot(body.velocity, normal);
    const Vec3 k = Matrix3::Transform(body.worldInverseInertia, Vec3::Cross(normal, lever));
    const float denominator = 1.0f / body.mass + Vec3::Dot(normal, Vec3::Cross(lever, k));
    // Only the linear velocity counts here, not the spin. With mass 2, normal speed -3,
    // restitutions multiplying to 0.5 and a contact in line with the centre, the impulse is 1.5 *
    // 3 / 0.5 = 9, which takes the normal speed to 1.5.
    const float impulse = -(1.0f + body.restitution * restitution) * normalSpeed / denominator;
    ApplyImpulseAtPoint(normal, impulse, point, centre, spreadTime, body);
}

void ApplyImpulseAtPoint(Vec3 normal, float impulse, Vec3 point, Vec3 centre, float spreadTime, VehicleBody& body) {
    const Vec3 linear = normal * impulse;
    // An impulse of 9 over 0.25 s becomes a force of 36 for 0.25 s, which SumTimedVehicle adds
    // back up to 9. The spread time divides, so it must be above zero.
    body.timedForces.push_back({linear * (1.0f / spreadTime), spreadTime});
    body.timedTorques.push_back({Vec3::Cross(linear, point - centre) * (1.0f / spreadTime), spreadTime});
}

void ApplyWheelContactImpulse(Vec3 point, Vec3 normal, float restitution, Vec3 centre, VehicleBody& body) {
    // The body turns by minus its angular velocity (the orientation step's convention), so the
    // point moves at v - w x r.
    const Vec3 lever = point - centre;
    const float approach = Vec3::Dot(body.velocity - Vec3::Cross(body.angularVelocity, lever), normal);
    if (approach >= 0.0f) {
        return;
    }
    // The body may have turned since this matrix was stored, and both the denominator and the
    // change of spin depend on it.
    body.worldInverseInertia = WorldInverseInertia(body.orientation, body.inverseInertia);
    const Vec3 turn = Matrix3::Transform(body.worldInverseInertia, Vec3::Cross(lever, normal));
    const float denominator = 1.0f / body.mass + Vec3::Dot(normal, Vec3::Cross(turn, lever));
    // An approach of -2 with restitutions multiplying to 0.5 makes the point leave at 1.
    const Vec3 impulse = normal * (-(1.0f + body.restitution * restitution) * approach / denominator);
    body.velocity += impulse * (1.0f / body.mass);
    body.angularVelocity += Matrix3::Transform(body.worldInverseInertia, Vec3::Cross(impulse, lever));
}
