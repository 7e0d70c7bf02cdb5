#include "units/Soldier.h"

#include "model/Bone.h"
#include "physics/collision/CollisionData.h"
#include "units/PlayerController.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "units/WeaponType.h"
#include "world/World.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float ChestAbove = 0.3f;
constexpr float ChestLean = 0.4f;
constexpr float FireFade = 0.25f;
constexpr float MinimumTurn = 0.001f;

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

Matrix3 RotationOf(Bone& bone) { return Matrix3::FromMatrix4(bone.WorldMatrix()); }

// The model's root matrix for the body where it stands, facing its way.
Matrix4 PoseOf(const SoldierBody& body) {
    return Matrix4::FromRotationAndTranslation(Matrix3::FromMatrix4(Matrix4::FromDirection(body.facing)),
                                               body.position);
}

}  // namespace

void Soldier::PoseBody() {
    SetMatrix(PoseOf(body));
    collision.UpdateSphere();
    // Until the next step the sphere stands where the soldier does: the long steps of the soldiers
    // stepped before him meet it there, not where his last step would take it.
    body.stepped = 0;
}

Vec3 Soldier::PosedSphereCentre(const SphereCacheEntry& entry) const {
    // The same bits give the same pose: a kept one is taken only for exactly what it was worked out from.
    if (poseMemo.entry != &entry || !SameBits(poseMemo.local, entry.centre) ||
        !SameBits(poseMemo.position, body.position) || !SameBits(poseMemo.facing, body.facing)) {
        poseMemo = {body.position, body.facing, &entry, entry.centre,
                    Matrix4::TransformPoint(PoseOf(body), entry.centre)};
    }
    return poseMemo.centre;
}

void Soldier::Animate(float dt) {
    // A seated soldier rides along with his vehicle as the physics left it this frame, facing its way.
    if (vehicle && vehicleRole != OnFoot) {
        body.position = vehicle->SeatPosition(seat);
        SetFacingTarget(Matrix3::Transform(Matrix3::FromMatrix4(vehicle->GetMatrix()), {1.0f, 0.0f, 0.0f}), true);
    }
    PoseBody();
    body.posed = 1;
    Bone* upperArm = model.FindBone("RUpperArm");
    if (!upperArm) {
        return;
    }
    const bool firing = animator.IsPlaying("fire");
    if (firing) {
        Bone* chest = model.FindBone("Chest");
        const float chestZ = chest ? chest->WorldMatrix().Translation().z : body.position.z;
        const Vec3 start = {body.position.x, body.position.y, chestZ + ChestAbove};
        const Vec3 d = (AimPoint() - start).Normalized();
        const Matrix3 inverse = Matrix3::Transpose(RotationOf(*upperArm));
        const Vec3 localFacing = Matrix3::Transform(inverse, body.facing);
        const Vec3 localAim = Matrix3::Transform(inverse, d);
        const Vec3 axis = Vec3::Cross(localFacing, localAim);
        const float angle = Vec3::AngleBetween(localFacing, localAim);
        if (axis.Length() > MinimumTurn && angle > MinimumTurn) {
            upperArm->SetRotation(Matrix3::Multiply(Matrix3::FromAxisAngle(axis, angle), upperArm->localRotation),
                                  false);
        }
    }
    if (firing || animator.IsPlaying("melee") || animator.IsPlaying("throw_g")) {
        Bone* hip = model.FindBone("Hip");
        Bone* chest = model.FindBone("Chest");
        Bone* root = model.Root();
        if (hip && chest && root) {
            const Matrix3 hipWorld = Matrix3::Multiply(RotationOf(*root), hip->localRotation);
            const float a = Vec3::AngleBetween(Matrix3::Transform(hipWorld, {-1.0f, 0.0f, 0.0f}), body.facing);
            if (animator.IsPlaying("strafe_r")) {
                chest->SetRotation(Matrix3::FromRotationY(a - ChestLean), false);
            } else if (animator.IsPlaying("strafe_l")) {
                chest->SetRotation(Matrix3::FromRotationY(-a - ChestLean), false);
            }
        }
    }
    Weapon* weapon = CurrentWeapon();
    const PlayerController& player = PlayerController::Instance();
    const bool placedByView = player.soldier == this && player.viewMode == PlayerController::FirstPerson;
    Bone* forearm = model.FindBone("RLowerArm");
    if (weapon && !placedByView && forearm) {
        const Matrix4 forearmWorld = forearm->WorldMatrix();
        const Vec3 r = Matrix3::Transform(Matrix3::FromMatrix4(forearmWorld), {0.0f, -1.0f, 0.0f});
        weapon->SetAim(r);
        weapon->SetPosition(forearmWorld.Translation() + r * SoldierBody::HandReach);
    }
    UpdateWeapons(dt);
    if (!fired || !forearm) {
        return;
    }
    fired = false;
    // The physics step may have dropped the weapon since the shot was marked.
    if (!weapon) {
        return;
    }
    const WeaponType* row = GetWeaponType(weapon->kind);
    if (!row) {
        return;
    }
    const Matrix4 m = weapon->GetMatrix();
    const Vec3 muzzle = Matrix3::Transform(Matrix3::FromMatrix4(m), {1.0f, 0.0f, 0.25f}) + m.Translation();
    const Vec3 velocity = (AimPoint() - muzzle).Normalized() * ProjectileSpeedInUse(*row);
    world->projectiles.Fire(weapon->kind, muzzle, velocity, row->damage, this);
}

void Soldier::UpdateWeapons(float dt) {
    for (Weapon* weapon : weapons) {
        weapon->Update(dt);
    }
    if (firePoseTimer > 0.0f) {
        firePoseTimer = std::max(0.0f, firePoseTimer - dt);
    } else if (animator.IsPlaying("fire")) {
        animator.Stop("fire", FireFade);
    }
}
