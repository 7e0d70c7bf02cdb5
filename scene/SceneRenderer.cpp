#include "scene/SceneRenderer.h"

void SceneRenderer::RebuildPoolsNow(int /*categories*/) {}

void SceneRenderer::RequestPoolRebuild(int /*categories*/) {}

void SceneRenderer::ClearPools(int /*categories*/) {}

void SceneRenderer::ClearBillboards() {}

void SceneRenderer::Update(float /*dt*/) {}
