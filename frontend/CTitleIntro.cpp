/*
 * Plays two logo scenes in turn and then hands the screen to the title. One clock, elapsed, drives
 * camera, sounds, shaders and fade through IntroTimeline, and it starts again from 0 at the second
 * scene. Any press ends the current scene early. The title is built along with the intro, so it is
 * ready when the stack receives it.
 */
#include "frontend/CTitleIntro.h"

#include "app/InputMap.h"
#include "app/ScreenSize.h"
#include "app/StateStack.h"
#include "frontend/CTitle.h"
#include "frontend/IntroTimeline.h"
#include "model/Bone.h"
#include "render/Draw.h"
#include "render/Graphics.h"
#include "render/Immediate.h"
#include "render/RenderStates.h"
#include "scene/ViewProjection.h"

#include <algorithm>
#include <cmath>

namespace {

// The root bone is moved to the origin because the cameras and lights use fixed coordinates. A
// model without a root is left as loaded.
void LoadLogo(Model& model, const char* path) {
    model.Load(path, false, false, true);
    if (Bone* root = model.Root()) root->SetPosition({0, 0, 0}, false);
}

// The time tests that lead here stay true on later frames, so without this check the sound would
// start over each time.
void PlayOnce(OggSound& sound) {
    if (!sound.WasStarted()) sound.Play(false, false, 0);
}

// Fills the lighting inputs that both logo shaders share. Callers bind the shader first and pass a
// direction of unit length.
void SetLight(ShaderProgram& shader, Vec3 direction, const Vec3& eye, float diffuse, float ambient, float hardness,
              float amount) {
    const float lightDirection[3] = {direction.x, direction.y, direction.z};
    const float eyePosition[3] = {eye.x, eye.y, eye.z};
    const float diffuseColour[4] = {diffuse, diffuse, diffuse, 0.0f};
    const float ambientColour[4] = {ambient, ambient, ambient, 0.0f};
    shader.SetSampler("sampTex", 0);
    shader.SetVector3("lgtDirection", lightDirection);
    shader.SetVector3("posEye", eyePosition);
    shader.SetVector4("lgtDiffuse", diffuseColour);
    shader.SetVector4("lgtAmbient", ambientColour);
    shader.SetFloat("specHard", &hardness);
    shader.SetFloat("specAmount", &amount);
}

}  // namespace

CTitleIntro::CTitleIntro() {
    LoadLogo(firstLogoModel, "data\\models\\tazmerol\\piano.mbm");
    firstLogoShader.Load("data\\shaders\\cheesyphong", "data\\shaders\\cheesyphong");
    LoadLogo(secondLogoModel, "data\\models\\tazmerol\\qv.mbm");
    swirlShader.Load("data\\shaders\\qvswirl", "data\\shaders\\cheesyphong");
    namePlate.Load("data\\ZNTSilverLogo_name.png", TextureKind::AsStored, true, true);
    namePlateShader.Load("data\\shaders\\qvname", "data\\shaders\\qvname");
    swirlIn.Load("data\\sounds\\titleintro\\swirlin0.ogg");
    shine.Load("data\\sounds\\titleintro\\shiney2.ogg");
    swirlOut.Load("data\\sounds\\titleintro\\swirlout0.ogg");
    camera.SetUp({0, 0, 1}, true);
    camera.SetTarget({0, 0, 2}, true);
    camera.SetPosition({1, -2, 3}, true);
    // Owned by the intro until handedOver is set; from then on it belongs to the state stack.
    title = new CTitle();
    introMusic.Load("data\\music\\tazmerol.ogg");
    InputMap::Get().HoldStickCursor();
}

CTitleIntro::~CTitleIntro() {
    InputMap::Get().ReleaseStickCursor();
    introMusic.Stop();
    // Skipping the intro's own delete after the handover keeps the title from being destroyed
    // twice.
    if (!handedOver) delete title;
}

void CTitleIntro::Update(float dt) {
    elapsed += dt;
    if (firstPhase)
        UpdateFirstPhase(dt);
    else
        UpdateSecondPhase(dt);
}

void CTitleIntro::UpdateFirstPhase(float dt) {
    if (elapsed > 1.2f) PlayOnce(introMusic);
    // The goal is summed up from velocities step by step and stands still after 6 seconds.
    if (elapsed <= 6.0f) cameraGoal = cameraGoal + IntroTimeline::GoalVelocity(elapsed) * dt;
    camera.SetPosition(cameraGoal, false);
    if (elapsed >= IntroTimeline::FirstPhaseLength || InputMap::Get().AnyPressed()) {
        introMusic.Stop(1.0f);
        // The second scene's times all count from its own start, so the clock must be reset
        // together with the flag.
        elapsed = 0.0f;
        firstPhase = false;
        camera.SetTarget({5, 5, 5}, true);
        camera.SetPosition({0, -15, 0}, true);
        PlayOnce(swirlIn);
    }
    camera.Update(dt, false, false);
}

void CTitleIntro::UpdateSecondPhase(float dt) {
    // handedOver keeps a further call from popping another state and pushing the title again.
    if ((elapsed > IntroTimeline::SecondPhaseLength || InputMap::Get().AnyPressed()) && !handedOver) {
        StateStack::Get().Pop();
        StateStack::Get().Push(title);
        handedOver = true;
    }
    const IntroTimeline::CameraKey key = IntroTimeline::SecondPhaseKey(elapsed);
    camera.SetTarget(key.target, false);
    camera.SetPosition(key.position, false);
    if (elapsed >= 9.5f) PlayOnce(shine);
    if (elapsed > 12.7f) PlayOnce(swirlOut);
    // The factor changes only the camera's pace. Sounds, shaders and the key lookup follow the
    // unscaled clock.
    camera.Update(dt * IntroTimeline::PaceFactor(elapsed), false, false);
}

void CTitleIntro::Draw() {
    Graphics::SetRenderFlag(RenderFlag::DepthTest, true);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, true);
    Graphics::Clear(0xFF000000u, true, true, false);
    SetViewportAndProjection(0, 0, ScreenWidth(), ScreenHeight(), 1.0f, 1000.0f);
    camera.Apply(nullptr, false);
    Graphics::SetWorldMatrix(Matrix4::Identity());
    if (firstPhase)
        DrawFirstLogo();
    else
        DrawSecondLogo();
    // Drawn last, so that it covers the logos and the name plate.
    DrawFade();
}

void CTitleIntro::DrawFirstLogo() {
    Graphics::SetCullMode(CullMode::CullCounterClockwise);
    firstLogoShader.Bind();
    SetLight(firstLogoShader, Vec3{-0.025f, -0.55f, 0.6f}.Normalized(), camera.GetPosition(), 0.85f, 0.15f, 33.0f,
             0.5f);
    firstLogoModel.Draw(true);
}

void CTitleIntro::DrawSecondLogo() {
    Graphics::SetCullMode(CullMode::CullCounterClockwise);
    swirlShader.Bind();
    const float spread = IntroTimeline::SwirlSpread(elapsed);
    const float twist = IntroTimeline::SwirlTwist(elapsed);
    swirlShader.SetFloat("mod", &spread);
    swirlShader.SetFloat("hRot", &twist);
    // The light circles the y axis once in about 6.3 seconds. At elapsed = 1 it is (1, 4, 0)
    // before scaling to unit length.
    SetLight(swirlShader, Vec3{std::cos(elapsed - 1.0f), 4.0f, std::sin(elapsed - 1.0f)}.Normalized(),
             camera.GetPosition(), 0.4f, 0.1f, 150.0f, 0.65f);
    secondLogoModel.Draw(true);

    // The plate is a single flat quad, so culling is turned off to show it whichever way its
    // corners wind.
    Graphics::SetCullMode(CullMode::None);
    const float alpha = IntroTimeline::PlateAlpha(elapsed);
    namePlateShader.Bind();
    const float shinePoint[3] = {-28.0f, -15.0f, 0.0f};
    // Negative until 9.2 seconds, then growing by 60 a second: when the shine sound starts at 9.5
    // it has reached 18.
    const float shineDistance = (elapsed - 9.2f) * 60.0f;
    namePlateShader.SetSampler("sampTex", 0);
    namePlateShader.SetVector3("point", shinePoint);
    namePlateShader.SetVector3("shineOrigin", shinePoint);  // the HLSL compiler reserves "point"
    namePlateShader.SetFloat("tarDist", &shineDistance);
    namePlate.Bind(0);
    // Four corners make one quad, 56 wide and 8 high at a depth of 100. The colour set before them
    // carries the plate's alpha to all four.
    Graphics::Begin(PrimitiveKind::TriangleFan);
    Graphics::Color4f(1.0f, 1.0f, 1.0f, alpha);
    Graphics::TexCoord2f(0, 0);
    Graphics::Vertex3f(-28, -28, 100);
    Graphics::TexCoord2f(1, 0);
    Graphics::Vertex3f(28, -28, 100);
    Graphics::TexCoord2f(1, 1);
    Graphics::Vertex3f(28, -36, 100);
    Graphics::TexCoord2f(0, 1);
    Graphics::Vertex3f(-28, -36, 100);
    Graphics::End();
}

void CTitleIntro::DrawFade() const {
    const float fade = IntroTimeline::Fade(firstPhase, elapsed);
    if (fade <= 0.0f) return;
    // Both ends are black, so only the alpha changes: a fade of 0.5 darkens the picture by about
    // half.
    const PackedColor colour = LerpArgb(0x00000000u, 0xFF000000u, fade);
    Graphics::Begin2DFullScreen();
    Draw::GradientRect(0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()), colour, colour,
                       colour, colour);
}
