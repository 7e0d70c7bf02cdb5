#pragma once

#include "core/Vec3.h"

class VisibilityUpdater;

// What the particles read of the rest of the scene: the current camera and the culling object.

// The current camera's position; false when no camera is current.
bool CurrentCameraPosition(Vec3& position);
// The current camera's eye and target; false when no camera is current or it has no target.
bool CurrentCameraLook(Vec3& eye, Vec3& target);

// The culling object of the world the last particle update ran for; null turns culling off.
void SetParticleCulling(const VisibilityUpdater* culler);
const VisibilityUpdater* GetParticleCulling();
// True when a unit sphere at centre lies wholly outside the view (never without a culling object).
bool ParticleCulled(Vec3 centre);
