/*
 * Passes a weapon's light to the lighting of the world's renderer, dropping it when world,
 * renderer or lighting is null, and answers view tests from the world's culling.
 */
#include "scene/SceneUnitServices.h"

#include "scene/SceneLighting.h"
#include "scene/SceneRenderer.h"
#include "scene/VisibilityUpdater.h"
#include "world/World.h"

void SceneUnitServices::AddPointLight(World* world, Vec3 position, Vec3 colour, float life) {
    if (world && world->renderer && world->renderer->Lighting()) {
        world->renderer->Lighting()->AddPointLight(position, colour, life);
    }
}

bool SceneUnitServices::IsInView(World* world, Vec3 point) {
    // Without culling everything counts as seen.
    return !(world && world->visibility && world->visibility->TestPoint(point, nullptr));
}
