/*
 * Draws the collision debug shapes into a 32 by 32 target and reads single pixels back to prove
 * their place, size and colour. The fixture builds one arm box, attaches a collision to it and
 * clears the target to white. Each test then moves the node or its frame, draws, and probes points
 * just inside and just outside the expected outline through ColourAt. Depth test and blending are
 * off, so whatever is drawn last owns the pixel.
 */
#include "content/Generators.h"
#include "content/Output.h"
#include "core/ConsoleSwitches.h"
#include "physics/collision/CollisionDebugViews.h"
#include "physics/collision/ModelCollision.h"
#include "render/BufferBinding.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/RenderStates.h"
#include "tests/SourceRoot.h"
#include "tests/physics/collision/CollisionFixture.h"
#include "tests/render/gl/GLPixel_host.h"

#include <cmath>

namespace {

// 0xBBGGRR, alpha masked off.
constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr uint32_t kBlack = 0x000000u;
constexpr uint32_t kYellow = 0x00FFFFu;
constexpr uint32_t kMagenta = 0xFF00FFu;

// The pixel under a point of the identity view: x and y of -1..1 across the 32 by 32 target.
uint32_t ColourAt(float x, float y) {
    // Half the target's width is 16 pixels, so x = 0.5 falls in column 24 and y = 0.5 in row 8, as
    // rows grow downwards. A point at x = 1 or y = -1 would give 32, one past the last pixel.
    const int column = static_cast<int>(std::floor((x + 1.0f) * 16.0f));
    const int row = static_cast<int>(std::floor((1.0f - y) * 16.0f));
    return PixelAt(column, row) & 0xFFFFFFu;
}

Matrix4 TurnedAboutZ(float angle) { return Matrix4::FromMatrix3(Matrix3::FromRotationZ(angle)); }

// The game's debug models and shaders in the test's game folder, drawn opaque on white with the
// identity view and projection; a model whose arm is a long thin box along x.
class CollisionDebugViewsTest : public CollisionTest {
protected:
    void SetUp() override {
        ::Setup setup{};
        setup.colour32 = true;
        // ColourAt's factor of 16 is half of this size, so the two must change together.
        setup.width = 32;
        setup.height = 32;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        // The relative path lands in the fresh folder that the base fixture's constructor made
        // current.
        content::Output generated("data");
        content::GenerateMiscModels(generated);
        ASSERT_TRUE(generated.Failures().empty());
        const std::filesystem::path shaders = std::filesystem::path(SourceRoot) / "data" / "shaders";
        std::filesystem::create_directories("data/shaders");
        for (const char* file :
             {"glsl_base.glsl", "scale.glsl_v", "scale.glsl_f", "scalexyz.glsl_v", "scalexyz.glsl_f"}) {
            std::filesystem::copy_file(shaders / file, std::filesystem::path("data/shaders") / file);
        }
        Graphics::Clear(0xFFFFFFFF, true, true, false);
        Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
        Graphics::SetRenderFlag(RenderFlag::Blend, false);
        // With culling off, a shape shows whichever way its triangles wind.
        Graphics::SetCullMode(CullMode::None);
        // The frame must be there before Attach, which builds the nodes from the model's frames.
        // The box reaches 0.6 along x but 0.15 along y, so a quarter turn is easy to tell.
        arm = box.AddFrame(box.model.Root(), "Arm", "arm", {0, 0, 0}, {0.6f, 0.15f, 0.15f});
        ASSERT_TRUE(collision.Attach(box.model, "debugview"));
        node = collision.FindNode("Arm");
        ASSERT_TRUE(node);
    }
    void TearDown() override {
        // The switches are global and would otherwise stay live for the next test.
        ConsoleSwitches::SetLive(false);
        collision.Detach();
        // The views and the cached models are let go while the device still exists.
        ReleaseCollisionDebugViews();
        Model::ClearCache();
        Graphics::ForgetBoundBuffers();
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }

    BoxModel box;
    Bone* arm = nullptr;
    // Declared after the model, so it is destroyed before it. The base fixture counts the pool
    // blocks after both are gone.
    ModelCollision collision;
    // Borrowed from the collision's tree, so it must not be used after Detach.
    CollisionNode* node = nullptr;
};

TEST_F(CollisionDebugViewsTest, SpheresTakeTheirCentreRadiusAndColour) {
    struct Case {
        const char* name;
        bool wholeModel;
        float radius;
        uint32_t colour;
    };
    const Case cases[] = {
        {"the model's sphere, small", true, 0.25f, kYellow},
        {"the model's sphere, large", true, 0.6f, kYellow},
        {"a node's sphere", false, 0.0f, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics::Clear(0xFFFFFFFF, true, true, false);
        const Vec3 centre = {-0.3f, 0.2f, 0.0f};
        // The node case starts from 0 and takes the node's own radius below.
        float radius = c.radius;
        if (c.wholeModel) {
            collision.centre = centre;
            collision.radius = radius;
            collision.DrawSphere();
        } else {
            Matrix4 moved = Matrix4::Identity();
            // Elements 3 and 7 hold the x and y of the translation.
            moved.m[3] = centre.x;
            moved.m[7] = centre.y;
            node->SetTransform(moved);
            radius = node->radius;
            node->DrawSphere();
        }
        EXPECT_EQ(c.colour, ColourAt(centre.x, centre.y));
        // For the small sphere, 0.8 of the radius gives x = -0.1 in column 14 and 1.2 gives x = 0
        // in column 16, on either side of the edge at -0.05.
        EXPECT_EQ(c.colour, ColourAt(centre.x + 0.8f * radius, centre.y));
        EXPECT_EQ(c.colour, ColourAt(centre.x, centre.y - 0.8f * radius));
        EXPECT_EQ(kWhite, ColourAt(centre.x + 1.2f * radius, centre.y));
        EXPECT_EQ(kWhite, ColourAt(centre.x, centre.y - 1.2f * radius));
    }
}

TEST_F(CollisionDebugViewsTest, TheRootBoxLiesAlongItsWorldAxesWithItsFullLengths) {
    struct Case {
        const char* name;
        float turn;
        Vec3 inside;
        Vec3 outside;
    };
    // Unturned, x = 0.5 lies within the reach of 0.6 and y = 0.3 lies beyond 0.15. The quarter
    // turn swaps the two axes.
    const Case cases[] = {
        {"as built", 0.0f, {0.5f, 0.0f, 0}, {0.0f, 0.3f, 0}},
        {"turned a quarter about z", 1.5707964f, {0.0f, 0.5f, 0}, {0.3f, 0.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics::Clear(0xFFFFFFFF, true, true, false);
        node->SetTransform(TurnedAboutZ(c.turn));
        // SetTransform leaves the box tree at its old place, so it has to be brought up to date
        // before the box is drawn.
        node->UpdateBox();
        node->DrawBox();
        EXPECT_EQ(kMagenta, ColourAt(0.0f, 0.0f));
        EXPECT_EQ(kMagenta, ColourAt(c.inside.x, c.inside.y));
        // Probing both ends at 0.5 catches a box drawn at half its length, which would end at 0.3,
        // and one shifted along its axis.
        EXPECT_EQ(kMagenta, ColourAt(-c.inside.x, -c.inside.y));
        EXPECT_EQ(kWhite, ColourAt(c.outside.x, c.outside.y));
    }
}

// The arm's frame is turned upright after its node's last transform: the boxes show upright only
// when the transforms are brought up to date first.
TEST_F(CollisionDebugViewsTest, TheConsoleSwitchesChooseTheShapes) {
    struct Case {
        const char* name;
        bool sphere;
        bool box;
    };
    const Case cases[] = {
        {"both off", false, false},
        {"sphere", true, false},
        {"box", false, true},
        {"both", true, true},
    };
    // This corner is clear of the box whether it lies flat or stands upright, so the two shapes
    // never share a probed pixel.
    const Vec3 sphereCentre = {-0.6f, -0.6f, 0.0f};
    ConsoleSwitches::SetLive(true);
    arm->SetRotation(Matrix3::FromRotationZ(1.5707964f), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics::Clear(0xFFFFFFFF, true, true, false);
        ConsoleSwitches::Set(DebugPaneState::Sphere, c.sphere);
        ConsoleSwitches::Set(DebugPaneState::Box, c.box);
        // Lays the node flat again, since the previous case's draw may already have turned it
        // upright.
        node->SetTransform(Matrix4::Identity());
        collision.centre = sphereCentre;
        collision.radius = 0.2f;
        DrawSwitchedCollisionShapes(collision);
        EXPECT_EQ(c.sphere ? kYellow : kWhite, ColourAt(sphereCentre.x, sphereCentre.y));
        EXPECT_EQ(c.box ? kMagenta : kWhite, ColourAt(0.0f, 0.5f));
        // A box drawn with the stale flat transform would cover this point.
        EXPECT_EQ(kWhite, ColourAt(0.5f, 0.0f));
    }
}

// A loose piece shows its root node's sphere, and its boxes at its frames' current places.
TEST_F(CollisionDebugViewsTest, APieceShowsItsNodeSphereAndItsBoxes) {
    ConsoleSwitches::SetLive(true);
    ConsoleSwitches::Set(DebugPaneState::Sphere, true);
    ConsoleSwitches::Set(DebugPaneState::Box, true);
    arm->SetRotation(Matrix3::FromRotationZ(1.5707964f), false);
    // The detached piece now belongs to the test, which has to destroy it itself.
    CollisionNode* piece = collision.DetachNode(arm);
    ASSERT_TRUE(piece);
    DrawSwitchedCollisionShapes(*piece);
    // Read before the piece is destroyed; the pixels can wait, as they are already drawn.
    const float radius = piece->radius;
    DestroyCollisionTree(piece);
    // The upright box covers the middle column of the black sphere.
    EXPECT_EQ(kMagenta, ColourAt(0.0f, 0.5f));
    // Half the radius is about 0.32, beside the upright box's 0.15 but under a flat box's 0.6, so
    // black also proves that the box has turned.
    EXPECT_EQ(kBlack, ColourAt(0.5f * radius, 0.0f));
    EXPECT_EQ(kWhite, ColourAt(1.2f * radius, 0.0f));
}

}  // namespace
