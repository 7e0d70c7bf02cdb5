/*
 * Applies an explosion to a world. Soldiers and generic objects are damaged according to where the
 * sphere overlaps their collision models, while scrap, debris, dropped weapons and the farther
 * grenades get an impulse. Damage and impulse both weaken through ExplosionFallOff. Grenades near
 * the centre are taken out of the world and set off by calling ExplodeInWorld again, so one call
 * may run a whole chain before it returns.
 */
#include "physics/Explosion.h"

#include "core/ClampToInt.h"
#include "core/SphereTests.h"
#include "physics/BodyParts.h"
#include "physics/Integrators.h"
#include "physics/PhysicsSystem.h"
#include "physics/collision/ModelCollision.h"
#include "sound/EventSounds.h"
#include "units/Soldier.h"
#include "units/UnitServices.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <cmath>
#include <vector>

namespace {

constexpr float KnockShare = 0.2f;
constexpr float NoDirection = 0.00001f;

// A positive smokeSeconds restarts the piece's timer, and AttractPickups passes over loose scrap
// while that is above zero. Zero leaves the timer as it is.
void KnockPieces(const Sphere& sphere, float damage, const std::vector<ScrapPiece*>& pieces, float smokeSeconds) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ScrapPiece* piece = pieces[i];
        if (!piece->collision || !TestSphereSphere(sphere, piece->collision->GetSphere())) {
            continue;
        }
        if (smokeSeconds > 0.0f) {
            piece->timer = smokeSeconds;
        }
        ExplosionKnocks(sphere, damage, piece->body, piece->collision->GetSphere(), piece->body.position);
    }
}

bool Touches(const Sphere& sphere, const ModelCollision& collision) {
    return collision.IsAttached() && TestSphereSphere(sphere, collision.GetSphere());
}

}  // namespace

// Gives 1 at the centre, about 0.61 at half the radius and 0.37 at the rim. It never cuts off, so
// callers test for overlap first. The radius must not be zero.
float ExplosionFallOff(float distance, float radius) {
    return static_cast<float>(std::pow(static_cast<double>(2.7182818f), static_cast<double>(-distance / radius)));
}

// The soldier must be alive on entry. Damage comes first because CountDeath and the shedding both
// judge by the health that is left.
void ExplosionDamagesSoldier(World& world, const Sphere& sphere, float damage, Soldier& soldier, Vec3 point,
                             const Soldier* attacker) {
    const float amount = damage * ExplosionFallOff((sphere.center - point).Length(), sphere.radius);
    soldier.TakeDamage(point, amount, nullptr, "All");
    CountDeath(world, attacker, soldier);
    if (soldier.health <= 0.0f) {
        ShedAllLimbs(soldier);
    }
}

bool ExplosionDamagesGeneric(const Sphere& sphere, float damage, GenericObject& object, Vec3 point) {
    const float share = damage * ExplosionFallOff((sphere.center - point).Length(), sphere.radius);
    // Adding a half before floor rounds to the nearest whole number: damage 100 at the rim is 36.8
    // and counts as 37.
    object.TakeDamage(ClampToInt(std::floor(share + 0.5f), "an explosion's damage"));
    return object.IsAlive();
}

void ExplosionKnocks(const Sphere& sphere, float damage, RigidBody& body, const Sphere& item, Vec3 position) {
    const Vec3 away = position - sphere.center;
    const float distance = away.Length();
    const float share = ExplosionFallOff(distance, sphere.radius);
    body.resting = 0;
    // An item's sphere can touch the explosion while its position lies outside; without the floor
    // at zero the push would turn towards the centre.
    const float reach = std::fmax(0.0f, sphere.radius - distance);
    // The offset keeps its length, so the upward 1 added next tilts near items more than far ones.
    // At 3 to the side in a radius of 5, (3, 0, 1) normalized times reach 2 gives about (1.90, 0,
    // 0.63); for damage 100 the scale is 0.55 * 100 * 0.2, about 11.
    const Vec3 direction = Vec3::Dot(away, away) < NoDirection ? Vec3{0.0f, 0.0f, 1.0f} : away;
    // Straight below the centre at unit distance the sum has no direction: the push goes up.
    const Vec3 lifted = direction + Vec3{0.0f, 0.0f, 1.0f};
    const Vec3 tilted = Vec3::Dot(lifted, lifted) < NoDirection ? Vec3{0.0f, 0.0f, 1.0f} : lifted.Normalized();
    AddForceAtPoint(tilted * reach, share * damage * KnockShare, position, item.center, body.impulses,
                    body.angularImpulses);
}

void ExplodeInWorld(World* world, const Sphere& sphere, float damage, Soldier* attacker) {
    for (std::size_t i = 0; i < world->soldiers.size(); ++i) {
        Soldier& soldier = *world->soldiers[i];
        RayHit hit;
        // Skipping the dead keeps one death from being counted twice, also when chained explosions
        // reach the same soldier.
        if (soldier.health > 0.0f && soldier.collision.IsAttached() &&
            ModelCollision::OverlapSphere(sphere, soldier.collision, hit)) {
            ExplosionDamagesSoldier(*world, sphere, damage, soldier, hit.point, attacker);
        }
    }
    constexpr float LooseScrapSmokeSeconds = 3.0f;
    KnockPieces(sphere, damage, world->looseScrap, LooseScrapSmokeSeconds);
    KnockPieces(sphere, damage, world->vehicleDebris, 0.0f);
    for (std::size_t i = 0; i < world->genericObjects.size(); ++i) {
        GenericObject& object = *world->genericObjects[i];
        RayHit hit;
        if (object.IsAlive() && object.IsDynamic() && object.collision.IsAttached() &&
            ModelCollision::OverlapSphere(sphere, object.collision, hit)) {
            ExplosionDamagesGeneric(sphere, damage, object, hit.point);
        }
    }
    // Comes after the objects' damage, so any pieces that adds to this list are pushed by the same
    // explosion.
    KnockPieces(sphere, damage, world->genericDebris, 0.0f);

    // Grenades beside the centre go off with it; those farther in the sphere are only pushed.
    const Sphere chain = {sphere.center, ChainRadius};
    // Collected first, because removing a pickup inside the loop would change the list being
    // walked.
    std::vector<GrenadePickup*> chained;
    for (GrenadePickup* grenade : world->droppedGrenades) {
        if (!Touches(sphere, grenade->collision)) {
            continue;
        }
        if (TestSphereSphere(chain, grenade->collision.GetSphere())) {
            chained.push_back(grenade);
        } else {
            ExplosionKnocks(sphere, damage, grenade->body, grenade->collision.GetSphere(), grenade->GetPosition());
        }
    }
    std::vector<Vec3> chainCentres;
    // Every chained grenade leaves the world before the first nested explosion starts. A nested
    // call therefore cannot find it again, which keeps two neighbouring grenades from setting each
    // other off without end. The position is copied before the pickup goes.
    for (GrenadePickup* grenade : chained) {
        const Vec3 at = grenade->GetPosition();
        GetUnitServices().SpawnEffect(world, ExplosionEffectKind, at, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0);
        chainCentres.push_back(at);
        world->RemoveGrenadePickup(grenade);
    }
    const GrenadeType* grenadeType = GetGrenadeType(0);
    // Without a grenade type the chained explosions still run, but with no damage and so no push.
    const float chainDamage = grenadeType ? grenadeType->explosionDamage : 0.0f;
    for (Vec3 at : chainCentres) {
        // The attacker is passed on, so deaths along the chain count for the one who began it.
        ExplodeInWorld(world, {at, ExplosionRadius}, chainDamage, attacker);
    }

    // Nested explosions have already pushed the weapons in their own spheres; one that lies in
    // several spheres collects an impulse from each.
    for (std::size_t i = 0; i < world->droppedWeapons.size(); ++i) {
        Weapon& weapon = *world->droppedWeapons[i];
        if (Touches(sphere, weapon.collision)) {
            ExplosionKnocks(sphere, damage, weapon.body, weapon.collision.GetSphere(), weapon.GetPosition());
        }
    }
    // Played once per call, so each chained explosion sounds at its own centre, before this one.
    PlayExplosionSynth(sphere.center);
}
