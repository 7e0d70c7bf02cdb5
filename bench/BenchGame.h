#pragma once

#include "scene/SceneRenderer.h"

#include <string>

// What the battle benchmarks need of the game before a world is made: its generated data in a folder
// of the benchmark's own under the temporary folder (entered), a device of the given size for the
// models, the stats tables and the clips.
void EnterBenchGame(const std::string& folderName, int width, int height);

// A renderer that keeps no pools: the benchmarks draw nothing.
class SilentRenderer : public SceneRenderer {
public:
    void RequestPoolRebuild(int) override {}
    void RebuildPoolsNow(int) override {}
};
