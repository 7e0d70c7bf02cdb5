#include "app/Settings.h"
#include "core/Random.h"
#include "render/TextureLock.h"
#include "scene/CameraPair.h"
#include "scene/GameCamera.h"
#include "scene/SceneLighting.h"
#include "scene/SceneRenderer.h"
#include "scene/ViewProjection.h"
#include "tests/SourceRoot.h"
#include "tests/scene/FramePictures_host.h"
#include "tests/scene/GameFolder_host.h"
#include "tests/scene/PoolFixture_host.h"
#include "units/Soldier.h"
#include "world/GenericObject.h"
#include "world/Tree.h"
#include "world/World.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 96;
// A pixel differs when a channel is further off than this; a frame matches while at most one
// pixel in a hundred differs.
constexpr int kChannelTolerance = 24;
constexpr std::size_t kDifferingAllowed = kWidth * kHeight / 100;

// A vertex as the game's models store it: position, normal, texture coordinates.
struct ModelVertex {
    float position[3];
    float normal[3];
    float texCoord[2];
};

const VertexFormat ModelFormat{{VertexElementType::Float3, VertexUsage::Position},
                               {VertexElementType::Float3, VertexUsage::Normal},
                               {VertexElementType::Float2, VertexUsage::TexCoord}};

// A small texture of one 0xAARRGGBB texel.
Texture SolidTexture(uint32_t texel) {
    Texture texture;
    EXPECT_TRUE(texture.Create(4, 4, TextureKind::RGBA, 1, false));
    TextureLock lock(texture, false, true);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) lock.SetTexel(x, y, texel);
    }
    return texture;
}

// A box of half size h built like a loaded model: outward normals, texture coordinates, a colour texture of the colour
// and, at the qualities that load normal maps, a flat normal map.
MeshChunk Box(float h, PackedColor colour) {
    MeshChunk box;
    std::vector<ModelVertex> vertices;
    std::vector<uint16_t> indices;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const auto first = static_cast<uint16_t>(vertices.size());
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners) {
                ModelVertex vertex{};
                vertex.position[axis] = side * h;
                vertex.position[u] = c[0] * h;
                vertex.position[v] = c[1] * h;
                vertex.normal[axis] = side;
                vertex.texCoord[0] = (c[0] + 1) / 2;
                vertex.texCoord[1] = (c[1] + 1) / 2;
                vertices.push_back(vertex);
            }
            // Both windings, so the face shows whatever the culling.
            for (const uint16_t corner : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}) {
                indices.push_back(static_cast<uint16_t>(first + corner));
            }
        }
    }
    EXPECT_TRUE(
        box.vertexBuffer.Create(static_cast<int32_t>(vertices.size()), ModelFormat, sizeof(ModelVertex), false, true));
    EXPECT_TRUE(Fill(box.vertexBuffer, vertices.data(), vertices.size()));
    EXPECT_TRUE(box.indexBuffer.Create(static_cast<uint32_t>(indices.size()), false, true));
    EXPECT_TRUE(Fill(box.indexBuffer, indices.data(), indices.size()));
    box.colourTexture = SolidTexture(colour);
    if (Settings::Values().shaderQuality >= Settings::NormalMapShaderQuality) {
        box.bumpTexture = SolidTexture(0xFF8080FFu);  // straight out of the surface
    }
    return box;
}

std::size_t DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        bool off = false;
        for (std::size_t c = 0; c < 3; ++c) off = off || std::abs(a[i + c] - b[i + c]) > kChannelTolerance;
        differing += off;
    }
    return differing;
}

// The frame's view: from over the title land's river towards its far bank, where three boxes stand
// before a few trees, with the sky above the hills. A muzzle flash's light burns before the boxes.
const char* const kTitleLand = "data\\models\\land\\titleland.mbm";
const Vec3 kTarget = {15.0f, -5.0f, 0.0f};
const Vec3 kAcross = {-0.35f, 0.94f, 0.0f};
const Vec3 kAlong = {0.94f, 0.35f, 0.0f};

// The graphics settings a frame is drawn at: the game's defaults (volume-textured ground, clouds)
// at each shader quality, and the plain ground and sky of the lowest options.
struct FrameSettings {
    const char* reference;
    uint32_t shaderQuality;
    bool plain;
};
const FrameSettings kQualities[] = {
    {"level_q0", 0, false},
    {"level_q1", 1, false},
    {"level_q2", 2, false},
    {"level_q3", 3, false},
};
const FrameSettings kPlain = {"level_plain_q2", 2, true};

std::string ReferencePath(const FrameSettings& settings) {
    return std::string(SourceRoot) + "/tests/scene/frames/" + settings.reference + ".png";
}

// The game's own land, sky, trees and soldiers, drawn by the scene renderer with water, generic
// objects, vehicle debris and a loose scrap piece beside them.
class SceneFrameTest : public GameFolderTest {
protected:
    void SetUp() override {
        Enter(kWidth, kHeight);
        savedSettings = Settings::Values();
        Tree::LoadTemplates();
        // The first load of the land builds its caches; every frame then reads the land as a level
        // loaded again does, whichever test draws first.
        World(nullptr).LoadTerrain(kTitleLand);
    }
    void TearDown() override {
        Tree::FreeTemplates();
        Settings::Values() = savedSettings;
        GameFolderTest::TearDown();
    }

    static Vec3 OnGround(const World& world, Vec3 at, float lift) {
        float height = 0.0f;
        EXPECT_TRUE(world.terrain.GroundAt(at.x, at.y, height, nullptr, nullptr));
        return {at.x, at.y, height + lift};
    }

    // The level's frame at the settings, checked against its reference picture (or written as the
    // new reference with KEXO_WRITE_REFERENCE=1).
    std::vector<uint8_t> CheckFrame(const FrameSettings& settings) {
        const std::vector<uint8_t> frame = DrawFrame(settings);
        if (std::getenv("KEXO_WRITE_REFERENCE")) {
            WritePng(ReferencePath(settings), kWidth, kHeight, frame);
            return frame;
        }
        std::vector<uint8_t> expected;
        EXPECT_TRUE(ReadPng(ReferencePath(settings), kWidth, kHeight, expected)) << settings.reference;
        EXPECT_LE(DifferingPixels(frame, expected), kDifferingAllowed) << settings.reference;
        return frame;
    }

    std::vector<uint8_t> DrawFrame(const FrameSettings& settings) {
        // The models load as a game started at these settings loads them (with normal maps or not).
        Model::ClearCache();
        Settings::Reset();
        Settings::Values().shaderQuality = settings.shaderQuality;
        Settings::Values().reflections = 1;
        Settings::Values().postEffect = 0;
        if (settings.plain) {
            Settings::Values().volumeTerrain = 0;
            Settings::Values().skyClouds = 0;
        }
        SeedGameRandom(7);
        World world{nullptr};
        SceneRenderer renderer(&world);
        world.renderer = &renderer;
        world.LoadTerrain(kTitleLand);
        const Vec3 nearWater = kTarget - kAlong * 24.0f, farWater = kTarget - kAlong * 8.0f;
        world.AddWater(nearWater - kAcross * 20.0f + Vec3{0, 0, 0.5f}, farWater - kAcross * 20.0f + Vec3{0, 0, 0.5f},
                       farWater + kAcross * 20.0f + Vec3{0, 0, 0.5f}, nearWater + kAcross * 20.0f + Vec3{0, 0, 0.5f});
        for (const float side : {-9.0f, -2.0f, 6.0f}) {
            Tree* tree = new Tree;
            world.trees.push_back(tree);
            tree->SetPosition(OnGround(world, kTarget + kAlong * 14.0f + kAcross * side, -0.1f));
        }
        const PackedColor colours[3] = {0xFF2020E0, 0xFF20E020, 0xFFE02020};
        for (int i = 0; i < 3; ++i) {
            auto* object = new GenericObject(&world);
            object->model.CreateEmpty(false);
            object->model.Root()->mesh.Data()->chunks.push_back(Box(1.5f, colours[i]));
            object->model.Root()->SetPosition(
                OnGround(world, kTarget + kAlong * 9.0f + kAcross * (static_cast<float>(i) * 4.0f - 8.0f), 1.5f), true);
            world.genericObjects.push_back(object);
        }
        // The title's soldiers, one of each type, on the bank before the boxes, facing the camera.
        for (int type = 0; type < 5; ++type) {
            const Vec3 at = kTarget + kAlong * 1.0f + kAcross * (static_cast<float>(type) * 2.2f - 4.4f);
            Soldier* soldier = world.CreateSoldier(type, 0, OnGround(world, at, 0.0f), 2.78f);
            EXPECT_NE(nullptr, soldier);
            // Posed as the world's update poses him: standing where he is, the weapon in his hands.
            if (soldier) soldier->Animate(0.0f);
        }
        std::vector<ScrapPiece> pieces = {{BoneWith({Box(0.5f, 0xFF00C0C0)}, 0), {}, nullptr, 0, 0.0f},
                                          {BoneWith({Box(0.7f, 0xFFC000C0)}, 0), {}, nullptr, 0, 0.0f}};
        pieces[0].bone->SetPosition(OnGround(world, kTarget - kAlong * 4.0f + kAcross * 5.0f, 0.5f), true);
        pieces[1].bone->SetPosition(OnGround(world, kTarget - kAlong * 3.0f - kAcross * 6.0f, 0.7f), true);
        world.vehicleDebris.push_back(&pieces[0]);
        world.looseScrap.push_back(&pieces[1]);
        world.GetLighting()->AddPointLight(OnGround(world, kTarget + kAlong * 5.0f, 2.0f), {5.0f, 2.0f, 1.0f}, 100.0f);
        renderer.RebuildPoolsNow(PoolAll);

        CameraPair cameras;
        cameras.Get(0).SetPosition(OnGround(world, kTarget - kAlong * 12.0f, 4.0f), true);
        cameras.Get(0).SetTarget(OnGround(world, kTarget + kAlong * 3.0f, 1.5f), true);
        cameras.Get(0).SetUp({0, 0, 1}, true);
        SetViewportAndProjection(0, 0, kWidth, kHeight, 1, 2500);
        cameras.ApplyActive(nullptr);
        Graphics::Clear(0xFF604020, true, true, false);
        renderer.Update(0.0f);
        renderer.DrawPrePasses();
        // The pre-passes leave projection and viewport to the screen, as the cube faces set their own.
        SetViewportAndProjection(0, 0, kWidth, kHeight, 1, 2500);
        cameras.ApplyActive(nullptr);
        renderer.Draw(false, false, 0, false);
        const std::vector<uint8_t> frame = ReadFrame(kWidth, kHeight);

        renderer.StopThreads();
        world.looseScrap.clear();
        world.vehicleDebris.clear();
        renderer.ClearPools(PoolAll);
        for (ScrapPiece& piece : pieces) FreeBone(piece.bone);
        world.Clear();
        return frame;
    }

    SettingsRecord savedSettings{};
};

// With reflections at 1 each frame draws the land and sky into one face of the reflection cube, the
// faces in turn, and leaves the other five as they were.
class ReflectionCubeTest : public SceneFrameTest {};

TEST_F(ReflectionCubeTest, EachFrameDrawsOneFaceInTurn) {
    constexpr PackedColor kUntouched = 0xFFFF00FF;
    constexpr int kSide = SceneRenderer::ReflectionCubeSize;
    Settings::Reset();
    Settings::Values().reflections = 1;
    Settings::Values().postEffect = 0;
    World world{nullptr};
    SceneRenderer renderer(&world);
    world.renderer = &renderer;
    world.LoadTerrain(kTitleLand);
    CameraPair cameras;
    cameras.Get(0).SetPosition(OnGround(world, kTarget, 4.0f), true);
    cameras.Get(0).SetTarget(OnGround(world, kTarget + kAlong * 10.0f, 1.5f), true);
    cameras.Get(0).SetUp({0, 0, 1}, true);
    RenderTexture cube = renderer.ReflectionCube();
    // Whether each face still holds only the colour it was cleared to.
    const auto untouchedFaces = [&] {
        std::vector<bool> untouched;
        for (int face = 0; face < RenderTexture::FaceCount; ++face) {
            EXPECT_TRUE(cube.Begin(false, 1.9f, 1000.0f, nullptr, face));
            const std::vector<uint8_t> pixels = ReadFrame(kSide, kSide);
            cube.End();
            bool same = true;
            for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
                same = same && pixels[i] == 0xFF && pixels[i + 1] == 0x00 && pixels[i + 2] == 0xFF;
            untouched.push_back(same);
        }
        return untouched;
    };
    for (int frame = 0; frame < 8; ++frame) {
        for (int face = 0; face < RenderTexture::FaceCount; ++face) {
            ASSERT_TRUE(cube.Begin(false, 1.9f, 1000.0f, nullptr, face));
            Graphics::Clear(kUntouched, true, true, false);
            cube.End();
        }
        SetViewportAndProjection(0, 0, kWidth, kHeight, 1, 2500);
        cameras.ApplyActive(nullptr);
        renderer.DrawPrePasses();
        const std::vector<bool> untouched = untouchedFaces();
        for (int face = 0; face < RenderTexture::FaceCount; ++face)
            EXPECT_EQ(face != frame % RenderTexture::FaceCount, untouched[static_cast<std::size_t>(face)])
                << "frame " << frame << ", face " << face;
    }
    renderer.StopThreads();
    world.Clear();
}

TEST_F(SceneFrameTest, EachShaderQualityDrawsItsReferenceFrame) {
    std::vector<std::vector<uint8_t>> frames;
    for (const FrameSettings& settings : kQualities) frames.push_back(CheckFrame(settings));
    // Each quality draws what the one below it cannot: point lights, normal maps, ...
    for (std::size_t quality = 1; quality < frames.size(); ++quality) {
        EXPECT_GT(DifferingPixels(frames[quality], frames[quality - 1]), kDifferingAllowed) << "quality " << quality;
    }
}

// The lowest options draw the flat ground texture and the simple clouds, not the default ones.
class PlainSceneFrameTest : public SceneFrameTest {};

TEST_F(PlainSceneFrameTest, TheLowestOptionsDrawTheirReferenceFrame) {
    const std::vector<uint8_t> plain = CheckFrame(kPlain);
    std::vector<uint8_t> defaults;
    ASSERT_TRUE(ReadPng(ReferencePath(kQualities[kPlain.shaderQuality]), kWidth, kHeight, defaults));
    EXPECT_GT(DifferingPixels(plain, defaults), kDifferingAllowed);
}

}  // namespace
