#pragma once

#include "units/UnitServices.h"

// The scene's side of what weapons and projectiles ask for: their short-lived lights go to the
// world's lighting and the view test is the world's culling. Installed by the scene renderer; the effect, explosion and
// bot calls keep the do-nothing defaults.
class SceneUnitServices : public UnitServices {
public:
    void AddPointLight(World* world, Vec3 position, Vec3 colour, float life) override;
    bool IsInView(World* world, Vec3 point) override;
};
