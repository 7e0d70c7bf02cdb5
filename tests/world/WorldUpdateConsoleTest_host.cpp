/*
 * Checks that bots get a zero time step while the AI is off, whether the debug pane or the world
 * stops it.
 */
#include "app/DebugPane.h"
#include "tests/app/HostUserFolder.h"
#include "tests/world/WorldUpdateFixture.h"

namespace {

TEST_F(WorldUpdateTest, WithoutAiTheBotsThinkWithZero) {
    HostUserFolder user;
    DebugPane::Create();
    DebugPane::Instance()->SetState(DebugPaneState::Ai, false);
    world.Update(0.1f);
    // The pane is gone before the second update, so there the world's own switch works alone.
    DebugPane::Destroy();
    EXPECT_EQ(Expected(0.1f, 0.1f, 0.0f, false), recorder.calls);

    recorder.calls.clear();
    world.SetAiEnabled(false);
    world.Update(0.1f);
    EXPECT_EQ(Expected(0.1f, 0.1f, 0.0f, false), recorder.calls);

    // Without the player's input its soldier is a bot too.
    recorder.calls.clear();
    PlayerController::Instance().inputEnabled = false;
    world.Update(0.1f);
    EXPECT_EQ(0.0f, recorder.calls[0].dt);
}

}  // namespace
