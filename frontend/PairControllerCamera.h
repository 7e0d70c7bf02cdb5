/*
 * Lets code that knows just the ControllerCamera interface read and move a camera held in a
 * CameraPair, which is declared by name alone because a reference is all that is stored.
 */
#pragma once

#include "units/ControllerCamera.h"

class CameraPair;

// Camera 0 of a game's camera pair, as the player controller drives it.
class PairControllerCamera : public ControllerCamera {
public:
    explicit PairControllerCamera(CameraPair& cameraPair) : cameraPair(cameraPair) {}
    Vec3 GetPosition() const override;
    Vec3 GetTarget() const override;
    void SetPosition(Vec3 position, bool immediate) override;
    void SetTarget(Vec3 target, bool immediate) override;
    void SetUp(Vec3 up, bool immediate) override;
    Vec3 GetGlideTarget() const override;
    void GlideTo(Vec3 point, float speed) override;
    void SetDrift(Vec3 drift) override;

private:
    // Not owned: the pair must outlive this object.
    CameraPair& cameraPair;
};
