#pragma once

#include "render/ShaderProgram.h"
#include "render/Texture.h"

#include <cstdint>
#include <vector>

class Tree;
class World;

// Trees are models near the camera and flat camera-facing billboards far from it, with a band in
// between where the model fades out over its billboard. Once a frame the renderer decides for every
// tree the visibility thread left in view; the billboards of a frame are drawn far to near in one
// batch that the billboard program turns towards the camera.
class BillboardRenderer {
public:
    static constexpr float NearDistance = 115.0f;  // closer trees are models only
    static constexpr float FadeRange = 15.0f;      // beyond NearDistance + FadeRange, billboards only
    static constexpr float BillboardSize = 160.0f;
    static constexpr float HeightOffset = 8.0f;  // billboard centre above the tree's base

    struct Billboard {
        Tree* tree;
        float distance;
    };

    explicit BillboardRenderer(World* world);
    BillboardRenderer(const BillboardRenderer&) = delete;
    BillboardRenderer& operator=(const BillboardRenderer&) = delete;

    // Empties this frame's lists.
    void Clear();
    // Chooses model, billboard or both for every tree in view and sets its alpha; hides the models
    // of culled trees. Does nothing without a current camera.
    void Update();
    // allTrees draws every tree of the world as an opaque billboard; otherwise this frame's
    // billboards, each as opaque as its model is faded.
    void Draw(bool allTrees);
    // A billboard's alpha byte: the model's fade turned around, truncated.
    static uint8_t AlphaByte(float treeAlpha);

    World* world;
    ShaderProgram shader;
    std::vector<Tree*> fadingTrees;
    std::vector<Billboard> billboards;  // far to near
    Texture treeTexture;
};
