#include "scene/ParticleSceneLinks.h"

#include "scene/Camera.h"
#include "scene/VisibilityUpdater.h"

namespace {

const VisibilityUpdater* g_culler = nullptr;

}  // namespace

bool CurrentCameraPosition(Vec3& position) {
    const Camera* camera = GetCurrentCamera();
    if (!camera) return false;
    position = camera->position;
    return true;
}

bool CurrentCameraLook(Vec3& /*eye*/, Vec3& /*target*/) {
    // The camera record keeps no target until the camera channels arrive, so the basis keeps its
    // values meanwhile.
    return false;
}

void SetParticleCulling(const VisibilityUpdater* culler) { g_culler = culler; }

const VisibilityUpdater* GetParticleCulling() { return g_culler; }

bool ParticleCulled(Vec3 /*centre*/) {
    // The culling object has no frustum test until the visibility thread arrives: nothing is culled.
    return false;
}
