#include "core/FileUtil.h"
#include "model/Bone.h"
#include "physics/collision/CacheFile.h"
#include "physics/collision/ColFormat.h"
#include "physics/collision/CollisionData.h"
#include "physics/collision/CollisionPaths.h"
#include "physics/collision/ModelCollision.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Visits every node whose shape has hull vertices with the matrix that takes its mesh space to the
// model space of the root frame, so the sphere does not depend on where the model stood.
template <typename Visit>
void VisitModelSpace(CollisionNode* node, const Matrix4& rootInverse, Visit visit) {
    if (!node) {
        return;
    }
    if (node->valid && node->data && !node->data->hull.vertices.empty() && node->frame) {
        visit(*node->data, Matrix4::Multiply(rootInverse, node->frame->WorldMatrix()));
    }
    for (CollisionNode* child : node->children) {
        VisitModelSpace(child, rootInverse, visit);
    }
}

}  // namespace

bool ModelCollision::FindSphere(const std::string& path) {
    SphereCacheEntry* entry = FindSphereEntry(path);
    if (!entry) {
        return false;
    }
    centre = entry->centre;
    radius = entry->radius;
    sphereEntry = entry;
    ++entry->referenceCount;
    return true;
}

void ModelCollision::AddSphere(const std::string& path) {
    SphereCacheEntry& entry = SphereCache().emplace_back();
    entry.name = path;
    entry.centre = centre;
    entry.radius = radius;
    entry.referenceCount = 1;
    sphereEntry = &entry;
}

bool ModelCollision::LoadSphere(const std::string& name, float modelId) {
    const std::string path = SphereFilePath(name);
    if (FindSphere(path)) {
        return true;
    }
    const CacheRead read = ReadSphText(ReadWholeFile(path, true), modelId);
    ReportCacheRead(path, read);
    if (read != CacheRead::Taken) {
        // A sphere that cannot be written is still used; only the file is missing.
        WriteSphere(path, modelId);
    }
    AddSphere(path);
    return true;
}

CacheRead ModelCollision::ReadSphText(std::string text, float modelId) {
    if (text.empty()) {
        return CacheRead::Missing;
    }
    CacheWords in(std::move(text));
    float storedId = 0.0f;
    if (!in.SkipKey() || !in.ReadFloat(storedId)) {
        return CacheRead::Damaged;
    }
    if (!CacheIdMatches(storedId, modelId)) {
        return CacheRead::OtherVersion;
    }
    float storedRadius = 0.0f;
    Vec3 storedCentre = {0.0f, 0.0f, 0.0f};
    if (!in.SkipKey() || !in.ReadFloat(storedRadius) || !in.SkipKey() || !in.ReadVec3(storedCentre) ||
        !SphereSound(storedRadius, storedCentre)) {
        return CacheRead::Damaged;
    }
    radius = storedRadius;
    centre = storedCentre;
    return CacheRead::Taken;
}

bool ModelCollision::WriteSphere(const std::string& path, float modelId) {
    if (!root || !root->frame) {
        return false;
    }
    const Matrix4 rootInverse = Matrix4::Inverse(root->frame->WorldMatrix());
    Vec3 weighted = {0.0f, 0.0f, 0.0f};
    Vec3 plain = {0.0f, 0.0f, 0.0f};
    float radiusSum = 0.0f;
    int count = 0;
    VisitModelSpace(root, rootInverse, [&](const CollisionData& data, const Matrix4& toModel) {
        const Vec3 c = Matrix4::TransformPoint(toModel, data.centre);
        weighted += c * data.radius;
        plain += c;
        radiusSum += data.radius;
        ++count;
    });
    // Shapes of zero radius carry no weight: their plain mean stands in.
    if (radiusSum > 0.0f) {
        centre = weighted * (1.0f / radiusSum);
    } else {
        centre = count > 0 ? plain * (1.0f / static_cast<float>(count)) : Vec3{0.0f, 0.0f, 0.0f};
    }
    float farthest = 0.0f;
    VisitModelSpace(root, rootInverse, [&](const CollisionData& data, const Matrix4& toModel) {
        for (Vec3 v : data.hull.vertices) {
            farthest = std::max(farthest, Vec3::DistanceSquared(Matrix4::TransformPoint(toModel, v), centre));
        }
    });
    radius = std::sqrt(farthest);

    std::ostringstream text;
    PrepareCacheStream(text);
    WriteSphFile(text, modelId, radius, centre);
    // Taken as the file holds it, so the run that builds the file plays as every later run does.
    ReadSphText(text.str(), modelId);
    return WriteCacheFile(path, text.str());
}
