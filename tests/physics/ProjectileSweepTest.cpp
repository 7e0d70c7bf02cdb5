#include "physics/ProjectileSweep.h"
#include "physics/PhysicsSystem.h"
#include "tests/physics/WorldBoxesFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"

namespace {

constexpr int kBullet = 1;
constexpr int kRocket = 2;
constexpr int kFlame = 3;

// A soldier at x = 0, a piece of scrap at 2.5 and a model object at 5, crossed along x.
class ProjectileSweepTest : public WorldBoxesTest {
protected:
    ProjectileSweepTest() {
        soldier = AddSoldier(0);
        object = AddModelObject(5);
        Bone* arm = limbModel.AddFrame(limbModel.model.Root(), "Arm", "limb", {2.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
        EXPECT_TRUE(limbCollision.Attach(limbModel.model, "limb"));
        piece = {arm, RigidBody{}, limbCollision.DetachNode(arm), 0, 0.0f};
        world.looseScrap.push_back(&piece);
    }
    ~ProjectileSweepTest() override {
        world.looseScrap.clear();
        DestroyCollisionTree(piece.collision);
        world.RemoveSoldier(soldier);
    }

    const Segment move = {{-10, 0.1f, 0.2f}, {10, 0.1f, 0.2f}};
    Soldier* soldier = nullptr;
    ModelObject* object = nullptr;
    BoxModel limbModel;
    ModelCollision limbCollision;
    ScrapPiece piece{};
};

TEST_F(ProjectileSweepTest, HitsComeNearestFirstFromTheListsTheKindTests) {
    struct Case {
        const char* name;
        int kind;
        bool fromSoldier;
        float soldierHealth;
        std::vector<int> kinds;
        float smoke;
    };
    const Case cases[] = {
        {"bullet", kBullet, false, 100.0f, {HitSoldier, HitScrap, HitModelObject}, 1.0f},
        {"rocket", kRocket, false, 100.0f, {HitSoldier, HitScrap, HitModelObject}, 0.0f},
        {"bullet of the soldier", kBullet, true, 100.0f, {HitScrap, HitModelObject}, 1.0f},
        {"bullet past a dead soldier", kBullet, false, 0.0f, {HitScrap, HitModelObject}, 1.0f},
        {"flame", kFlame, false, 100.0f, {HitModelObject}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soldier->health = c.soldierHealth;
        piece.timer = 0.0f;
        const std::vector<HitEntry> hits =
            CollectProjectileHits(world, move, c.fromSoldier ? soldier : nullptr, c.kind);
        std::vector<int> kinds;
        for (const HitEntry& entry : hits) {
            kinds.push_back(entry.hit.kind);
            EXPECT_EQ(Vec3::DistanceSquared(move.start, entry.hit.point), entry.distanceSquared);
        }
        EXPECT_EQ(c.kinds, kinds);
        EXPECT_EQ(object, hits.back().hit.object);
        EXPECT_NEAR(4.0f, hits.back().hit.point.x, 1e-4f);
        EXPECT_EQ(c.smoke, piece.timer);
    }
}

// A wedge-shaped soldier open at the back, its slope facing +x: its box reaches x = 2 where the
// slope is at 0.5.
TEST_F(ProjectileSweepTest, RocketsAndShellsMeetSoldiersAtTheirBoxesOthersAtTheirTriangles) {
    BoxModel wedge;
    Bone* chest = NewBone();
    chest->name = "Chest";
    FillMesh(chest->mesh, "wedge", {{0, -1, 0}, {2, -1, 0}, {0, -1, 2}, {0, 1, 0}, {2, 1, 0}, {0, 1, 2}},
             {1, 5, 2, 1, 4, 5, 0, 2, 1, 3, 4, 5, 0, 1, 4, 0, 4, 3});
    wedge.model.Root()->AddChild(chest);
    ASSERT_TRUE(soldier->collision.Attach(wedge.model, "wedge"));
    const Segment fromFront = {{10, 0.1f, 1.5f}, {-10, 0.1f, 1.5f}};
    const struct {
        int kind;
        float x;
    } cases[] = {{kRocket, 2.0f}, {5, 2.0f}, {kBullet, 0.5f}, {7, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::vector<HitEntry> hits = CollectProjectileHits(world, fromFront, nullptr, c.kind);
        ASSERT_EQ(1u, hits.size());
        EXPECT_EQ(soldier, hits[0].hit.object);
        EXPECT_NEAR(c.x, hits[0].hit.point.x, 1e-4f);
    }
    soldier->collision.Detach();
}

TEST_F(ProjectileSweepTest, TheGroundCountsOnlyWhenNoObjectIsNearer) {
    FillTerrain(world.terrain,
                GridLand(
                    8, -100.0f, -100.0f, 200.0f, [](float, float) { return 0.0f; }, [](float, float) { return 0.0f; }));
    const Segment down = {{50, 50, 1}, {50, 50, -1}};  // meets the ground at a squared distance of 1
    struct Case {
        const char* name;
        std::vector<float> objectDistances;
        bool ground;
    };
    const Case cases[] = {
        {"nothing else", {}, true},
        {"an object nearer", {0.5f}, false},
        {"an object as near", {1.0f}, false},
        {"an object farther", {2.0f, 3.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HitEntry> hits;
        for (float d : c.objectDistances) {
            hits.push_back({RayHit{}, d});
        }
        RayHit ground;
        EXPECT_EQ(c.ground, GroundHitFirst(world, down, hits, ground));
        EXPECT_NEAR(0.0f, ground.point.z, 1e-5f);
    }
    RayHit ground;
    EXPECT_FALSE(GroundHitFirst(world, {{50, 50, 3}, {50, 50, 2}}, {}, ground));
}

}  // namespace
