#pragma once

#include "model/Bone.h"
#include "model/BonePool.h"
#include "model/MeshChunk.h"
#include "render/BufferBinding.h"
#include "render/Graphics.h"
#include "render/ShaderProgram.h"
#include "tests/render/ColouredVertices.h"
#include "tests/render/gl/GLTestDevice_host.h"

#include <gtest/gtest.h>

#include <cstdint>

// The 32 by 32 OpenGL device of the back end's tests, and quads to file into pools: each a quad of clip space a tenth
// of the view wide at the origin, drawn where the bone's world matrix puts it.
class PoolTest : public GLDeviceTestBase {
protected:
    void SetUp() override {
        GLDeviceTestBase::SetUp();
        Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
        Graphics::SetCullMode(CullMode::None);
        Graphics::UnbindShaders();
    }

    // A quad part in the colour; the buffers are new records unless shared is given.
    MeshChunk Part(PackedColor colour, const MeshChunk* shared = nullptr) {
        MeshChunk part;
        if (shared) {
            part = *shared;
            return part;
        }
        const ColouredVertex quad[4] = {{-0.1f, -0.1f, 0.5f, colour},
                                        {0.1f, -0.1f, 0.5f, colour},
                                        {0.1f, 0.1f, 0.5f, colour},
                                        {-0.1f, 0.1f, 0.5f, colour}};
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        EXPECT_TRUE(part.vertexBuffer.Create(4, ColouredFormat, sizeof(ColouredVertex), false, true));
        EXPECT_TRUE(Fill(part.vertexBuffer, quad, 4));
        EXPECT_TRUE(part.indexBuffer.Create(6, false, true));
        EXPECT_TRUE(Fill(part.indexBuffer, indices, 6));
        return part;
    }

    // A pool bone at x (clip space) drawing the parts.
    static Bone* BoneWith(std::initializer_list<MeshChunk> parts, float x) {
        Bone* bone = NewBone();
        for (const MeshChunk& part : parts) {
            bone->mesh.Data()->chunks.push_back(part);
        }
        bone->SetPosition({x, 0, 0}, true);
        return bone;
    }
};
