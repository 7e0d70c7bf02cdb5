#pragma once

#include "model/MeshChunk.h"
#include "world/terrain/LandWeld.h"
#include "world/terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

// A land of (n + 1) by (n + 1) vertices over [x0, x0 + size] by [y0, y0 + size] with the given
// height and attribute, two triangles per square, counter-clockwise seen from above.
inline TerrainGeometry GridLand(int n, float x0, float y0, float size, const std::function<float(float, float)>& height,
                                const std::function<float(float, float)>& attribute) {
    TerrainGeometry land;
    const float step = size / static_cast<float>(n);
    const float h = step * 0.01f;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            const float x = x0 + step * static_cast<float>(j), y = y0 + step * static_cast<float>(i);
            const Vec3 normal =
                Vec3{height(x - h, y) - height(x + h, y), height(x, y - h) - height(x, y + h), 2 * h}.Normalized();
            land.vertices.push_back({{x, y, height(x, y)}, normal, attribute(x, y)});
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const uint16_t a = static_cast<uint16_t>(i * (n + 1) + j), b = static_cast<uint16_t>(a + 1);
            const uint16_t c = static_cast<uint16_t>(a + n + 1), d = static_cast<uint16_t>(c + 1);
            land.indices.insert(land.indices.end(), {a, b, c, c, b, d});
        }
    }
    return land;
}

// Fills the terrain's bounds, grids, collision cells and segment shapes from a land held in memory:
// what the queries read. The segment meshes carry only their collision lists (one empty chunk, so
// that the shapes take them), named after the land so that a collision cache left by another land
// is never taken for this one.
inline void FillTerrain(Terrain& terrain, const TerrainGeometry& land) {
    std::vector<Vec3> points;
    for (const TerrainVertex& v : land.vertices) {
        points.push_back(v.position);
    }
    terrain.matrix = Matrix4::Identity();
    terrain.ComputeBounds(points);
    terrain.BuildGrids(land.vertices, land.indices);
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i + 2 < land.indices.size(); i += 3) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            t.vertex[k] = points[land.indices[i + static_cast<std::size_t>(k)]];
        }
        Triangle::ComputeNormal(t);
        triangles.push_back(t);
    }
    terrain.collision.Clear();
    terrain.collision.land = WeldLandTriangles(triangles);
    terrain.collision.AssignCells(
        static_cast<int32_t>(std::floor(terrain.minX)), static_cast<int32_t>(std::floor(terrain.minY)),
        static_cast<int32_t>(std::ceil(terrain.maxX)), static_cast<int32_t>(std::ceil(terrain.maxY)));
    uint32_t landHash = 2166136261u;
    for (const Triangle& t : triangles) {
        for (const Vec3& v : t.vertex) {
            for (const float c : {v.x, v.y, v.z}) {
                uint32_t bits;
                std::memcpy(&bits, &c, sizeof bits);
                landHash = (landHash ^ bits) * 16777619u;
            }
        }
    }
    int columns, rows;
    terrain.SegmentLayout(columns, rows);
    terrain.segments.clear();
    terrain.shapes.clear();
    terrain.rectangles.clear();
    for (std::vector<Mesh>& meshes : terrain.lodMeshes) {
        meshes.clear();
        meshes.reserve(static_cast<std::size_t>(columns * rows));
    }
    for (int j = 0; j < rows; ++j) {
        for (int k = 0; k < columns; ++k) {
            const float w = terrain.width / static_cast<float>(columns), d = terrain.depth / static_cast<float>(rows);
            const SegmentRect r = {
                terrain.minX + w * static_cast<float>(k), terrain.minX + w * static_cast<float>(k + 1),
                terrain.minY + d * static_cast<float>(j), terrain.minY + d * static_cast<float>(j + 1)};
            Mesh mesh;
            MeshData& data = *mesh.Data();
            for (const Triangle& t : triangles) {
                // Triangles reaching into the cell (in their bounds) belong to it, as clipped pieces would.
                const float lowX = std::min({t.vertex[0].x, t.vertex[1].x, t.vertex[2].x});
                const float highX = std::max({t.vertex[0].x, t.vertex[1].x, t.vertex[2].x});
                const float lowY = std::min({t.vertex[0].y, t.vertex[1].y, t.vertex[2].y});
                const float highY = std::max({t.vertex[0].y, t.vertex[1].y, t.vertex[2].y});
                if (lowX <= r.maxX && highX >= r.minX && lowY <= r.maxY && highY >= r.minY) {
                    for (const Vec3& v : t.vertex) {
                        data.collisionIndices.push_back(static_cast<uint16_t>(data.collisionPoints.size()));
                        data.collisionPoints.push_back(v);
                    }
                }
            }
            if (data.collisionPoints.empty()) {
                continue;
            }
            data.name = "synthetic " + std::to_string(landHash) + " - segment " + std::to_string(j * columns + k);
            data.chunks.resize(1);
            terrain.rectangles.push_back(r);
            terrain.lodMeshes[0].push_back(mesh);
            terrain.lodMeshes[1].emplace_back();
            terrain.lodMeshes[2].emplace_back();
        }
    }
    terrain.BuildSegmentShapes(0.0f);
    terrain.BuildSegmentGrid();
}
