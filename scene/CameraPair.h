#pragma once

#include "core/Matrix4.h"

class GameCamera;

// The two game cameras of a screen; the active one with the highest index is updated and applied,
// unless the console's debug camera takes over.
class CameraPair {
public:
    static constexpr int Count = 2;

    // Camera 0 active, camera 1 not.
    CameraPair();
    ~CameraPair();
    CameraPair(const CameraPair&) = delete;
    CameraPair& operator=(const CameraPair&) = delete;

    void Update(float dt, bool driftDesired, bool driftCurrent);
    void ApplyActive(const Matrix4* extra);
    void SetActive(int index);
    void ClearActive(int index);
    GameCamera& Get(int index) { return *cameras[index]; }

private:
    // The active camera with the highest index, or null.
    GameCamera* Active();

    GameCamera* cameras[Count];
    unsigned char active[Count];
};
