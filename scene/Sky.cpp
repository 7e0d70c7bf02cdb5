/*
 * Draws the sky as two dome models, an opaque background coloured from the lighting and then
 * blended clouds over it. The constructor loads all the cloud programs, so every Draw can choose
 * again from the current setting and from what loaded. Draw swaps in its own view matrix and puts
 * the camera's back at the end, but it does not restore the world matrix or the cull and blend
 * states.
 */
#include "scene/Sky.h"

#include "app/Settings.h"
#include "core/Matrix3.h"
#include "model/Bone.h"
#include "render/Graphics.h"
#include "scene/SceneLighting.h"

namespace {

const char* const CloudDomePath = "data\\models\\sky\\sky3.mbm";
const char* const BackgroundDomePath = "data\\models\\sky\\skyBG.mbm";
const char* const SimpleCloudTexturePath = "data\\models\\sky\\simple.png";
const char* const FullCloudsBase = "data\\shaders\\cloud_full";
const char* const PartialCloudsBase = "data\\shaders\\cloud_part";
const char* const SimpleCloudsBase = "data\\shaders\\cloud_bad";
const char* const BackgroundBase = "data\\shaders\\skyBG";

// The dome's mesh hangs on the first bone under the root; a model that failed to load, or has no
// such bone, draws nothing.
void DrawDome(Model& dome) {
    Bone* root = dome.Root();
    if (!root || root->children.empty()) return;
    root->children.front()->mesh.Draw(false);
}

}  // namespace

Sky::Sky(SceneLighting* sceneLighting) : lighting(sceneLighting) {
    cloudDome.Load(CloudDomePath, false, false, true);
    fullClouds.Load(FullCloudsBase, FullCloudsBase);
    partialClouds.Load(PartialCloudsBase, PartialCloudsBase);
    simpleClouds.Load(SimpleCloudsBase, "");
    simpleCloudTexture.Load(SimpleCloudTexturePath, TextureKind::AsStored, true, true);
    background.Load(BackgroundBase, "");
    backgroundDome.Load(BackgroundDomePath, false, false, true);
}

// Setting 0 gives Simple even when both other programs loaded; setting 1 with only the partial one
// loaded gives Partial. Simple is the last resort, returned without any check that its own program
// loaded.
CloudChoice Sky::ChooseClouds(uint32_t cloudSetting, bool fullLoaded, bool partialLoaded) {
    if (cloudSetting == 0 || (!fullLoaded && !partialLoaded)) return CloudChoice::Simple;
    return fullLoaded ? CloudChoice::Full : CloudChoice::Partial;
}

void Sky::Draw() {
    Graphics::SetRenderFlag(RenderFlag::DepthTest, true);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, true);
    Graphics::Clear(0, false, true, false);
    // With the depth test off, drawing order alone decides what covers what, so the background
    // must come before the clouds.
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, false);
    Graphics::SetCullMode(CullMode::None);

    // Only the camera's turn: the sky never comes nearer.
    const Matrix4 view = Graphics::GetViewMatrix();
    // Passing through a 3x3 matrix drops the translation; the full matrix stays in view for the
    // restore below.
    Graphics::SetViewMatrix(Matrix4::FromMatrix3(Matrix3::FromMatrix4(view)));
    Graphics::SetWorldMatrix(Matrix4::Identity());

    Graphics::SetRenderFlag(RenderFlag::Blend, false);
    background.Bind();
    // Without lighting the colours are not set, and the program draws with whatever values it
    // already holds.
    if (lighting) {
        background.SetVector3("clrApex", &lighting->apexColour.x);
        background.SetVector3("clrHorz", &lighting->horizonColour.x);
    }
    Graphics::UnbindTexture(0);
    DrawDome(backgroundDome);

    Graphics::SetRenderFlag(RenderFlag::Blend, true);
    BindClouds();
    DrawDome(cloudDome);
    // Passes drawn after the sky need the camera's translation again.
    Graphics::SetViewMatrix(view);
}

void Sky::BindClouds() {
    const CloudChoice choice =
        ChooseClouds(Settings::Values().skyClouds, fullClouds.IsLoaded(), partialClouds.IsLoaded());
    if (choice == CloudChoice::Simple) {
        simpleClouds.Bind();
        simpleClouds.SetFloat("time", &time);
        simpleCloudTexture.Bind(0);
        return;
    }
    ShaderProgram& program = choice == CloudChoice::Full ? fullClouds : partialClouds;
    // A second, slower clock: Advance adds 0.15 of dt to time, so after a total dt of 100 time is
    // 15 and timeSlow is 3.
    const float slowTime = time * 0.2f;
    program.Bind();
    program.SetFloat("time", &time);
    program.SetFloat("timeSlow", &slowTime);
    Graphics::UnbindTexture(0);
}
