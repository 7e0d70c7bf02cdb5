#include "units/Projectile.h"

#include "core/MathConstants.h"
#include "model/Bone.h"
#include "world/Placement.h"

Matrix4 Projectile::GetMatrix() { return RootWorldMatrix(model, position); }

void Projectile::SetMatrix(const Matrix4& m) { SetRootTransform(model, m); }

Model* Projectile::VisibleModel() { return kind == BulletKind || kind == FlameKind ? nullptr : &model; }

void Projectile::Move(float dt) {
    if (atRest) return;
    if (swept) {
        previousPosition = position;
        swept = false;
    }
    if (drag == 0.0f && gravityScale == 0.0f) {
        speed += thrust * dt;
    } else {
        Vec3 acceleration = direction * thrust;
        if (drag != 0.0f) {
            // However strong, drag slows a shot to a stop within the step and never turns it back.
            const float slowing = DragFactor * drag * speed * speed / mass;
            acceleration -= direction * (slowing * dt > speed ? speed / dt : slowing);
        }
        if (gravityScale != 0.0f) acceleration.z -= gravityScale * Gravity;
        const Vec3 velocity = acceleration * dt + direction * speed;
        speed = velocity.Length();
        // Stopped dead, it keeps the direction it had.
        if (speed > 0.0f) direction = velocity * (1.0f / speed);
    }
    position += direction * (speed * dt);
}

void Projectile::Spin(float dt) {
    Bone* root = model.Root();
    const Vec3 axis = {direction.y, -direction.x, 0.0f};
    // Straight up or down there is no axis across the flight to turn about.
    if (!root || axis.Length() == 0.0f) return;
    const Matrix3 turn = Matrix3::FromAxisAngle(axis.Normalized(), 2.0f * TwoPi * dt);
    root->SetRotation(Matrix3::Multiply(turn, root->localRotation), false);
}
