/*
 * Runs the culling passes by hand over a small made-up world and checks the visible flags they
 * leave on its bones. The fixture's constructor aims a camera and builds the frustum; Object and
 * Node then hang collision nodes on bones, the world's lists carry them to RunPasses, and the
 * tests read the flags afterwards. Nodes and whole spheres stay owned by the fixture while objects
 * and scrap pieces merely point at them, so they have to be unhooked before an object is deleted.
 */
#include "core/ConsoleSwitches.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "physics/collision/CollisionData.h"
#include "scene/Camera.h"
#include "scene/VisibilityUpdater.h"
#include "world/GenericObject.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A quarter of pi, 45 degrees from edge to edge. Half of it is 22.5 degrees, whose tangent is
// 0.414, and 50 * 0.414 gives the 20.7 units that the positions below are chosen around.
constexpr float kFieldOfView = 0.78539816f;

// A world seen from the origin along +x (50 units ahead the view reaches 20.7 to each side), a
// culling object of its own run pass by pass, and collision trees built by hand: every node a unit
// sphere around its bone.
class VisibilityPassesTest : public testing::Test {
protected:
    // BuildFrustum is handed a projection but no view, so the camera has to be placed and applied
    // before it.
    VisibilityPassesTest() {
        ConsoleSwitches::SetLive(true);
        updater.SetEnabled(false);
        updater.AddPlaneSet();
        camera.SetPosition({0, 0, 0}, true);
        camera.SetTarget({10, 0, 0}, true);
        camera.SetUp({0, 0, 1}, true);
        camera.Apply(nullptr, false);
        updater.BuildFrustum(Matrix4::Perspective(kFieldOfView, 1.0f, 1.0f, 2500.0f), 1000.0f, 0.0f, 0);
        unitSphere.radius = 1.0f;
    }
    ~VisibilityPassesTest() override {
        for (GenericObject* object : world.genericObjects) {
            // The trees and sphere entry are the test's, not the collision pools'.
            object->collision.root = nullptr;
            object->collision.sphereEntry = nullptr;
            object->collision.attached = 0;
            delete object;
        }
        // The scrap list still points at pieces in a vector local to the finished test, and the
        // objects have just been deleted. Both lists are emptied so that the world's own
        // destructor, which runs later, meets no dangling pointer.
        world.genericObjects.clear();
        world.scrap.clear();
        ConsoleSwitches::SetLive(false);
    }

    // Every node shares the one unitSphere, so changing its radius changes them all. The returned
    // pointer stays valid as the vector grows, because each node is allocated on its own.
    CollisionNode* Node(Bone* bone) {
        nodes.push_back(std::make_unique<CollisionNode>());
        nodes.back()->frame = bone;
        nodes.back()->data = &unitSphere;
        return nodes.back().get();
    }

    // An object at x with two arms at the given side offsets; its whole sphere is as wide as asked.
    GenericObject* Object(float x, float armA, float armB, float wholeRadius) {
        auto* object = new GenericObject(&world);
        object->model.CreateEmpty(false);
        Bone* root = object->model.Root();
        root->SetPosition({x, 0, 0}, true);
        CollisionNode* rootNode = Node(root);
        // Child order matters: armA becomes children[0] and armB children[1], the order in which
        // Flags prints them.
        for (float side : {armA, armB}) {
            Bone* arm = NewBone();
            arm->SetPosition({0, side, 0}, true);
            root->AddChild(arm);
            rootNode->children.push_back(Node(arm));
        }
        wholeSpheres.push_back(std::make_unique<SphereCacheEntry>());
        wholeSpheres.back()->radius = wholeRadius;
        object->collision.root = rootNode;
        object->collision.sphereEntry = wholeSpheres.back().get();
        object->collision.attached = 1;
        world.genericObjects.push_back(object);
        return object;
    }

    // Visible flags of root, first arm and second arm.
    static std::string Flags(GenericObject* object) {
        Bone* root = object->model.Root();
        std::string flags;
        for (const Bone* bone : {root, root->children[0], root->children[1]}) flags += bone->visible ? "V" : "-";
        return flags;
    }

    World world{nullptr};
    VisibilityUpdater updater{&world};
    Camera camera;
    CollisionData unitSphere;
    std::vector<std::unique_ptr<CollisionNode>> nodes;
    std::vector<std::unique_ptr<SphereCacheEntry>> wholeSpheres;
};

TEST_F(VisibilityPassesTest, ModelsAreJudgedWholeOrBoneByBone) {
    GenericObject* inside = Object(50, 3, -3, 5);
    // The whole sphere of radius 35 reaches across the side of the view, which lies about 19 units
    // from the root, so the bones are judged one at a time. The arm at 30 is well past 20.7 and
    // the arm at 3 is well inside.
    GenericObject* half = Object(50, 30, 3, 35);
    GenericObject* behind = Object(-50, 3, -3, 5);
    GenericObject* hidden = Object(50, 3, -3, 5);
    hidden->model.Root()->children[1]->hidden = 1;
    for (GenericObject* object : {inside, half, behind, hidden})
        object->model.Root()->SetVisible(!object->model.Root()->visible);
    updater.RunPasses();
    EXPECT_EQ(Flags(inside), "VVV");
    EXPECT_EQ(Flags(half), "V-V") << "the arm outside the view is not drawn";
    EXPECT_EQ(Flags(behind), "---");
    EXPECT_EQ(Flags(hidden), "VV-") << "a hidden bone stays invisible inside the view";

    // With culling off, place no longer counts and even the object behind the camera is shown, but
    // the hidden flag still wins.
    ConsoleSwitches::Set(DebugPaneState::Culling, false);
    updater.RunPasses();
    EXPECT_EQ(Flags(half), "VVV");
    EXPECT_EQ(Flags(behind), "VVV");
    EXPECT_EQ(Flags(hidden), "VV-");
}

TEST_F(VisibilityPassesTest, ScrapPiecesFollowTheirOwnSpheres) {
    struct Case {
        Vec3 position;
        bool hidden;
        bool visible;
    };
    // The third and fourth rows straddle the side of the view. At 21.5 the centre is 0.8 past the
    // edge, about 0.73 measured square to the slanted plane, so the unit sphere still touches the
    // view; at 23 it is about 2.1 away and misses it.
    const Case cases[] = {{{50, 0, 0}, false, true},
                          {{-50, 0, 0}, false, false},
                          {{50, 21.5f, 0}, false, true},
                          {{50, 23, 0}, false, false},
                          {{50, 0, 0}, true, false}};
    std::vector<ScrapPiece> pieces;
    // The world keeps pointers to the elements, so the vector must not reallocate while it is
    // filled.
    pieces.reserve(std::size(cases));
    for (const Case& c : cases) {
        Bone* bone = NewBone();
        bone->SetPosition(c.position, true);
        bone->hidden = c.hidden ? 1 : 0;
        // Each flag starts as the opposite of what is expected, so a pass that skips a piece fails
        // its row.
        bone->visible = c.visible ? 0 : 1;
        pieces.push_back({bone, {}, Node(bone), 0, 0.0f});
        world.scrap.push_back(&pieces.back());
    }
    updater.RunPasses();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].bone->visible != 0, cases[i].visible) << i;
        FreeBone(pieces[i].bone);
    }
}

}  // namespace
