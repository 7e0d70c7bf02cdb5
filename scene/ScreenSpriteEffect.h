#pragma once

#include "render/Texture.h"
#include "scene/Effect.h"

// A picture that pops out of the heads-up display, spins faster and faster and falls off the
// screen. It lives in pixels: x is the screen x, z the screen y (growing downwards, so gravity
// pulls it down the screen); y repeats z and is not drawn.
class ScreenSpriteEffect : public Effect {
public:
    ScreenSpriteEffect();
    ~ScreenSpriteEffect() override { ScreenSpriteEffect::Release(); }

    bool IsAlive() const override { return !live.empty(); }
    bool Init(const EffectParams& params) override;
    void Release() override;
    void Update(float dt) override;
    // Only the heads-up display draws it, after the scene, in screen pixels.
    void Draw() override;

    float gravityScale = 0.0f;
    float dragValue = 0.0f;  // drags by minus this value

private:
    Texture texture;
};
