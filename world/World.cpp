/*
 * Sets a level's container up, empties it and tears it down, and passes changes in its objects on
 * to the renderer. The constructor hands the World to its subsystems; LoadLevel later calls Clear
 * and LoadTerrain to replace the contents. Clear and DestroyAllTrees make the renderer drop what
 * it holds before objects are freed. Pool changes either wait as flags in dirty until FlushDirty
 * or go straight out through NotifyRenderPool.
 */
#include "world/World.h"

#include "core/DataFault.h"

#include "model/Bone.h"
#include "model/BonePool.h"
#include "physics/collision/ModelCollision.h"
#include "scene/SceneRenderer.h"
#include "scene/VisibilityUpdater.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/Tree.h"

#include "core/ScopedLock.h"

namespace {

constexpr int kVisibilityPlaneSets = 7;
constexpr float kPhysicsBudgetMs = 0.0041666667f;

// Index of a category's flag in World::dirty, or -1.
int DirtyIndex(int category) {
    switch (category) {
    case PoolSoldiers: return 0;
    case PoolGrenades: return 1;
    case PoolWeapons: return 2;
    case PoolGeneric: return 3;
    case PoolVehicles: return 4;
    default: return -1;
    }
}

// For lists whose pieces own their bone and collision subtree; Clear deletes only the records of
// pieces left in scrap.
void DestroyDebris(std::vector<ScrapPiece*>& pieces) {
    for (ScrapPiece* piece : pieces) {
        FreeBone(piece->bone);
        DestroyCollisionTree(piece->collision);
        delete piece;
    }
    pieces.clear();
}

}  // namespace

Soldier* GetPlayerSoldier() { return PlayerController::Instance().soldier; }

void SetPlayerSoldier(Soldier* soldier) { PlayerController::Instance().SetSoldier(soldier); }

// Members are built in declaration order, so terrain receives this before ai, visibility and
// renderer are initialised: its constructor must not read them through the pointer.
World::World(SceneRenderer* sceneRenderer) : terrain(this), renderer(sceneRenderer) {
    teams.emplace_back();
    physics.world = this;
    physics.budgetMs = kPhysicsBudgetMs;
    physics.enforceBudget = 1;
    projectiles.Init(this);
    particles.world = this;
    visibility = new VisibilityUpdater(this);
    visibility->SetEnabled(false);
    for (int i = 0; i < kVisibilityPlaneSets; ++i) {
        visibility->AddPlaneSet();
    }
    terrain.SetVisibility(visibility);
    SetAiEnabled(true);
    messagesOn = 1;
    dialogue.Start();
}

World::~World() {
    // The updater is stopped and detached from the terrain before it is deleted, so terrain keeps
    // no dangling pointer while Clear runs.
    visibility->SetEnabled(false);
    terrain.SetVisibility(nullptr);
    delete visibility;
    visibility = nullptr;
    Clear();
    delete teamStats;
    delete killCount;
    // The renderer may have been given another World by now; only a link to this one is cut.
    if (renderer && renderer->world == this) {
        renderer->world = nullptr;
    }
}

void World::Clear() {
    // Held throughout; DestroyAllTrees takes it again, which works because the lock is re-entrant.
    ScopedLock guard(lock);
    if (renderer) {
        renderer->ClearPools(PoolAll);
        renderer->ClearBillboards();
    }
    while (!soldiers.empty()) RemoveSoldier(soldiers.front());
    ai.Clear();
    while (!vehicles.empty()) RemoveVehicle(vehicles.front());
    while (!genericObjects.empty()) RemoveGeneric(genericObjects.front());
    while (!spawnPoints.empty()) RemoveSpawnPoint(spawnPoints.front());
    while (!waters.empty()) RemoveWater(waters.front());
    while (!grasses.empty()) RemoveGrass(grasses.front());
    while (!treeAreas.empty()) RemoveTreeArea(treeAreas.front());
    projectiles.Clear();
    // Not even the constructor's first row survives, so every team index is invalid until rows are
    // added again.
    teams.clear();
    // Views only: the pickups and weapons themselves are deleted through grenadePickups and
    // weapons below.
    droppedGrenades.clear();
    droppedWeapons.clear();
    controlPoints.clear();
    for (GrenadePickup* pickup : grenadePickups) {
        delete pickup;
    }
    grenadePickups.clear();
    DestroyAllTrees();
    for (Weapon* weapon : weapons) {
        delete weapon;
    }
    weapons.clear();
    flags.clear();
    while (!looseScrap.empty()) DestroyScrap(looseScrap.front());
    // Pieces taken up by nobody left in the world: their bones belong to a model, only the records
    // are the world's.
    for (ScrapPiece* piece : scrap) {
        delete piece;
    }
    scrap.clear();
    DestroyDebris(vehicleDebris);
    DestroyDebris(genericDebris);
    // The smoke's phase draws random numbers: a level loaded again replays the same seed the same way.
    scrapSmokeTimer = 0.0f;
}

void World::EnableMessages(bool flag) {
    messagesOn = flag ? 1 : 0;
    if (flag) {
        dialogue.Start();
    } else {
        dialogue.Stop();
    }
}

void World::SetAiEnabled(bool flag) {
    aiEnabled = flag ? 1 : 0;
    for (Soldier* soldier : soldiers) {
        soldier->SetAiEnabled(flag);
        soldier->frozen = flag ? 0 : 1;
    }
}

Vec3 World::GetViewPoint() {
    Soldier* player = GetPlayerSoldier();
    return player ? player->GetPosition() : viewPoint;
}

SceneLighting* World::GetLighting() { return renderer ? renderer->Lighting() : nullptr; }

void World::ShowFloatingText(const char* /*text*/, int, int, float /*value*/) {}

// Marking a category repeatedly before a flush still gives one request. The argument comes back
// unchanged, even when it has no flag.
int World::MarkDirty(int category) {
    const int index = DirtyIndex(category);
    if (index >= 0) {
        dirty[index] = 1;
    }
    return category;
}

void World::FlushDirty() {
    // Differs from the slot order in dirty: PoolGeneric goes second but sits in slot 3. Each entry
    // must have a slot, since DirtyIndex's -1 is not checked here.
    static constexpr int order[] = {PoolSoldiers, PoolGeneric, PoolWeapons, PoolGrenades, PoolVehicles};
    for (int category : order) {
        unsigned char& flag = dirty[DirtyIndex(category)];
        if (!flag) {
            continue;
        }
        if (renderer) {
            renderer->RequestPoolRebuild(category);
        }
        // Cleared without a renderer too, so old marks do not pile up.
        flag = 0;
    }
}

// Leaves the dirty flag alone: a category already marked is requested again by the next
// FlushDirty.
void World::NotifyRenderPool(int category) {
    if (renderer && DirtyIndex(category) >= 0) {
        renderer->RequestPoolRebuild(category);
    }
}

void World::ForgetPooledBones(Model* model) {
    if (model) ForgetBones(model->Root());
}

void World::DestroyAllTrees() {
    ScopedLock guard(lock);
    for (Tree* tree : trees) {
        // Soldiers and render pools must let go of the tree while it still exists.
        DropSoldiersOff(tree);
        ForgetPooledBones(&tree->model);
        delete tree;
    }
    trees.clear();
}

bool World::LoadTerrain(const std::string& name) {
    ScopedLock guard(lock);
    // The trees go before the outcome is known, so a failed load leaves none.
    DestroyAllTrees();
    if (terrain.Load(name)) return true;
    ReportDataFault(name, 0, "the terrain cannot be loaded: the model is missing or is no land");
    return false;
}
