#include "scene/ScenePartsSeam.h"

#include "scene/SceneLighting.h"

// The lighting keeps only its shader constants for now; sky, billboards and the drawing of the
// particles do not exist yet.
SceneLighting* CreateLighting(SceneRenderer& /*renderer*/) { return new SceneLighting; }

void DestroyLighting(SceneLighting* lighting) { delete lighting; }

void UpdateLighting(SceneLighting& /*lighting*/, float /*dt*/) {}

void SetShaderLights(SceneLighting& lighting, ShaderProgram& program, int level) {
    lighting.SetShaderLights(program, level);
}

CriticalSection* LightingLock(SceneLighting& /*lighting*/) { return nullptr; }

void DrawLightingDebug(SceneLighting& /*lighting*/) {}

void StartLightmapThread(SceneLighting& /*lighting*/) {}

void StopLightmapThread(SceneLighting& /*lighting*/) {}

Sky* CreateSky(SceneLighting* /*lighting*/) { return nullptr; }

void DestroySky(Sky* /*sky*/) {}

void AdvanceSky(Sky& /*sky*/, float /*dt*/) {}

void DrawSky(Sky& /*sky*/) {}

BillboardRenderer* CreateBillboards(World* /*world*/) { return nullptr; }

void DestroyBillboards(BillboardRenderer* /*billboards*/) {}

void UpdateBillboards(BillboardRenderer& /*billboards*/) {}

void DrawBillboards(BillboardRenderer& /*billboards*/, bool /*allTrees*/) {}

void ClearBillboardLists(BillboardRenderer& /*billboards*/) {}

void DrawFadingTrees(BillboardRenderer& /*billboards*/, ShaderProgram& /*shader*/) {}

void DrawParticles(World& /*world*/) {}
