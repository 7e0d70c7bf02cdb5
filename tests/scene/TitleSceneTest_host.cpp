#include "app/Settings.h"
#include "core/Matrix4.h"
#include "frontend/TitleScene.h"
#include "scene/CameraPair.h"
#include "scene/GameCamera.h"
#include "scene/SceneRenderer.h"
#include "scene/ViewProjection.h"
#include "scene/VisibilityUpdater.h"
#include "tests/scene/FramePictures_host.h"
#include "tests/scene/GameFolder_host.h"
#include "units/Soldier.h"
#include "world/Tree.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr float kFrame = 1.0f / 30.0f;
constexpr float kFarPlane = 12500.0f;
// Half the title's vertical field of view, and a little less than half its horizontal one.
constexpr float kHalfHeightAngle = 3.14159265f / 8.0f;
constexpr float kHalfWidthAngle = 0.48f;

// The title level as the title screen runs it: the level and its circled soldier, the world and its
// render threads updated every frame and the camera circling as the screen moves it.
class TitleSceneTest : public GameFolderTest {
protected:
    void SetUp() override {
        Enter(kWidth, kHeight);
        savedSettings = Settings::Values();
        Settings::Reset();
        Tree::LoadTemplates();
        scene = std::make_unique<Scene>();
        scene->world.renderer = &scene->renderer;
        orbitCamera = &cameras.Get(0);
        orbitCamera->SetPosition({10, 0, 51}, true);
        orbitCamera->SetTarget({0, 0, 50}, true);
        orbitCamera->SetUp({0, 0, 1}, true);
        orbitTarget = TitleScene::Load(scene->world);
        ASSERT_NE(nullptr, orbitTarget);
    }
    void TearDown() override {
        scene->renderer.StopThreads();
        scene->world.Clear();
        scene.reset();
        Tree::FreeTemplates();
        Settings::Values() = savedSettings;
        GameFolderTest::TearDown();
    }

    void Step() {
        scene->world.Update(kFrame);
        scene->renderer.Update(kFrame);
        orbitAngle += TitleScene::OrbitSpeed * kFrame;
        const TitleScene::View view = TitleScene::OrbitView(orbitTarget->GetPosition(), orbitAngle);
        orbitCamera->SetPosition(view.eye, false);
        orbitCamera->SetTarget(view.target, false);
        cameras.Update(kFrame, false, false);
    }

    // The frame as the title screen draws it, without its menu.
    std::vector<uint8_t> Draw() {
        cameras.ApplyActive(nullptr);
        scene->renderer.DrawPrePasses();
        Graphics::SetViewportRect(0, 0, kWidth, kHeight);
        const Matrix4 projection =
            Matrix4::Perspective(3.14159265f / 4.0f, static_cast<float>(kHeight) / kWidth, 1.0f, kFarPlane);
        Graphics::SetProjectionMatrix(projection.m);
        scene->world.visibility->SetCurrentPlaneSet(0);
        scene->world.visibility->BuildFrustum(projection, kFarPlane, 2.0f, 0);
        // Frames are drawn far apart here: the culling catches up with the camera as its thread would.
        scene->world.visibility->RunPasses();
        cameras.ApplyActive(nullptr);
        Graphics::Clear(0xFF000000, true, true, false);
        scene->renderer.Draw(false, false, 0, false);
        return ReadFrame(kWidth, kHeight);
    }

    // Whether the point shows in the camera's view, by its angles off the line of sight.
    bool InView(Vec3 point) const {
        const Vec3 eye = orbitCamera->GetPosition();
        const Vec3 ahead = (orbitCamera->GetTarget() - eye).Normalized();
        const Vec3 right = Vec3::Cross(ahead, {0, 0, 1}).Normalized();
        const Vec3 up = Vec3::Cross(right, ahead);
        const Vec3 to = point - eye;
        const float along = Vec3::Dot(to, ahead);
        return along > 1.0f && std::atan2(std::fabs(Vec3::Dot(to, right)), along) < kHalfWidthAngle &&
               std::atan2(std::fabs(Vec3::Dot(to, up)), along) < kHalfHeightAngle;
    }

    SettingsRecord savedSettings{};
    // The screen's world and renderer, made once the device is there, as the title screen is.
    struct Scene {
        World world{nullptr};
        SceneRenderer renderer{&world};
    };
    std::unique_ptr<Scene> scene;
    CameraPair cameras;
    GameCamera* orbitCamera = nullptr;
    Soldier* orbitTarget = nullptr;
    float orbitAngle = 0.0f;
};

TEST_F(TitleSceneTest, TheSoldiersStandOnDryGroundInTheCirclingCamerasView) {
    // KEXO_TITLE_SHOTS=<folder> writes frames of the circle there.
    const char* shots = std::getenv("KEXO_TITLE_SHOTS");
    float highestWater = -1e9f;
    for (const Quad* water : scene->world.waters) {
        for (const Vec3& corner : water->corner) highestWater = std::max(highestWater, corner.z);
    }
    ASSERT_GE(scene->world.soldiers.size(), 5u);
    // On the ground within the first second.
    constexpr int settle = 30;
    for (int frame = 0; frame < settle; ++frame) Step();
    std::map<const Soldier*, Vec3> placed;
    for (const Soldier* soldier : scene->world.soldiers) placed[soldier] = soldier->body.position;
    std::map<const Soldier*, int> framesInView;
    for (const Soldier* soldier : scene->world.soldiers) {
        SCOPED_TRACE(soldier->type);
        EXPECT_TRUE(soldier->body.onTerrain) << "still falling after a second";
        float ground = 0.0f;
        ASSERT_TRUE(scene->world.terrain.GroundAt(soldier->body.position.x, soldier->body.position.y, ground, nullptr,
                                                  nullptr));
        EXPECT_GT(ground, highestWater + 1.0f) << "stands in the water";
    }
    // One circle of the camera.
    const int circle = static_cast<int>(2.0f * 3.14159265f / TitleScene::OrbitSpeed / kFrame);
    for (int frame = 0; frame < circle; ++frame) {
        Step();
        const Vec3 eye = orbitCamera->GetPosition();
        for (const Soldier* soldier : scene->world.soldiers) {
            const Vec3 chest = soldier->body.position + Vec3{0, 0, 0.8f};
            framesInView[soldier] += InView(chest) ? 1 : 0;
            EXPECT_GT(Vec3::Distance(chest, eye), 2.5f) << "right in front of the camera at frame " << frame;
        }
        if (shots && frame % (circle / 4) == 0) {
            WritePng(std::string(shots) + "/title-" + std::to_string(frame / (circle / 4)) + ".png", kWidth, kHeight,
                     Draw());
        }
    }
    EXPECT_EQ(circle, framesInView[orbitTarget]) << "the circled soldier leaves the view";
    for (const Soldier* soldier : scene->world.soldiers) {
        SCOPED_TRACE(soldier->type);
        EXPECT_GT(framesInView[soldier], circle / 6) << "hardly ever seen";
        EXPECT_LT(Vec3::Distance(soldier->body.position, placed[soldier]), 1.0f) << "walks off";
        EXPECT_GT(soldier->health, 0.0f);
    }
}

}  // namespace
