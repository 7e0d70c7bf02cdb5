/*
 * Makes coarser versions of the land by resampling it from above, cuts each level into the same
 * grid of cells, and builds a collision shape for each LOD 0 segment. BuildSegments has to run for
 * LOD 0 with makeRectangles set before it runs for lower levels: that pass records in rectangles
 * and segmentCells which cells hold land, and later passes only follow those lists.
 * BuildSegmentShapes comes last and joins three levels, shapes and rectangles by segment index.
 * The segments point into those lists, which must stay put afterwards.
 */
#include "world/terrain/Terrain.h"

#include "core/Aabb.h"
#include "core/ClampToInt.h"
#include "core/FileUtil.h"
#include "core/TriangleClip.h"
#include "model/MeshChunk.h"
#include "physics/collision/BoxTreeNode.h"
#include "world/terrain/LandLimit.h"
#include "world/terrain/TerrainSampling.h"
#include "world/terrain/TriangleBins.h"

#include <algorithm>
#include <cmath>

namespace {

// ResampleMesh uses one minus this value, so raising it gives a coarser grid: 0.7 feeds 0.3 of the
// source's vertex count into the grid's density.
constexpr float kLowerLodKeep = 0.7f;
// Segments along the terrain's longer side.
constexpr int kSegmentsPerSide = 8;
// The clip boxes reach this far up and down, and this far past the terrain's border.
constexpr float kClipHeight = 1000.0f;
constexpr float kBorderMargin = 1.0f;

// A corner of a clipped piece: normal and attribute blended from the source triangle's corners.
TerrainVertex BlendCorner(const TerrainVertex* corners, const Triangle& source, Vec3 point) {
    const Vec3 w = Triangle::EdgeDistanceWeights(source, point);
    const float weight[3] = {w.x, w.y, w.z};
    TerrainVertex out = {point, {0, 0, 0}, 0.0f};
    for (int k = 0; k < 3; ++k) {
        out.normal += corners[k].normal * weight[k];
        out.attribute += corners[k].attribute * weight[k];
    }
    out.normal.Normalize();
    return out;
}

// The triangles of the source that lie in the box, whole or clipped, three vertices each.
void CollectCell(const TerrainGeometry& source, const TriangleBins& bins, const Aabb& box,
                 std::vector<TerrainVertex>& out) {
    std::vector<int> candidates;
    // This tests bounds only, so the clip below still decides. The bins must have been built from
    // this same source, since t indexes its triangles.
    bins.InRect(box.min.x, box.min.y, box.max.x, box.max.y, candidates);
    std::vector<Triangle> pieces;
    for (int t : candidates) {
        TerrainVertex corners[3];
        Triangle triangle;
        for (int k = 0; k < 3; ++k) {
            corners[k] = source.vertices[source.indices[static_cast<std::size_t>(3 * t + k)]];
            triangle.vertex[k] = corners[k].position;
        }
        if (!ClipTriangleToBox(triangle, box, &pieces)) {
            continue;
        }
        // A true result without pieces stands for a triangle wholly inside, whose corners are
        // copied unblended.
        if (pieces.empty()) {
            out.insert(out.end(), corners, corners + 3);
            continue;
        }
        for (const Triangle& piece : pieces) {
            for (const Vec3& corner : piece.vertex) {
                out.push_back(BlendCorner(corners, triangle, corner));
            }
        }
    }
}

// Every box and hull vertex of the shape in the terrain's frame at once: the land never moves, and
// the queries of the render and light map threads then only read the shape.
void TransformBelow(CollisionShape& shape, BoxTreeNode* node) {
    if (node->children.empty()) {
        shape.TransformNodeHull(node);
        return;
    }
    shape.TransformChildren(node);
    for (BoxTreeNode* child : node->children) {
        TransformBelow(shape, child);
    }
}

void BringToWorld(CollisionShape& shape) {
    shape.UpdateBox();
    if (shape.boxRoot) {
        TransformBelow(shape, shape.boxRoot);
    }
}

TriangleBins BinGeometry(const TerrainGeometry& geometry) {
    std::vector<Vec3> corners;
    corners.reserve(geometry.indices.size());
    for (std::size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            corners.push_back(geometry.vertices[geometry.indices[i + static_cast<std::size_t>(k)]].position);
        }
    }
    TriangleBins bins;
    bins.Build(corners);
    return bins;
}

}  // namespace

// Samples the source downwards at grid points and joins neighbouring hits into triangles, two per
// grid square. out is emptied before source is read, so the two must be different objects.
void Terrain::ResampleMesh(TerrainGeometry& out, const TerrainGeometry& source, float keep) const {
    out = {};
    if (width <= 0.0f || depth <= 0.0f) {
        return;
    }
    // For a 100 by 100 land with 10000 vertices and keep 0.7, k is 0.3, mx is 30 and w is 160, so
    // columns is the root of 4800, about 69. The grid overhangs the land by mx and my on each
    // side.
    const float k = (1.0f - keep) * static_cast<float>(source.vertices.size()) / (width * depth);
    const float mx = width * k, my = depth * k;
    const float x0 = minX - mx, y0 = minY - my, w = width + 2 * mx, d = depth + 2 * my;
    // At least two points each way are needed for one square. A 255 by 257 grid has 65535 points
    // and passes; 256 by 256 has 65536 and is refused.
    const int columns = ClampToInt(std::sqrt(w * mx), "the land's resampled grid"),
              rows = ClampToInt(std::sqrt(d * my), "the land's resampled grid");
    // Out vertices are numbered in 16 bits: a grid that could exceed them is not made.
    if (columns < 2 || rows < 2 || static_cast<int64_t>(columns) * rows > 65535) {
        return;
    }
    const TerrainMeshSampler sampler(source.vertices, source.indices);
    std::vector<TerrainVertex> points(static_cast<std::size_t>(columns * rows));
    std::vector<int> valid(points.size(), 0), number(points.size(), -1);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const float x = x0 + w * static_cast<float>(j) / static_cast<float>(columns);
            const float y = y0 + d * static_cast<float>(i) / static_cast<float>(rows);
            const std::size_t at = static_cast<std::size_t>(i * columns + j);
            valid[at] = sampler.SampleDown(x, y, points[at]) ? 1 : 0;
        }
    }
    // Gives a point its output number at first use, so points that no triangle uses never reach
    // out.vertices and shared corners are stored once.
    auto use = [&](std::size_t at) {
        if (number[at] < 0) {
            number[at] = static_cast<int>(out.vertices.size());
            out.vertices.push_back(points[at]);
        }
        out.indices.push_back(static_cast<uint16_t>(number[at]));
    };
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j + 1 < columns; ++j) {
            const std::size_t a = static_cast<std::size_t>(i * columns + j), b = a + 1;
            const std::size_t dd = a + static_cast<std::size_t>(columns), e = dd + 1;
            // With 4 columns, i = 1 and j = 2 give corners 6, 7, 10 and 11. Both triangles share
            // the diagonal from b to dd and wind the same way. Each is tested alone, so a miss at
            // e costs only the second.
            const std::size_t triangles[2][3] = {{a, b, dd}, {dd, b, e}};
            for (const auto& triangle : triangles) {
                if (valid[triangle[0]] && valid[triangle[1]] && valid[triangle[2]]) {
                    for (std::size_t corner : triangle) {
                        use(corner);
                    }
                }
            }
        }
    }
}

void Terrain::BuildLowerLod(TerrainGeometry& out, const TerrainGeometry& source) const {
    ResampleMesh(out, source, kLowerLodKeep);
    if (out.vertices.empty() || out.indices.empty()) {
        out = {};
    }
}

void Terrain::SegmentLayout(int& columns, int& rows) const {
    // Written as a negated test so that a NaN size fails it too and gets an empty grid.
    if (!(width > 0.0f && depth > 0.0f && width <= 2.0f * LandLimit && depth <= 2.0f * LandLimit)) {
        columns = rows = 0;
        return;
    }
    const bool wide = width >= depth;
    // The longer side gets 8.08 cut to 8; the extra hundredth keeps rounding from cutting it to 7.
    // A 1000 by 500 land has (0.5 + 0.05) * 8 = 4.4, so 4 rows.
    columns = static_cast<int>((wide ? 1.01f : width / depth + 0.05f) * kSegmentsPerSide);
    rows = static_cast<int>((wide ? depth / width + 0.05f : 1.01f) * kSegmentsPerSide);
}

// Clips the source to each cell, welds the pieces and makes one mesh per cell. On false, out may
// hold only part of the segments.
bool Terrain::BuildSegments(const TerrainGeometry& source, std::vector<Mesh>& out, bool makeRectangles,
                            const std::string& modelPath) {
    out.clear();
    int columns, rows;
    SegmentLayout(columns, rows);
    const TriangleBins bins = BinGeometry(source);
    const std::string prefix = GetFileName(modelPath) + " - segment ";
    const std::string suffix = ", for " + std::to_string(columns) + "x" + std::to_string(rows);
    if (makeRectangles) {
        rectangles.clear();
        segmentCells.clear();
    }
    // The lower levels follow the cells that LOD 0 kept, so segment i is the same cell at every level
    // even where a cell of LOD 0 held no triangle.
    const int cellCount = makeRectangles ? columns * rows : static_cast<int>(rectangles.size());
    for (int n = 0; n < cellCount; ++n) {
        SegmentRect cell;
        int index;
        if (makeRectangles) {
            index = n;
            const int j = n / columns, k = n % columns;
            const float cellWidth = width / static_cast<float>(columns), cellDepth = depth / static_cast<float>(rows);
            // Neighbours compute their shared border with the same expression, so they meet
            // without a gap or overlap.
            cell = {minX + static_cast<float>(k) * cellWidth, minX + static_cast<float>(k + 1) * cellWidth,
                    minY + static_cast<float>(j) * cellDepth, minY + static_cast<float>(j + 1) * cellDepth};
            cell.minX -= k == 0 ? kBorderMargin : 0.0f;
            cell.maxX += k == columns - 1 ? kBorderMargin : 0.0f;
            cell.minY -= j == 0 ? kBorderMargin : 0.0f;
            cell.maxY += j == rows - 1 ? kBorderMargin : 0.0f;
        } else {
            cell = rectangles[static_cast<std::size_t>(n)];
            index = segmentCells[static_cast<std::size_t>(n)];
        }
        const Aabb box = {{cell.minX, cell.minY, -kClipHeight}, {cell.maxX, cell.maxY, kClipHeight}};
        std::vector<TerrainVertex> collected;
        CollectCell(source, bins, box, collected);
        // Only LOD 0 may skip an empty cell. A lower level has to keep a segment there, or its
        // later segments would shift against rectangles.
        if (makeRectangles && collected.empty()) {
            continue;
        }
        std::vector<uint32_t> sequence(collected.size()), welded;
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            sequence[i] = static_cast<uint32_t>(i);
        }
        TerrainGeometry geometry;
        WeldTerrainVertices(collected, sequence, geometry.vertices, welded);
        // A chunk addresses its vertices and indices in 16 bits.
        if (geometry.vertices.size() > 65535 || welded.size() > 65535) {
            return false;
        }
        geometry.indices.assign(welded.begin(), welded.end());
        out.emplace_back();
        if (!MakeTerrainMesh(out.back(), prefix + std::to_string(index) + suffix, geometry)) {
            return false;
        }
        // Recorded only after the mesh succeeded, so a finished LOD 0 pass leaves out, rectangles
        // and segmentCells equally long.
        if (makeRectangles) {
            rectangles.push_back(cell);
            segmentCells.push_back(index);
        }
    }
    return true;
}

void Terrain::BuildSegmentShapes(float modelId) {
    segments.clear();
    shapes.clear();
    // Sized once before any address is taken: segments keeps raw pointers into shapes, which later
    // growth could invalidate.
    shapes.resize(lodMeshes[0].size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        shapes[i].InitFromMesh(lodMeshes[0][i], nullptr, false, modelId);
        shapes[i].SetTransform(matrix);
        BringToWorld(shapes[i]);
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        segments.push_back({{&lodMeshes[0][i], &lodMeshes[1][i], &lodMeshes[2][i]}, &shapes[i], &rectangles[i]});
    }
    segmentReach.Build(shapes);
}
