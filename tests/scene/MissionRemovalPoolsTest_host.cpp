#include "frontend/GameMissionWorld.h"
#include "frontend/MissionScript.h"
#include "scene/CameraPair.h"
#include "scene/SceneRenderer.h"
#include "tests/frontend/FakeMission.h"
#include "tests/scene/PoolFixture_host.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"
#include "world/World.h"

#include <algorithm>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Compares addresses only: the bone may be freed.
bool Holds(const RenderPool& pool, const Bone* bone) {
    for (const RenderBatch& batch : pool.Batches()) {
        if (std::find(batch.instances.begin(), batch.instances.end(), bone) != batch.instances.end()) return true;
    }
    return false;
}

// The first lesson over a drawn world: the player's soldier holds a gun and a grenade, each a pooled
// quad. The lesson takes both away after the frame's world update has handed out its pool requests.
class MissionRemovalPoolsTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        SoldierType row;
        row.name = "gun";
        row.maxHealth = 100.0f;
        SoldierTypes.push_back(row);
        renderer = std::make_unique<SceneRenderer>(&world);
        world.renderer = renderer.get();
        world.setup.gameType = GameMissions;
        world.setup.missionIndex = 0;
        player = world.CreateSoldier(0, 0, {0.0f, 0.0f, 0.0f}, 0.0f);
        SetPlayerSoldier(player);
        PlayerController::Instance().cameras = &cameras;

        gun = world.CreateWeapon(0, 1);
        GiveQuad(gun->model);
        player->weapons.push_back(gun);
        player->currentWeapon = static_cast<int>(player->weapons.size()) - 1;
        grenade = world.CreateGrenadePickup();
        GiveQuad(grenade->model);
        player->grenades.push_back(grenade);

        script.Bind(&missionWorld, &hud, [] { return 0; });
    }
    void TearDown() override {
        renderer->StopThreads();
        PlayerController& controller = PlayerController::Instance();
        controller.Reset();
        controller.SetInputEnabled(true);
        controller.cameras = nullptr;
        controller.SetSoldier(nullptr);
        SetPlayerSoldier(nullptr);
        world.Clear();
        renderer.reset();
        SoldierTypes.clear();
        PoolTest::TearDown();
    }

    void GiveQuad(Model& model) {
        model.CreateEmpty(false);
        model.Root()->mesh.Data()->chunks.push_back(Part(0xFF00FF00));
    }

    World world{nullptr};
    std::unique_ptr<SceneRenderer> renderer;
    CameraPair cameras;
    GameMissionWorld missionWorld{world, cameras};
    FakeMissionHud hud;
    MissionScript script;
    Soldier* player = nullptr;
    Weapon* gun = nullptr;
    GrenadePickup* grenade = nullptr;
};

TEST_F(MissionRemovalPoolsTest, WhatTheLessonTakesAwayIsNeverDrawnAgain) {
    const Bone* gunBone = gun->model.Root();
    const Bone* grenadeBone = grenade->model.Root();
    world.Update(kFrame);
    ASSERT_TRUE(Holds(renderer->Pools().Weapons(), gunBone));
    ASSERT_TRUE(Holds(renderer->Pools().Grenades(), grenadeBone));

    // The lesson's opening frame discards the gun; every frame of it discards carried grenades.
    script.Update(kFrame);
    ASSERT_TRUE(std::find(world.weapons.begin(), world.weapons.end(), gun) == world.weapons.end());
    ASSERT_TRUE(player->grenades.empty());
    EXPECT_FALSE(Holds(renderer->Pools().Weapons(), gunBone)) << "the gun's freed bones stay in the weapon pool";
    EXPECT_FALSE(Holds(renderer->Pools().Grenades(), grenadeBone))
        << "the grenade's freed bones stay in the grenade pool";
    // The next frame draws every pool before its world update.
    Graphics::Clear(0xFF000000, true, true, false);
    for (const RenderPool* pool : {&renderer->Pools().Weapons(), &renderer->Pools().Grenades()}) pool->Draw();
}

TEST_F(MissionRemovalPoolsTest, TheFeedDoesNotReportAGrenadeTheLessonTakesBack) {
    world.Update(kFrame);
    // As the frame's pick-up pass leaves them: the grenade and a clip of rounds taken.
    const AmmoMessage rounds = {30, 0};
    player->ammoMessages = {rounds, {1, grenade->ItemId()}};
    script.Update(kFrame);
    ASSERT_TRUE(player->grenades.empty());
    ASSERT_EQ(1u, player->ammoMessages.size()) << "the feed would show a grenade the count does not";
    EXPECT_EQ(rounds.itemId, player->ammoMessages[0].itemId);
}

}  // namespace
