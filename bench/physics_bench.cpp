// The world queries under a battle-like load: 64 soldiers of eleven body parts and 32 placed
// objects on flat ground. Bots' line-of-sight rays (every list, triangle level) against the same
// rays over the terrain only and against node-box level, projectile-like segment sweeps, and the
// weld of a hull against the plain quadratic search.
#include "core/IndexedTriangles.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "model/MeshChunk.h"
#include "model/Model.h"
#include "physics/PhysicsSystem.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/ModelCollision.h"
#include "scene/SceneRenderer.h"
#include "units/Soldier.h"
#include "world/ModelObject.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

// The bodies stand 8 to a row, so 64 of them fill an 8 by 8 field; CastSightRays also wraps its
// target numbers at this count.
constexpr int kSoldiers = 64;
// Also laid 8 to a row, which gives 4 rows, spaced twice as far apart in y as the soldiers' rows
// so that both cover the same field.
constexpr int kObjects = 32;
constexpr int kFaceCells = 6;  // each box face is a 6 x 6 grid of quads: 432 triangles a part

// A box whose faces are grids of quads, so that the parts have box trees worth descending.
void FillGridBox(Mesh& mesh, const std::string& name, Vec3 half) {
    MeshData* data = mesh.Data();
    data->name = name;
    data->chunks.resize(1);
    // Each of the six faces adds its own 7 x 7 points and shares none with its neighbours: 294
    // points in all, so every index fits in 16 bits.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            // u and v follow axis in cyclic order, so u cross v points along +axis on all three
            // axes; the winding below relies on it.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Taken before the face's points are added, so it is the index of the face's first
            // point.
            const uint16_t base = static_cast<uint16_t>(data->collisionPoints.size());
            for (int j = 0; j <= kFaceCells; ++j) {
                for (int i = 0; i <= kFaceCells; ++i) {
                    float p[3];
                    // Points are laid out on a cube from -1 to 1 and scaled by half at the end; i
                    // = 3 of 6 gives 0, the middle of the face.
                    p[axis] = side;
                    p[u] = -1.0f + 2.0f * static_cast<float>(i) / kFaceCells;
                    p[v] = -1.0f + 2.0f * static_cast<float>(j) / kFaceCells;
                    data->collisionPoints.push_back({p[0] * half.x, p[1] * half.y, p[2] * half.z});
                }
            }
            for (int j = 0; j < kFaceCells; ++j) {
                for (int i = 0; i < kFaceCells; ++i) {
                    // Rows hold kFaceCells + 1 = 7 points, so c lies one row above a, and d one
                    // above b. For i = 2, j = 1 on the first face: a = 9, b = 10, c = 16, d = 17.
                    const uint16_t a = static_cast<uint16_t>(base + j * (kFaceCells + 1) + i);
                    const uint16_t b = static_cast<uint16_t>(a + 1), c = static_cast<uint16_t>(a + kFaceCells + 1),
                                   d = static_cast<uint16_t>(c + 1);
                    // a, b, c turns counter-clockwise seen from +axis. On the -1 side the last two
                    // corners of both triangles are swapped, so that all faces of the box wind
                    // outward.
                    const bool flip = side < 0.0f;
                    data->collisionIndices.insert(data->collisionIndices.end(),
                                                  {a, flip ? c : b, flip ? b : c, b, flip ? c : d, flip ? d : c});
                }
            }
        }
    }
}

Bone* AddPart(Bone* parent, const char* name, Vec3 at, Vec3 half) {
    Bone* bone = NewBone();
    bone->name = name;
    // The offset is given from the parent part: the head's 0.55 adds to the chest's 0.45 and the
    // hip's 1.0.
    bone->SetPosition(at, true);
    FillGridBox(bone->mesh, std::string("bench_") + name, half);
    parent->AddChild(bone);
    return bone;
}

// Hip, chest, head, two arms of two parts and two legs of two parts.
void BuildBody(Model& model) {
    // The empty model comes first: the lines below use its data and its root.
    model.CreateEmpty(false);
    model.Data()->RandomID = 0.5f;
    Bone* hip = AddPart(model.Root(), "Hip", {0, 0, 1.0f}, {0.3f, 0.2f, 0.15f});
    Bone* chest = AddPart(hip, "Chest", {0, 0, 0.45f}, {0.3f, 0.2f, 0.3f});
    AddPart(chest, "Head", {0, 0, 0.55f}, {0.15f, 0.15f, 0.15f});
    // Each side adds four parts, two of an arm and two of a leg, which with hip, chest and head
    // makes eleven. The sign of side mirrors x and picks the L or R name.
    for (float side : {-1.0f, 1.0f}) {
        Bone* upper =
            AddPart(chest, side < 0 ? "LUpperArm" : "RUpperArm", {0.4f * side, 0, 0.1f}, {0.08f, 0.08f, 0.2f});
        AddPart(upper, side < 0 ? "LLowerArm" : "RLowerArm", {0, 0, -0.4f}, {0.07f, 0.07f, 0.2f});
        Bone* thigh = AddPart(hip, side < 0 ? "LUpperLeg" : "RUpperLeg", {0.15f * side, 0, -0.4f}, {0.1f, 0.1f, 0.25f});
        AddPart(thigh, side < 0 ? "LLowerLeg" : "RLowerLeg", {0, 0, -0.5f}, {0.08f, 0.08f, 0.25f});
    }
}

class QuietRenderer : public SceneRenderer {
public:
    // Both requests do nothing, so no drawing work enters the measured times.
    void RequestPoolRebuild(int) override {}
    void RebuildPoolsNow(int) override {}
};

// The battle field, built once for all benchmarks of the run.
struct Battle {
    Battle() {
        folder = std::filesystem::temp_directory_path() / "kexo-physics-bench";
        std::filesystem::create_directories(folder / "gen" / "data" / "collision");
        // This moves the whole process: relative paths opened from here on resolve inside the
        // temporary folder, where the gen folders were just made.
        std::filesystem::current_path(folder);
        CreateCollisionPools();
        world = std::make_unique<World>(&renderer);
        world->terrain.minX = world->terrain.minY = -100.0f;
        world->terrain.maxX = world->terrain.maxY = 100.0f;
        for (int i = 0; i < kSoldiers; ++i) {
            // Every soldier is created at the origin; the place on the field comes from the root
            // of the body attached below. Soldier 13 stands at x = 25, y = 5.
            Soldier* soldier = world->CreateSoldier(0, i % 2, {0, 0, 0}, 0.0f);
            bodies.push_back(std::make_unique<Model>());
            BuildBody(*bodies.back());
            bodies.back()->Root()->SetPosition({static_cast<float>(i % 8) * 5.0f, static_cast<float>(i / 8) * 5.0f, 0},
                                               false);
            soldier->collision.Attach(*bodies.back(), "bench_soldier");
            soldier->collision.UpdateSphere();
        }
        for (int i = 0; i < kObjects; ++i) {
            objects.push_back(std::make_unique<ModelObject>());
            ModelObject& object = *objects.back();
            object.model.CreateEmpty(false);
            // Crates are 2 wide and sit halfway between the soldiers' columns and rows, so they
            // block some sight lines without overlapping a body's position.
            AddPart(object.model.Root(), "Crate",
                    {2.5f + static_cast<float>(i % 8) * 5.0f, 2.5f + static_cast<float>(i / 8) * 10.0f, 1.0f},
                    {1, 1, 1});
            object.collision.Attach(object.model, "bench_object");
            world->modelObjects.push_back(&object);
        }
    }

    // From soldier i's head toward soldier j's head.
    Ray SightLine(int i, int j) {
        // The node is used unchecked, so each body must have a part named "Head", as BuildBody
        // gives it. i and j must differ, or there is no direction to normalize.
        const Vec3 from = world->soldiers[static_cast<std::size_t>(i)]->collision.FindNode("Head")->centre;
        const Vec3 to = world->soldiers[static_cast<std::size_t>(j)]->collision.FindNode("Head")->centre;
        return {from, (to - from).Normalized()};
    }

    QuietRenderer renderer;
    std::filesystem::path folder;
    std::vector<std::unique_ptr<Model>> bodies;
    std::vector<std::unique_ptr<ModelObject>> objects;
    // Declared last so that it is destroyed first: it holds plain pointers to the renderer and the
    // objects, and its soldiers' collision is attached to the bodies.
    std::unique_ptr<World> world;
};

Battle& TheBattle() {
    // Built on the first call, which the callers make before their timed loops, so the setup is
    // not measured.
    static Battle battle;
    return battle;
}

// Every soldier looks at seven others, as the bots' sight checks do.
void CastSightRays(benchmark::State& state, unsigned mask, int level) {
    Battle& battle = TheBattle();
    // Done before the rays are made, since SightLine reads the head nodes' centres.
    for (Soldier* soldier : battle.world->soldiers) {
        soldier->collision.UpdateTransforms();
    }
    std::vector<Ray> rays;
    std::vector<Soldier*> lookers;
    for (int i = 0; i < kSoldiers; ++i) {
        for (int k = 1; k <= 7; ++k) {
            // A step of 9 is one row and one column on, so soldier 0 looks along the diagonal at
            // 9, 18, up to 63. k * 9 never reaches a multiple of 64, so nobody looks at himself.
            rays.push_back(battle.SightLine(i, (i + k * 9) % kSoldiers));
            // Each ray starts in the middle of the looker's own head, so the looker is passed to
            // the query with it.
            lookers.push_back(battle.world->soldiers[static_cast<std::size_t>(i)]);
        }
    }
    int hits = 0;
    for (auto _ : state) {
        for (std::size_t r = 0; r < rays.size(); ++r) {
            RayHit hit;
            hits += battle.world->physics.CastRay(rays[r], mask, hit, lookers[r], level, 1) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    // Items are single rays: 64 x 7 = 448 an iteration.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rays.size()));
}

// The last argument is the depth of the test: 3 goes down to triangles, 2 stops at the node boxes.
void BM_SightRaysAllListsTriangles(benchmark::State& state) { CastSightRays(state, QueryAll, 3); }
void BM_SightRaysAllListsNodeBoxes(benchmark::State& state) { CastSightRays(state, QueryAll, 2); }
void BM_SightRaysTerrainOnly(benchmark::State& state) { CastSightRays(state, QueryTerrain, 3); }

// Short segments through the field, as a projectile's move of one frame.
void BM_ProjectileSweeps(benchmark::State& state) {
    Battle& battle = TheBattle();
    // A fixed seed, so that repeated runs sweep the same segments.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-2.0f, 40.0f);
    std::uniform_real_distribution<float> height(0.2f, 2.0f);
    std::vector<Segment> moves;
    for (int i = 0; i < 512; ++i) {
        const Vec3 start = {across(random), across(random), height(random)};
        // About 1.66 long and falling by 0.05, so a move that starts at the lowest height, 0.2,
        // still ends at 0.15.
        moves.push_back({start, start + Vec3{1.5f, 0.7f, -0.05f}});
    }
    int hits = 0;
    for (auto _ : state) {
        for (const Segment& move : moves) {
            RayHit hit;
            hits += battle.world->physics.CastSegment(move, QueryAll, hit, nullptr, 3, 1) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(moves.size()));
}

// The hull weld of one body part's triangles (with their points repeated per triangle, as meshes
// come) against the plain search over all earlier vertices.
std::vector<Triangle> PartTriangles(int copies) {
    Mesh mesh;
    FillGridBox(mesh, "weld", {1, 1, 1});
    std::vector<Triangle> triangles;
    const MeshData& data = *mesh.Data();
    for (int c = 0; c < copies; ++c) {
        for (std::size_t i = 0; i + 2 < data.collisionIndices.size(); i += 3) {
            Triangle t{};
            for (int k = 0; k < 3; ++k) {
                // Copies are shifted by 3 while the box is 2 wide, so points of different copies
                // stay 1 apart. One copy gives 1296 points at 218 distinct positions.
                t.vertex[k] = data.collisionPoints[data.collisionIndices[i + static_cast<std::size_t>(k)]] +
                              Vec3{static_cast<float>(c) * 3.0f, 0, 0};
            }
            triangles.push_back(t);
        }
    }
    return triangles;
}

void BM_WeldHashed(benchmark::State& state) {
    const std::vector<Triangle> triangles = PartTriangles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new hull each time, so every iteration welds from nothing and its allocations are
        // timed too.
        IndexedTriangles hull;
        IndexedTriangles::Build(hull, triangles);
        benchmark::DoNotOptimize(hull.vertices.data());
    }
}

void BM_WeldPlain(benchmark::State& state) {
    const std::vector<Triangle> triangles = PartTriangles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<Vec3> vertices;
        std::vector<int32_t> indices;
        for (const Triangle& t : triangles) {
            for (Vec3 p : t.vertex) {
                int32_t found = -1;
                // The search ends at the first kept vertex within the tolerance, so a point joins
                // the earliest match. With none kept yet, found stays -1 and the point becomes
                // vertex 0.
                for (std::size_t v = 0; v < vertices.size() && found < 0; ++v) {
                    if (Vec3::NearlyEqual(vertices[v], p, IndexedTriangles::WeldTolerance)) {
                        found = static_cast<int32_t>(v);
                    }
                }
                if (found < 0) {
                    vertices.push_back(p);
                    found = static_cast<int32_t>(vertices.size() - 1);
                }
                indices.push_back(found);
            }
        }
        benchmark::DoNotOptimize(indices.data());
    }
}

}  // namespace

BENCHMARK(BM_SightRaysAllListsTriangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SightRaysAllListsNodeBoxes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SightRaysTerrainOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProjectileSweeps)->Unit(benchmark::kMicrosecond);
// One and eight copies, 432 and 3456 triangles. The plain search's comparisons grow roughly with
// the square of the copies, which the pair of sizes brings out.
BENCHMARK(BM_WeldHashed)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeldPlain)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
