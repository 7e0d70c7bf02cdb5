#pragma once

#include "scene/TrailEffect.h"

class Bone;

// The trail of a launched grenade; it can stick to the model it hits and follow it.
class GrenadeTrailEffect : public TrailEffect {
public:
    GrenadeTrailEffect();

    bool Init(const EffectParams& params) override;
    // Ends the emission and lets go of the object it followed.
    void Kill() override;
    // From now on the emitter sits at point as seen in the object's frame; null detaches.
    void Attach(Bone* object, Vec3 point) override;
    void Update(float dt) override;
    // Skipped whole when the emitter is out of view.
    void Draw() override;

    Bone* attached = nullptr;
    Vec3 localOffset = {0.0f, 0.0f, 0.0f};
};
