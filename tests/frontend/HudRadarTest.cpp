/*
 * Checks where the radar puts soldiers, how its trails age, and how squad markers are sorted into
 * vertex batches. Place is tested alone; the trail test feeds sources to one radar and steps it
 * with Age, so its numbers depend on the order of the calls. Marker filling is resumed from the
 * index that the previous pass returned.
 */
#include "frontend/HudRadar.h"
#include "frontend/SquadMarkerBatches.h"

#include <gtest/gtest.h>

TEST(HudRadarTest, TheFacingPointsToTheTopAndFarSoldiersSitOnTheRim) {
    const Vec3 self = {10.0f, 20.0f, 0.0f};
    const struct {
        Vec3 facing;
        Vec3 offset;
        float x, y;
    } cases[] = {
        {{1, 0, 0}, {30, 0, 0}, 0, -30},   {{0, 1, 0}, {0, 30, 0}, 0, -30}, {{-1, 0, 0}, {-30, 0, 0}, 0, -30},
        {{0, -1, 0}, {0, -30, 0}, 0, -30}, {{1, 0, 0}, {-30, 0, 0}, 0, 30}, {{1, 0, 0}, {0, 500, 0}, 70, 0},
        {{0, 1, 0}, {-500, 0, 5}, 70, 0},  {{1, 0, 0}, {0, 0, 9}, 0, 0},
    };
    for (const auto& c : cases) {
        // Screen y grows downwards, so 30 units ahead gives y = -30 whichever way the soldier
        // faces. An offset of 500 is pulled in to the radius of 70, height is ignored, and a
        // soldier straight overhead lands on the centre.
        const RadarBlip blip = HudRadar::Place(self, c.facing, self + c.offset, 70.0f, RadarBlip::Foe);
        EXPECT_NEAR(c.x, blip.x, 1e-3f) << c.facing.x << "," << c.facing.y << " " << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(c.y, blip.y, 1e-3f) << c.facing.x << "," << c.facing.y << " " << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(RadarBlip::Foe, blip.kind);
    }
}

TEST(HudRadarTest, SamplesLeaveFadingTrailsThatAreNotDrawnOverTheirSource) {
    HudRadar radar;
    radar.sources = {{0, 0, 1, RadarBlip::Self}, {20, 0, 1, RadarBlip::Friend}};
    radar.Age(0.1f);
    EXPECT_TRUE(radar.blips.empty());
    radar.Age(0.1f);
    ASSERT_EQ(2u, radar.blips.size());
    EXPECT_EQ(2u, radar.DrawList().size());
    // Until now both samples lay on their sources and were left out of the list. Moving the source
    // to 25 uncovers the sample at 20, listed after the two sources.
    radar.sources[1].x = 25.0f;
    const std::vector<RadarBlip> list = radar.DrawList();
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(20.0f, list[2].x);
    // Each long frame samples again; the oldest samples die once their second is over.
    radar.Age(0.9f);
    // Ageing comes before sampling: the first pair falls from 0.1 to below zero and goes, the
    // second drops to 0.8, and a new pair enters at 1.0.
    radar.Age(0.2f);
    ASSERT_EQ(4u, radar.blips.size());
    EXPECT_FLOAT_EQ(0.8f, radar.blips[0].life);
    EXPECT_FLOAT_EQ(1.0f, radar.blips[3].life);
    EXPECT_EQ(25.0f, radar.blips[3].x);
}

TEST(SquadMarkerBatchesTest, MarkersGoToTheirTypesBatchAndOverflowIntoFurtherPasses) {
    const struct {
        int type;
        int batch;
    } types[] = {{0, 3}, {1, 2}, {4, 1}, {2, 0}, {3, 0}, {5, 0}};
    for (const auto& t : types) {
        EXPECT_EQ(t.batch, SquadMarkerBatches::BatchOfSoldierType(t.type)) << t.type;
    }

    std::vector<SquadMarkerBatches::Marker> markers(130, {{1, 2, 3}, 0});
    markers.push_back({{0, 0, 0}, 4});
    SquadMarkerBatches batches;
    const std::size_t next = batches.Fill(markers, 0, {1, 0, 0}, {0, 0, 1});
    EXPECT_EQ(125u, next);
    // Each marker takes six vertices, so 125 markers make 750.
    EXPECT_EQ(750u, batches.batches[3].size());
    const MarkerVertex& corner = batches.batches[3][0];
    EXPECT_NEAR(0.8f, corner.position.x, 1e-5f);
    EXPECT_NEAR(5.7f, corner.position.z, 1e-5f);
    batches.Clear();
    // The second pass takes the other 5 markers of type 0 (30 vertices) and the one of type 4, and
    // returns the list's size when nothing is left.
    EXPECT_EQ(markers.size(), batches.Fill(markers, next, {1, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(30u, batches.batches[3].size());
    EXPECT_EQ(6u, batches.batches[1].size());
}
