#pragma once

#include "render/Texture.h"
#include "scene/Effect.h"

// The streaks of one shooter's bullets and the flash at the gun. Streaks live until their bullet
// kills them; each shot also lights a short flash that shrinks away.
class TracerEffect : public Effect {
public:
    TracerEffect();
    ~TracerEffect() override { TracerEffect::Release(); }

    bool IsAlive() const override { return life > 0.0f || !live.empty() || !liveFlashes.empty(); }
    bool Init(const EffectParams& params) override;
    void Release() override;
    void Update(float dt) override;
    void Draw() override;

    // Starts a streak with the bullet's velocity and a flash at the gun; the caller keeps the
    // streak, moves it with the bullet and kills it when the bullet ends.
    Particle* Emit(Vec3 bulletVelocity);

    std::vector<Particle*> flashes;  // every borrowed flash
    std::vector<Particle*> liveFlashes;
    int flashRingIndex = 0;

private:
    void DrawStreaks() const;
    void DrawFlashes() const;

    Texture streakTexture;
    Texture flashTexture;
};
