/*
 * Takes limbs off soldiers as loose scrap and scores deaths. DamageBodyPart chooses between losing
 * one limb and falling apart. Each way of falling apart gives FallApart a function from a bone's
 * position to a velocity, and FallApart calls DetachLimb for the body parts in turn. DetachLimb
 * moves the bone and its collision subtree from the soldier to the world.
 */
#include "physics/BodyParts.h"

#include "model/Bone.h"
#include "physics/Integrators.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <functional>

namespace {

constexpr float PieceMass = 10.0f;
constexpr float PieceRestitution = 0.2f;
constexpr float PieceSmokeSeconds = 3.0f;
constexpr float ScatterSpeed = 4.0f;
constexpr float ScatterSpread = 2.0f;
constexpr float ScatterLift = 2.0f;

// The lift is added before normalizing, so the length is never zero and the speed is always 4: x =
// 2, y = 0 gives about (2.83, 0, 2.83).
Vec3 Upward(float x, float y) { return Vec3{x, y, ScatterLift}.Normalized() * ScatterSpeed; }

bool IsRightArm(const std::string& name) { return name == "RLowerArm" || name == "RUpperArm"; }

// Each name is looked up afresh because DetachLimb also takes a bone's children. A child taken
// that way flies at its parent's velocity; one listed before its parent gets a velocity from its
// own position.
void FallApart(Soldier& soldier, const std::function<Vec3(Vec3)>& velocityAt) {
    for (const char* name : BodyPartNames) {
        if (Bone* bone = soldier.model.FindBone(name)) {
            DetachLimb(name, velocityAt(bone->WorldMatrix().Translation()), soldier);
        }
    }
}

}  // namespace

const char* const BodyPartNames[BodyPartCount] = {"RLowerArm", "RUpperArm", "LLowerArm", "LUpperArm", "Head", "Chest",
                                                  "LLowerLeg", "LUpperLeg", "RLowerLeg", "RUpperLeg", "Hip"};

// Only the health is tested, so call this once per death, after the damage: a second call for the
// same victim would count again.
void CountDeath(World& world, const Soldier* attacker, const Soldier& victim) {
    if (!attacker || victim.health > 0.0f) {
        return;
    }
    if (attacker->team == victim.team) {
        world.AddSuicide(victim.team);
    } else {
        world.AddKill(attacker->team);
        world.AddDeath(victim.team);
    }
}

void DetachLimb(const std::string& name, Vec3 velocity, Soldier& soldier) {
    Bone* bone = soldier.model.FindBone(name);
    if (!bone) {
        return;
    }
    // A soldier whose collision tree was never built has no subtree to give its pieces their mass.
    if (!soldier.collision.FindNodeByFrame(bone)) {
        return;
    }
    // The names are copied because detaching a child changes the list being walked.
    std::vector<std::string> childNames;
    for (const Bone* child : bone->children) {
        childNames.push_back(child->name);
    }
    for (const std::string& child : childNames) {
        DetachLimb(child, velocity, soldier);
    }
    RigidBody body;
    body.position = bone->WorldMatrix().Translation();
    body.velocity = velocity;
    body.mass = PieceMass;
    body.restitution = PieceRestitution;
    CollisionNode* subtree = soldier.collision.DetachNode(bone);
    soldier.world->SpawnScrap(bone->Detach(true), body, subtree, soldier.type, PieceSmokeSeconds);
    soldier.animator.ExcludeBones(bone);
}

void DamageBodyPart(Soldier& soldier, const char* name, int hitKind, Vec3 push, Vec3 point) {
    if (soldier.health > 0.0f) {
        if (!name || soldier.LimbHealth(name) > 0.0f) {
            return;
        }
        // Losing either right arm bone costs the weapon; a left one does not.
        if (IsRightArm(name)) {
            soldier.DropWeapon(SoldierVelocity(soldier.body));
        }
        DetachLimb(name, soldier.GetVelocity(), soldier);
        soldier.ReattachLimbs();
        return;
    }
    // For a dead soldier the name no longer matters, and push and point count only for a shot.
    switch (hitKind) {
    case BodyPartShot: ScatterLimbsFromPoint(soldier, push, point); break;
    case BodyPartStruck: ScatterLimbsFromPosition(soldier); break;
    default: ShedAllLimbs(soldier); break;
    }
}

void ShedAllLimbs(Soldier& soldier) {
    const Vec3 movement = soldier.GetVelocity();
    FallApart(soldier, [movement](Vec3) { return movement; });
}

void ScatterLimbsFromCentre(Soldier& soldier) {
    // Sphere and movement are read once, before the detaching starts to take nodes out of the
    // collision tree.
    const Sphere sphere = soldier.collision.GetSphere();
    const Vec3 movement = soldier.GetVelocity();
    FallApart(soldier,
              [&](Vec3 bone) { return ScatterFromCentreVelocity(bone, sphere.center, sphere.radius, movement); });
}

void ScatterLimbsFromPoint(Soldier& soldier, Vec3 push, Vec3 point) {
    const Vec3 movement = soldier.GetVelocity();
    FallApart(soldier, [&](Vec3 bone) { return ScatterFromPointVelocity(bone, point, push, movement); });
}

void ScatterLimbsFromPosition(Soldier& soldier) {
    const Vec3 position = soldier.GetPosition();
    FallApart(soldier, [&](Vec3 bone) { return ScatterFromPositionVelocity(bone, position); });
}

Vec3 ScatterFromCentreVelocity(Vec3 bone, Vec3 centre, float radius, Vec3 movement) {
    // A sphere without size gives no spread to scale by: the limbs keep the body's movement.
    if (!(radius > 0.0f)) {
        // The negated test also brings a radius that is no number here.
        return Upward(movement.x, movement.y);
    }
    // Dividing by the radius makes the spread independent of body size: a bone at half the radius
    // adds 1, one at the rim 2, as much as the lift.
    return Upward(ScatterSpread * (bone.x - centre.x) / radius + movement.x,
                  ScatterSpread * (bone.y - centre.y) / radius + movement.y);
}

Vec3 ScatterFromPointVelocity(Vec3 bone, Vec3 point, Vec3 push, Vec3 movement) {
    // Height plays no part. A bone 0.3 beside the point with push.x = 1 and no movement gets x =
    // 0.6 + 2 = 2.6, so it flies at about (3.17, 0, 2.44).
    return Upward(ScatterSpread * (bone.x - point.x) + movement.x + ScatterSpread * push.x,
                  ScatterSpread * (bone.y - point.y) + movement.y + ScatterSpread * push.y);
}

Vec3 ScatterFromPositionVelocity(Vec3 bone, Vec3 position) {
    // The soldier's own movement is left out here, unlike in the other two.
    return Upward(ScatterSpread * (bone.x - position.x), ScatterSpread * (bone.y - position.y));
}
