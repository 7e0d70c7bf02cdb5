#include "content/Generators.h"
#include "content/Output.h"
#include "model/Bone.h"
#include "model/ChunkBuffers.h"
#include "model/ChunkGeometry.h"
#include "model/MeshChunk.h"
#include "model/Model.h"
#include "physics/collision/ModelCollision.h"
#include "tests/SourceRoot.h"
#include "tests/model/ModelFolder_host.h"
#include "world/GenericObject.h"
#include "world/World.h"
#include "world/WorldTypes.h"
#include "world/terrain/TerrainGeometry.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace {

using LevelObjects = ModelFolderTest;

struct Extent {
    float bottom = std::numeric_limits<float>::infinity();
    float top = -std::numeric_limits<float>::infinity();
};

// The lowest and highest points of the node's shape and those below it, where they stand.
void Measure(CollisionNode& node, Extent& extent) {
    node.UpdateHull();
    for (const Vec3& vertex : node.hull.vertices) {
        extent.bottom = std::min(extent.bottom, vertex.z);
        extent.top = std::max(extent.top, vertex.z);
    }
    for (CollisionNode* child : node.children) Measure(*child, extent);
}

// The height of a land model under a point: the triangle that holds the point, read as the
// terrain reads the model, interpolated there. Triangles are binned by cell of a coarse grid.
class LandHeights {
public:
    explicit LandHeights(const std::string& path) {
        Model model;
        EXPECT_TRUE(model.Load(path, false, true, false)) << path;
        const MeshData* data =
            model.Root() && !model.Root()->children.empty() ? model.Root()->children[0]->mesh.Data() : nullptr;
        ChunkGeometry chunk;
        if (!data || data->chunks.empty() || !ReadChunkGeometry(data->chunks[0], chunk) ||
            !PrepareLandGeometry(chunk, true, land)) {
            ADD_FAILURE() << path;
            return;
        }
        for (const TerrainVertex& vertex : land.vertices) {
            low = std::min({low, vertex.position.x, vertex.position.y});
            high = std::max({high, vertex.position.x, vertex.position.y});
        }
        for (std::size_t t = 0; t + 2 < land.indices.size(); t += 3) {
            float x0 = high, x1 = low, y0 = high, y1 = low;
            for (std::size_t k = 0; k < 3; ++k) {
                const Vec3& p = land.vertices[land.indices[t + k]].position;
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            for (int i = Cell(x0); i <= Cell(x1); ++i)
                for (int j = Cell(y0); j <= Cell(y1); ++j) bins[i * Cells + j].push_back(t);
        }
    }

    float At(float x, float y) const {
        for (std::size_t t : bins[Cell(x) * Cells + Cell(y)]) {
            const Vec3& a = land.vertices[land.indices[t]].position;
            const Vec3& b = land.vertices[land.indices[t + 1]].position;
            const Vec3& c = land.vertices[land.indices[t + 2]].position;
            const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            if (area == 0.0f) continue;
            const float u = ((b.x - x) * (c.y - y) - (c.x - x) * (b.y - y)) / area;
            const float v = ((c.x - x) * (a.y - y) - (a.x - x) * (c.y - y)) / area;
            if (u < -1e-4f || v < -1e-4f || u + v > 1.0f + 1e-4f) continue;
            return a.z * u + b.z * v + c.z * (1.0f - u - v);
        }
        ADD_FAILURE() << "no land under (" << x << ", " << y << ")";
        return 0.0f;
    }

private:
    static constexpr int Cells = 64;
    int Cell(float coordinate) const {
        return std::clamp(static_cast<int>((coordinate - low) / (high - low) * Cells), 0, Cells - 1);
    }

    TerrainGeometry land;
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    std::vector<std::size_t> bins[Cells * Cells];
};

// The highest ground under the object: at the points of a fine grid where a ray straight down
// meets it.
float HighestGroundUnder(const LandHeights& land, GenericObject& object) {
    const Vec3 at = object.GetPosition();
    const float reach = object.collision.GetSphere().radius;
    float highest = -std::numeric_limits<float>::infinity();
    for (float dx = -reach; dx <= reach; dx += 0.25f) {
        for (float dy = -reach; dy <= reach; dy += 0.25f) {
            const float x = at.x + dx, y = at.y + dy;
            RayHit hit;
            if (ModelCollision::IntersectRay({{x, y, at.z + 100.0f}, {0.0f, 0.0f, -1.0f}}, object.collision, hit, 3,
                                             false))
                highest = std::max(highest, land.At(x, y));
        }
    }
    return highest;
}

// The objects that stay where a level's Generic rows set them (walls, rocks) rest on its land: the
// lowest point of each reaches the ground under it, and no more than three quarters of it is
// buried there.
TEST_F(LevelObjects, TheShippedLevelsStandingObjectsRestOnTheLand) {
    content::Output generated("data");
    content::GenerateTerrain(generated);
    content::GenerateMiscModels(generated);
    ASSERT_TRUE(generated.Failures().empty()) << generated.Failures().front();
    int checked = 0;
    const struct {
        const char* level;
        const char* land;
    } levels[] = {{"flag01", "land03"},   {"land02", "land02"},       {"land03", "land03"},
                  {"title", "titlehill"}, {"tutorial01", "tutorial"}, {"tutorial03", "tutorial"}};
    std::map<std::string, std::unique_ptr<LandHeights>> lands;
    for (const auto& [level, landName] : levels) {
        std::unique_ptr<LandHeights>& land = lands[landName];
        if (!land) land = std::make_unique<LandHeights>(std::string("data\\models\\land\\") + landName + ".mbm");
        World world(nullptr);
        ASSERT_TRUE(world.LoadLevel(std::string(SourceRoot) + "/data/levels/" + level + ".txt", LevelGeneric));
        for (GenericObject* object : world.genericObjects) {
            // Crates and barrels fall to the ground; the control points are rows of their own section.
            const bool controlPoint =
                std::find(world.controlPoints.begin(), world.controlPoints.end(), object) != world.controlPoints.end();
            if (object->IsDynamic() || controlPoint) continue;
            object->Update(0.0f);
            object->collision.UpdateTransforms();
            Extent extent;
            Measure(*object->collision.root, extent);
            const float ground = HighestGroundUnder(*land, *object);
            const Vec3 at = object->GetPosition();
            EXPECT_LT(extent.bottom - ground, 0.05f)
                << level << ": " << object->modelPath << " at (" << at.x << ", " << at.y << ") floats";
            EXPECT_GT(extent.top - ground, (extent.top - extent.bottom) * 0.25f)
                << level << ": " << object->modelPath << " at (" << at.x << ", " << at.y << ") is buried";
            ++checked;
        }
    }
    EXPECT_EQ(14, checked);
}

}  // namespace
