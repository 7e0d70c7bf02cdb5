/*
 * Drives a stack of screens through pushes, pops, replacements and ticks, and compares the calls
 * the screens receive with exact expected sequences. Screens append their name and the call to one
 * journal owned by the fixture, so the order between screens shows as well as the order within
 * one. The debug pane, whose switches steer updates, drawing and time, is a single instance
 * created before and destroyed after each test. Screens are handed over as raw pointers and
 * deleted by the stack during a tick, so a test may look at a screen only while it is stacked or
 * waiting for deletion.
 */
#include "app/StateStack.h"
#include "app/DebugPane.h"
#include "app/GameState.h"

#include "tests/app/ScratchUserFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A screen that writes what happens to it into a shared journal.
class JournalScreen : public GameState {
public:
    // The journal is kept by reference and written even from the destructor, so it must outlive
    // the screen. Here it is a fixture member, while the stacks are locals of the test bodies and
    // go first.
    JournalScreen(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    ~JournalScreen() override { journal.push_back(name + " deleted"); }

    void Update(float dt) override {
        updates.push_back(dt);
        journal.push_back(name + " update");
        // The hook runs after the entry is written, so whatever it causes in the stack appears
        // behind this screen's "update". Without a hook the function is empty, and calling it
        // would throw.
        if (onUpdate) onUpdate();
    }
    void Draw() override { journal.push_back(name + " draw"); }
    void PreFrame() override { journal.push_back(name + " preframe"); }
    void Enter() override { journal.push_back(name + " enter"); }
    void Leave() override { journal.push_back(name + " leave"); }
    std::string GetName() const override { return name; }

    std::string name;
    std::vector<std::string>& journal;
    std::vector<float> updates;
    std::function<void()> onUpdate;
};

class StateStackTest : public ::testing::Test {
protected:
    void SetUp() override { DebugPane::Create(); }
    // Runs before the fixture's members are destroyed, so the pane goes while the scratch folder
    // that takes its history still exists.
    void TearDown() override { DebugPane::Destroy(); }

    JournalScreen* Make(const std::string& name) { return new JournalScreen(name, journal); }
    void SetSwitch(DebugPaneState state, bool on) { DebugPane::Instance()->SetState(state, on); }

    ScratchUserFolder user;  // the console keeps its history there
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(StateStackTest, PushLeavesTheOldTopAndOnlyTheNewTopGetsItsFirstUpdate) {
    StateStack stack;
    JournalScreen* a = Make("A");
    JournalScreen* b = Make("B");
    stack.Push(a);
    stack.Push(b);
    EXPECT_EQ(journal, (Journal{"A enter", "A leave", "B enter"}));

    EXPECT_TRUE(stack.Tick(0.1f));
    EXPECT_TRUE(a->updates.empty());
    ASSERT_EQ(b->updates.size(), 1u);
    // The 0.1 given to the first tick does not reach the screen: a fresh top gets FirstUpdateTime
    // instead, and the caller's time only from its second update on.
    EXPECT_FLOAT_EQ(b->updates[0], StateStack::FirstUpdateTime);

    EXPECT_TRUE(stack.Tick(0.1f));
    EXPECT_FLOAT_EQ(b->updates[1], 0.1f);
    EXPECT_EQ(stack.CurrentName(), "B");
}

TEST_F(StateStackTest, PushingNullAndPoppingAnEmptyStackDoNothing) {
    StateStack stack;
    stack.Push(nullptr);
    stack.Pop();
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.CurrentName(), "none");
    EXPECT_FALSE(stack.Tick(0.1f)) << "an empty stack ends the program";
}

TEST_F(StateStackTest, ScreenPoppedInItsOwnUpdateIsDeletedAtTheEndOfThatTick) {
    StateStack stack;
    JournalScreen* below = Make("below");
    JournalScreen* top = Make("top");
    stack.Push(below);
    stack.Push(top);
    stack.Tick(0.01f);  // first update of the fresh top
    journal.clear();

    // The pop happens while the screen's own Update is still on the call stack, so deleting it at
    // once would destroy the object and the running hook under its feet.
    top->onUpdate = [&] { stack.Pop(); };
    EXPECT_TRUE(stack.Tick(0.02f));
    EXPECT_EQ(journal, (Journal{"top update", "top leave", "top deleted"}))
        << "the uncovered screen gets no Enter and the popped one lives until the end of the tick";

    journal.clear();
    EXPECT_TRUE(stack.Tick(0.03f));
    EXPECT_EQ(journal, (Journal{"below update"})) << "an uncovered screen updates again, not as a fresh push";
}

TEST_F(StateStackTest, ReplaceLeavesEveryScreenTopFirstAndQueuesThemInThatOrder) {
    StateStack stack;
    stack.Push(Make("1"));
    stack.Push(Make("2"));
    stack.Push(Make("3"));
    journal.clear();

    stack.Replace(Make("new"));
    // All old screens leave before the new one enters, and none is deleted yet: deletion waits for
    // the next tick.
    EXPECT_EQ(journal, (Journal{"3 leave", "2 leave", "1 leave", "new enter"}));
    journal.clear();
    stack.Tick(0.1f);
    // The new screen is updated before the queued ones are deleted, and those go in the order in
    // which they left.
    EXPECT_EQ(journal, (Journal{"new update", "3 deleted", "2 deleted", "1 deleted"}));
}

TEST_F(StateStackTest, ClearLeavesScreensPendingUntilTheNextTickWhichEndsTheProgram) {
    StateStack stack;
    stack.Push(Make("A"));
    stack.Clear();
    EXPECT_EQ(journal, (Journal{"A enter", "A leave"}));
    // The false result tells that nothing is stacked, yet the same call still deletes A, which
    // Clear had only queued.
    EXPECT_FALSE(stack.Tick(0.1f));
    EXPECT_EQ(journal.back(), "A deleted");
}

TEST_F(StateStackTest, FrameTimeIsClampedThenScaledByTheConsoleSwitches) {
    // The order of the steps shows in "clamped then fast": 3.0 is cut to 0.25 and then multiplied
    // by 4, giving 1.0, while scaling first would end at 0.25. Slow divides by 4, so 0.2 becomes
    // 0.05, and with both switches on the factors cancel. With time off the screen gets 0 even
    // though fast is on.
    struct Row {
        const char* what;
        float dt;
        bool time, fast, slow;
        float expected;
    } rows[] = {
        {"plain", 0.02f, true, false, false, 0.02f},
        {"clamped", 3.0f, true, false, false, 0.25f},
        {"clamped then fast", 3.0f, true, true, false, 1.0f},
        {"slow", 0.2f, true, false, true, 0.05f},
        {"fast and slow cancel", 0.2f, true, true, true, 0.2f},
        {"time off", 0.2f, false, true, false, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StateStack stack;
        JournalScreen* screen = Make("S");
        stack.Push(screen);
        stack.Tick(0.5f);  // the first update
        // The pane lives on across the rows while each row has its own stack, so all three
        // switches are set each time and nothing carries over from the row before.
        SetSwitch(DebugPaneState::Time, row.time);
        SetSwitch(DebugPaneState::Fast, row.fast);
        SetSwitch(DebugPaneState::Slow, row.slow);
        stack.Tick(row.dt);
        ASSERT_EQ(screen->updates.size(), 2u);
        EXPECT_FLOAT_EQ(screen->updates[1], row.expected);
        EXPECT_FLOAT_EQ(stack.LastFrameTime(), row.dt > 0.25f ? 0.25f : row.dt) << "the real dt is kept";
        ASSERT_EQ(stack.Statistics().size(), 1u);
        // The sum holds the second tick alone. A screen's first update is not counted, or the 0.5
        // tick above would show up here as well.
        EXPECT_FLOAT_EQ(stack.Statistics().front().seconds, row.dt > 0.25f ? 0.25f : row.dt)
            << "statistics count the clamped, unscaled time";
    }
}

TEST_F(StateStackTest, UpdateSwitchOffStopsUpdatesButNotAFreshScreensFirstOne) {
    StateStack stack;
    SetSwitch(DebugPaneState::Update, false);
    SetSwitch(DebugPaneState::Time, false);
    JournalScreen* screen = Make("S");
    stack.Push(screen);
    stack.Tick(0.1f);
    stack.Tick(0.1f);
    ASSERT_EQ(screen->updates.size(), 1u);
    EXPECT_FLOAT_EQ(screen->updates[0], StateStack::FirstUpdateTime) << "the first update ignores the switches";
}

TEST_F(StateStackTest, DrawSwitchOffSkipsTheScreensPreFrameAndDraw) {
    StateStack stack;
    stack.Push(Make("S"));
    journal.clear();
    stack.PreFrame();
    stack.Draw();
    EXPECT_EQ(journal, (Journal{"S preframe", "S draw"}));

    journal.clear();
    SetSwitch(DebugPaneState::Draw, false);
    stack.PreFrame();
    stack.Draw();
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateStackTest, StatisticsAreKeptPerScreenNameUntilTheStackIsCleared) {
    StateStack stack;
    stack.Push(Make("A"));
    stack.Tick(0.1f);
    stack.Tick(0.1f);
    stack.Tick(0.2f);
    stack.Push(Make("B"));
    stack.Tick(0.1f);
    stack.Tick(0.05f);
    // The first tick after each push is left out of the counts. A is ticked with 0.1, 0.1 and 0.2,
    // which leaves 2 frames and 0.3 seconds; B is ticked with 0.1 and 0.05, which leaves 1 frame.
    const auto& statistics = stack.Statistics();
    ASSERT_EQ(statistics.size(), 2u);
    EXPECT_EQ(statistics.front().name, "A");
    EXPECT_EQ(statistics.front().frames, 2);
    EXPECT_FLOAT_EQ(statistics.front().seconds, 0.3f);
    EXPECT_EQ(statistics.back().name, "B");
    EXPECT_EQ(statistics.back().frames, 1);

    stack.Clear();
    stack.Push(Make("C"));
    stack.Tick(0.1f);
    stack.Tick(0.1f);
    // C's second tick would normally add a third entry. The size stays at 2: the entries of A and
    // B are kept, and C is not recorded.
    EXPECT_EQ(stack.Statistics().size(), 2u) << "no statistics after a clear";
}
