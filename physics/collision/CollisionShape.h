#pragma once

#include "core/IndexedTriangles.h"
#include "core/Matrix4.h"
#include "core/Ray.h"
#include "core/Segment.h"
#include "core/Sphere.h"
#include "core/Vec3.h"
#include "physics/collision/HitRecord.h"

#include <cstdint>
#include <string>

enum class CacheRead;

class Mesh;
struct BoxTreeNode;
struct CollisionData;

// The collision of one mesh: a world copy of the shared data (sphere, hull, box tree) of its mesh
// and collision name. The matrix follows the mesh's frame; boxes and hull vertices are brought to
// world space only where a query looks.
struct CollisionShape {
    static constexpr int32_t CopyConstructed = 1;
    static constexpr int32_t Assigned = 2;
    static constexpr int32_t BuiltFromMesh = 3;

    CollisionShape() = default;
    CollisionShape(const CollisionShape& other);
    CollisionShape& operator=(const CollisionShape& other);
    ~CollisionShape();

    // Reads, shares or builds the mesh's data (name null: a shape without collision name). False
    // for a mesh without chunks or data that can neither be read nor built.
    bool InitFromMesh(const Mesh& mesh, const std::string* name, bool rootOnly, float modelId);
    // Drops the shared data and the world copy; the shape is empty and invalid afterwards.
    void Release();

    // Nothing for an invalid shape or a matrix within 0.00001 of the current one in every element.
    void SetTransform(const Matrix4& transform);
    // The root box only, once per matrix.
    void UpdateBox();
    // The node's children, once per matrix (siblings are always transformed together).
    void TransformChildren(BoxTreeNode* node);
    // The hull vertices and normals the node lists, once per matrix.
    void TransformNodeHull(BoxTreeNode* node);
    // Every hull vertex and normal, once per matrix.
    void UpdateHull();
    // The same whole-hull update, put off until something reads the hull (BringHullCurrent): most
    // frames nothing does, yet a hull read later must hold what the update would have written then.
    void DeferHullUpdate();
    // Carries out a deferred whole-hull update with the matrix it was asked for.
    void BringHullCurrent();

    // The cache files and the cache in front of them.
    bool Load(const Mesh& mesh, const std::string* name, bool rootOnly, float modelId);
    bool Generate(const Mesh& mesh, const std::string* name, bool rootOnly, float modelId);
    // The shape's data from a .col text built for the model; for any other text the shape is
    // unchanged and the result says why.
    CacheRead ReadColText(std::string text, float modelId);
    bool FindInCache(const std::string& path);
    void AddToCache(const std::string& path);

    // Questions at a test level: 0 the bounding sphere, 1 the root box, 2 the triangles of the box
    // tree's leaves. An invalid shape is never hit. The hit's point and normal are written; a later
    // failing step may leave them partly written.
    static bool IntersectSegment(const Segment& segment, CollisionShape& shape, RayHit& hit, int level);
    static bool IntersectRay(const Ray& ray, CollisionShape& shape, RayHit& hit, int level, bool skipBackFaces);
    static bool IntersectLine(const Ray& line, CollisionShape& shape, RayHit& hit, int level);

    // Debug views of the world hull as it stands (the owner updates it first): every triangle, the
    // triangles one box node lists, or those of every leaf of the box tree.
    void DrawHull(bool showNormals) const;
    void DrawTriangles(const BoxTreeNode& node, bool showNormals) const;
    void DrawLeafTriangles(bool showNormals) const;
    // The bounding sphere in translucent black, and the world root box (after UpdateBox) in
    // translucent magenta; nothing for an invalid shape.
    void DrawSphere() const;
    void DrawBox() const;

    Sphere GetSphere() const { return {centre, radius}; }

    Vec3 centre = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    BoxTreeNode* boxRoot = nullptr;
    IndexedTriangles hull;
    Matrix4 matrix = Matrix4::Identity();
    CollisionData* data = nullptr;
    unsigned char valid = 0;
    int32_t originCode = 0;
    // Counts the matrices the shape has taken, from 1: a box node is in world space for the current
    // matrix when its stamp equals the count (the nodes start at 0).
    uint64_t transformStamp = 1;
    // The whole hull is in world space for the current matrix (soldiers ask for it every frame).
    bool hullCurrent = false;
    // A whole-hull update for deferredHullMatrix waits for the first read of the hull.
    bool hullDeferred = false;
    Matrix4 deferredHullMatrix = Matrix4::Identity();

private:
    void TransformWholeHull(const Matrix4& transform);
};

// True when no element of the two matrices differs by more than eps.
bool MatricesNearlyEqual(const Matrix4& a, const Matrix4& b, float eps);
