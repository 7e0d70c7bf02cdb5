#pragma once

#include "scene/Effect.h"

// Five sparks thrown off where a bullet hits, mostly along the bounce. The manager draws every
// impact's sparks in one line pass.
class BulletImpactEffect : public Effect {
public:
    BulletImpactEffect();
    ~BulletImpactEffect() override { BulletImpactEffect::Release(); }

    bool IsAlive() const override { return !live.empty(); }
    bool Init(const EffectParams& params) override;
    void Release() override;
    void Update(float dt) override;
};

class LineBatch;

// The sparks of every impact in the list as short yellow lines fading with their life.
void DrawImpactSparks(const std::vector<const Effect*>& impacts, LineBatch& lines);
