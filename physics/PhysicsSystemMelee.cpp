/*
 * Strikes with the attacker's "LLowerArm" node, damaging each other living soldier it overlaps,
 * and returns true on a hit so that StepSoldiers ends the swing; a miss leaves meleeActive set.
 */
#include "model/Bone.h"
#include "physics/BodyParts.h"
#include "physics/PhysicsSystem.h"
#include "physics/collision/ModelCollision.h"
#include "units/Soldier.h"
#include "world/World.h"

namespace {

constexpr float MeleeDamage = 200.0f;
// The strike tests the node spheres of the soldiers it meets.
constexpr int MeleeTestLevel = 1;

}  // namespace

bool PhysicsSystem::MeleeHit(Soldier& attacker, RayHit& hit) {
    CollisionNode* forearm = attacker.collision.FindNode("LLowerArm");
    if (!forearm || !forearm->frame) {
        return false;
    }
    // The node keeps the transform it was last given, so it takes the bone's current world matrix
    // before the overlap tests.
    forearm->SetTransform(forearm->frame->WorldMatrix());
    bool struck = false;
    for (std::size_t i = 0; i < world->soldiers.size(); ++i) {
        Soldier& victim = *world->soldiers[i];
        if (&victim == &attacker || victim.health <= 0.0f || !victim.collision.IsAttached() ||
            !ModelCollision::OverlapShape(*forearm, victim.collision, hit, MeleeTestLevel)) {
            continue;
        }
        Bone* part = static_cast<Bone*>(hit.part);
        const std::string partName = part ? part->name : std::string();
        // Without a part, the damage falls at the hit point under an empty name; null stands where
        // a projectile's hit passes the projectile.
        victim.TakeDamage(part ? part->WorldMatrix().Translation() : hit.point, MeleeDamage, nullptr, partName);
        DamageBodyPart(victim, part ? partName.c_str() : nullptr, BodyPartStruck, {0.0f, 0.0f, 0.0f}, hit.point);
        struck = true;
    }
    return struck;
}
