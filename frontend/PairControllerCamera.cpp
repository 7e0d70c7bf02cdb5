/*
 * Passes each call on to camera 0 of the pair with its arguments unchanged. The camera is looked
 * up through Get(0) on each call and nothing is cached here, so reads and writes go to whatever
 * the pair holds as camera 0 at that moment.
 */
#include "frontend/PairControllerCamera.h"

#include "scene/CameraPair.h"
#include "scene/GameCamera.h"

Vec3 PairControllerCamera::GetPosition() const { return cameraPair.Get(0).GetPosition(); }

Vec3 PairControllerCamera::GetTarget() const { return cameraPair.Get(0).GetTarget(); }

void PairControllerCamera::SetPosition(Vec3 position, bool immediate) {
    cameraPair.Get(0).SetPosition(position, immediate);
}

void PairControllerCamera::SetTarget(Vec3 target, bool immediate) { cameraPair.Get(0).SetTarget(target, immediate); }

void PairControllerCamera::SetUp(Vec3 up, bool immediate) { cameraPair.Get(0).SetUp(up, immediate); }

Vec3 PairControllerCamera::GetGlideTarget() const { return cameraPair.Get(0).GetGlideTarget(); }

void PairControllerCamera::GlideTo(Vec3 point, float speed) { cameraPair.Get(0).GlideTo(point, speed); }

void PairControllerCamera::SetDrift(Vec3 drift) { cameraPair.Get(0).SetDrift(drift); }
