#include "core/ConsoleHooks.h"
#include "core/ConsoleSwitches.h"
#include "model/Bone.h"
#include "model/Model.h"
#include "physics/collision/CollisionData.h"
#include "physics/collision/ModelCollision.h"
#include "scene/BonePose.h"
#include "scene/Camera.h"
#include "scene/VisibilityUpdater.h"
#include "tests/render/gl/GLTestDevice_host.h"
#include "tests/units/ai/BattleGame_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/Tree.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kGameFar = 12500.0f;
constexpr float kPullBack = 2.0f;

// The pass written the plain way, model by model: a model with no hidden bone that lies wholly
// inside or outside the view takes one flag for all its bones, any other is judged node by node.
// Spheres are tested as the game's own callers test them, against the current planes.
class PlainPass {
public:
    explicit PlainPass(World& world) : world(world) {}

    // The hooks' lines the pass leaves, in its order.
    std::vector<std::string> Run() {
        std::vector<std::string> hooks;
        auto hook = [&](const char* name, int count) {
            hooks.push_back(std::string(name) + ": " + std::to_string(count));
        };
        int trees = 0;
        for (Tree* tree : world.trees) {
            const int side = Side(WholeSphere(tree->collision));
            tree->culled = side == 1 ? 1 : 0;
            trees += side != 1;
        }
        hook("visibletreecount", trees);
        hook("visiblesoldiercount", Models(world.soldiers, [](Soldier* s) { return Parts{&s->model, &s->collision}; }));
        hook("visibles_scrapcount", Pieces(world.scrap));
        hook("visiblevehiclecount", Models(world.vehicles, [](Vehicle* v) { return Parts{&v->model, &v->collision}; }));
        hook("visiblev_scrapcount", Pieces(world.vehicleDebris));
        hook("visibleobjectcount", Models(world.genericObjects, [](GenericObject* o) {
                 return Parts{o->GetModel(), &o->collision};
             }));
        hook("visibleo_scrapcount", Pieces(world.genericDebris));
        hook("visiblegrenadecount", Models(world.grenadePickups, [](GrenadePickup* p) {
                 return Parts{&p->model, &p->collision};
             }));
        hook("visibleweaponcount", Models(world.weapons, [](Weapon* w) { return Parts{&w->model, &w->collision}; }));
        return hooks;
    }

    int judgedForAHiddenBone = 0;  // models wholly inside or outside, judged node by node

private:
    struct Parts {
        Model* model;
        ModelCollision* collision;
    };

    int Side(const Sphere& sphere) const { return world.visibility->TestSphere(sphere, nullptr); }

    static bool AnyHidden(const Bone& bone) {
        bool hidden = bone.hidden != 0;
        for (const Bone* child : bone.children) hidden = hidden || AnyHidden(*child);
        return hidden;
    }

    static Sphere WholeSphere(const ModelCollision& collision) {
        if (collision.attached && collision.root && collision.root->frame && collision.sphereEntry) {
            return {Matrix4::TransformPoint(BonePoseMatrix(*collision.root->frame), collision.sphereEntry->centre),
                    collision.sphereEntry->radius};
        }
        return collision.GetSphere();
    }

    static Sphere NodeSphere(const CollisionNode& node, const Bone* frame) {
        if (node.data && frame) {
            return {Matrix4::TransformPoint(BonePoseMatrix(*frame), node.data->centre), node.data->radius};
        }
        return node.GetSphere();
    }

    void Nodes(CollisionNode& node) {
        for (CollisionNode* child : node.children) Nodes(*child);
        if (Bone* bone = node.frame) bone->visible = !bone->hidden && Side(NodeSphere(node, bone)) != 1 ? 1 : 0;
    }

    template <typename Item, typename GetParts>
    int Models(const std::vector<Item*>& items, GetParts parts) {
        int count = 0;
        for (Item* item : items) {
            const auto [model, collision] = parts(item);
            Bone* root = model->Root();
            if (!root) continue;
            const int side = Side(WholeSphere(*collision));
            if (!AnyHidden(*root) && side != -1) {
                root->SetVisible(side == 0);
                count += side == 0;
                continue;
            }
            judgedForAHiddenBone += side != -1;
            if (collision->root) Nodes(*collision->root);
            ++count;
        }
        return count;
    }

    int Pieces(const std::vector<ScrapPiece*>& pieces) {
        int count = 0;
        for (const ScrapPiece* piece : pieces) {
            Bone* bone = piece->bone;
            if (!bone) continue;
            const bool seen = !bone->hidden && !(piece->collision && Side(NodeSphere(*piece->collision, bone)) == 1);
            bone->visible = seen ? 1 : 0;
            count += seen;
        }
        return count;
    }

    World& world;
};

// Every flag a pass writes: each tree's culled flag, the visible flag of every bone of every model
// and scrap piece.
struct Flags {
    std::vector<Tree*> trees;
    std::vector<Bone*> bones;

    explicit Flags(World& world) {
        trees = world.trees;
        auto add = [&](Model* model) {
            if (Bone* root = model->Root()) {
                bones.push_back(root);
                root->CollectDescendants(bones);
            }
        };
        for (Soldier* soldier : world.soldiers) add(&soldier->model);
        for (Vehicle* vehicle : world.vehicles) add(&vehicle->model);
        for (GenericObject* object : world.genericObjects) add(object->GetModel());
        for (GrenadePickup* pickup : world.grenadePickups) add(&pickup->model);
        for (Weapon* weapon : world.weapons) add(&weapon->model);
        for (const auto* pieces : {&world.scrap, &world.vehicleDebris, &world.genericDebris}) {
            for (const ScrapPiece* piece : *pieces) {
                if (piece->bone) bones.push_back(piece->bone);
            }
        }
    }

    // A value no pass writes, so that a flag the pass leaves alone shows.
    void Scramble() {
        for (Tree* tree : trees) tree->culled = 2;
        for (Bone* bone : bones) bone->visible = 2;
    }

    std::vector<int> Values() const {
        std::vector<int> values;
        for (const Tree* tree : trees) values.push_back(tree->culled);
        for (const Bone* bone : bones) values.push_back(bone->visible);
        return values;
    }
};

std::vector<std::string> PassHooks() {
    for (const char* name : {"visibletreecount", "visiblesoldiercount", "visibles_scrapcount", "visiblevehiclecount",
                             "visiblev_scrapcount", "visibleobjectcount", "visibleo_scrapcount", "visiblegrenadecount",
                             "visibleweaponcount"}) {
        ConsoleHooks::SetShown(name, true);
    }
    return ConsoleHooks::ShownLines();
}

// Where the camera stands when the planes are built, as the game screen builds them each frame.
struct View {
    const char* name;
    bool culling;
    bool camera;  // without one the planes stay zeroed, as before the game's first frame
    float far;
    // From the battle's soldiers: where the camera stands and what it looks at.
    std::function<void(const World& world, Vec3& position, Vec3& target)> place;
};

Vec3 SoldierAt(const World& world, std::size_t index) {
    return world.soldiers[index % world.soldiers.size()]->body.position;
}

void Overview(const World&, Vec3& position, Vec3& target) {
    position = {0.0f, -60.0f, 40.0f};
    target = {0.0f, 0.0f, 0.0f};
}

// Inside a soldier at his chest, looking at another: the side planes cut through him and his
// neighbours.
void AmongSoldiers(const World& world, Vec3& position, Vec3& target) {
    position = SoldierAt(world, 1) + Vec3{0.0f, 0.0f, 0.5f};
    target = SoldierAt(world, world.soldiers.size() / 2);
}

// Beside a soldier looking along the ground across the field.
void AlongTheGround(const World& world, Vec3& position, Vec3& target) {
    position = SoldierAt(world, 0) + Vec3{1.0f, 0.5f, 0.3f};
    target = position + Vec3{-20.0f, 7.0f, -0.5f};
}

// On a small device (for the land's buffers and the clips), inside the battle's folder, with the
// console's switches and hooks live.
class CullingPassBattleTest : public GLDeviceTestBase {
protected:
    static void SetUpTestSuite() { battle_game::Generate(); }
    static void TearDownTestSuite() { battle_game::Remove(); }

    void SetUp() override {
        GLDeviceTestBase::SetUp();
        previous = std::filesystem::current_path();
        battle_game::LoadTables();
        ConsoleSwitches::SetLive(true);
        ConsoleHooks::Open();
    }
    void TearDown() override {
        ConsoleHooks::Close();
        ConsoleSwitches::SetLive(false);
        WeaponTypes.clear();
        ProjectileTypes.clear();
        Model::ClearCache();
        std::filesystem::current_path(previous);
        GLDeviceTestBase::TearDown();
    }

    std::filesystem::path previous;
};

// Bots fight the test level while, between stretches of the fight, the culling thread's pass and the
// plain pass flag the same world from the same planes: soldiers falling and losing limbs, scrap and
// dropped weapons, seen from cameras that stand among the soldiers and cut through their models.
TEST_F(CullingPassBattleTest, ThePassFlagsEveryModelAsThePlainPassDoes) {
    const View views[] = {{"no camera", true, false, kGameFar, Overview},
                          {"overview", true, true, kGameFar, Overview},
                          {"among the soldiers", true, true, kGameFar, AmongSoldiers},
                          {"near far plane", true, true, 12.0f, AlongTheGround},
                          {"culling off", false, true, kGameFar, AmongSoldiers}};
    int seen = 0;
    int unseen = 0;
    int judgedForAHiddenBone = 0;
    std::size_t scrap = 0;
    for (const unsigned seed : {5u, 11u, 23u}) {
        World world{nullptr};
        const int zeroedPlanes = world.visibility->AddPlaneSet();
        HeadlessBattle battle(world, seed);
        ASSERT_TRUE(battle.Load(battle_game::Level));
        // The test runs the thread's pass itself, between frames, as the thread does under the lock.
        world.visibility->SetEnabled(false);
        for (int stretch = 0; stretch < 3; ++stretch) {
            battle.Run(60 * 5);
            scrap += world.scrap.size();
            for (const View& view : views) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", stretch " << stretch << ", " << view.name);
                ConsoleSwitches::Set(DebugPaneState::Culling, view.culling);
                Camera camera;
                Vec3 position;
                Vec3 target;
                view.place(world, position, target);
                camera.SetPosition(position, true);
                camera.SetTarget(target, true);
                camera.SetUp({0.0f, 0.0f, 1.0f}, true);
                camera.Apply(nullptr, false);
                world.visibility->SetCurrentPlaneSet(view.camera ? 0 : zeroedPlanes);
                world.visibility->BuildFrustum(Matrix4::Perspective(0.78539816f, 0.75f, 1.0f, view.far), view.far,
                                               kPullBack, 0);

                Flags flags(world);
                flags.Scramble();
                PlainPass plain(world);
                const std::vector<std::string> plainHooks = plain.Run();
                const std::vector<int> expected = flags.Values();
                flags.Scramble();
                world.visibility->RunPasses();
                EXPECT_EQ(flags.Values(), expected);
                EXPECT_EQ(PassHooks(), plainHooks);
                for (const int value : expected) (value ? seen : unseen) += 1;
                judgedForAHiddenBone += plain.judgedForAHiddenBone;
            }
        }
        world.projectiles.Clear();
        world.Clear();
    }
    ConsoleSwitches::Set(DebugPaneState::Culling, true);
    // Not a pass over an empty world: flags of both values, models judged node by node for a hidden
    // bone, and scrap lying about.
    EXPECT_GT(seen, 1000);
    EXPECT_GT(unseen, 1000);
    EXPECT_GT(judgedForAHiddenBone, 10);
    EXPECT_GT(scrap, 0u);
}

}  // namespace
