#include "core/Random.h"
#include "model/Bone.h"
#include "model/Model.h"
#include "physics/PhysicsSystem.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "tests/units/ai/BattleGame_host.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "units/ai/BonePoint.h"
#include "world/Tree.h"
#include "world/WorldTypes.h"

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The land02 level with its walls, crates, vehicles and trees, loaded as the game loads it in a
// folder of the generated game data.
class LevelQueriesTest : public WorldTest {
protected:
    static void SetUpTestSuite() { battle_game::Generate(); }
    static void TearDownTestSuite() { battle_game::Remove(); }

    LevelQueriesTest() : previous(std::filesystem::current_path()) {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = 32;
        setup.height = 32;
        EXPECT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        battle_game::LoadTables();
        world.setup.gameType = GameSlayer;
        EXPECT_TRUE(world.LoadLevel(battle_game::SourceData + "levels/land02.txt", LevelAll));
    }
    ~LevelQueriesTest() override {
        world.Clear();
        Model::ClearCache();
        std::filesystem::current_path(previous);
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }

    // The ground the whole segment meets: the land cast as a ray without a reach, kept within the
    // segment's length.
    bool PlainGroundHit(const Segment& segment, RayHit& hit) const {
        const Vec3 delta = segment.end - segment.start;
        const Ray ray = {segment.start, delta * (1.0f / delta.Length())};
        return world.terrain.Raycast(ray, hit.point, hit.normal, false, false) &&
               Vec3::DistanceSquared(segment.start, hit.point) <= Vec3::Dot(delta, delta);
    }

    std::filesystem::path previous;
};

void ExpectSameHit(bool plainFound, const RayHit& plain, bool found, const RayHit& hit) {
    ASSERT_EQ(plainFound, found);
    if (plainFound) {
        ASSERT_EQ(plain.part, hit.part);
        ASSERT_EQ(0.0f, Vec3::DistanceSquared(plain.point, hit.point));
        ASSERT_EQ(0.0f, Vec3::DistanceSquared(plain.normal, hit.normal));
    }
}

// The land is cast no farther than a segment reaches or than the nearest object a sight ray meets;
// every hit must still be the one of the plain casts: short steps down to the ground from above it
// and from just under it, shots skimming the slopes, sight rays between soldiers' heights.
TEST_F(LevelQueriesTest, BoundedCastsOverTheLevelHitWhatThePlainCastsHit) {
    ASSERT_TRUE(world.loadProblems.empty()) << world.loadProblems.front();
    ASSERT_GE(world.genericObjects.size(), 10u);
    constexpr float Downright = -1.0f;
    struct Shape {
        float lowest, highest;  // of the start above the ground
        float steepest;         // downward slope of the direction
        float shortest, longest;
    };
    const Shape shapes[] = {
        {-0.3f, 0.8f, Downright, 0.8f, 0.8f},  // a foot's reach straight down
        {-0.3f, 0.5f, 8.0f, 0.2f, 1.5f},       // a step down a slope
        {0.2f, 3.0f, 0.3f, 5.0f, 60.0f},       // a shot along the slopes
        {-1.0f, 20.0f, 4.0f, 0.5f, 200.0f}     // anything
    };
    for (const unsigned seed : {4u, 23u, 58u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> across(-240.0f, 240.0f);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::uniform_real_distribution<float> turn(-3.14159f, 3.14159f);
        const auto lerp = [&](float low, float high) { return low + (high - low) * unit(random); };
        std::vector<Ray> sights;
        for (int i = 0; i < 2000; ++i) {
            const Shape& shape = shapes[i % 4];
            const float x = across(random);
            const float y = across(random);
            const Vec3 start = {x, y, world.terrain.HeightAt(x, y) + lerp(shape.lowest, shape.highest)};
            const float heading = turn(random);
            const Vec3 direction =
                shape.steepest == Downright
                    ? Vec3{0.0f, 0.0f, -1.0f}
                    : Vec3{std::cos(heading), std::sin(heading), -lerp(-0.2f, shape.steepest)}.Normalized();
            const Segment segment = {start, start + direction * lerp(shape.shortest, shape.longest)};
            RayHit plain;
            RayHit hit;
            const bool plainFound = PlainGroundHit(segment, plain);
            const bool found = world.physics.CastSegment(segment, QueryTerrain, hit, nullptr, 3, 0);
            plain.part = &world.terrain;
            SCOPED_TRACE(i);
            ExpectSameHit(plainFound, plain, found, hit);
            sights.push_back({start + Vec3{0.0f, 0.0f, 1.5f}, direction});
        }
        std::vector<std::pair<bool, RayHit>> plainSights;
        for (const Ray& ray : sights) {
            RayHit hit;
            const bool found = world.physics.CastRay(ray, QueryAll, hit, nullptr, 0, 1);
            plainSights.push_back({found, hit});
        }
        const RayPass::Scope pass(world.physics.rayPass);
        for (std::size_t i = 0; i < sights.size(); ++i) {
            SCOPED_TRACE(i);
            RayHit hit;
            const bool found = world.physics.CastRay(sights[i], QueryAll, hit, nullptr, 0, 1);
            ExpectSameHit(plainSights[i].first, plainSights[i].second, found, hit);
        }
    }
}

// Short casts that straddle the borders of the land's segments, where a triangle may belong to
// two segments and the nearer one, or the earlier of two at the same distance, must win: the
// feet's reach straight down and short slanted steps, just inside, on and just beyond each edge.
TEST_F(LevelQueriesTest, ShortCastsOverSegmentBordersHitWhatThePlainCastsHit) {
    ASSERT_GE(world.terrain.rectangles.size(), 4u);
    std::mt19937 random(77u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float offsets[] = {-0.07f, -0.01f, -0.0001f, 0.0f, 0.0001f, 0.01f, 0.07f};
    int hits = 0;
    for (const SegmentRect& rect : world.terrain.rectangles) {
        for (int k = 0; k < 40; ++k) {
            const float along = unit(random);
            const float offset = offsets[k % 7];
            // Alternately a point on an upright edge and on a level one.
            const float x = k % 2 ? rect.maxX + offset : rect.minX + (rect.maxX - rect.minX) * along;
            const float y = k % 2 ? rect.minY + (rect.maxY - rect.minY) * along : rect.maxY + offset;
            const Vec3 start = {x, y, world.terrain.HeightAt(x, y) - 0.3f + 1.1f * unit(random)};
            const Vec3 direction =
                k % 4 < 2 ? Vec3{0.0f, 0.0f, -1.0f}
                          : Vec3{unit(random) - 0.5f, unit(random) - 0.5f, -0.2f - unit(random)}.Normalized();
            const Segment segment = {start, start + direction * (0.8f + 4.0f * unit(random) * (k % 3 == 0))};
            RayHit plain;
            RayHit hit;
            const bool plainFound = PlainGroundHit(segment, plain);
            const bool found = world.physics.CastSegment(segment, QueryTerrain, hit, nullptr, 0, 0);
            ASSERT_EQ(plainFound, found) << x << " " << y;
            if (found) {
                ++hits;
                ASSERT_EQ(0, std::memcmp(&plain.point, &hit.point, sizeof(Vec3))) << x << " " << y;
                ASSERT_EQ(0, std::memcmp(&plain.normal, &hit.normal, sizeof(Vec3))) << x << " " << y;
            }
        }
    }
    // Most casts reach the ground, so the comparison above is not an empty one.
    EXPECT_GT(hits, static_cast<int>(world.terrain.rectangles.size()) * 20);
}

// The ray a soldier looks along at another: from head to head.
Ray SightRay(Soldier& from, Soldier& to) {
    const Vec3 eye = BoneWorldPoint(*from.model.FindBone("Head"));
    Vec3 offset = BoneWorldPoint(*to.model.FindBone("Head")) - eye;
    if (Vec3::Dot(offset, offset) < 0.1f) {
        offset = {1.0f, 0.0f, 0.0f};
    }
    return {eye, offset.Normalized()};
}

// Soldiers of both sides fight among the level's walls, vehicles and trees, over the weapons and
// scrap of those a blast threw down. Frame after frame, inside a side's sight pass, a soldier sees
// another it faces exactly when the nearest hit of the cast from its head towards the other's head
// is the other: nearer walls, soldiers, trees, slopes of the land and scrap hide it.
TEST_F(LevelQueriesTest, InASightPassASoldierSeesAnotherExactlyWhenTheCastHitsItFirst) {
    enum Answer { Seen, BehindLand, BehindTree, BehindOther, AnswerCount };
    std::array<int, AnswerCount> answers{};
    // The trees grow branches to hit, as the game's trees do; they go before their templates.
    struct GrownTrees {
        explicit GrownTrees(World& world) : world(world) { Tree::LoadTemplates(); }
        ~GrownTrees() {
            world.Clear();
            Tree::FreeTemplates();
        }
        World& world;
    } trees(world);
    world.Clear();
    ASSERT_TRUE(world.LoadLevel(battle_game::SourceData + "levels/land02.txt", LevelAll));
    // Each seed brings new fights to the level.
    for (const unsigned seed : {3u, 41u}) {
        SCOPED_TRACE(seed);
        SeedGameRandom(seed);
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> across(-170.0f, 170.0f);
        std::uniform_real_distribution<float> around(-25.0f, 25.0f);
        // Four fights over the land, its hills and its trees.
        Vec3 fights[4];
        for (Vec3& fight : fights) {
            fight = {across(random), across(random), 0.0f};
        }
        for (int i = 0; i < 40; ++i) {
            const int side = i % 2;
            const Vec3 fight = fights[i / 2 % 4];
            const float x = fight.x + around(random) + (side == 0 ? -10.0f : 10.0f);
            const float y = fight.y + around(random);
            world.CreateSoldier(i % 5, side, {x, y, world.terrain.HeightAt(x, y) + 1.0f}, side == 0 ? 0.0f : 3.14159f);
        }
        // Twins standing in one spot until the first frame parts them: a look at them meets both at
        // the same distance, and the one listed first hides the other.
        for (const Vec3& fight : fights) {
            const Vec3 spot = {fight.x + 20.0f, fight.y, world.terrain.HeightAt(fight.x + 20.0f, fight.y) + 1.0f};
            world.CreateSoldier(0, 1, spot, 3.14159f);
            world.CreateSoldier(0, 1, spot, 3.14159f);
        }
        // A blast in each fight leaves fallen soldiers' scrap and weapons lying about.
        for (const Vec3& fight : fights) {
            const float x = fight.x - 10.0f;
            world.physics.Explode({{x, fight.y, world.terrain.HeightAt(x, fight.y)}, 10.0f}, 400.0f, nullptr);
        }
        for (int frame = 0; frame <= 40; ++frame) {
            if (frame > 0) {
                world.Update(1.0f / 30.0f);
            }
            if (frame % 10 != 0) {
                continue;
            }
            SCOPED_TRACE(frame);
            ASSERT_FALSE(world.looseScrap.empty());
            const RayPass::Scope pass(world.physics.rayPass);
            for (Soldier* looker : world.soldiers) {
                for (Soldier* other : world.soldiers) {
                    // The fallen fall apart and have no head to look from.
                    if (other == looker || looker->health <= 0.0f || other->health <= 0.0f ||
                        !looker->CanSeePoint(other->body.position)) {
                        continue;
                    }
                    RayHit nearest;
                    const bool found =
                        world.physics.CastRay(SightRay(*looker, *other), QueryAll, nearest, looker, 0, 0);
                    const bool seen = found && nearest.part == other;
                    ASSERT_EQ(seen, looker->CanSeeSoldier(other));
                    ++answers[seen                             ? Seen
                              : nearest.partKind == HitTerrain ? BehindLand
                              : nearest.partKind == HitTree    ? BehindTree
                                                               : BehindOther];
                }
            }
        }
    }
    // Every kind of answer came up often enough that none of the comparisons above was an empty one.
    EXPECT_GT(answers[Seen], 1000);
    EXPECT_GT(answers[BehindOther], 300);
    EXPECT_GT(answers[BehindLand], 100);
    EXPECT_GT(answers[BehindTree], 20);
}

}  // namespace
