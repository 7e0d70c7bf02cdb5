#pragma once

#include "core/Vec3.h"

class Bone;
class Model;
class Projectile;
class Soldier;
class World;

// A particle effect or one particle of it, as the particle manager names it; 0 is none. The units
// ask through the handle whether the effect still exists instead of holding a pointer that the
// particle manager may already have freed.
using EffectHandle = int;

// The effect kinds the units spawn.
enum EffectKindOfUnits {
    RocketTrailEffectKind = 0,
    FlameStreamEffectKind = 1,
    GrenadeTrailEffectKind = 2,
    BulletImpactEffectKind = 3,
    TracerEffectKind = 5,
    ExplosionEffectKind = 6,
};

// What weapons and projectiles ask of the scene, the bots and the physics: short-lived point
// lights, particle effects, the view test, explosions and the bots' list of explosives in flight.
// The default services hand explosions to the world's physics and the bots' calls to the world's bot
// manager, do nothing else and report every point inside the view; the game installs the
// services of its scene and bots, tests install recording ones.
class UnitServices {
public:
    virtual ~UnitServices() = default;

    virtual void AddPointLight(World* /*world*/, Vec3 /*position*/, Vec3 /*colour*/, float /*life*/) {}
    virtual bool IsInView(World* /*world*/, Vec3 /*point*/) { return true; }
    // The world's physics explosion.
    virtual void Explode(World* world, Vec3 centre, float radius, float damage, Soldier* attacker);

    // An effect at position, facing along normal, moving along direction; 0 when it could not be made.
    virtual EffectHandle SpawnEffect(World* /*world*/, int /*kind*/, Vec3 /*position*/, Vec3 /*normal*/,
                                     Vec3 /*direction*/, int /*variant*/) {
        return 0;
    }
    virtual void AddExplosionSphere(World* /*world*/, Vec3 /*position*/) {}
    // A new particle of a tracer or flame stream; 0 when none was made.
    virtual EffectHandle Emit(EffectHandle /*effect*/, Vec3 /*position*/, Vec3 /*velocity*/) { return 0; }
    virtual bool Exists(EffectHandle /*effect*/) { return false; }
    virtual bool HasLiveParticles(EffectHandle /*effect*/) { return false; }
    virtual Vec3 GetEffectPosition(EffectHandle /*effect*/) { return {0.0f, 0.0f, 0.0f}; }
    // Moves an effect or a particle.
    virtual void MoveEffect(EffectHandle /*effect*/, Vec3 /*position*/) {}
    // The effect follows the model, or the bone.
    virtual void AttachEffect(EffectHandle /*effect*/, Model* /*model*/) {}
    virtual void AttachEffectToBone(EffectHandle /*effect*/, Bone* /*bone*/, Vec3 /*point*/) {}
    // The effect or particle finishes; the particle manager frees it later.
    virtual void KillEffect(EffectHandle /*effect*/) {}

    // The bots' watch list of rockets, shells and grenades, and the danger they raise when one ends;
    // by default the world's bot manager takes them.
    virtual void WatchProjectile(World* world, Projectile* projectile);
    virtual void UnwatchProjectile(World* world, Projectile* projectile);
    virtual void AddDangerEvent(World* world, Vec3 position, float radius);
};

// The installed services (the defaults when none is installed); never null.
UnitServices& GetUnitServices();
// Installs services that outlive their use; null brings back the defaults.
void SetUnitServices(UnitServices* services);
