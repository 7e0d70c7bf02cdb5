#include "physics/BodyParts.h"
#include "tests/units/ai/FlatLandBots.h"
#include "units/PickupQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using DroppedScrapTest = FlatLandBotTest;

// A soldier takes a head that lies settled on the land, walks off with it stored and falls: the head
// falls from where the soldier fell and lies there, its shape with it, so that whoever walks up to it
// (a scavenging bot goes where the piece lies) touches and takes it, at slow and at fast frame rates.
TEST_F(DroppedScrapTest, AStoredPieceDroppedByAFallenSoldierLiesWhereItFell) {
    constexpr float Settle = 6.0f;  // seconds for thrown pieces to land and their smoke to clear
    const Vec3 fallsAt = {60.0f, 30.0f, 0.0f};
    AtRatesAndSeeds({4.0f, 8.0f, 30.0f}, [&](float framesPerSecond) {
        const float frame = 1.0f / framesPerSecond;
        const auto run = [&](float seconds) {
            for (int step = 0; step < static_cast<int>(seconds * framesPerSecond); ++step) {
                world.Update(frame);
            }
        };
        Soldier* fallen = AddSoldier(0, {30.0f, 30.0f, 0.0f});
        fallen->health = 0.0f;
        DamageBodyPart(*fallen, "Chest", BodyPartShot, {1.0f, 0.0f, 0.0f}, {30.0f, 30.0f, 1.0f});
        run(Settle);
        const auto head = std::find_if(world.looseScrap.begin(), world.looseScrap.end(),
                                       [](const ScrapPiece* piece) { return piece->bone->name == "Head"; });
        ASSERT_NE(head, world.looseScrap.end());
        ScrapPiece* piece = *head;
        ASSERT_TRUE(piece->body.resting) << "the head has not settled";

        Soldier* carrier = AddSoldier(0, {piece->body.position.x, piece->body.position.y, 0.0f});
        run(frame);
        ASSERT_EQ(world.looseScrap.end(), std::find(world.looseScrap.begin(), world.looseScrap.end(), piece))
            << "the carrier did not take the head it stood on";
        carrier->SetPosition(fallsAt);
        run(frame);
        carrier->health = 0.0f;
        carrier->Die();
        run(Settle);

        const Vec3 lies = piece->body.position;
        EXPECT_LT(std::hypot(lies.x - fallsAt.x, lies.y - fallsAt.y), 3.0f)
            << "it lies at " << lies.x << ", " << lies.y;
        const Vec3 shape = piece->collision->GetSphere().center;
        EXPECT_LT(std::hypot(shape.x - lies.x, shape.y - lies.y), 1.0f)
            << "its shape stayed at " << shape.x << ", " << shape.y;
        const std::vector<PickupHit> touched = PickupsInSphere(world, {lies, 1.0f});
        EXPECT_TRUE(std::any_of(touched.begin(), touched.end(), [&](const PickupHit& hit) {
            return hit.kind == PickupHit::Scrap && world.looseScrap[static_cast<std::size_t>(hit.index)] == piece;
        })) << "one standing where it lies does not touch it";
    });
}

}  // namespace
