#pragma once

#include "core/CriticalSection.h"
#include "core/Sphere.h"
#include "scene/Frustum.h"

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

class Model;
class Bone;
class ModelCollision;
struct CollisionNode;
class Thread;
class World;
struct ScrapPiece;

// Decides on the "Visibility Updater" thread which objects of the world lie in the main camera's
// view, once per world update: a culled flag on trees and the visible flag of every bone of the
// other objects. Point and sphere tests against any plane set serve the main thread.
class VisibilityUpdater {
public:
    // Starts the thread, enabled and dirty, with no plane set.
    explicit VisibilityUpdater(World* owner);
    // Stops and waits for the thread.
    ~VisibilityUpdater();
    VisibilityUpdater(const VisibilityUpdater&) = delete;
    VisibilityUpdater& operator=(const VisibilityUpdater&) = delete;

    void SetEnabled(bool flag) { enabled = flag ? 1 : 0; }
    void MarkDirty() { dirty = 1; }
    // A set of five zeroed planes; returns its index. Sets are added only before the thread's
    // first pass.
    int AddPlaneSet();
    void SetCurrentPlaneSet(int set) { currentPlaneSet = set; }
    // Rebuilds one set from the current camera, pulled back along its view; the far plane lies far
    // plus twice the pull-back ahead of the camera. Nothing without a current camera. projection is
    // in the device's layout.
    void BuildFrustum(const Matrix4& projection, float far, float pullBack, int set);
    // With the console's "culling" off nothing is outside. A null set means the current one.
    bool TestPoint(Vec3 point, const int* set) const;
    int TestSphere(const Sphere& sphere, const int* set) const;

    // The nine culling passes over the world's lists, what the thread runs when enabled and dirty.
    void RunPasses();

    bool IsEnabled() const { return enabled != 0; }
    bool IsDirty() const { return dirty != 0; }

private:
    static void ThreadProc(Thread& thread, void* data);
    // Set current plane set, copied under the plane lock so the thread never reads one half-built.
    PlaneSet CurrentPlanes() const;
    // A model of a list, with what the pass reads of it before any flag of the list is written.
    struct ModelCull {
        Model* model;
        ModelCollision* collision;
        Bone* root = nullptr;
        int side = 0;         // of the whole sphere
        bool hidden = false;  // a bone is hidden; looked for only when the sphere does not cross
    };
    // Each returns how many are seen; culling is the console's switch, read once per pass.
    int CullTrees(const PlaneSet& planes, bool culling);
    // Fills in what the batch's models read.
    void ReadModels(const PlaneSet& planes, bool culling);
    int CullModel(const PlaneSet& planes, bool culling, const ModelCull& cull);
    // parts gives an element's model and collision.
    template <typename Item, typename Parts>
    int CullModels(const PlaneSet& planes, bool culling, const std::vector<Item*>& items, Parts parts);
    int CullPieces(const PlaneSet& planes, bool culling, const std::vector<ScrapPiece*>& pieces);

    Thread* thread = nullptr;
    World* world;
    std::atomic<unsigned char> enabled{1};
    std::atomic<unsigned char> dirty{1};
    std::vector<PlaneSet> planeSets;
    std::atomic<int> currentPlaneSet{0};
    mutable CriticalSection planeLock;
    // Kept between passes so that a pass allocates nothing; used only under the world lock, which
    // each list's pass holds.
    std::vector<ModelCull> batch;
    std::vector<std::pair<const Bone*, std::size_t>> boneLevels[2];
    std::vector<std::pair<const CollisionNode*, std::size_t>> nodeLevels[2];
};
