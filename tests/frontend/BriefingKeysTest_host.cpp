#include "app/DirectInputKeys.h"
#include "tests/frontend/FlatLandLesson_host.h"
#include "units/PlayerController.h"
#include "world/World.h"

#include <gtest/gtest.h>

namespace {

using BriefingKeys = FlatLandLesson;

// A key that is both a bound action and a typed character reaches the briefing twice, often a frame
// apart; each press must still show the next line, never pass over one unread.
TEST_F(BriefingKeys, EachPressOfSpaceOrFShowsTheNextLine) {
    const Press presses[] = {
        {"Space, key first", DikSpace, ' ', Arrival::KeyFirst},
        {"F, key first", DikF, 'f', Arrival::KeyFirst},
        {"Space, character first", DikSpace, ' ', Arrival::CharacterFirst},
        {"F, character first", DikF, 'f', Arrival::CharacterFirst},
        {"Space, together", DikSpace, ' ', Arrival::Together},
        {"F, together", DikF, 'f', Arrival::Together},
    };
    const DialogueQueue& dialogue = PlayerController::Instance().world->dialogue;
    for (int frame = 0; frame < 400 && !dialogue.IsWaitingForKey(); ++frame) Frame();
    ASSERT_TRUE(dialogue.IsWaitingForKey()) << "the briefing starts";
    ASSERT_EQ(std::size(presses), dialogue.lines.size()) << "a press for each line of the briefing";
    for (const Press& press : presses) {
        const std::size_t before = dialogue.lines.size();
        Work(press);
        EXPECT_EQ(before - 1, dialogue.lines.size()) << press.name;
        if (dialogue.lines.size() != before - 1) break;
    }
}

}  // namespace
