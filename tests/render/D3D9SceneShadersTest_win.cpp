#include "tests/render/D3D9TestSupport_win.h"
#include "tests/render/TestFiles_win.h"

#include <d3dx9shader.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Matrix4.h"
#include "render/Immediate.h"
#include "render/RenderStates.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"

namespace {

class D3D9SceneShadersTest : public D3D9DeviceTestBase {
protected:
    static std::string Shader(const char* name) { return RepositoryRoot() + "\\data\\shaders\\" + name; }
    // The whole target in pixels at height 0 (the horizon of the sky's dome), facing up (or along
    // the normal given), drawn by the bound vertex program and the fixed-function pixel stage with
    // no texture; the first texture coordinate is also the ground's attribute.
    static uint32_t DrawUpwardFace(Vec3 normal = {0.0f, 0.0f, 1.0f}, float attribute = 0.3f) {
        Graphics::UnbindTexture(0);
        Graphics::SetCullMode(CullMode::None);
        Graphics::Begin(PrimitiveKind::TriangleFan);
        Graphics::Normal3f(normal.x, normal.y, normal.z);
        Graphics::TexCoord2f(attribute, 0.3f);
        Graphics::Vertex2f(0, 0);
        Graphics::Vertex2f(Width, 0);
        Graphics::Vertex2f(Width, Height);
        Graphics::Vertex2f(0, Height);
        Graphics::End();
        Graphics::UnbindShaders();
        Graphics::EndScene();
        return BackBufferRgb(Width / 2, Height / 2);
    }
    // Draws with the view given, no texture and no culling, in the next frame after the last.
    static void StartNextDraw(const Matrix4& view) {
        ASSERT_TRUE(Graphics::BeginFrame(0.01f, true, true));
        Graphics::Clear(0xFF000000, true, true, false);
        Graphics::SetWorldMatrix(view);
        Graphics::UnbindTexture(0);
        Graphics::SetCullMode(CullMode::None);
    }
    // Ends the primitives begun and the frame, and reads its pixels back.
    static std::vector<uint32_t> FinishDraw();
    void SetUp() override {
        D3D9DeviceTestBase::SetUp();
        Graphics::Clear(0xFF000000, true, true, false);
        Graphics::Begin2DFullScreen();
        Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    }
};

::testing::AssertionResult Near(uint32_t rgb, uint32_t expected) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 6)
            return ::testing::AssertionFailure() << std::hex << rgb << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

// The scene's fall-backs under wine, whose compiler builds no pixel program that samples a texture
// and no call of a program's own function: the vertex programs that draw with the fixed-function
// pixel stage must load.
TEST_F(D3D9SceneShadersTest, VertexOnlyProgramsLoad) {
    for (const char* name : {"object_simp", "skyBG", "cloud_bad", "billboard", "cuby"}) {
        ShaderProgram program;
        EXPECT_TRUE(program.Load(Shader(name), "")) << name;
    }
}

// The sky's background dome without a texture shows the horizon's colour at height 0, as the
// vertex program computes it (wine's compiler once built programs that drew it black).
TEST_F(D3D9SceneShadersTest, TheSkyBackgroundShowsTheHorizonColour) {
    ShaderProgram background;
    ASSERT_TRUE(background.Load(Shader("skyBG"), ""));
    background.Bind();
    const float apex[3] = {0.0f, 0.0f, 1.0f};
    const float horizon[3] = {0.8f, 0.4f, 0.2f};
    background.SetVector3("clrApex", apex);
    background.SetVector3("clrHorz", horizon);
    EXPECT_TRUE(Near(DrawUpwardFace(), 0xCC6633u));
}

// The lowest-quality programs of objects and ground light a face by the ambient light and the
// sun's light from straight above; the fill light from below adds nothing.
TEST_F(D3D9SceneShadersTest, TheLowestQualityProgramsLightAnUpwardFace) {
    const float ambient[3] = {0.2f, 0.2f, 0.2f};
    const float up[3] = {0.0f, 0.0f, 1.0f};
    const float down[3] = {0.0f, 0.0f, -1.0f};
    const float sun[3] = {0.4f, 0.2f, 0.0f};
    const float fill[3] = {0.5f, 0.5f, 0.5f};
    const float alpha = 1.0f;
    // The flat ground is darker where its attribute is not grass's, 0.25 to 0.5.
    const struct {
        const char* name;
        float attribute;
        uint32_t expected;
    } cases[] = {
        {"object_simp", 0.3f, 0x996633u},      {"ground_3d_simp", 0.3f, 0x996633u},
        {"ground_bad_simp", 0.25f, 0x996633u}, {"ground_bad_simp", 0.5f, 0x996633u},
        {"ground_bad_simp", 0.2f, 0x7A5229u},  {"ground_bad_simp", 0.55f, 0x7A5229u},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(::testing::Message() << entry.name << " at attribute " << entry.attribute);
        ShaderProgram program;
        ASSERT_TRUE(program.Load(Shader(entry.name), ""));
        program.Bind();
        program.SetVector3("lightAmbient", ambient);
        program.SetVector3("light0Dir", up);
        program.SetVector3("light1Dir", down);
        program.SetVector3("light0Clr", sun);
        program.SetVector3("light1Clr", fill);
        program.SetFloat("alpha", &alpha);
        EXPECT_TRUE(Near(DrawUpwardFace({0.0f, 0.0f, 1.0f}, entry.attribute), entry.expected));
        ASSERT_TRUE(Graphics::BeginFrame(0.01f, true, true));  // the next program's frame
        Graphics::Clear(0xFF000000, true, true, false);
    }
}

// The menus' cube lights a face by its fixed light from above and in front: a face turned to the
// light fully, one facing up by its slope, one turned away by the floor of 0.35 alone; a normal
// that is not of unit length lights as its direction does.
TEST_F(D3D9SceneShadersTest, TheMenuCubeLightsItsFacesByTheirDirection) {
    const struct {
        Vec3 normal;
        uint32_t expected;
    } faces[] = {
        {{-0.3f, -0.5f, 0.8f}, 0xFFFFFFu},
        {{-0.9f, -1.5f, 2.4f}, 0xFFFFFFu},
        {{0.0f, 0.0f, 1.0f}, 0xDFDFDFu},  // 0.35 + 0.65 * 0.8 / |(-0.3, -0.5, 0.8)|
        {{0.0f, 0.0f, -0.2f}, 0x595959u},
    };
    for (const auto& face : faces) {
        SCOPED_TRACE(::testing::Message() << face.normal.x << ", " << face.normal.y << ", " << face.normal.z);
        ShaderProgram cube;
        ASSERT_TRUE(cube.Load(Shader("cuby"), ""));
        cube.Bind();
        EXPECT_TRUE(Near(DrawUpwardFace(face.normal), face.expected));
        ASSERT_TRUE(Graphics::BeginFrame(0.01f, true, true));
        Graphics::Clear(0xFF000000, true, true, false);
    }
}

// The back buffer's pixels, row by row, as 0xRRGGBB; empty when the copy fails.
std::vector<uint32_t> BackBufferPixels(int width, int height) {
    std::vector<uint32_t> pixels;
    IDirect3DDevice9* device = Graphics::GetDevice();
    IDirect3DSurface9* backBuffer = nullptr;
    IDirect3DSurface9* copy = nullptr;
    D3DSURFACE_DESC description{};
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) &&
        SUCCEEDED(backBuffer->GetDesc(&description)) &&
        SUCCEEDED(device->CreateOffscreenPlainSurface(description.Width, description.Height, description.Format,
                                                      D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
        SUCCEEDED(device->GetRenderTargetData(backBuffer, copy)) &&
        SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        for (int y = 0; y < height; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(locked.pBits) + y * locked.Pitch);
            for (int x = 0; x < width; ++x) pixels.push_back(row[x] & 0x00FFFFFFu);
        }
        copy->UnlockRect();
    }
    if (copy) copy->Release();
    if (backBuffer) backBuffer->Release();
    return pixels;
}

std::vector<uint32_t> D3D9SceneShadersTest::FinishDraw() {
    Graphics::End();
    Graphics::UnbindShaders();
    Graphics::EndScene();
    return BackBufferPixels(Width, Height);
}

// Where a drawn shape crosses a row of the target: the left edge of its first lit pixel and the
// right edge of its last, as the shape's own edges in pixels should be.
struct Crossing {
    float left = -1.0f;
    float right = -1.0f;
};

Crossing LitCrossing(const std::vector<uint32_t>& pixels, int width, int row) {
    Crossing crossing;
    for (int x = 0; x < width; ++x) {
        if (pixels[static_cast<size_t>(row * width + x)] == 0) continue;
        if (crossing.left < 0.0f) crossing.left = static_cast<float>(x);
        crossing.right = static_cast<float>(x + 1);
    }
    return crossing;
}

::testing::AssertionResult CrossesAt(Crossing measured, float left, float right) {
    constexpr float Slack = 1.0f;
    if (std::fabs(measured.left - left) <= Slack && std::fabs(measured.right - right) <= Slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "lit from " << measured.left << " to " << measured.right << " instead of "
                                         << left << " to " << right;
}

// An upright view of the world for shapes the vertex programs spread: the world's x (across 0) or
// y (across 1) to the right at PixelsPerUnit from the target's middle, height upwards from
// GroundRow; the other horizontal axis is the depth.
constexpr float PixelsPerUnit = 40.0f;
constexpr float GroundRow = 56.0f;

Matrix4 UprightView(int across, float width) {
    Matrix4 view{};
    view.m[across] = PixelsPerUnit;
    view.m[3] = width / 2.0f;
    view.m[6] = -PixelsPerUnit;
    view.m[7] = GroundRow;
    view.m[15] = 1.0f;
    return view;
}

// A tuft's corner (u, v) where the OpenGL program puts it, along the view's axis across.
float TuftCorner(int across, float angle, float time, float x, float y, float u, float v) {
    const float top = 1.0f - v;
    const float sway = std::sin(time * 2.0f + x * 0.3f + y * 0.2f) * 0.12f * top;
    const float spread = (u - 0.5f) * 0.9f;
    return across == 0 ? x + std::cos(angle) * spread + sway : y + std::sin(angle) * spread + sway * 0.5f;
}

// A grass tuft stands where its twin puts it: spread along its angle (plus the second quad's quarter
// turn), its top swayed by the wind's phase, even hours into a game or before its clock reaches 0,
// and faded by its colour's alpha.
TEST_F(D3D9SceneShadersTest, AGrassTuftStandsSwaysAndFadesAsItsTwin) {
    constexpr float Pi = 3.14159265f;
    constexpr float TuftHeight = 1.2f;
    const struct {
        const char* name;
        int across;
        float angle, angExtra, time, x, y;
    } tufts[] = {
        {"across the view, swayed right", 0, 0.0f, 0.0f, Pi / 4.0f, 0.0f, 0.0f},
        {"a sixth turned, swayed left hours in", 0, Pi / 3.0f, 0.0f, 3.0f * Pi / 4.0f + 2000.0f * Pi, 0.0f, 0.0f},
        {"the second quad, seen from the side", 1, 2.0f * Pi / 3.0f, Pi / 2.0f, -150.3f, 0.7f, -0.4f},
        {"nearly a whole turn, seen from the side", 1, 5.9f, 0.0f, 0.3f, 0.2f, 0.1f},
        {"the second quad, across the view", 0, 5.0f, Pi / 2.0f, -37.0f, -0.3f, 0.5f},
    };
    constexpr float Corners[6][2] = {{1, 1}, {0, 1}, {1, 0}, {1, 0}, {0, 1}, {0, 0}};
    Graphics::EndScene();  // each tuft has a frame of its own
    for (const auto& tuft : tufts) {
        SCOPED_TRACE(tuft.name);
        StartNextDraw(UprightView(tuft.across, Width));
        Graphics::SetRenderFlag(RenderFlag::Blend, true);
        Graphics::SetBlendFunc(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        ShaderProgram grass;
        ASSERT_TRUE(grass.Load(Shader("grass_full"), ""));
        grass.Bind();
        grass.SetFloat("time", &tuft.time);
        grass.SetFloat("angExtra", &tuft.angExtra);
        Graphics::Begin(PrimitiveKind::Triangles);
        Graphics::Color4f(1.0f, 0.6f, 0.2f, 0.5f);
        for (const auto& corner : Corners) {
            Graphics::TexCoord3f(corner[0], corner[1], tuft.angle);
            Graphics::Vertex3f(tuft.x, tuft.y, corner[1] > 0.5f ? 0.0f : TuftHeight);
        }
        const std::vector<uint32_t> pixels = FinishDraw();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(Width * Height));
        const float angle = tuft.angle + tuft.angExtra;
        for (int row : {12, 32, 52}) {
            SCOPED_TRACE(::testing::Message() << "row " << row);
            const float up = (GroundRow - (static_cast<float>(row) + 0.5f)) / (PixelsPerUnit * TuftHeight);
            float edges[2];
            for (int side = 0; side < 2; ++side) {
                const float ground = TuftCorner(tuft.across, angle, tuft.time, tuft.x, tuft.y, float(side), 1.0f);
                const float top = TuftCorner(tuft.across, angle, tuft.time, tuft.x, tuft.y, float(side), 0.0f);
                edges[side] = Width / 2.0f + PixelsPerUnit * (ground + (top - ground) * up);
            }
            const Crossing crossing = LitCrossing(pixels, Width, row);
            EXPECT_TRUE(CrossesAt(crossing, std::fmin(edges[0], edges[1]), std::fmax(edges[0], edges[1])));
            if (crossing.left >= 0.0f && crossing.right - crossing.left > 2.0f) {
                EXPECT_TRUE(Near(pixels[static_cast<size_t>(row * Width) +
                                        static_cast<size_t>((crossing.left + crossing.right) / 2.0f)],
                                 0x804D1Au));
            }
        }
    }
}

// A tree's billboard stands upright at the tree, turned square to the camera however far the camera
// is, as high as wide, in its colour; the fading billboards' upward coordinates are negative.
TEST_F(D3D9SceneShadersTest, ATreeBillboardFacesTheCameraInItsColour) {
    const struct {
        const char* name;
        int across;
        Vec3 camera;
        float vSign;
    } billboards[] = {
        {"camera in front", 0, {0.0f, -10.0f, 0.0f}, 1.0f},
        {"camera to the side, fading", 0, {6.0f, -8.0f, 3.0f}, -1.0f},
        {"camera far away", 0, {-4000.0f, -3000.0f, 0.0f}, 1.0f},
        {"seen along the world's x", 1, {6.0f, -8.0f, 0.0f}, -1.0f},
    };
    constexpr float Size = 10.0f;   // one unit on a side
    constexpr float Centre = 0.6f;  // the tree's point, above the view's ground row
    constexpr float Corners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}};
    Graphics::EndScene();  // each billboard has a frame of its own
    for (const auto& billboard : billboards) {
        SCOPED_TRACE(billboard.name);
        StartNextDraw(UprightView(billboard.across, Width));
        ShaderProgram trees;
        ASSERT_TRUE(trees.Load(Shader("billboard"), ""));
        trees.Bind();
        trees.SetVector3("cameraPos", &billboard.camera.x);
        trees.SetFloat("size", &Size);
        Graphics::Begin(PrimitiveKind::Triangles);
        Graphics::Color4f(0.2f, 0.8f, 0.4f, 1.0f);
        for (const auto& corner : Corners) {
            Graphics::TexCoord2f(corner[0], corner[1] * billboard.vSign);
            Graphics::Vertex3f(0.0f, 0.0f, Centre);
        }
        const std::vector<uint32_t> pixels = FinishDraw();
        ASSERT_EQ(pixels.size(), static_cast<size_t>(Width * Height));

        // The OpenGL program's side: square to the way to the camera, of unit length.
        const float toCameraX = billboard.camera.x + 0.0001f, toCameraY = billboard.camera.y;
        const float length = std::sqrt(toCameraX * toCameraX + toCameraY * toCameraY);
        const float side = (billboard.across == 0 ? -toCameraY : toCameraX) / length;
        const float halfWidth = std::fabs(side) * 0.5f * PixelsPerUnit;
        const float middle = Width / 2.0f;
        const float top = GroundRow - (Centre + 0.5f) * PixelsPerUnit;
        const float bottom = GroundRow - (Centre - 0.5f) * PixelsPerUnit;
        for (int row = 0; row < Height; ++row) {
            const float centre = static_cast<float>(row) + 0.5f;
            if (centre < top - 1.0f || centre > bottom + 1.0f) {
                EXPECT_LT(LitCrossing(pixels, Width, row).left, 0.0f) << "row " << row;
            } else if (centre > top + 1.0f && centre < bottom - 1.0f) {
                EXPECT_TRUE(CrossesAt(LitCrossing(pixels, Width, row), middle - halfWidth, middle + halfWidth))
                    << "row " << row;
            }
        }
        EXPECT_TRUE(
            Near(pixels[static_cast<size_t>((GroundRow - Centre * PixelsPerUnit) * Width + middle)], 0x33CC66u));
    }
}

// The bumped programs' vertex stages hand on four point lights per vertex, each by how squarely
// the face meets the way to it and fading with its squared distance. (The programs that add the
// sun's and the fill light to them write the same sum, but wine's compiler gives them more
// temporaries than wine can run; under wine their pixel programs do not load either.)
TEST_F(D3D9SceneShadersTest, TheBumpedProgramsHandOnFourPointLights) {
    // The face's corners, where the light is computed, are 32 pixels from the lights' point over
    // its middle both ways and 10 below it.
    const float apart = 32.0f * 32.0f * 2.0f + 10.0f * 10.0f;
    const float share = 10.0f / std::sqrt(apart) * (100.0f / (100.0f + apart));
    const float place[3] = {Width / 2.0f, Height / 2.0f, 10.0f};
    const float colours[4][3] = {{20.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, {10.0f, 10.0f, 10.0f}};
    uint32_t expected = 0;
    for (int c = 0; c < 3; ++c) {
        const float light = (colours[0][c] + colours[1][c] + colours[2][c] + colours[3][c]) * share;
        expected = expected << 8 | static_cast<uint32_t>(std::lround(std::fmin(light, 1.0f) * 255.0f));
    }
    const char* positions[] = {"pl0Pos", "pl1Pos", "pl2Pos", "pl3Pos"};
    const char* lightColours[] = {"pl0Clr", "pl1Clr", "pl2Clr", "pl3Clr"};
    for (const char* name : {"object_pl_bump", "object_pl_bump_crefl", "ground_3d_pl_bump", "ground_3d_rc_pl_bump"}) {
        SCOPED_TRACE(name);
        ShaderProgram lit;
        ASSERT_TRUE(lit.Load(Shader(name), ""));
        lit.Bind();
        for (int i = 0; i < 4; ++i) {
            lit.SetVector3(positions[i], place);
            lit.SetVector3(lightColours[i], colours[i]);
        }
        EXPECT_TRUE(Near(DrawUpwardFace(), expected));
        ASSERT_TRUE(Graphics::BeginFrame(0.01f, true, true));
        Graphics::Clear(0xFF000000, true, true, false);
    }
}

// Every vertex program of the game compiles for the first profile the loader tries without a
// message: the compiler under wine reports the operations it builds wrong ("not yet implemented")
// and still returns code.
TEST_F(D3D9SceneShadersTest, EveryVertexProgramCompilesWithoutMessages) {
    const std::string folder = RepositoryRoot() + "\\data\\shaders\\";
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "*.hlsl_v").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    int programs = 0;
    do {
        ++programs;
        ID3DXBuffer* code = nullptr;
        ID3DXBuffer* messages = nullptr;
        const HRESULT result = D3DXCompileShaderFromFileA((folder + found.cFileName).c_str(), nullptr, nullptr, "main",
                                                          "vs_2_0", 0, &code, &messages, nullptr);
        EXPECT_TRUE(SUCCEEDED(result)) << found.cFileName;
        if (messages) {
            ADD_FAILURE() << found.cFileName << ": "
                          << std::string(static_cast<const char*>(messages->GetBufferPointer()),
                                         messages->GetBufferSize());
            messages->Release();
        }
        if (code) code->Release();
    } while (FindNextFileA(search, &found));
    FindClose(search);
    EXPECT_GE(programs, 28);
}

}  // namespace
