#pragma once

class BillboardRenderer;
class CriticalSection;
class SceneLighting;
class SceneRenderer;
class ShaderProgram;
class Sky;
class World;

// The lighting, sky, billboards and particles the scene renderer drives, reached through these
// calls so that each connects here as it is built.
SceneLighting* CreateLighting(SceneRenderer& renderer);
void DestroyLighting(SceneLighting* lighting);
void UpdateLighting(SceneLighting& lighting, float dt);
void SetShaderLights(SceneLighting& lighting, ShaderProgram& program, int level);
// The lighting lock held while the lit scene is drawn; null when the lighting keeps none.
CriticalSection* LightingLock(SceneLighting& lighting);
void DrawLightingDebug(SceneLighting& lighting);
void StartLightmapThread(SceneLighting& lighting);
void StopLightmapThread(SceneLighting& lighting);

// Null while there is no sky to draw.
Sky* CreateSky(SceneLighting* lighting);
void DestroySky(Sky* sky);
void AdvanceSky(Sky& sky, float dt);
void DrawSky(Sky& sky);

// Null while trees are drawn only as models.
BillboardRenderer* CreateBillboards(World* world);
void DestroyBillboards(BillboardRenderer* billboards);
void UpdateBillboards(BillboardRenderer& billboards);
void DrawBillboards(BillboardRenderer& billboards, bool allTrees);
void ClearBillboardLists(BillboardRenderer& billboards);
// Each tree fading between model and billboard, drawn as its model at its alpha with the bound
// shader.
void DrawFadingTrees(BillboardRenderer& billboards, ShaderProgram& shader);

void DrawParticles(World& world);
