/*
 * The constructor reads the same model file twice, into a temporary that yields the normals and
 * into the member that is drawn. Draw then gives the root bone and the world matrix the same
 * scaled rotation and position, which is what keeps the lines attached to the model's surface.
 */
#include "tools/CTestNormal.h"

#include "app/ScreenSize.h"
#include "core/Matrix3.h"
#include "core/Matrix4.h"
#include "model/Bone.h"
#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/RenderStates.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "scene/ViewProjection.h"

namespace {

const char* const PianoModelPath = "data\\models\\tazmerol\\piano.mbm";
constexpr Vec3 ModelPosition = {0.0f, 20.0f, 50.0f};
constexpr float ModelScale = 15.0f;
constexpr float NormalLength = 0.1f;

// The scale rides in the rotation matrix: a factor of 15 puts 15 on the diagonal.
Matrix3 Scaled(float s) {
    Matrix3 m = Matrix3::Identity();
    for (float& v : m.m) v *= s;
    return m;
}

}  // namespace

CTestNormal::CTestNormal() {
    // The qualified call runs the base class's update, not an override in DebugCamera.
    camera.GameCamera::Update(0.0f, false, false);
    camera.SetPosition({0.0f, 0.0f, 60.0f}, true);
    camera.SetTarget({0.0f, 20.0f, 60.0f}, true);
    camera.SetUp({0.0f, 0.0f, 1.0f}, true);
    camera.Apply();

    // The normals come from a copy loaded with normal maps, whose vertices carry them.
    Model withNormalMaps;
    // A failed load leaves the list empty, and Draw then shows no lines.
    if (withNormalMaps.Load(PianoModelPath, true, false, true)) CollectVertexNormals(withNormalMaps, normals);
    model.Load(PianoModelPath, false, false, true);
}

void CTestNormal::Update(float) { camera.Update(); }

void CTestNormal::Draw() {
    Graphics::Clear(0x00000000, true, true, true);
    SetViewportAndProjection(0, 0, ScreenWidth(), ScreenHeight(), 1.0f, 1000.0f);
    camera.Apply();
    ++frames;
    Graphics::SetCullMode(CullMode::None);
    Graphics::UnbindShaders();

    const Matrix3 rotation = Scaled(ModelScale);
    if (Bone* root = model.Root()) {
        root->SetPosition(ModelPosition, false);
        root->SetRotation(rotation, false);
        model.Draw(false);
    }
    // Keeps the model's last texture off the white lines.
    Graphics::UnbindTexture(0);

    Graphics::SetWorldMatrix(Matrix4::FromRotationAndTranslation(rotation, ModelPosition));
    Graphics::Begin(PrimitiveKind::Lines);
    Graphics::Color4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (const PointNormal& record : normals) {
        const Vec3& p = record.position;
        // The offset is in model space, so a unit normal shows as 0.1 * 15 = 1.5 world units.
        const Vec3 tip = p + record.normal * NormalLength;
        Graphics::Vertex3f(p.x, p.y, p.z);
        Graphics::Vertex3f(tip.x, tip.y, tip.z);
    }
    Graphics::End();
}
