#include "world/terrain/Terrain.h"

#include "core/PlaneTests.h"
#include "core/TriangleTests.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell and weight along one grid axis: outside the grid the nearest edge sample takes it all (a
// coordinate that is not a number takes the low edge).
void ClampAxis(float g, int& i, float& t) {
    if (!(g >= 0.0f)) {
        i = 0;
        t = 0.0f;
    } else if (g >= static_cast<float>(Terrain::kGridSize - 1)) {
        i = Terrain::kGridSize - 2;
        t = 1.0f;
    } else {
        i = static_cast<int>(std::floor(g));
        t = g - std::floor(g);
    }
}

template <typename T>
T BilinearSample(const std::vector<T>& grid, float gx, float gy) {
    int ix, iy;
    float tx, ty;
    ClampAxis(gx, ix, tx);
    ClampAxis(gy, iy, ty);
    const auto at = [&](int row, int column) {
        return grid[static_cast<std::size_t>(row * Terrain::kGridSize + column)];
    };
    return (at(iy, ix) * (1 - tx) + at(iy, ix + 1) * tx) * (1 - ty) +
           (at(iy + 1, ix) * (1 - tx) + at(iy + 1, ix + 1) * tx) * ty;
}

// Level of the shapes' triangle test: the finest one.
constexpr int kTriangleLevel = 2;
constexpr float kNoHit = -1.0f;
constexpr float ReachSlack = 1.001f;

// The shapes' tests take a direction of length 1.
Ray UnitRay(const Ray& ray) { return {ray.origin, ray.direction.Normalized()}; }

}  // namespace

Terrain::Terrain(World* owner) : world(owner) {
    std::fill(std::begin(matrix.m), std::end(matrix.m), 1.0f);
    cursor = activeTufts.end();
    SetupMaterials();
}

Terrain::~Terrain() {
    FreeSegments();
    collision.Clear();
}

void Terrain::FreeSegments() {
    segments.clear();
    for (auto& meshes : lodMeshes) {
        meshes.clear();
    }
    shapes.clear();
    segmentReach.Clear();
    rectangles.clear();
    segmentGrid.clear();
}

float Terrain::HeightAt(float x, float y) const {
    return HasGrids() ? BilinearSample(heightGrid, GridX(x), GridY(y)) : 0.0f;
}

float Terrain::SampleAttribute(float x, float y) const {
    return HasGrids() ? BilinearSample(attributeGrid, GridX(x), GridY(y)) : 0.0f;
}

Vec3 Terrain::NormalAt(float x, float y) const {
    if (!HasGrids()) {
        return {0.0f, 0.0f, 1.0f};
    }
    return BilinearSample(normalGrid, GridX(x), GridY(y)).Normalized();
}

int Terrain::SegmentAt(float x, float y) const {
    if (segmentGrid.empty()) {
        return -1;
    }
    const float gx = GridX(x), gy = GridY(y);
    // Truncation toward zero: a point just below the low edge still finds column or row 0. The far
    // edge is land too: a point on it finds the last column or row.
    if (!(gx > -1.0f && gx <= kGridSize && gy > -1.0f && gy <= kGridSize)) {
        return -1;
    }
    const int column = std::min(static_cast<int>(gx), kGridSize - 1);
    const int row = std::min(static_cast<int>(gy), kGridSize - 1);
    return segmentGrid[static_cast<std::size_t>(row * kGridSize + column)];
}

bool Terrain::GroundAt(float x, float y, float& height, Vec3* normal, int32_t* entry) const {
    const CellList* cell = collision.FindCell(collision.KeyAt(x, y));
    if (!cell) {
        return false;
    }
    const Ray line = {{x, y, 0.0f}, {0.0f, 0.0f, 1.0f}};
    const IndexedTriangles& land = collision.land;
    for (const CellEntry& pair : *cell) {
        Vec3 hit;
        if (IntersectLineTriangle(line, land.Vertex(pair.triangle, 0), land.Vertex(pair.triangle, 1),
                                  land.Vertex(pair.triangle, 2), &hit)) {
            height = hit.z;
            if (normal) {
                *normal = land.normals[static_cast<std::size_t>(pair.triangle)];
            }
            if (entry) {
                *entry = pair.entry;
            }
            return true;
        }
    }
    return false;
}

bool Terrain::RaycastFast(const Ray& ray, Vec3& point, Vec3& normal, bool skipBackFaces) const {
    const Ray unit = UnitRay(ray);
    int tested[3] = {-1, -1, -1};
    const float heights[3] = {minHeight, meanHeight, maxHeight};
    for (int k = 0; k < 3; ++k) {
        Vec3 crossing;
        const Plane plane = {{0.0f, 0.0f, 1.0f}, -heights[k]};
        const int segment = IntersectRayPlane(unit, plane, &crossing) ? SegmentAt(crossing.x, crossing.y) : -1;
        if (segment < 0 || segment == tested[0] || segment == tested[1] ||
            static_cast<std::size_t>(segment) >= segments.size()) {
            continue;
        }
        tested[k] = segment;
        RayHit hit;
        if (CollisionShape::IntersectRay(unit, *segments[static_cast<std::size_t>(segment)].shape, hit, kTriangleLevel,
                                         skipBackFaces)) {
            point = hit.point;
            normal = hit.normal;
            return true;
        }
    }
    return false;
}

bool Terrain::Raycast(const Ray& ray, Vec3& point, Vec3& normal, bool fast, bool skipBackFaces, float reach) const {
    if (fast && RaycastFast(ray, point, normal, skipBackFaces)) {
        return true;
    }
    const Ray unit = UnitRay(ray);
    float nearest = kNoHit;
    const auto test = [&](const TerrainSegment& segment) {
        CollisionShape& shape = *segment.shape;
        // A shape whose sphere lies wholly beyond the nearest hit (or the reach) cannot give a nearer
        // one; the slack covers the rounding of the cached hull against its sphere.
        const float limit = nearest >= 0.0f ? nearest : reach;
        const float closest = Vec3::Distance(shape.centre, unit.origin) - shape.radius;
        if (!shape.valid || closest > limit * ReachSlack + ReachSlack - 1.0f) {
            return;
        }
        RayHit hit;
        if (!CollisionShape::IntersectRay(unit, shape, hit, kTriangleLevel, skipBackFaces)) {
            return;
        }
        const float distance = Vec3::Distance(hit.point, unit.origin);
        // Equal distances keep the earlier segment's hit.
        if (nearest < 0.0f || distance < nearest) {
            nearest = distance;
            point = hit.point;
            normal = hit.normal;
        }
    };
    if (reach >= 0.0f && std::isfinite(reach) && segmentReach.Covers(segments.size())) {
        // Within the reach only the segments whose triangles come near the ray can be hit; they are
        // still tested in order, so ties go as they would over every segment.
        const Vec3 end = unit.origin + unit.direction * (reach * ReachSlack + ReachSlack - 1.0f);
        for (uint64_t near = segmentReach.Near(unit.origin, end); near != 0; near &= near - 1) {
            test(segments[static_cast<std::size_t>(__builtin_ctzll(near))]);
        }
    } else {
        for (const TerrainSegment& segment : segments) {
            test(segment);
        }
    }
    return nearest >= 0.0f;
}

void Terrain::CollectSegmentShapes(std::vector<CollisionShape*>& out) const {
    for (const TerrainSegment& segment : segments) {
        out.push_back(segment.shape);
    }
}

void Terrain::Update(float dt) { UpdateGrass(dt); }
