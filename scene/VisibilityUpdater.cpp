#include "scene/VisibilityUpdater.h"

#include "app/DebugPane.h"
#include "core/CpuInfo.h"
#include "core/Prefetch.h"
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

#include <cstdint>

namespace {

constexpr uint32_t kSleepShared = 25;
constexpr uint32_t kSleepAlone = 50;

bool CullingOn() { return DebugPane::IsOn(DebugPaneState::Culling); }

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

// The lines of a record from its member first to the end of its member last.
template <typename First, typename Last>
void PrefetchSpan(const First& first, const Last& last) {
    constexpr std::uintptr_t kLine = 64;
    const auto end = reinterpret_cast<std::uintptr_t>(&last) + sizeof(Last) - 1;
    for (auto line = reinterpret_cast<std::uintptr_t>(&first); line < end; line += kLine) {
        Prefetch(reinterpret_cast<const void*>(line));
    }
    Prefetch(reinterpret_cast<const void*>(end));
}

// What the walk for a hidden bone reads of a bone.
void PrefetchLinks(const Bone& bone) {
    Prefetch(&bone.hidden);
    PrefetchSpan(bone.children, bone.children);
}

// What a walk through the collision tree reads of a node.
void PrefetchLinks(const CollisionNode& node) { PrefetchSpan(node.frame, node.children); }

// What the node walk reads of a bone besides its links: its flags and its pose.
void PrefetchPose(const Bone& bone) {
    PrefetchSpan(bone.visible, bone.hidden);
    PrefetchSpan(bone.parent, bone.localRotation);
}

// Children before the node itself.
template <typename Visit>
void VisitNodes(CollisionNode* node, const Visit& visit) {
    for (CollisionNode* child : node->children) {
        VisitNodes(child, visit);
    }
    visit(*node);
}

// Walks many trees at once, level by level: the records of a whole level are asked for together
// before any is read, so that the waits for memory overlap rather than follow one another down
// each tree. visit(node, tree) returns whether to go on below the node.
template <typename Node, typename Visit>
void WalkLevels(std::vector<std::pair<const Node*, std::size_t>>& level,
                std::vector<std::pair<const Node*, std::size_t>>& next, const Visit& visit) {
    while (!level.empty()) {
        for (const auto& [node, tree] : level) {
            Prefetch(node->children.data());
        }
        next.clear();
        for (const auto& [node, tree] : level) {
            if (!visit(*node, tree)) {
                continue;
            }
            for (const Node* child : node->children) {
                PrefetchLinks(*child);
                next.emplace_back(child, tree);
            }
        }
        level.swap(next);
    }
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

int VisibilityUpdater::CullTrees(const PlaneSet& planes, bool culling) {
    int count = 0;
    for (Tree* tree : world->trees) {
        const int side = culling ? SphereSide(planes, ModelSphere(tree->collision)) : 0;
        tree->culled = side == 1 ? 1 : 0;
        count += side != 1;
    }
    return count;
}

void VisibilityUpdater::ReadModels(const PlaneSet& planes, bool culling) {
    for (const ModelCull& cull : batch) {
        Prefetch(cull.model);
        PrefetchSpan(*cull.collision, *cull.collision);
    }
    for (const ModelCull& cull : batch) {
        if (const ModelData* data = cull.model ? cull.model->Data() : nullptr) {
            Prefetch(&data->root);
        }
        if (const CollisionNode* node = cull.collision->root) {
            PrefetchLinks(*node);
        }
        Prefetch(cull.collision->sphereEntry);
    }
    for (ModelCull& cull : batch) {
        cull.root = cull.model ? cull.model->Root() : nullptr;
        if (const Bone* root = cull.root) {
            PrefetchLinks(*root);
        }
        if (const CollisionNode* node = cull.collision->root; node && node->frame) {
            PrefetchPose(*node->frame);
        }
    }
    // The whole sphere first: a model crossing the view is judged node by node whatever its bones
    // hold, so only a model wholly inside or outside needs the walk that looks for a hidden bone.
    std::vector<std::pair<const Bone*, std::size_t>>& bones = boneLevels[0];
    bones.clear();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        ModelCull& cull = batch[i];
        cull.side = culling && cull.root ? SphereSide(planes, ModelSphere(*cull.collision)) : 0;
        cull.hidden = false;
        if (cull.root && cull.side != -1) {
            bones.emplace_back(cull.root, i);
        }
    }
    WalkLevels(bones, boneLevels[1], [&](const Bone& bone, std::size_t model) {
        if (batch[model].hidden) {
            return false;
        }
        batch[model].hidden = bone.hidden != 0;
        return !bone.hidden;
    });
    // The trees of the models judged node by node are brought in before the first is judged.
    std::vector<std::pair<const CollisionNode*, std::size_t>>& nodes = nodeLevels[0];
    nodes.clear();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const ModelCull& cull = batch[i];
        if (cull.root && (cull.side == -1 || cull.hidden) && cull.collision->root) {
            nodes.emplace_back(cull.collision->root, i);
        }
    }
    WalkLevels(nodes, nodeLevels[1], [](const CollisionNode& node, std::size_t) {
        Prefetch(&node.data);
        if (node.frame) {
            PrefetchPose(*node.frame);
        }
        return true;
    });
}

int VisibilityUpdater::CullModel(const PlaneSet& planes, bool culling, const ModelCull& cull) {
    if (!cull.root) {
        return 0;
    }
    if (cull.side != -1 && !cull.hidden) {
        cull.root->SetVisible(cull.side == 0);
        return cull.side == 0 ? 1 : 0;
    }
    if (cull.collision->root) {
        VisitNodes(cull.collision->root, [&](CollisionNode& node) {
            if (Bone* bone = node.frame) {
                bone->visible = !bone->hidden && !(culling && SphereSide(planes, NodeSphere(node, bone)) == 1) ? 1 : 0;
            }
        });
    }
    return 1;
}

template <typename Item, typename Parts>
int VisibilityUpdater::CullModels(const PlaneSet& planes, bool culling, const std::vector<Item*>& items, Parts parts) {
    // The pass is bound by its first touches of each model's scattered records. Only flags are
    // written, and nothing the pass reads is a flag: so a batch of models is read first, all of
    // them at once, and then flagged one by one in the list's order.
    constexpr std::size_t kBatch = 32;
    int count = 0;
    for (std::size_t first = 0; first < items.size(); first += kBatch) {
        batch.clear();
        for (std::size_t i = first; i < items.size() && i < first + kBatch; ++i) {
            const auto [model, collision] = parts(items[i]);
            batch.push_back({model, collision, nullptr, 0, false});
        }
        ReadModels(planes, culling);
        for (const ModelCull& cull : batch) {
            count += CullModel(planes, culling, cull);
        }
    }
    return count;
}

int VisibilityUpdater::CullPieces(const PlaneSet& planes, bool culling, const std::vector<ScrapPiece*>& pieces) {
    int count = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The pieces' records too are asked for ahead: the piece, then its bone and node.
        if (i + 4 < pieces.size()) {
            Prefetch(pieces[i + 4]);
        }
        if (i + 2 < pieces.size()) {
            if (const Bone* bone = pieces[i + 2]->bone) {
                PrefetchSpan(bone->visible, bone->hidden);
                PrefetchSpan(bone->parent, bone->localRotation);
            }
            if (const CollisionNode* node = pieces[i + 2]->collision) {
                Prefetch(node);
                Prefetch(&node->data);
            }
        }
        const ScrapPiece* piece = pieces[i];
        Bone* bone = piece->bone;
        if (!bone) {
            continue;
        }
        const bool seen = !bone->hidden && !(culling && piece->collision &&
                                             SphereSide(planes, NodeSphere(*piece->collision, bone)) == 1);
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
    // With the console's "culling" off every sphere counts as inside, so none is worked out.
    const bool culling = CullingOn();
    // Each pass holds the world lock for its whole list, so nothing is added or removed under it.
    auto pass = [&](const char* hook, auto cull) {
        int count = 0;
        {
            ScopedLock guard(world->lock);
            count = cull();
        }
        DebugPane::SetHookInt(hook, count);
    };
    pass("visibletreecount", [&] { return CullTrees(planes, culling); });
    pass("visiblesoldiercount", [&] {
        return CullModels(planes, culling, world->soldiers, [](Soldier* soldier) {
            return std::pair{&soldier->model, &soldier->collision};
        });
    });
    pass("visibles_scrapcount", [&] { return CullPieces(planes, culling, world->scrap); });
    pass("visiblevehiclecount", [&] {
        return CullModels(planes, culling, world->vehicles, [](Vehicle* vehicle) {
            return std::pair{&vehicle->model, &vehicle->collision};
        });
    });
    pass("visiblev_scrapcount", [&] { return CullPieces(planes, culling, world->vehicleDebris); });
    pass("visibleobjectcount", [&] {
        return CullModels(planes, culling, world->genericObjects, [](GenericObject* object) {
            return std::pair{object->GetModel(), &object->collision};
        });
    });
    pass("visibleo_scrapcount", [&] { return CullPieces(planes, culling, world->genericDebris); });
    pass("visiblegrenadecount", [&] {
        return CullModels(planes, culling, world->grenadePickups, [](GrenadePickup* pickup) {
            return std::pair{&pickup->model, &pickup->collision};
        });
    });
    pass("visibleweaponcount", [&] {
        return CullModels(planes, culling, world->weapons, [](Weapon* weapon) {
            return std::pair{&weapon->model, &weapon->collision};
        });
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
