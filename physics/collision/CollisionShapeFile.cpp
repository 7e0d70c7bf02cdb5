/*
 * Obtains a mesh's collision data from the first source that has it: the record cache in memory,
 * the .col file, or a build from the mesh's triangles. Load tries them in that order and adds the
 * result of the last two to the cache. Generate indexes the triangles, fits a root box, splits it
 * into a tree unless only the root is wanted, writes the file text and reads that same text back.
 * Reading fills local values and replaces the shape's own only after the checks have passed.
 */
#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "core/Triangle.h"
#include "model/Mesh.h"
#include "model/MeshChunk.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/BoxTreeBuild.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CacheFile.h"
#include "physics/collision/ColFormat.h"
#include "physics/collision/CollisionPaths.h"
#include "physics/collision/CollisionShape.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Drops the mesh's triangles that repeat an index, then makes a record of every remaining one whose
// points span a plane: collinear points have no normal and would put NaN into the hull.
std::vector<Triangle> CollisionTriangles(MeshData& mesh) {
    // This is a reference, so the mesh itself loses the triangles that repeat an index.
    std::vector<uint16_t>& indices = mesh.collisionIndices;
    std::vector<uint16_t> kept;
    kept.reserve(indices.size());
    // Testing i + 2 leaves out one or two stray indices at the end. Of {0, 1, 1, 0, 1, 2} only {0,
    // 1, 2} is kept.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint16_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a != b && b != c && a != c) {
            kept.insert(kept.end(), {a, b, c});
        }
    }
    indices = kept;

    std::vector<Triangle> triangles;
    const std::size_t pointCount = mesh.collisionPoints.size();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triangle that points beyond the point list gets no record, though its indices stay in
        // the mesh's list.
        if (indices[i] >= pointCount || indices[i + 1] >= pointCount || indices[i + 2] >= pointCount) {
            continue;
        }
        Triangle triangle;
        for (int corner = 0; corner < 3; ++corner) {
            triangle.vertex[corner] = mesh.collisionPoints[indices[i + static_cast<std::size_t>(corner)]];
        }
        const Vec3 cross =
            Vec3::Cross(triangle.vertex[1] - triangle.vertex[0], triangle.vertex[2] - triangle.vertex[0]);
        // The points (0, 0, 0), (1, 0, 0) and (2, 0, 0) give the edges (1, 0, 0) and (2, 0, 0),
        // whose cross product is zero.
        if (Vec3::Dot(cross, cross) == 0.0f || !IsFinite(cross)) {
            continue;
        }
        Triangle::ComputeNormal(triangle);
        if (IsFinite(triangle.normal)) {
            triangles.push_back(triangle);
        }
    }
    return triangles;
}

// Every box of the tree has finite corners and axes: what a model's points give.
bool BoxTreeFinite(const BoxTreeNode* node) {
    if (!PointsFinite({node->centre, node->axes[0], node->axes[1], node->axes[2], node->halfLengths})) {
        return false;
    }
    return std::all_of(node->children.begin(), node->children.end(), BoxTreeFinite);
}

}  // namespace

bool CollisionShape::Load(const Mesh& mesh, const std::string* name, bool rootOnly, float modelId) {
    const MeshData* meshData = mesh.Data();
    if (!meshData) {
        return false;
    }
    const std::string path = CollisionFilePath(name, meshData->name);
    // FindInCache has already counted this shape as a user, so the record must not be added again.
    if (FindInCache(path)) {
        return true;
    }
    const CacheRead read = ReadColText(ReadWholeFile(path, true), modelId);
    ReportCacheRead(path, read);
    if (read != CacheRead::Taken && !Generate(mesh, name, rootOnly, modelId)) {
        return false;
    }
    AddToCache(path);
    return true;
}

CacheRead CollisionShape::ReadColText(std::string text, float modelId) {
    if (text.empty()) {
        return CacheRead::Missing;
    }
    CacheWords in(std::move(text));
    float storedId = 0.0f;
    if (!in.SkipKey() || !in.ReadFloat(storedId)) {
        return CacheRead::Damaged;
    }
    // The id is compared before the rest is parsed, so data built for another model is reported as
    // another version and not as damage.
    if (!CacheIdMatches(storedId, modelId)) {
        return CacheRead::OtherVersion;
    }
    float readRadius = 0.0f;
    Vec3 readCentre = {0.0f, 0.0f, 0.0f};
    BoxTreeNode* root = AllocBoxNode();
    IndexedTriangles readHull;
    // The operands run left to right and stop at the first failure. Parsing has to follow the
    // order of the text, and each check comes after the parts it looks at have been read.
    const bool read = in.SkipKey() && in.ReadFloat(readRadius) && in.SkipKey() && in.ReadVec3(readCentre) &&
                      ReadBoxNode(in, root) && ReadBoxChildren(in, root) && ReadHull(in, readHull) &&
                      BoxTreeFitsHull(root, readHull) && SphereSound(readRadius, readCentre) && BoxTreeFinite(root) &&
                      PointsFinite(readHull.vertices) && PointsFinite(readHull.normals);
    if (!read) {
        FreeBoxTree(root);
        return CacheRead::Damaged;
    }
    FreeBoxTree(boxRoot);
    boxRoot = root;
    hull = std::move(readHull);
    // A waiting update was meant for the hull just replaced.
    hullDeferred = false;
    radius = readRadius;
    centre = readCentre;
    return CacheRead::Taken;
}

bool CollisionShape::Generate(const Mesh& mesh, const std::string* name, bool rootOnly, float modelId) {
    MeshData* meshData = mesh.Data();
    if (!meshData) {
        return false;
    }
    const std::vector<Triangle> triangles = CollisionTriangles(*meshData);
    if (triangles.empty()) {
        return false;
    }
    IndexedTriangles::Build(hull, triangles);
    OrientedBox box;
    FitBox(hull, box);
    FreeBoxTree(boxRoot);
    boxRoot = AllocBoxNode();
    boxRoot->SetBox(box);
    for (int k = 0; k < hull.TriangleCount(); ++k) {
        // The root lists every triangle by the offset of its first index: 0, 3, 6 and so on.
        boxRoot->triangles.push_back(3 * k);
    }
    boxRoot->BuildVertexList(hull);
    if (!rootOnly) {
        BuildBoxTree(hull, boxRoot);
    }
    centre = boxRoot->centre;
    // Half the box's diagonal, so the sphere reaches the corners: half lengths 3, 4 and 12 give a
    // radius of 13.
    radius = boxRoot->halfLengths.Length();

    std::ostringstream text;
    PrepareCacheStream(text);
    WriteColFile(text, modelId, radius, centre, boxRoot, hull);
    // A cache that cannot be written costs only the next run's rebuild. The data is taken as the
    // file holds it (six digits), so the run that builds the file plays as every later run does.
    WriteCacheFile(CollisionFilePath(name, meshData->name), text.str());
    ReadColText(text.str(), modelId);
    return true;
}
