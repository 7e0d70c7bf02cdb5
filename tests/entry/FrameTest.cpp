/*
 * Checks the order of the steps within one frame and the rule for when a frame may run. RunFrame
 * works on a recorder that notes each call by name, so a whole frame can be compared as one list.
 * FrameTimer is fed made-up counter readings, which keeps the results free of the real clock.
 */
#include "entry/Frame.h"
#include "entry/FrameTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frame steps that record their calls; BeginFrame answers as told.
class RecordingSteps : public FrameSteps {
public:
    void PreFrame() override { calls.push_back("preframe"); }
    bool BeginFrame(float) override {
        calls.push_back("begin");
        return beginSucceeds;
    }
    void Draw() override { calls.push_back("draw"); }
    void DrawCursor() override { calls.push_back("cursor"); }
    void EndScene() override { calls.push_back("endscene"); }
    void PollInput(float) override { calls.push_back("input"); }
    // Keeps the time step as well as the call, and its answer decides what RunFrame returns.
    bool Tick(float dt) override {
        calls.push_back("tick");
        ticks.push_back(dt);
        return tickResult;
    }
    void ClearTypedCharacters() override { calls.push_back("cleartyped"); }
    void Present() override { calls.push_back("present"); }

    // The defaults describe an ordinary frame; a test changes them before it calls RunFrame.
    bool beginSucceeds = true;
    bool tickResult = true;
    std::vector<std::string> calls;
    std::vector<float> ticks;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(Frame, DrawsThenReadsInputThenUpdatesThenPresents) {
    RecordingSteps steps;
    EXPECT_TRUE(RunFrame(steps, 0.016f));
    // Comparing the whole list also catches an extra or missing step. Input is polled before the
    // tick, so the tick works with this frame's input, and typed characters are cleared only after
    // it.
    EXPECT_EQ(steps.calls,
              (Calls{"preframe", "begin", "draw", "cursor", "endscene", "input", "tick", "cleartyped", "present"}));
    ASSERT_EQ(steps.ticks.size(), 1u);
    EXPECT_FLOAT_EQ(steps.ticks[0], 0.016f);
}

TEST(Frame, FailedBeginFrameOnlyTicks) {
    RecordingSteps steps;
    steps.beginSucceeds = false;
    EXPECT_TRUE(RunFrame(steps, 0.02f));
    EXPECT_EQ(steps.calls, (Calls{"preframe", "begin", "tick"}))
        << "no drawing, no input poll, typed characters kept, nothing presented";
    // The update still gets the full time step when nothing can be drawn.
    EXPECT_FLOAT_EQ(steps.ticks[0], 0.02f);
}

TEST(Frame, EmptyStackEndsTheLoopWithOrWithoutADrawnFrame) {
    for (bool begins : {true, false}) {
        RecordingSteps steps;
        steps.beginSucceeds = begins;
        steps.tickResult = false;
        EXPECT_FALSE(RunFrame(steps, 0.01f));
    }
}

TEST(FrameTimer, RunsAFrameOnlyPastTheMinimumStepAndAccumulatesTheRest) {
    // Counter values in microseconds; each row is the sequence of counter readings of the loop's
    // passes and the frame times the passes that ran a frame produced.
    struct Row {
        const char* what;
        // A pass that runs no frame keeps its time for the next: 504 is not enough, so the pass at
        // 1010 reports all 1010 microseconds. A pass that runs starts the count again: after 505,
        // the pass at 1010 reports 505.
        std::vector<int64_t> readings;
        std::vector<float> frames;
    } rows[] = {
        {"two short passes make one frame", {300, 600}, {0.0006f}},
        {"exactly the threshold does not run", {504, 1010}, {0.00101f}},
        {"just past the threshold runs", {505, 1010}, {0.000505f, 0.000505f}},
        {"long frames are reported unclamped", {500000, 3500000}, {0.5f, 3.0f}},
        {"no time passed", {0, 0, 0}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FrameTimer timer;
        // The counter starts at 0 and makes a million counts a second, so one count is one
        // microsecond.
        timer.Start(0, 1000000);
        std::vector<float> frames;
        for (int64_t now : row.readings) {
            // A step that is never negative in the table, so a Poll that answered true without
            // setting it would show up.
            float dt = -1.0f;
            if (timer.Poll(now, dt)) frames.push_back(dt);
        }
        // Ends the test on a mismatch, as the loop below indexes both lists by the same count.
        ASSERT_EQ(frames.size(), row.frames.size());
        for (size_t i = 0; i < frames.size(); ++i) EXPECT_NEAR(frames[i], row.frames[i], 1e-7f);
    }
}
