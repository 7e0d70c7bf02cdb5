/*
 * Runs a soldier's timed actions. A command that finds its conditions met sets actionTimer and
 * actionState, with a clip where one exists; UpdateAction later counts the timer down and ends the
 * action, which for a grenade or carried piece means letting it go. Because these commands demand
 * the idle state, one cannot interrupt another, while moving and jumping ignore that state. An
 * ordinary shot is only marked here: Animate launches its projectile once the weapon has been
 * posed.
 */
#include "units/Soldier.h"

#include "model/AnimationLibrary.h"
#include "model/Bone.h"
#include "units/SoldierType.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "units/WeaponType.h"
#include "world/GrenadePickup.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <cmath>

namespace {

constexpr float JumpGravity = 9.8f;
constexpr float SwitchSeconds = 0.05f;
constexpr float GrenadeWindUpShare = 0.4f;  // of the "throw_g" clip
constexpr float PieceWindUpShare = 0.5f;
constexpr float MeleeSeconds = 1.0f;
constexpr float VehicleSeconds = 2.0f;
constexpr float GrenadeRecovery = 0.5f;
constexpr float PieceRecovery = 2.0f;
constexpr float ThrownPieceMass = 5.0f;
constexpr float GrenadeLift = 3.0f;
const Vec3 FlagDropVelocity = {0.0f, 0.0f, 1.0f};

// The length stays zero when the lookup writes nothing; the wind-up timer is then zero too, and
// the next UpdateAction releases the throw.
float ClipLengthOrZero(const char* clip) {
    float length = 0.0f;
    AnimationLibrary::ClipLength(clip, length);
    return length;
}

}  // namespace

void Soldier::SetMoveVelocity(Vec3 v) {
    body.moveDirection = v;
    UpdateLegs(v);
}

void Soldier::Jump() {
    if (!body.Touching()) {
        return;
    }
    body.LeaveGround();
    const SoldierType* row = GetSoldierType(type);
    const float height = row ? JumpHeightInUse(*row) : 0.0f;
    // A rise of h needs a launch speed of sqrt(2 * g * h), with g scaled as the body falls: at
    // scale 2 and height 1 that is sqrt(39.2), about 6.26. The clamp keeps a negative height from
    // giving NaN.
    body.velocity.z = std::sqrt(2.0f * JumpGravity * body.gravityScale * std::max(0.0f, height));
}

bool Soldier::FireWeapon() {
    Weapon* weapon = CurrentWeapon();
    if (actionState != ActionStateIdle || !weapon) {
        return false;
    }
    const WeaponType* row = GetWeaponType(weapon->kind);
    bool shot = false;
    if (weapon->Fire() && model.FindBone("RLowerArm")) {
        // Animate turns this mark into a projectile and clears it; firePoseTimer keeps the "fire"
        // clip up until UpdateWeapons has run it down.
        fired = true;
        firePoseTimer = row ? row->fireInterval : 0.0f;
        if (!animator.IsPlaying("fire")) {
            animator.Play("fire", 1, 1.0f, 3, 1.0f, 1.0f);
        }
        shot = true;
    }
    // A shot that leaves the weapon in need of a reload starts one at once, so the soldier is busy
    // until UpdateAction ends it.
    if (weapon->NeedsReload() && row && row->reloadTime >= 0.0f) {
        actionTimer = row->reloadTime;
        actionState = ActionStateReload;
    }
    return shot;
}

bool Soldier::Reload() {
    Weapon* weapon = CurrentWeapon();
    if (actionState != ActionStateIdle || !weapon || !weapon->Reload()) {
        return false;
    }
    const WeaponType* row = GetWeaponType(weapon->kind);
    if (row && row->reloadTime >= 0.0f) {
        actionTimer = row->reloadTime;
        actionState = ActionStateReload;
    }
    return true;
}

void Soldier::SwitchWeapon(bool next) {
    if (actionState != ActionStateIdle || weapons.size() < 2) {
        return;
    }
    // A flag is dropped instead of being switched away, and no action starts. The size check above
    // comes first, so a flag carried alone stays in hand.
    if (CurrentWeapon()->kind == Weapon::FlagKind) {
        DropWeapon(FlagDropVelocity);
        return;
    }
    actionTimer = SwitchSeconds;
    actionState = next ? ActionStateNextWeapon : ActionStatePreviousWeapon;
}

bool Soldier::ThrowGrenade() {
    if (actionState != ActionStateIdle || grenades.empty() || !model.FindBone("LLowerArm")) {
        return false;
    }
    animator.Play("throw_g", 2, 1.0f, 1, 0.0f, 0.25f);
    actionTimer = GrenadeWindUpShare * ClipLengthOrZero("throw_g");
    actionState = ActionStateGrenadeWindUp;
    return true;
}

bool Soldier::ThrowCarriedPiece() {
    if (actionState != ActionStateIdle || !carriedPiece) {
        return false;
    }
    animator.Play("throw_g", 0, 1.0f, 1, 0.0f, 0.25f);
    actionTimer = PieceWindUpShare * ClipLengthOrZero("throw_g");
    actionState = ActionStatePieceWindUp;
    return true;
}

void Soldier::Melee() {
    if (actionState != ActionStateIdle || !model.FindBone("LUpperArm") || carriedPiece) {
        return;
    }
    actionTimer = MeleeSeconds;
    actionState = ActionStateMelee;
    animator.Play("melee", 2, 1.0f, 1, 0.0f, 0.25f);
    meleeActive = true;
}

bool Soldier::ThrowWithWeapon() {
    Weapon* weapon = CurrentWeapon();
    // Fire stands last in the condition, so the weapon is not fired when an earlier check refuses
    // the throw.
    if (actionState != ActionStateIdle || !weapon || !model.FindBone("LLowerArm") || !weapon->Fire()) {
        return false;
    }
    const WeaponType* row = GetWeaponType(weapon->kind);
    if (row && row->fireInterval >= 0.0f) {
        actionTimer = row->fireInterval;
    }
    actionState = ActionStateWeaponThrow;
    animator.Play("throw_g", 0, 1.0f, 1, 0.0f, 0.25f);
    meleeActive = true;
    return true;
}

void Soldier::EnterVehicle() {
    if (actionState != ActionStateIdle || !vehicle) {
        return;
    }
    // A seat holds one soldier: another may have taken it since the pickup pass found it free.
    if (!vehicle->TakeSeat(seat)) {
        return;
    }
    // The role changes at the start of the two seconds, so Animate already holds him on the seat
    // while he gets in.
    vehicleRole = seat == 0 ? Driver : Passenger;
    actionTimer = VehicleSeconds;
    actionState = ActionStateGetIn;
}

void Soldier::LeaveVehicle() {
    if (actionState != ActionStateIdle || !vehicle) {
        return;
    }
    vehicle->SetThrottle(0.0f);
    vehicle->LeaveSeat(seat);
    vehicleRole = OnFoot;
    actionTimer = VehicleSeconds;
    actionState = ActionStateGetOut;
}

void Soldier::SetVehicleThrottle(float value) {
    if (actionState == ActionStateIdle && vehicleRole == Driver && vehicle) {
        vehicle->SetThrottle(value);
    }
}

void Soldier::SetUpperBodyAnimated(bool flag) {
    for (const char* name : {"RUpperArm", "Head", "LUpperArm"}) {
        Bone* bone = model.FindBone(name);
        if (!bone) {
            continue;
        }
        if (flag) {
            // The head can be included again but is not disabled below: clearing the flag stops
            // only the two arms.
            animator.IncludeBones(bone);
        } else if (std::string(name) != "Head") {
            animator.DisableBones(bone);
        }
    }
}

void Soldier::StepCurrentWeapon(int delta) {
    if (weapons.size() < 2) {
        return;
    }
    const int count = static_cast<int>(weapons.size());
    CurrentWeapon()->SetHidden(true);
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one: from index 0 of 3, a step of -1 gives -1, then 2.
    currentWeapon = ((currentWeapon + delta) % count + count) % count;
    CurrentWeapon()->SetHidden(false);
}

void Soldier::UpdateAction(float dt) {
    // The call that brings the timer to zero still returns; the action ends on the next one. With
    // 0.05 seconds left and steps of 0.02, three calls count down and the fourth switches the
    // weapon.
    if (actionTimer > 0.0f) {
        actionTimer = std::max(0.0f, actionTimer - dt);
        return;
    }
    switch (actionState) {
    case ActionStateReload:
        if (Weapon* weapon = CurrentWeapon()) {
            weapon->Reload();
        }
        actionState = ActionStateIdle;
        break;
    case ActionStateNextWeapon:
        StepCurrentWeapon(1);
        actionState = ActionStateIdle;
        break;
    case ActionStatePreviousWeapon:
        StepCurrentWeapon(-1);
        actionState = ActionStateIdle;
        break;
    case 6:
    case ActionStateWeaponThrow:
    case ActionStateMelee:
        actionState = ActionStateIdle;
        meleeActive = false;
        break;
    // The two releases choose the next state themselves: after a throw they set a recovery time,
    // which the default case later ends in idle.
    case ActionStateGrenadeWindUp: ReleaseGrenade(); break;
    case ActionStatePieceWindUp: ReleaseCarriedPiece(); break;
    default: actionState = ActionStateIdle; break;
    }
}

void Soldier::ReleaseGrenade() {
    // The wind-up may outlast the grenades (a death scatters them): nothing left to throw.
    if (grenades.empty()) {
        actionState = ActionStateIdle;
        return;
    }
    Vec3 hand = body.position;
    Vec3 direction = aim;
    // The forearm may be lost during the wind-up; the throw then starts at the body's position and
    // follows the plain aim.
    if (Bone* forearm = model.FindBone("LLowerArm")) {
        const Matrix4 m = forearm->WorldMatrix();
        hand =
            m.Translation() + Matrix3::Transform(Matrix3::FromMatrix4(m), {0.0f, -1.0f, 0.0f}) * SoldierBody::HandReach;
        // Aiming from the hand, not the body, makes the line meet the aim point although the hand
        // is off centre. The lift added below then raises the path above that line.
        direction = (AimPoint() - hand).Normalized();
    }
    const GrenadeType* row = GetGrenadeType(0);
    const float speed = row ? ThrowSpeedInUse(*row) : 0.0f;
    const float damage = row ? row->explosionDamage : 0.0f;
    const Vec3 velocity = direction * speed + Vec3{0.0f, 0.0f, GrenadeLift};
    world->projectiles.Fire(grenades.back()->ItemId(), hand, velocity, damage, this);
    grenades.pop_back();
    actionTimer = GrenadeRecovery;
    actionState = ActionStateRecovery;
}

void Soldier::ReleaseCarriedPiece() {
    if (!carriedPiece) {
        return;
    }
    const GrenadeType* row = GetGrenadeType(0);
    carriedPiece->body.resting = 0;
    carriedPiece->body.velocity = aim.Normalized() * (row ? ThrowSpeedInUse(*row) : 0.0f);
    carriedPiece->body.mass = ThrownPieceMass;
    // The piece is only let go, not destroyed: it flies on as its own body.
    carriedPiece = nullptr;
    actionTimer = PieceRecovery;
    actionState = ActionStateRecovery;
}
