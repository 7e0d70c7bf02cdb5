#include "world/terrain/Terrain.h"

#include "core/DataFault.h"
#include "core/FileUtil.h"
#include "core/ScopedLock.h"
#include "model/Bone.h"
#include "model/ChunkBuffers.h"
#include "model/MeshChunk.h"
#include "model/Model.h"
#include "render/RenderLock.h"
#include "world/terrain/TerrainCachePaths.h"
#include "world/terrain/TerrainCacheSource.h"

bool Terrain::Load(const std::string& modelPath) {
    FreeSegments();
    collision.Clear();
    const std::string cachePath = TerrainSegmentsPath(modelPath);
    const std::string gridPath = TerrainCollisionPath(TerrainCacheStem(modelPath));
    // A cache named like this land's may have been built from another land of the same file name or
    // from this one before it changed, and a grid beside it with another cache: they are read only
    // when the cache's record says both are this land's.
    const bool own = GetFileLength(cachePath) > 0 && TerrainCacheIsOwn(modelPath, cachePath, gridPath);
    // A segment cache without its collision grid would leave the ground without collision: both are
    // built again then.
    const bool segmentsRead = own && ReadCache(cachePath);
    const bool cached = segmentsRead && collision.Load(TerrainCacheStem(modelPath));
    if (!cached) {
        const std::string refused = segmentsRead ? gridPath : cachePath;
        // A cache that is not this land's was told as such.
        if (own && GetFileLength(refused) > 0) {
            ReportRefusedCache(refused, CacheRefusal::Damaged);
        }
        FreeSegments();
        collision.Clear();
        const LandBuild build = BuildFromModel(modelPath, cachePath);
        if (build != LandBuild::Built) {
            // A missing model is still the level's terrain name; a wrong layout is refused.
            if (build == LandBuild::Missing) {
                name = modelPath;
            }
            FreeSegments();
            collision.Clear();
            attributeGrid.clear();
            normalGrid.clear();
            heightGrid.clear();
            minX = maxX = minY = maxY = width = depth = 0.0f;
            ScatterGrass();
            return false;
        }
    } else {
        // Identifier 0 takes the collision caches the build wrote, whatever model they came from.
        BuildSegmentShapes(0.0f);
    }
    if (segmentGrid.empty()) {
        BuildSegmentGrid();
    }
    ScatterGrass();
    name = modelPath;
    return true;
}

Terrain::LandBuild Terrain::BuildFromModel(const std::string& modelPath, const std::string& cachePath) {
    ScopedLock lock(RenderLock);
    Model model;
    // The model's own mesh is only read: the terrain's copies are made in memory, so the cached
    // model stays as loaded for the next build.
    if (!model.Load(modelPath, false, true, false) || !model.Root() || model.Root()->children.empty()) {
        return LandBuild::Missing;
    }
    const Bone* node = model.Root()->children[0];
    const MeshData* data = node->mesh.Data();
    ChunkGeometry chunk;
    if (!data || data->chunks.empty() || !ReadChunkGeometry(data->chunks[0], chunk)) {
        return LandBuild::Missing;
    }
    TerrainGeometry land;
    if (!PrepareLandGeometry(chunk, true, land)) {
        return LandBuild::WrongLayout;
    }
    matrix = Matrix4::FromMatrix3(node->localRotation);
    std::vector<Vec3> points(land.vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = land.vertices[i].position;
    }
    ComputeBounds(points);
    if (!LandSound(points)) {
        ReportDataFault(modelPath, 0, "the land's points span no area or reach beyond any land; it is refused");
        return LandBuild::Refused;
    }
    collision.Build(points, land.indices, TerrainCacheStem(modelPath), minX, minY, maxX, maxY);
    TerrainGeometry lod1, lod2;
    BuildLowerLod(lod1, land);
    BuildLowerLod(lod2, lod1);
    lodVertices[0] = land.vertices;
    lodVertices[1] = lod1.vertices;
    lodVertices[2] = lod2.vertices;
    if (!BuildSegments(land, lodMeshes[0], true, modelPath) || !BuildSegments(lod1, lodMeshes[1], false, modelPath) ||
        !BuildSegments(lod2, lodMeshes[2], false, modelPath)) {
        return LandBuild::Missing;
    }
    BuildGrids(land.vertices, land.indices);
    BuildSegmentShapes(model.Data() ? model.Data()->RandomID : -1.0f);
    BuildSegmentGrid();
    WriteCache(cachePath, modelPath);
    // The cache keeps the segments as cut; the meshes of this run are welded once more.
    for (Mesh& mesh : lodMeshes[0]) {
        mesh.BuildCollisionMesh();
        mesh.Weld(false);
    }
    for (int lod = 1; lod < 3; ++lod) {
        for (Mesh& mesh : lodMeshes[lod]) {
            mesh.Weld(false);
        }
    }
    return LandBuild::Built;
}
