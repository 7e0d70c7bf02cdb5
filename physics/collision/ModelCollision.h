#pragma once

#include "core/Ray.h"
#include "core/Segment.h"
#include "core/Sphere.h"
#include "core/Vec3.h"
#include "physics/collision/CollisionNode.h"
#include "physics/collision/HitRecord.h"

#include <string>
#include <vector>

enum class CacheRead;

class Bone;
class Model;
struct SphereCacheEntry;

// The collision tree of a model: one node per frame, each with the shape of the frame's mesh, and a
// bounding sphere of the whole model kept in model space in the sphere cache.
class ModelCollision {
public:
    ModelCollision() = default;
    // A new tree over the same frames, built under the source's collision name with Model_ID 0; it
    // is marked copied until Rebind gives it the frames of its own model.
    ModelCollision(const ModelCollision& other);
    ModelCollision& operator=(const ModelCollision&) = delete;
    ~ModelCollision() { Detach(); }

    // Builds the tree from the model's frames (modelId null: the model's RandomID). False, with the
    // handle detached and nothing kept, when the model has no root, the root has neither a usable
    // mesh nor children, or a child frame's mesh cannot be loaded or built.
    bool Attach(Model& model, const std::string& name, const float* modelId = nullptr);
    void Detach();
    bool Rebind(Model& model);

    CollisionNode* FindNode(const std::string& frameName) const;
    CollisionNode* FindNodeByFrame(const Bone* bone) const;
    // Unlinks the frame's node with its subtree (its parent field keeps the old parent); null when
    // no node has the frame.
    CollisionNode* DetachNode(const Bone* bone);
    bool AttachSubtree(CollisionNode* subtree, const Bone* bone);

    // Per frame, each nothing unless attached: transforms, then sphere, then boxes or hulls (each
    // node's whole hull is written when it is first read).
    void UpdateSphere();
    void UpdateTransforms();
    void UpdateBoxes();
    void UpdateHulls();

    // The .sph file and the sphere cache in front of it.
    bool LoadSphere(const std::string& name, float modelId);
    bool WriteSphere(const std::string& path, float modelId);
    // The sphere from a .sph text built for the model; for any other text the sphere is unchanged
    // and the result says why.
    CacheRead ReadSphText(std::string text, float modelId);
    bool FindSphere(const std::string& path);
    void AddSphere(const std::string& path);

    // Queries at a test level: 0 the model's sphere, 1 the nearest node sphere, 2 a node's
    // root box, 3 triangles.
    static bool IntersectSegment(const Segment& segment, ModelCollision& model, RayHit& hit, int level);
    static bool IntersectRay(const Ray& ray, ModelCollision& model, RayHit& hit, int level, bool skipBackFaces);
    static bool OverlapShape(CollisionShape& shape, ModelCollision& model, RayHit& hit, int level);
    static bool OverlapModel(ModelCollision& a, ModelCollision& b, RayHit& hit, int level);
    static bool OverlapSphere(const Sphere& sphere, ModelCollision& model, RayHit& hit);
    static bool OverlapSphereAll(const Sphere& sphere, ModelCollision& model, std::vector<RayHit>& hits);

    // Debug views: every node's world hull or root box, children first; the model's sphere in
    // translucent yellow; every node's sphere.
    void DrawHulls(bool showNormals);
    void DrawBoxes() const;
    void DrawSphere() const;
    void DrawNodeSpheres() const;

    Sphere GetSphere() const { return {centre, radius}; }
    bool IsAttached() const { return attached != 0; }

    CollisionNode* root = nullptr;
    Vec3 centre = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    SphereCacheEntry* sphereEntry = nullptr;
    unsigned char attached = 0;
    unsigned char copied = 0;

private:
    // Builds the tree for the frames under rootFrame; false leaves nothing allocated.
    bool BuildTree(Bone* rootFrame, const std::string& name, float modelId);
};
