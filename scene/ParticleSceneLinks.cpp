/*
 * Gives the particle code the current camera and holds the culling object it tests against, both
 * looked up at each call.
 */
#include "scene/ParticleSceneLinks.h"

#include "scene/Camera.h"
#include "scene/VisibilityUpdater.h"

namespace {

// Not owned: whoever sets it must replace or clear it before the object goes.
const VisibilityUpdater* g_culler = nullptr;

}  // namespace

// Leaves position untouched on failure, so a caller's default survives.
bool CurrentCameraPosition(Vec3& position) {
    const CameraBase* camera = GetCurrentCamera();
    if (!camera) return false;
    position = camera->GetPosition();
    return true;
}

bool CurrentCameraLook(Vec3& eye, Vec3& target) {
    const CameraBase* camera = GetCurrentCamera();
    if (!camera) return false;
    eye = camera->GetPosition();
    target = camera->GetTarget();
    return true;
}

void SetParticleCulling(const VisibilityUpdater* culler) { g_culler = culler; }

const VisibilityUpdater* GetParticleCulling() { return g_culler; }

bool ParticleCulled(Vec3 centre) {
    // A unit sphere wholly outside the view.
    return g_culler && g_culler->TestSphere({centre, 1.0f}, nullptr) == 1;
}
