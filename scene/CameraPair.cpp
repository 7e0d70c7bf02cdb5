/*
 * Owns two game cameras from construction to destruction and passes updates and applies to
 * whichever a scan from the top index finds active. Both flags may be set at once: camera 1 then
 * wins, and clearing it hands control back to camera 0.
 */
#include "scene/CameraPair.h"

#include "app/DebugPane.h"
#include "scene/DebugCamera.h"
#include "scene/GameCamera.h"

CameraPair::CameraPair() : cameras{new GameCamera, new GameCamera}, active{1, 0} {}

CameraPair::~CameraPair() {
    for (GameCamera* camera : cameras) {
        delete camera;
    }
}

GameCamera* CameraPair::Active() {
    for (int i = Count - 1; i >= 0; --i) {
        if (active[i]) {
            return cameras[i];
        }
    }
    return nullptr;
}

void CameraPair::Update(float dt, bool driftDesired, bool driftCurrent) {
    // While the debug camera is on, neither camera of the pair is updated.
    if (DebugPane::IsOn(DebugPaneState::DebugCam)) {
        GetDebugCamera().Update();
        return;
    }
    if (GameCamera* camera = Active()) {
        camera->Update(dt, driftDesired, driftCurrent);
    }
}

void CameraPair::ApplyActive(const Matrix4* extra) {
    if (GameCamera* camera = Active()) {
        camera->Apply(extra, true);
    }
}

void CameraPair::SetActive(int index) { active[index] = 1; }

void CameraPair::ClearActive(int index) { active[index] = 0; }
