/*
 * Drives a DialogueQueue by hand and checks its state after each sequence of calls. The helpers
 * build single lines and a filled queue that is not yet started. The tests start it, pass time
 * with Update and read the front line, its remaining seconds and the active flag.
 */
#include "frontend/DialogueQueue.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

DialogueLine Line(float seconds, const char* format = "") {
    DialogueLine line;
    line.seconds = seconds;
    line.text.format = format;
    return line;
}

DialogueQueue Queue(std::initializer_list<float> seconds) {
    DialogueQueue queue;
    for (float s : seconds) {
        queue.Push(Line(s));
    }
    return queue;
}

}  // namespace

TEST(DialogueQueueTest, LinesEndAfterTheirTimeAndTheQueueStopsWhenEmpty) {
    // Overshoot is not carried over: one step of 2.5 against {2, 3} ends the first line and leaves
    // the second its full 3.0. An empty queue stays active after Start until the first Update,
    // even one of 0 seconds.
    const struct {
        std::initializer_list<float> seconds;
        std::initializer_list<float> steps;
        std::size_t linesLeft;
        bool active;
        float remaining;
    } cases[] = {
        {{2.0f, 3.0f}, {1.5f}, 2, true, 0.5f},
        {{2.0f, 3.0f}, {2.5f}, 1, true, 3.0f},
        {{2.0f, 3.0f}, {2.5f, 3.5f}, 0, false, 0.0f},
        {{99.0f}, {98.9f}, 1, true, 0.1f},
        {{99.0f}, {98.9f, 0.2f}, 0, false, 0.0f},
        {{}, {}, 0, true, 0.0f},
        {{}, {0.0f}, 0, false, 0.0f},
    };
    for (const auto& c : cases) {
        DialogueQueue queue = Queue(c.seconds);
        queue.Start();
        for (float dt : c.steps) {
            queue.Update(dt);
        }
        EXPECT_EQ(c.linesLeft, queue.lines.size());
        EXPECT_EQ(c.active, queue.active);
        EXPECT_NEAR(c.remaining, queue.remaining, 1e-4f);
        EXPECT_EQ(c.active && c.linesLeft > 0, queue.Front() != nullptr);
    }
}

TEST(DialogueQueueTest, ALongLineWaitsForAKeyUntilItsTimerIsCleared) {
    DialogueQueue queue = Queue({100.0f, 4.0f});
    EXPECT_FALSE(queue.IsWaitingForKey());
    queue.Start();
    queue.Update(60.0f);
    EXPECT_TRUE(queue.IsWaitingForKey());
    // The short Update that follows ends the line, and its 0.01 seconds are not charged to the
    // next one, which keeps exactly 4.
    queue.SetTimer(0.0f);
    queue.Update(0.01f);
    EXPECT_FALSE(queue.IsWaitingForKey());
    EXPECT_EQ(4.0f, queue.remaining);
}

TEST(DialogueQueueTest, StoppingKeepsTheLinesAndTheirTime) {
    DialogueQueue queue = Queue({5.0f});
    queue.Start();
    queue.Update(1.0f);
    queue.Stop();
    // A stopped queue ignores this time, so 5 - 1 = 4 seconds remain.
    queue.Update(10.0f);
    EXPECT_EQ(nullptr, queue.Front());
    EXPECT_EQ(4.0f, queue.remaining);
    queue.Push(Line(1.0f, "second"));
    EXPECT_EQ(4.0f, queue.remaining);
    queue.Clear();
    EXPECT_TRUE(queue.lines.empty());
    EXPECT_FALSE(queue.active);
}

TEST(DialogueQueueTest, CopiesOfALineAreIndependent) {
    DialogueQueue queue;
    DialogueLine line = Line(3.0f, "Hello");
    line.text.integers = {7};
    queue.Push(line);
    // Both edits come after Push, so storage shared with the queued line would show below.
    line.text.integers.push_back(8);
    line.text.format = "changed";
    queue.Start();
    ASSERT_NE(nullptr, queue.Front());
    EXPECT_EQ("Hello", queue.Front()->text.format);
    EXPECT_EQ(std::vector<int>{7}, queue.Front()->text.integers);
}
