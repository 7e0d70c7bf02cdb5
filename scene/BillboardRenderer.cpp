/*
 * Picks between model and billboard for the world's trees by camera distance, then draws the
 * billboards in one immediate-mode batch. Update empties and refills both lists and writes the
 * trees' alpha and mesh visibility; the normal Draw path reads the billboard list and those
 * alphas, so it needs Update earlier in the frame. The lists hold plain Tree pointers and must not
 * outlive the trees they point to.
 */
#include "scene/BillboardRenderer.h"

#include "model/Bone.h"
#include "render/Graphics.h"
#include "render/Immediate.h"
#include "scene/Camera.h"
#include "world/Tree.h"
#include "world/World.h"

#include <algorithm>

namespace {

const char* const BillboardShaderBase = "data\\shaders\\billboard";
const char* const TreeTexturePath = "data\\pr_models\\tree.png";
constexpr PackedColor OpaqueWhite = 0xFFFFFFFFu;

// Two triangles at one point; the billboard program spreads them by their texture coordinates.
void EmitQuad(Vec3 tree, PackedColor colour, float vSign) {
    const float corners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}};
    Graphics::ColorPacked(colour);
    for (const auto& corner : corners) {
        Graphics::TexCoord2f(corner[0], corner[1] * vSign);
        Graphics::Vertex3f(tree.x, tree.y, tree.z + BillboardRenderer::HeightOffset);
    }
}

}  // namespace

BillboardRenderer::BillboardRenderer(World* owner) : world(owner) {
    treeTexture.Load(TreeTexturePath, TextureKind::AsStored, true, true);
    treeTexture.SetAddressMode(false, false, true);
    shader.Load(BillboardShaderBase, "");
}

void BillboardRenderer::Clear() {
    fadingTrees.clear();
    billboards.clear();
}

// A tree alpha of 0.25 gives 0.75 * 255 = 191.25, stored as 191. The input has to lie in 0 to 1
// for the cast to fit a byte, which Update ensures.
uint8_t BillboardRenderer::AlphaByte(float treeAlpha) { return static_cast<uint8_t>((1.0f - treeAlpha) * 255.0f); }

void BillboardRenderer::Update() {
    Clear();
    const CameraBase* camera = GetCurrentCamera();
    if (!camera || !world) return;
    for (Tree* tree : world->trees) {
        if (tree->culled) {
            Bone* root = tree->model.Root();
            if (root && root->visible) root->SetVisible(false);
            continue;
        }
        const float distance = Vec3::Distance(tree->position, camera->GetPosition());
        // Falls from 1 at distance 115 through 0.6 at 121 to 0 at 130.
        const float alpha = 1.0f - (distance - NearDistance) / FadeRange;
        if (alpha >= 1.0f) {
            tree->SetMeshVisible(true);
            tree->alpha = 1.0f;
            continue;
        }
        tree->SetMeshVisible(false);
        if (alpha <= 0.0f) {
            tree->alpha = 0.0f;
        } else {
            tree->alpha = alpha;
            fadingTrees.push_back(tree);
        }
        // Fading and fully faded trees both get a billboard; only the fading ones are also in
        // fadingTrees.
        billboards.push_back({tree, distance});
    }
    std::sort(billboards.begin(), billboards.end(),
              [](const Billboard& a, const Billboard& b) { return a.distance > b.distance; });
}

void BillboardRenderer::Draw(bool allTrees) {
    treeTexture.Bind(0);
    for (uint32_t stage = 1; stage <= 3; ++stage) Graphics::UnbindTexture(stage);
    Graphics::SetWorldMatrix(Matrix4::Identity());
    shader.Bind();
    if (const CameraBase* camera = GetCurrentCamera()) shader.SetVector3("cameraPos", &camera->GetPosition().x);
    const float size = BillboardSize;
    shader.SetFloat("size", &size);
    Graphics::SetCullMode(CullMode::None);
    Graphics::Begin(PrimitiveKind::Triangles);
    Graphics::Normal3f(0.0f, 0.0f, -1.0f);
    if (allTrees) {
        for (Tree* tree : world->trees) EmitQuad(tree->position, OpaqueWhite, 1.0f);
    } else {
        for (const Billboard& billboard : billboards) {
            // Widening before the shift keeps an alpha of 128 or more from overflowing a signed
            // int.
            const PackedColor colour = static_cast<PackedColor>(AlphaByte(billboard.tree->alpha)) << 24 | 0x00FFFFFFu;
            EmitQuad(billboard.tree->position, colour, -1.0f);
        }
    }
    Graphics::End();
}
