#pragma once

#include "units/UnitServices.h"

// The scene's side of what weapons and projectiles ask for: their short-lived lights go to the
// world's lighting, the view test is the world's culling and the effects are the world's particle
// effects, named through its particle manager's handle table. Installed by the scene renderer; the
// explosion and bot calls keep the defaults.
class SceneUnitServices : public UnitServices {
public:
    void AddPointLight(World* world, Vec3 position, Vec3 colour, float life) override;
    bool IsInView(World* world, Vec3 point) override;
    bool IsSphereInView(World* world, Vec3 centre, float radius) override;

    EffectHandle SpawnEffect(World* world, int kind, Vec3 position, Vec3 normal, Vec3 direction, int variant) override;
    void AddExplosionSphere(World* world, Vec3 position) override;
    EffectHandle Emit(EffectHandle effect, Vec3 position, Vec3 velocity) override;
    bool Exists(EffectHandle effect) override;
    bool HasLiveParticles(EffectHandle effect) override;
    Vec3 GetEffectPosition(EffectHandle effect) override;
    void MoveEffect(EffectHandle effect, Vec3 position) override;
    void AttachEffect(EffectHandle effect, Model* model) override;
    void AttachEffectToBone(EffectHandle effect, Bone* bone, Vec3 point) override;
    void KillEffect(EffectHandle effect) override;
};
