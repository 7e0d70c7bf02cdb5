/*
 * Runs one frame of a soldier in a fixed order: pickups, turning, health, action, pose, building
 * and dust. Pickups come before the build step, so a set completed in this frame has its timer
 * counted down in the same call. UpdateHealth also refreshes the collision shapes and runs down
 * the hit flashes that SparkHitBone draws. With dt 0 the shapes and flashes stay as they are and
 * no dust is raised.
 */
#include "units/Soldier.h"

#include "core/Random.h"
#include "core/Segment.h"
#include "model/Bone.h"
#include "model/BoneNames.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CollisionNode.h"
#include "units/SoldierType.h"
#include "units/SoldierTypeColour.h"
#include "units/UnitServices.h"
#include "world/GenericObject.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float FootReach = 0.8f;
constexpr float MovingSpeed = 0.01f;
// Node boxes: as the physics step finds a bot's footing on an object.
constexpr int ObjectGroundLevel = 2;

// The difference of two draws is centred on zero, so each component can take either sign.
Vec3 RandomUnitVector() {
    const float x = RandomFloat() - RandomFloat();
    const float y = RandomFloat() - RandomFloat();
    return Vec3{x, y, RandomFloat() - RandomFloat()}.Normalized();
}

Vec3 Turned(Vec3 current, Vec3 target, float dt) {
    const Matrix4 turn = Matrix4::TurnToward(Soldier::TurnRate, current, target, dt);
    return Matrix3::Transform(Matrix3::FromMatrix4(turn), current);
}

// Dust where a moving soldier's feet meet what he walks on: the land first; on a roof or a crate,
// the object stood on.
void RaiseFootstepDust(Soldier& soldier) {
    const SoldierBody& body = soldier.body;
    World& world = *soldier.world;
    if (!body.onTerrain && !body.onGenericObject) {
        return;
    }
    // Made once: the names are looked up for every moving soldier in every frame.
    static const std::string legs[] = {"RLowerLeg", "LLowerLeg"};
    for (const std::string& name : legs) {
        Bone* leg = soldier.model.FindBone(name);
        if (!leg) {
            continue;
        }
        const Matrix4 m = leg->WorldMatrix();
        const Vec3 start = m.Translation();
        // The ground is looked for from the lower leg's origin along the bone's own negative y
        // axis, so the probe follows the leg as it swings.
        const Vec3 down = Matrix3::Transform(Matrix3::FromMatrix4(m), {0.0f, -1.0f, 0.0f});
        const Segment foot = {start, start + down * FootReach};
        RayHit hit;
        if (world.physics.CastSegment(foot, QueryTerrain, hit, nullptr, 0, 0) ||
            (body.onGenericObject && body.genericBelow &&
             ModelCollision::IntersectSegment(foot, body.genericBelow->collision, hit, ObjectGroundLevel))) {
            // The upward 0.5 is at least as large as the random part, so the vertical speed runs
            // from 0 to 0.1 and the dust does not start downward.
            const Vec3 velocity = (Vec3{0.0f, 0.0f, 0.5f} + RandomUnitVector() * 0.5f) * 0.1f;
            world.particles.AddSmoke(hit.point, velocity, {1.0f, 1.0f, 1.0f}, 0.2f * RandomFloat());
        }
    }
}

}  // namespace

void Soldier::Think(float dt) {
    burnedThisFrame = 0;
    CollectPickups();
    TurnTowardTargets(dt);
    UpdateHealth(dt);
    UpdateAction(dt);
    // Bots out of view keep their pose; the player's soldier always moves.
    const Sphere bounds = collision.GetSphere();
    if (playerControlled || GetUnitServices().IsSphereInView(world, bounds.center, bounds.radius)) animator.Update(dt);
    TryBuildFromScrap(dt);
    if (dt > 0.0f && health > 0.0f && std::fabs(body.moveSpeed) > MovingSpeed) {
        RaiseFootstepDust(*this);
    }
}

void Soldier::TurnTowardTargets(float dt) {
    aim = Turned(aim, aimTarget, dt);
    body.facing = Turned(body.facing, facingTarget, dt);
}

// Alternates between waiting and healing: regenDelay runs down, the flag is set, and healing
// begins on the next call. With 0.01 left and dt 0.02 the delay becomes -0.01, is held at 0, and
// the flag goes up. Healing needs the head in place.
void Soldier::UpdateHealth(float dt) {
    const SoldierType* row = GetSoldierType(type);
    if (regenerating) {
        if (row && model.FindBone("Head")) {
            health += RegenRate * dt;
            if (health >= row->maxHealth) {
                health = row->maxHealth;
                regenerating = false;
            }
            for (int i = 0; i < LimbCount; ++i) {
                limbHealth[i] = std::min(limbHealth[i] + RegenRate * dt, row->limbHealth[i]);
            }
        }
    } else {
        regenDelay -= dt;
        if (regenDelay < 0.0f) {
            regenDelay = 0.0f;
            regenerating = true;
        }
    }
    if (dt <= 0.0f) {
        return;
    }
    collision.UpdateSphere();
    collision.UpdateTransforms();
    // The boxes are brought to world space by the queries that read them.
    collision.UpdateHulls();
    for (int bone = 0; bone < BoneSlots; ++bone) {
        hitFlash[bone] = std::max(0.0f, hitFlash[bone] - dt);
        if (hitFlash[bone] > 0.0f) {
            SparkHitBone(bone);
        }
    }
}

void Soldier::SparkHitBone(int bone) {
    CollisionNode* node = collision.FindNode(BoneNameFromIndex(bone));
    if (!world || !node || !node->boxRoot) {
        return;
    }
    // UpdateHealth does not refresh the boxes, so this one is brought up to date before it is
    // copied.
    node->UpdateBox();
    const BoxTreeNode& box = *node->boxRoot;
    const OrientedBox sparked = {
        box.centre, {box.axes[0], box.axes[1], box.axes[2]}, {box.halfLengths.x, box.halfLengths.y, box.halfLengths.z}};
    // A flash of 3 passes 1 here until less than 1 is left, then shrinks with the remaining time.
    world->particles.AddBolt(sparked, 5, SoldierTypeColour(type), std::min(hitFlash[bone], 1.0f), 1.25f);
}

void Soldier::TryBuildFromScrap(float dt) {
    if (buildTimer <= 0.0f || health <= 0.0f) {
        return;
    }
    buildTimer -= dt;
    // Reaching exactly 0 counts too, or the build would never come.
    if (buildTimer <= 0.0f) {
        buildTimer = 0.0f;
        // A stored piece may have gone onto the body during the wait, and BuildFromScrap reads
        // each slot without a null test, so the set is checked again.
        if (HasAllScrap()) {
            BuildFromScrap();
        }
    }
}
