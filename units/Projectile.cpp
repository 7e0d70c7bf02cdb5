#include "units/Projectile.h"

#include "core/MathConstants.h"
#include "model/Bone.h"
#include "world/Placement.h"

#include <cmath>

Matrix4 Projectile::GetMatrix() { return RootWorldMatrix(model, position); }

void Projectile::SetMatrix(const Matrix4& m) { SetRootTransform(model, m); }

namespace {

struct AlongFlight {
    float speed;
    float distance;
};

// Speed and distance after dt along a flight that thrust speeds up and drag slows by
// resistance * speed^2. Drag alone never stops a shot nor turns it back; with thrust the speed
// tends to the one where the two balance.
AlongFlight FlyAlong(float speed, float thrust, float resistance, float dt) {
    const double v = speed, t = dt, k = resistance, a = thrust;
    if (k == 0.0) return {float(v + a * t), float(v * t + 0.5 * a * t * t)};
    if (a == 0.0) return {float(v / (1.0 + k * v * t)), float(std::log1p(k * v * t) / k)};
    const double balance = std::sqrt(a / k);
    // The share of the way from the speed to the balance that dt covers. Kept apart from the
    // speeds so that a faint thrust, whose balance is next to nothing, does not cancel to 0.
    const double settled = -std::expm1(-2.0 * std::sqrt(a * k) * t);
    const double lead = (v - balance) * settled;
    return {float(balance * (2.0 * v - lead) / (2.0 * balance + lead)),
            float(balance * t + std::log1p(lead / (2.0 * balance)) / k)};
}

}  // namespace

float Projectile::FlightDistance(float speed, float thrust, float resistance, float seconds) {
    return FlyAlong(speed, thrust, resistance, seconds).distance;
}

Model* Projectile::VisibleModel() { return kind == BulletKind || kind == FlameKind ? nullptr : &model; }

void Projectile::Move(float dt) {
    if (atRest) return;
    if (swept) {
        previousPosition = position;
        swept = false;
    }
    if (drag == 0.0f && gravityScale == 0.0f) {
        speed += thrust * dt;
        position += direction * (speed * dt);
        return;
    }
    // Solved over the whole step rather than stepped, so that a shot flies as far in a long frame
    // as in many short ones.
    const AlongFlight along = FlyAlong(speed, thrust, DragFactor * drag / mass, dt);
    const float fall = gravityScale * Gravity;
    position += direction * along.distance;
    position.z -= 0.5f * fall * dt * dt;
    Vec3 velocity = direction * along.speed;
    velocity.z -= fall * dt;
    speed = velocity.Length();
    // Stopped dead, it keeps the direction it had.
    if (speed > 0.0f) direction = velocity * (1.0f / speed);
}

void Projectile::Spin(float dt) {
    Bone* root = model.Root();
    const Vec3 axis = {direction.y, -direction.x, 0.0f};
    // Straight up or down there is no axis across the flight to turn about.
    if (!root || axis.Length() == 0.0f) return;
    const Matrix3 turn = Matrix3::FromAxisAngle(axis.Normalized(), 2.0f * TwoPi * dt);
    root->SetRotation(Matrix3::Multiply(turn, root->localRotation), false);
}
