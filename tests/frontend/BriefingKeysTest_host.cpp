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
    FramesUntil([] { return Hud().IsDialogueShown(); }, kFramesPerSecond);
    ASSERT_EQ(std::size(presses), dialogue.lines.size()) << "a press for each line of the briefing";
    for (const Press& press : presses) {
        const std::size_t before = dialogue.lines.size();
        Work(press);
        EXPECT_EQ(before - 1, dialogue.lines.size()) << press.name;
        if (dialogue.lines.size() != before - 1) break;
    }
}

// The briefing's box opens over a third of a second: a press while it opens reads no line, and
// the first line, once in view, waits for the next press.
TEST_F(BriefingKeys, APressWhileTheBoxOpensReadsNoLine) {
    const Press presses[] = {
        {"Space, together", DikSpace, ' ', Arrival::Together},
        {"Space, key first", DikSpace, ' ', Arrival::KeyFirst},
        {"Space, character first", DikSpace, ' ', Arrival::CharacterFirst},
        {"F, together", DikF, 'f', Arrival::Together},
    };
    const DialogueQueue& dialogue = PlayerController::Instance().world->dialogue;
    for (int frame = 0; frame < 400 && !dialogue.IsWaitingForKey(); ++frame) Frame();
    ASSERT_TRUE(dialogue.IsWaitingForKey()) << "the briefing starts";
    const std::size_t lines = dialogue.lines.size();
    const DialogueLine* first = &dialogue.lines.front();
    // Three frames a press: four presses fill the first 0.24 s.
    for (const Press& press : presses) {
        Work(press, 2, 3);
        EXPECT_EQ(lines, dialogue.lines.size()) << press.name;
    }
    Frames(kFramesPerSecond / 5);
    EXPECT_EQ(first, &dialogue.lines.front()) << "the first line stands";
    Work({"Space, together", DikSpace, ' ', Arrival::Together});
    EXPECT_EQ(lines - 1, dialogue.lines.size()) << "the next press reads it";
}

}  // namespace
