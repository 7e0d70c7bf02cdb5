#pragma once

#include "core/Matrix4.h"
#include "core/Ray.h"
#include "model/Mesh.h"
#include "physics/collision/CollisionShape.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"
#include "world/terrain/GrassTuft.h"
#include "world/terrain/SegmentCells.h"
#include "world/terrain/TerrainCollision.h"
#include "world/terrain/TerrainGeometry.h"
#include "world/terrain/TerrainVertex.h"

#include <cstdint>
#include <limits>
#include <list>
#include <string>
#include <vector>

class VisibilityUpdater;
class World;

// A segment's cell in the ground plane.
struct SegmentRect {
    float minX, maxX, minY, maxY;
};

// What one segment draws and collides with.
struct TerrainSegment {
    Mesh* lod[3];
    CollisionShape* shape;
    SegmentRect* rect;
};

// The level of detail (0 to 2) and land texture (0 to 2) of a segment at a distance from the
// camera; low detail takes the farthest of both.
int TerrainLevelOfDetail(float distance, bool lowDetail);
int TerrainTextureFor(float distance, bool lowDetail);

// The heightfield landscape of a level, made from one land model: segments at three levels of
// detail, a collision shape per segment, four 256 by 256 sample grids and the collision cell grid.
class Terrain {
public:
    static constexpr int kGridSize = 256;
    static constexpr int kGridCells = kGridSize * kGridSize;

    explicit Terrain(World* owner);
    ~Terrain();
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    void SetVisibility(VisibilityUpdater* updater) { visibility = updater; }

    // Queries; the grid ones need a loaded terrain. Points outside take the nearest edge sample.
    float HeightAt(float x, float y) const;
    float SampleAttribute(float x, float y) const;
    Vec3 NormalAt(float x, float y) const;
    int SegmentAt(float x, float y) const;  // -1 outside
    // The exact ground under the point from the collision cells.
    bool GroundAt(float x, float y, float& height, Vec3* normal, int32_t* entry) const;
    // Only the segments under the ray's crossings of the lowest, mean and highest height.
    bool RaycastFast(const Ray& ray, Vec3& point, Vec3& normal, bool skipBackFaces) const;
    // The nearest hit over all segments (after RaycastFast when fast); hits farther than reach from
    // the ray's origin may be left out.
    bool Raycast(const Ray& ray, Vec3& point, Vec3& normal, bool fast, bool skipBackFaces,
                 float reach = std::numeric_limits<float>::infinity()) const;
    void CollectSegmentShapes(std::vector<CollisionShape*>& out) const;

    // Loading. False only when the land model's vertex layout is not the terrain's.
    bool Load(const std::string& modelPath);
    bool ReadCache(const std::string& path);
    bool ReadCacheBytes(const uint8_t* bytes, std::size_t size);
    // The cache of the land built from the model, with the record of what it was built from.
    void WriteCache(const std::string& path, const std::string& modelPath) const;
    bool WriteCacheBytes(std::vector<uint8_t>& out) const;
    void ComputeBounds(const std::vector<Vec3>& points);
    void BuildGrids(const std::vector<TerrainVertex>& vertices, const std::vector<uint16_t>& indices);
    void BuildSegmentGrid();
    bool HasGrids() const { return !heightGrid.empty(); }
    // A regular grid over the terrain with (1 - keep) of the source's vertex density.
    void ResampleMesh(TerrainGeometry& out, const TerrainGeometry& source, float keep) const;
    void BuildLowerLod(TerrainGeometry& out, const TerrainGeometry& source) const;
    // Columns and rows of segments: 8 along the longer side; none for an extent without area (or
    // beyond the land limit).
    void SegmentLayout(int& columns, int& rows) const;
    // Whether every point lies within the land limit and the extent is cut into at least one segment.
    bool LandSound(const std::vector<Vec3>& points) const;
    // Cuts the source into the segment cells: new cells and rectangles when makeRectangles, else the
    // cells of the LOD 0 segments. False when a mesh cannot be made.
    bool BuildSegments(const TerrainGeometry& source, std::vector<Mesh>& out, bool makeRectangles,
                       const std::string& modelPath);
    // A collision shape per LOD 0 segment (its .col cache checked against the model identifier, 0
    // taking any), in the terrain's frame, and the segment records.
    void BuildSegmentShapes(float modelId);

    // Materials, drawing and grass.
    void SetupMaterials();
    void Draw(bool lowDetail);
    void DrawGrass();
    void Update(float dt);
    void UpdateGrass(float dt);
    void ScatterGrass();
    // All tufts within 100 units of a camera at (cx, cy), and about one in ten up to 200.
    static bool TuftWanted(const GrassTuft& tuft, float cx, float cy);

    VisibilityUpdater* visibility = nullptr;
    World* world;
    std::string name;
    Texture landTextures[3];
    Texture landNormalTexture;
    std::vector<TerrainSegment> segments;
    TerrainCollision collision;
    Matrix4 matrix;
    std::vector<Mesh> lodMeshes[3];
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    float width = 0.0f, depth = 0.0f;
    std::vector<TerrainVertex> lodVertices[3];
    std::vector<float> attributeGrid;
    std::vector<Vec3> normalGrid;
    std::vector<float> heightGrid;
    std::vector<int32_t> segmentGrid;
    std::vector<CollisionShape> shapes;
    SegmentCells segmentReach;  // which segments a short ray can meet
    std::vector<SegmentRect> rectangles;
    std::vector<int32_t> segmentCells;  // per segment: its cell number in the segment layout
    float minHeight = 0.0f, meanHeight = 0.0f, maxHeight = 0.0f;
    ShaderProgram groundProgram;
    bool volumeTexturesInUse = false;
    int32_t groundLevel = 0;
    ShaderProgram grassProgram;
    Texture grassTexture;
    std::vector<GrassTuft> grassTufts;
    std::vector<uint8_t> tuftListed;  // per tuft: 1 while in the active list
    std::list<GrassTuft*> activeTufts;
    int32_t scanIndex = 0;
    std::list<GrassTuft*>::iterator cursor;
    float grassTime = 0.0f;
    float windPhase = 0.0f;
    unsigned debugBlink = 0;

private:
    float GridX(float x) const { return (x - minX) / width * static_cast<float>(kGridSize); }
    float GridY(float y) const { return (y - minY) / depth * static_cast<float>(kGridSize); }
    void FreeSegments();
    void DrawNormalsNear(Vec3 eye) const;
    enum class LandBuild { Built, Missing, WrongLayout, Refused };
    LandBuild BuildFromModel(const std::string& modelPath, const std::string& cachePath);
};
