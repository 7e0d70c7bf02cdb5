/*
 * Adds following a bone to the common trail. Attach stores the contact point in the bone's frame,
 * and each update turns it back into a world position before the base update runs, so the trail
 * keeps to a moving model.
 */
#include "scene/GrenadeTrailEffect.h"

#include "core/Matrix4.h"
#include "model/Bone.h"
#include "scene/ParticleSceneLinks.h"

namespace {

const TrailStyle GrenadeTrailStyle = {EffectKind::GrenadeTrail,
                                      80,
                                      1.5f,
                                      1.0f,
                                      0.03f,
                                      1.0f,
                                      0.1f,
                                      5.0f,
                                      1.0f,
                                      0.5f,
                                      -0.1f,
                                      0.0f,
                                      {0.5f, 0.5f, 1.0f, 1.0f},
                                      {0.2f, 0.5f, 0.75f, 0.0f}};

}  // namespace

GrenadeTrailEffect::GrenadeTrailEffect() : TrailEffect(GrenadeTrailStyle) {}

bool GrenadeTrailEffect::Init(const EffectParams& params) {
    // A pooled effect is initialised again for each use and must not follow the bone of its last
    // one.
    attached = nullptr;
    return TrailEffect::Init(params);
}

void GrenadeTrailEffect::Kill() {
    life = 0.0f;
    attached = nullptr;
}

void GrenadeTrailEffect::Attach(Bone* object, Vec3 point) {
    if (object) localOffset = Matrix4::TransformPoint(Matrix4::Inverse(object->WorldMatrix()), point);
    // The bone is not owned: it must stay valid until Kill, Init or another Attach drops the
    // pointer.
    attached = object;
}

void GrenadeTrailEffect::Update(float dt) {
    if (attached) position = Matrix4::TransformPoint(attached->WorldMatrix(), localOffset);
    TrailEffect::Update(dt);
}

void GrenadeTrailEffect::Draw() {
    if (ParticleCulled(position)) return;
    TrailEffect::Draw();
}
