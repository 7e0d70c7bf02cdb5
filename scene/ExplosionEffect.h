#pragma once

#include "render/Texture.h"
#include "scene/Effect.h"

// The visual of every explosion, in three variants: 0 a grenade (sparks, a fireball, then a
// darkening smoke), 1 a launched grenade (a blue ring, blades and a flash), anything else a rocket
// impact (a flat ring of flame along the surface, embers and five fire blobs).
class ExplosionEffect : public Effect {
public:
    ExplosionEffect();
    ~ExplosionEffect() override { ExplosionEffect::Release(); }

    bool IsAlive() const override { return life > 0.0f || !live.empty() || !live2.empty() || !live3.empty(); }
    bool Init(const EffectParams& params) override;
    void Release() override;
    void Update(float dt) override;
    void Draw() override;
    void DrawSecondPass() override;

    int variant = 0;
    std::vector<Particle*> sparks;  // pool 0; shown in live
    std::vector<Particle*> setA;    // pool 1; shown in live2
    std::vector<Particle*> setB;    // pool 1; shown in live3
    std::vector<Particle*> live2;
    std::vector<Particle*> live3;

private:
    void LoadTextures();
    void StartGrenade();
    void StartLaunchedGrenade();
    void StartRocketImpact(Vec3 normal);
    void StartSmoke();
    void UpdateGrenade(float dt);
    void UpdateLaunchedGrenade(float dt);
    void UpdateRocketImpact(float dt);
    void DrawGrenade() const;
    void DrawLaunchedGrenade() const;
    void DrawRocketImpact() const;

    Texture coreTexture;
    Texture secondTexture;
    Texture sparkTexture;
    Texture glowTexture;
};
