#include "tests/units/ai/FlatLandBots.h"
#include "units/ai/AIManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A bot walking east into a wall that neither its map nor its steering knows, stepped by the world at
// a slow computer's few frames a second, when a bot steps once a frame, and at the game's own rate,
// when it steps ten times a second: it stands pressed against the wall for the same seconds before it
// notices it makes no way, and a member steps aside for the same seconds, however often it steps.
class PressedAgainstAWallTest : public FlatLandBotTest {
protected:
    static constexpr float WallFace = 98.0f;  // the wall's face toward the bot
    static constexpr float StuckSeconds = 3.0f;
    static constexpr float AsideSeconds = 1.6f;
    // The bot may have stood in the patch it makes no way in for up to a slow frame before it came
    // to the wall, and a step aside ends on a whole step.
    static constexpr float Slack = 0.3f;

    // A wall thicker than a soldier's run in the longest frame.
    void PutUpTheWall() { PutUpWall({WallFace + 2.0f, 100.0f, 1.5f}, {2.0f, 30.0f, 2.5f}); }

    // Steps the world for up to 15 s, telling the look the seconds played after each frame until it
    // has seen enough, and answers when the walker first came to the wall (-1 if never).
    float PlayAgainstTheWall(float framesPerSecond, const Soldier& walker, const std::function<bool(float)>& look) {
        constexpr float Watched = 15.0f;
        const float frame = 1.0f / framesPerSecond;
        float pressedAt = -1.0f;
        for (int step = 0; step < static_cast<int>(Watched * framesPerSecond); ++step) {
            world.Update(frame);
            const float now = static_cast<float>(step + 1) * frame;
            if (pressedAt < 0.0f && walker.body.position.x > WallFace - 1.0f) {
                pressedAt = now;
            }
            if (pressedAt >= 0.0f && look(now)) {
                break;
            }
        }
        return pressedAt;
    }
};

TEST_F(PressedAgainstAWallTest, AGuardGivesUpItsWayAfterTheSameTimeAtAnyFrameRate) {
    AtRatesAndSeeds({4.0f, 8.0f, 30.0f}, [&](float framesPerSecond) {
        Soldier* guard = AddSoldier(1, {90.0f, 100.0f, 0.0f});
        StartBots();
        PutUpTheWall();
        // Its way leads behind the wall, within its area.
        ASSERT_NO_FATAL_FAILURE(SendGuardTo(guard, {94.0f, 100.0f, 0.0f}, {104.0f, 100.0f, 0.0f}));

        float gaveUpAt = -1.0f;
        const float pressedAt = PlayAgainstTheWall(framesPerSecond, *guard, [&](float now) {
            // The leader drops its route once it notices; its side plans it a new one.
            gaveUpAt = guard->bot.pathNode ? -1.0f : now;
            return gaveUpAt >= 0.0f;
        });
        ASSERT_GE(pressedAt, 0.0f) << "it never came to the wall";
        ASSERT_GE(gaveUpAt, 0.0f) << "it never gave its way up";
        EXPECT_NEAR(gaveUpAt - pressedAt, StuckSeconds, Slack) << "seconds pressed against the wall";
    });
}

TEST_F(PressedAgainstAWallTest, AMemberStepsAsideAfterAndForTheSameTimeAtAnyFrameRate) {
    AtRatesAndSeeds({4.0f, 8.0f, 30.0f}, [&](float framesPerSecond) {
        Soldier* leader = AddSoldier(1, {106.0f, 100.0f, 0.0f});
        Soldier* member = AddSoldier(1, {90.0f, 100.0f, 0.0f});
        StartBots();
        JoinSquad(leader, member);
        ASSERT_EQ(leader->squad->leader, leader);
        leader->frozen = 1;  // behind the wall, whatever its bot chooses
        PutUpTheWall();

        float asideFrom = -1.0f;
        float asideTo = -1.0f;
        const float pressedAt = PlayAgainstTheWall(framesPerSecond, *member, [&](float now) {
            // Its step aside leads somewhat back from the wall, its way to the leader on into it.
            const bool aside = member->body.moveDirection.x < 0.0f;
            if (asideFrom < 0.0f && aside) {
                asideFrom = now;
            } else if (asideFrom >= 0.0f && !aside) {
                asideTo = now;
            }
            return asideTo >= 0.0f;
        });
        ASSERT_GE(pressedAt, 0.0f) << "it never came to the wall";
        ASSERT_GE(asideTo, 0.0f) << "it never stepped aside and back to its way";
        EXPECT_NEAR(asideFrom - pressedAt, StuckSeconds, Slack) << "seconds pressed against the wall";
        EXPECT_NEAR(asideTo - asideFrom, AsideSeconds, Slack) << "seconds of its step aside";
    });
}

}  // namespace
