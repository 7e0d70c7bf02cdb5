#include "scene/VisibilityUpdater.h"

#include "app/DebugPane.h"
#include "core/CpuInfo.h"
#include "core/ScopedLock.h"
#include "core/Thread.h"
#include "model/Bone.h"
#include "model/Model.h"
#include "physics/collision/CollisionData.h"
#include "physics/collision/ModelCollision.h"
#include "scene/BonePose.h"
#include "scene/CameraBase.h"
#include "scene/ParticleSceneLinks.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/Tree.h"
#include "world/World.h"

#include <functional>

namespace {

constexpr uint32_t kSleepShared = 25;
constexpr uint32_t kSleepAlone = 50;

bool CullingOn() { return DebugPane::IsOn(DebugPaneState::Culling); }

int Side(const PlaneSet& planes, const Sphere& sphere) { return CullingOn() ? SphereSide(planes, sphere) : 0; }

// The whole model's sphere in the pose its bones hold now.
Sphere ModelSphere(const ModelCollision& collision) {
    if (collision.attached && collision.root && collision.root->frame && collision.sphereEntry) {
        return {Matrix4::TransformPoint(BonePoseMatrix(*collision.root->frame), collision.sphereEntry->centre),
                collision.sphereEntry->radius};
    }
    return collision.GetSphere();
}

Sphere NodeSphere(const CollisionNode& node, const Bone* frame) {
    if (node.data && frame) {
        return {Matrix4::TransformPoint(BonePoseMatrix(*frame), node.data->centre), node.data->radius};
    }
    return node.GetSphere();
}

// Children before the node itself.
void VisitNodes(CollisionNode* node, const std::function<void(CollisionNode&)>& visit) {
    for (CollisionNode* child : node->children) {
        VisitNodes(child, visit);
    }
    visit(*node);
}

}  // namespace

VisibilityUpdater::VisibilityUpdater(World* owner) : world(owner) {
    thread = new Thread(&VisibilityUpdater::ThreadProc, "Visibility Updater", this);
}

VisibilityUpdater::~VisibilityUpdater() {
    delete thread;
    // The particles cull against the last world they updated for; that world is going.
    if (GetParticleCulling() == this) {
        SetParticleCulling(nullptr);
    }
}

int VisibilityUpdater::AddPlaneSet() {
    ScopedLock guard(planeLock);
    planeSets.push_back({});
    return static_cast<int>(planeSets.size()) - 1;
}

void VisibilityUpdater::BuildFrustum(const Matrix4& projection, float far, float pullBack, int set) {
    const CameraBase* camera = GetCurrentCamera();
    if (!camera || set < 0 || set >= static_cast<int>(planeSets.size())) {
        return;
    }
    const Vec3 forward = (camera->GetTarget() - camera->GetPosition()).Normalized();
    const Vec3 eye = camera->GetPosition() - forward * pullBack;
    const PlaneSet planes = BuildFrustumPlanes(projection, eye, camera->GetTarget(), camera->GetUp(),
                                               camera->GetPosition(), far + 2.0f * pullBack);
    ScopedLock guard(planeLock);
    planeSets[set] = planes;
}

PlaneSet VisibilityUpdater::CurrentPlanes() const {
    ScopedLock guard(planeLock);
    const int set = currentPlaneSet;
    return set >= 0 && set < static_cast<int>(planeSets.size()) ? planeSets[set] : PlaneSet{};
}

bool VisibilityUpdater::TestPoint(Vec3 point, const int* set) const {
    if (!CullingOn()) {
        return false;
    }
    ScopedLock guard(planeLock);
    const int index = set ? *set : currentPlaneSet.load();
    // Before the first camera has set its planes nothing is culled.
    if (index < 0 || index >= static_cast<int>(planeSets.size())) {
        return false;
    }
    return PointOutside(planeSets[static_cast<size_t>(index)], point);
}

int VisibilityUpdater::TestSphere(const Sphere& sphere, const int* set) const {
    if (!CullingOn()) {
        return 0;
    }
    ScopedLock guard(planeLock);
    const int index = set ? *set : currentPlaneSet.load();
    if (index < 0 || index >= static_cast<int>(planeSets.size())) {
        return 0;
    }
    return SphereSide(planeSets[static_cast<size_t>(index)], sphere);
}

int VisibilityUpdater::CullTrees(const PlaneSet& planes) {
    int count = 0;
    for (Tree* tree : world->trees) {
        const int side = Side(planes, ModelSphere(tree->collision));
        tree->culled = side == 1 ? 1 : 0;
        count += side != 1;
    }
    return count;
}

int VisibilityUpdater::CullModels(const PlaneSet& planes, Model* model, ModelCollision& collision) {
    Bone* root = model ? model->Root() : nullptr;
    if (!root) {
        return 0;
    }
    if (!model->HasHiddenBone()) {
        const int side = Side(planes, ModelSphere(collision));
        if (side != -1) {
            root->SetVisible(side == 0);
            return side == 0 ? 1 : 0;
        }
    }
    if (collision.root) {
        VisitNodes(collision.root, [&](CollisionNode& node) {
            if (Bone* bone = node.frame) {
                bone->visible = !bone->hidden && Side(planes, NodeSphere(node, bone)) != 1 ? 1 : 0;
            }
        });
    }
    return 1;
}

int VisibilityUpdater::CullPieces(const PlaneSet& planes, const std::vector<ScrapPiece*>& pieces) {
    int count = 0;
    for (const ScrapPiece* piece : pieces) {
        Bone* bone = piece->bone;
        if (!bone) {
            continue;
        }
        const bool seen =
            !bone->hidden && !(piece->collision && Side(planes, NodeSphere(*piece->collision, bone)) == 1);
        bone->visible = seen ? 1 : 0;
        count += seen;
    }
    return count;
}

void VisibilityUpdater::RunPasses() {
    if (!world) {
        return;
    }
    const PlaneSet planes = CurrentPlanes();
    // Each pass holds the world lock for its whole list, so nothing is added or removed under it.
    auto pass = [&](const char* hook, const std::function<int()>& cull) {
        int count = 0;
        {
            ScopedLock guard(world->lock);
            count = cull();
        }
        DebugPane::SetHookInt(hook, count);
    };
    pass("visibletreecount", [&] { return CullTrees(planes); });
    pass("visiblesoldiercount", [&] {
        int count = 0;
        for (Soldier* soldier : world->soldiers) count += CullModels(planes, &soldier->model, soldier->collision);
        return count;
    });
    pass("visibles_scrapcount", [&] { return CullPieces(planes, world->scrap); });
    pass("visiblevehiclecount", [&] {
        int count = 0;
        for (Vehicle* vehicle : world->vehicles) count += CullModels(planes, &vehicle->model, vehicle->collision);
        return count;
    });
    pass("visiblev_scrapcount", [&] { return CullPieces(planes, world->vehicleDebris); });
    pass("visibleobjectcount", [&] {
        int count = 0;
        for (GenericObject* object : world->genericObjects)
            count += CullModels(planes, object->GetModel(), object->collision);
        return count;
    });
    pass("visibleo_scrapcount", [&] { return CullPieces(planes, world->genericDebris); });
    pass("visiblegrenadecount", [&] {
        int count = 0;
        for (GrenadePickup* pickup : world->grenadePickups)
            count += CullModels(planes, &pickup->model, pickup->collision);
        return count;
    });
    pass("visibleweaponcount", [&] {
        int count = 0;
        for (Weapon* weapon : world->weapons) count += CullModels(planes, &weapon->model, weapon->collision);
        return count;
    });
}

void VisibilityUpdater::ThreadProc(Thread& thread, void* data) {
    auto* updater = static_cast<VisibilityUpdater*>(data);
    CpuInfo cpu{};
    GetCpuInfo(cpu);
    const uint32_t sleep = cpu.logicalProcessors > 1 ? kSleepShared : kSleepAlone;
    // A sleep first: the owner disables the updater right after making it, before any pass.
    while (!thread.StopRequested()) {
        thread.SleepUnlessStopped(sleep);
        if (updater->enabled && updater->dirty) {
            updater->dirty = 0;
            updater->RunPasses();
        }
    }
}
