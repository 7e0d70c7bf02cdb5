/*
 * Answers the unit code's service calls from plain fields and appends the arguments of the
 * recorded calls to public vectors, which a test reads back afterwards. SpawnEffect and Emit draw
 * their handles from one counter, and the two sets they fill decide what Exists and
 * HasLiveParticles reply. The view queries and GetEffectPosition leave no record and return
 * whatever the test has put in the matching field, so those fields must be set before the code
 * under test runs.
 */
#pragma once

#include "units/UnitServices.h"

#include <set>
#include <string>
#include <vector>

// Unit services that keep what they are asked and hand out numbered effects. Installed for the
// lifetime of the object.
class RecordingServices : public UnitServices {
public:
    // The recording methods fill these structs with braces in member order, so reordering the
    // fields means reordering the push_back arguments too.
    struct Light {
        Vec3 position;
        Vec3 colour;
        float life;
    };
    struct Spawned {
        int kind;
        Vec3 position;
        Vec3 normal;
        Vec3 direction;
        int variant;
        EffectHandle handle;
    };
    struct Explosion {
        Vec3 centre;
        float radius;
        float damage;
        Soldier* attacker;
    };

    RecordingServices() { SetUnitServices(this); }
    // Sets null and does not restore an earlier instance, so keep a single object alive at a time.
    ~RecordingServices() override { SetUnitServices(nullptr); }

    void AddPointLight(World*, Vec3 position, Vec3 colour, float life) override {
        lights.push_back({position, colour, life});
    }
    bool IsInView(World*, Vec3) override { return inView; }
    bool IsSphereInView(World*, Vec3, float) override { return sphereInView; }
    void Explode(World*, Vec3 centre, float radius, float damage, Soldier* attacker) override {
        explosions.push_back({centre, radius, damage, attacker});
    }
    EffectHandle SpawnEffect(World*, int kind, Vec3 position, Vec3 normal, Vec3 direction, int variant) override {
        // A refused spawn returns 0 and uses up no number, so the first success gets 1.
        const EffectHandle handle = spawnFails ? 0 : ++lastHandle;
        // Refused spawns are recorded too, with handle 0, so the size counts attempts.
        spawned.push_back({kind, position, normal, direction, variant, handle});
        if (handle) live.insert(handle);
        return handle;
    }
    EffectHandle Emit(EffectHandle effect, Vec3, Vec3) override {
        emitted.push_back(effect);
        const EffectHandle particle = ++lastHandle;
        live.insert(particle);
        // The emitter is marked, not the new particle: spawning 1 and emitting from it gives 2,
        // after which HasLiveParticles(1) is true and HasLiveParticles(2) is false.
        withParticles.insert(effect);
        return particle;
    }
    bool Exists(EffectHandle effect) override { return live.count(effect) != 0; }
    bool HasLiveParticles(EffectHandle effect) override { return withParticles.count(effect) != 0; }
    Vec3 GetEffectPosition(EffectHandle) override { return effectPosition; }
    void MoveEffect(EffectHandle effect, Vec3 position) override { moved.push_back({effect, position}); }
    void AttachEffect(EffectHandle effect, Model*) override { attached.push_back(effect); }
    void AttachEffectToBone(EffectHandle effect, Bone*, Vec3) override { attached.push_back(effect); }
    void AddExplosionSphere(World*, Vec3 position) override { explosionSpheres.push_back(position); }
    // The handle stays in live, so Exists still answers true after a kill.
    void KillEffect(EffectHandle effect) override {
        killed.push_back(effect);
        withParticles.erase(effect);
    }
    void WatchProjectile(World*, Projectile* projectile) override { watched.push_back(projectile); }
    void UnwatchProjectile(World*, Projectile* projectile) override { unwatched.push_back(projectile); }
    void AddDangerEvent(World*, Vec3 position, float radius) override { dangers.push_back({position, radius}); }

    struct Moved {
        EffectHandle effect;
        Vec3 position;
    };
    struct Danger {
        Vec3 position;
        float radius;
    };

    bool inView = true;
    bool sphereInView = true;
    bool spawnFails = false;
    Vec3 effectPosition = {0.0f, 0.0f, 0.0f};
    EffectHandle lastHandle = 0;
    std::set<EffectHandle> live;
    std::set<EffectHandle> withParticles;
    std::vector<Light> lights;
    std::vector<Explosion> explosions;
    std::vector<Vec3> explosionSpheres;
    std::vector<Spawned> spawned;
    std::vector<EffectHandle> emitted;
    std::vector<Moved> moved;
    std::vector<EffectHandle> attached;
    std::vector<EffectHandle> killed;
    std::vector<Projectile*> watched;
    std::vector<Projectile*> unwatched;
    std::vector<Danger> dangers;
};
