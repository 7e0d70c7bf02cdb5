#include "scene/SceneUnitServices.h"

#include "core/Matrix4.h"
#include "model/Bone.h"
#include "model/Model.h"
#include "scene/EffectHandleTable.h"
#include "scene/FlameStreamEffect.h"
#include "scene/ParticleManager.h"
#include "scene/SceneLighting.h"
#include "scene/SceneRenderer.h"
#include "scene/TracerEffect.h"
#include "scene/VisibilityUpdater.h"
#include "world/World.h"

namespace {

const EffectHandleTable::Entry* Named(EffectHandle handle) {
    const EffectHandleTable* table = EffectHandleTable::Holding(handle);
    return table ? table->Find(handle) : nullptr;
}

// The effect a name stands for (a particle's name stands for its effect), or null once it is gone.
Effect* EffectNamed(EffectHandle handle) {
    const EffectHandleTable::Entry* entry = Named(handle);
    return entry ? entry->effect : nullptr;
}

// The particle a name stands for: an effect is its own emitter particle.
Particle* ParticleNamed(EffectHandle handle) {
    const EffectHandleTable::Entry* entry = Named(handle);
    if (!entry) return nullptr;
    return entry->particle ? entry->particle : entry->effect;
}

}  // namespace

void SceneUnitServices::AddPointLight(World* world, Vec3 position, Vec3 colour, float life) {
    if (world && world->renderer && world->renderer->Lighting()) {
        world->renderer->Lighting()->AddPointLight(position, colour, life);
    }
}

bool SceneUnitServices::IsInView(World* world, Vec3 point) {
    // Without culling everything counts as seen.
    return !(world && world->visibility && world->visibility->TestPoint(point, nullptr));
}

bool SceneUnitServices::IsSphereInView(World* world, Vec3 centre, float radius) {
    return !(world && world->visibility && world->visibility->TestSphere({centre, radius}, nullptr) == 1);
}

EffectHandle SceneUnitServices::SpawnEffect(World* world, int kind, Vec3 position, Vec3 normal, Vec3 direction,
                                            int variant) {
    if (!world) return 0;
    EffectParams params;
    params.position = position;
    params.normal = normal;
    params.direction = direction;
    params.variant = variant;
    Effect* effect = world->particles.Spawn(kind, params);
    return effect ? world->particles.handles.Name(effect) : 0;
}

void SceneUnitServices::AddExplosionSphere(World* world, Vec3 position) {
    if (world) world->particles.AddExplosionSphere(position);
}

EffectHandle SceneUnitServices::Emit(EffectHandle handle, Vec3 position, Vec3 velocity) {
    EffectHandleTable* table = EffectHandleTable::Holding(handle);
    const EffectHandleTable::Entry* entry = table ? table->Find(handle) : nullptr;
    if (!entry || entry->particle) return 0;
    Effect* effect = entry->effect;
    // The emitter sits at the gun that fired last.
    effect->position = position;
    if (effect->kind == EffectKind::FlameStream) {
        static_cast<FlameStreamEffect*>(effect)->Emit(velocity);
        return 0;
    }
    if (effect->kind != EffectKind::Tracer) return 0;
    Particle* streak = static_cast<TracerEffect*>(effect)->Emit(velocity);
    return table->Name(effect, streak);
}

bool SceneUnitServices::Exists(EffectHandle handle) { return Named(handle) != nullptr; }

bool SceneUnitServices::HasLiveParticles(EffectHandle handle) {
    const Effect* effect = EffectNamed(handle);
    return effect && !effect->live.empty();
}

Vec3 SceneUnitServices::GetEffectPosition(EffectHandle handle) {
    const Particle* particle = ParticleNamed(handle);
    return particle ? particle->position : Vec3{0.0f, 0.0f, 0.0f};
}

void SceneUnitServices::MoveEffect(EffectHandle handle, Vec3 position) {
    if (Particle* particle = ParticleNamed(handle)) particle->position = position;
}

void SceneUnitServices::AttachEffect(EffectHandle handle, Model* model) {
    Bone* root = model ? model->Root() : nullptr;
    // The emitter keeps to the model's origin.
    if (root) AttachEffectToBone(handle, root, Matrix4::TransformPoint(root->WorldMatrix(), {0.0f, 0.0f, 0.0f}));
}

void SceneUnitServices::AttachEffectToBone(EffectHandle handle, Bone* bone, Vec3 point) {
    if (Particle* particle = ParticleNamed(handle)) particle->Attach(bone, point);
}

void SceneUnitServices::KillEffect(EffectHandle handle) {
    EffectHandleTable* table = EffectHandleTable::Holding(handle);
    if (!table) return;
    const EffectHandleTable::Entry* entry = table->Find(handle);
    if (!entry->particle) {
        // The effect fades out and is freed by its manager, which then forgets its names.
        entry->effect->Kill();
        return;
    }
    entry->particle->Kill();
    table->Forget(handle);
}
