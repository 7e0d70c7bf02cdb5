#pragma once

#include "core/OrientedBox.h"
#include "core/Vec3.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "scene/BulletImpactEffect.h"
#include "scene/EffectHandleTable.h"
#include "scene/EffectParams.h"
#include "scene/ExplosionEffect.h"
#include "scene/FireEffect.h"
#include "scene/FlameStreamEffect.h"
#include "scene/GrenadeTrailEffect.h"
#include "scene/ParticleRecords.h"
#include "scene/RocketTrailEffect.h"
#include "scene/ScreenSpriteEffect.h"
#include "scene/TracerEffect.h"

#include <list>
#include <tuple>
#include <vector>

class Bone;
class World;

// Every particle effect of one world, with the timed spheres, glows, bolts and smoke puffs. The
// first manager of the process makes the shared particle pools and buffers, the last frees them.
class ParticleManager {
public:
    ParticleManager();
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // A new effect of the kind, or null for an unknown kind or one that could not start.
    Effect* Spawn(int kind, const EffectParams& params);
    // Once per world update: refreshes the view basis, ages the records and updates the effects,
    // removing those that are done.
    void Update(float dt);
    // The scene pass, after everything else of the scene.
    void Draw();
    // The screen sprites, in screen pixels, for the heads-up display.
    void DrawScreenEffects();
    // Destroys the effect (found by identity in its kind's list).
    void RemoveEffect(Effect* effect);
    // A bone about to go: trails stuck to it stay where they are.
    void ForgetBone(const Bone* bone);

    void AddExplosionSphere(Vec3 point);
    void AddSmoke(Vec3 position, Vec3 velocity, Vec3 colour, float size);
    void AddBolt(const OrientedBox& box, int pointCount, Vec3 colour, float duration, float spread);
    void AddGlow(Vec3 position);

    // The effects in spawn order.
    const std::vector<Effect*>& Effects() const { return master; }

    World* world = nullptr;
    // Names of this manager's effects for game code; an effect's names go when it is removed.
    EffectHandleTable handles;
    std::list<ExplosionSphere> spheres;
    std::vector<Glow> glows;
    std::vector<Bolt> bolts;
    SmokePuffs smoke;

private:
    template <typename Kind>
    Effect* SpawnInto(std::list<Kind>& kindList, const EffectParams& params);
    void DrawSpheres();
    void DrawGlows() const;
    void DrawBolts() const;
    void DrawSmoke() const;

    std::tuple<std::list<RocketTrailEffect>, std::list<FlameStreamEffect>, std::list<GrenadeTrailEffect>,
               std::list<BulletImpactEffect>, std::list<ScreenSpriteEffect>, std::list<TracerEffect>,
               std::list<ExplosionEffect>, std::list<FireEffect>>
        kinds;
    std::vector<Effect*> master;  // not owning
    ShaderProgram sphereShader;
    Texture glowTexture;
    Texture boltGlowTexture;
    Texture boltCoreTexture;
    Texture smokeTexture;
};

// The manager whose update ran last (null before any, or once it is gone): explosions and fire
// reach their world through it.
ParticleManager* CurrentParticleManager();
