/*
 * Tests the debug console through its input path: scripted keys and queued window messages go in;
 * log, input line, hooks, history and switches are read back. Tick runs one frame, Open presses F8
 * and waits out the toggle guard, and Enter types a line and returns what it logged. Queued
 * characters take effect at the next Tick, if the console is open. The console is made on first
 * use and reads its history file then, so a test that needs one writes it beforehand; Destroy
 * saves the history, and the next console starts with default switches.
 */
#include "app/AppGlobals.h"
#include "app/DebugPane.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/MouseState.h"
#include "app/PoolRebuilder.h"
#include "app/ScriptedInput.h"
#include "app/TextInput.h"
#include "app/WindowsMessages.h"
#include "core/DataFault.h"
#include "tests/app/HostUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

// Seconds per frame. The counts of 13 frames in Open and in the F8 test rest on it: 13 * 0.02 =
// 0.26 s.
constexpr float Frame = 0.02f;

class DebugPaneTest : public testing::Test {
protected:
    void SetUp() override {
        ScriptedInput::Reset();
        AppActive = true;
        ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
        ASSERT_TRUE(Mouse::Start(nullptr, true));
        user = std::make_unique<HostUserFolder>();
    }
    void TearDown() override {
        // The console goes while the user folder still exists, since Destroy writes the history
        // file there; the folder is a member and dies after TearDown.
        DebugPane::Destroy();
        Mouse::Release();
        Keyboard::Release();
        // The character queue is shared by the whole process; leftovers would be typed into the
        // next test's console.
        TextInput::Clear();
        AppActive = false;
    }

    // Can be called again and again: Create leaves an existing console alone, and the tests depend
    // on that when they read back state from earlier calls.
    DebugPane& Console() {
        DebugPane::Create();
        return *DebugPane::Instance();
    }
    // One regular frame: the input poll, then the console's update.
    void Tick(bool f8Down) {
        ScriptedInput::Keyboard().keys[DebugPane::ToggleKey] = f8Down ? 0x80 : 0;
        Keyboard::Poll();
        Mouse::Poll();
        Console().Update(Frame);
    }
    void Open() {
        Tick(true);
        ASSERT_TRUE(Console().IsOpen());
        for (int i = 0; i < 13; ++i) Tick(false);  // past the toggle guard
    }
    void Type(const std::string& text) {
        for (char c : text) TextInput::Push(nullptr, WindowsMessages::Char, static_cast<unsigned char>(c), 0);
    }
    void PressKey(unsigned virtualKey) {
        // Bit 24 of a key message's parameter is the extended-key flag, which the arrow keys carry
        // and the number pad's do not.
        TextInput::Push(nullptr, WindowsMessages::KeyDown, virtualKey, intptr_t(1) << 24);
        Tick(false);
    }
    // Types the line and Enter; returns the log lines it added.
    std::vector<ConsoleLine> Enter(const std::string& line) {
        // The new lines are found by the growth in size, so the result is meaningful only below
        // the log's limit; a full log drops old lines, keeps its size and yields an empty result.
        const std::size_t before = Console().Log().size();
        Type(line + "\r");
        Tick(false);
        const std::deque<ConsoleLine>& log = Console().Log();
        return std::vector<ConsoleLine>(log.begin() + static_cast<long>(std::min(before, log.size())), log.end());
    }

    std::unique_ptr<HostUserFolder> user;
};

using Colour = ConsoleColour;

// Rows that change no switch name Time, which is on by default, with stateAfter true.
struct CommandCase {
    const char* line;
    std::vector<std::pair<std::string, Colour>> output;  // after the echo
    DebugPaneState state;
    bool stateAfter;
};

TEST_F(DebugPaneTest, CommandsGiveTheirLogLinesAndSwitchStates) {
    const std::string validStates =
        "  valid states:  time, debugcam, ai, sound, synth, fast, slow, wireframe, debugterrain, draw, update, "
        "sphere, box, quad, drawui, unkillable, culling";
    // The rows also fix the parsing rules: command words are matched by case (ENABLE is unknown)
    // but state names are not (CULLING works), extra spaces are skipped, and words after the state
    // name are ignored. A misspelt name is repeated in the error line.
    const CommandCase cases[] = {
        {"enable wireframe", {}, DebugPaneState::Wireframe, true},
        {"disable CULLING", {}, DebugPaneState::Culling, false},
        {"ENABLE wireframe", {{"Unknown Command", Colour::Plain}}, DebugPaneState::Wireframe, false},
        {"  enable   slow  and more", {}, DebugPaneState::Slow, true},
        {"disable draw", {}, DebugPaneState::Draw, false},
        {"check debugcam", {{"disabled", Colour::Plain}}, DebugPaneState::DebugCam, false},
        {"check culling", {{"enabled", Colour::Plain}}, DebugPaneState::Culling, true},
        {"enable", {{"Need a state name for enable.", Colour::Plain}}, DebugPaneState::Time, true},
        {"disable", {{"Need a state name for disable.", Colour::Plain}}, DebugPaneState::Time, true},
        {"check", {{"Need a state name for check.", Colour::Plain}}, DebugPaneState::Time, true},
        {"disable tyme", {{"State not found: tyme", Colour::Error}}, DebugPaneState::Time, true},
        {"show", {{"Need a hook name for show.", Colour::Plain}}, DebugPaneState::Time, true},
        {"hide", {{"Need a hook name for hide.", Colour::Plain}}, DebugPaneState::Time, true},
        {"show nohook", {{"Hook name not found: nohook", Colour::Error}}, DebugPaneState::Time, true},
        {"reload", {{"Need a thingy name for reload.", Colour::Plain}}, DebugPaneState::Time, true},
        {"reload shaders", {{"shaders thingy not available in Release.", Colour::Plain}}, DebugPaneState::Time, true},
        {"reload textures", {{"Thingy name not found: textures", Colour::Error}}, DebugPaneState::Time, true},
        {"reload pools", {}, DebugPaneState::Time, true},
        {"options", {}, DebugPaneState::Time, true},
        {"", {}, DebugPaneState::Time, true},
        {"help",
         {{"Commands:\n  help [command]\n  enable [state]\n  disable [state]\n  check [state]\n  show [hook]\n"
           "  hide [hook]\n  reload [thingy]\n  options",
           Colour::Plain}},
         DebugPaneState::Time,
         true},
        {"help enable",
         {{"Enables a state.", Colour::Plain}, {validStates, Colour::Plain}},
         DebugPaneState::Time,
         true},
        {"help disable",
         {{"Disables a state.", Colour::Plain}, {validStates, Colour::Plain}},
         DebugPaneState::Time,
         true},
        {"help check",
         {{"Checks if a state is enabled or disabled.", Colour::Plain}, {validStates, Colour::Plain}},
         DebugPaneState::Time,
         true},
        {"help hide",
         {{"Hides a shown hooked variable.", Colour::Plain}, {"  current hooks:  ", Colour::Plain}},
         DebugPaneState::Time,
         true},
        {"help reload",
         {{"Reloads all CURRENTLY loaded instances of a thingy.\n", Colour::Plain},
          {"  valid thingies:  shaders pools asyncpools", Colour::Plain}},
         DebugPaneState::Time,
         true},
        {"help help", {{"You need help...", Colour::Plain}}, DebugPaneState::Time, true},
        {"help me",
         {{"I'm sorry... if your asking that to me though, you're beyond help.", Colour::Plain}},
         DebugPaneState::Time,
         true},
        {"help Me", {{"Unknown help target.", Colour::Plain}}, DebugPaneState::Time, true},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each row gets a new console, because switches would carry over: check culling expects
        // enabled although an earlier row turned culling off.
        DebugPane::Destroy();
        Open();
        const std::vector<ConsoleLine> lines = Enter(c.line);
        ASSERT_EQ(lines.size(), c.output.size() + 1);
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(lines[0].colour, Colour::Echo);
        for (std::size_t i = 0; i < c.output.size(); ++i) {
            EXPECT_EQ(lines[i + 1].text, c.output[i].first);
            EXPECT_EQ(lines[i + 1].colour, c.output[i].second);
        }
        EXPECT_EQ(DebugPane::IsOn(c.state), c.stateAfter);
        EXPECT_EQ(Console().Input(), "");
    }
}

TEST_F(DebugPaneTest, TheLogKeepsItsNewestLines) {
    Open();
    // The command options logs nothing but its echo, so 40 entries make 40 lines; with the newest
    // 35 kept, the oldest is number 40 - 35 = 5.
    for (int i = 0; i < 40; ++i) Enter("options " + std::to_string(i));
    ASSERT_EQ(Console().Log().size(), static_cast<std::size_t>(DebugPane::LogLines));
    EXPECT_EQ(Console().Log().front().text, "options 5");
    EXPECT_EQ(Console().Log().back().text, "options 39");
}

TEST_F(DebugPaneTest, EditingTheInputLine) {
    Open();
    Type("enable  x");
    // Character 8 is backspace and takes away the x, so the two spaces before it stay in the line.
    TextInput::Push(nullptr, WindowsMessages::Char, 8, 0);
    Type("sound\xF4");
    Tick(false);
    EXPECT_EQ(Console().Input(), "enable  sound") << "backspace removes; bytes outside 32..126 are dropped";
    TextInput::Push(nullptr, WindowsMessages::KeyDown, WindowsMessages::VkLeft, intptr_t(1) << 24);
    Tick(false);
    EXPECT_EQ(Console().Input(), "enable  sound");
}

TEST_F(DebugPaneTest, NothingIsTypedWhileClosed) {
    Console();
    Type("enable wireframe\r");
    Tick(false);
    EXPECT_EQ(Console().Input(), "");
    EXPECT_FALSE(DebugPane::IsOn(DebugPaneState::Wireframe));
}

TEST_F(DebugPaneTest, F8TogglesWithAGuardAndAHeldKeyClosesAgainOnceItHasPassed) {
    Tick(true);
    EXPECT_TRUE(Console().IsOpen());
    int frames = 0;
    // The limit of 100 only ends the loop if the console fails to close. The 13th held frame
    // closes it, 13 * 0.02 = 0.26 s after opening.
    while (Console().IsOpen() && frames < 100) {
        Tick(true);
        ++frames;
    }
    EXPECT_EQ(frames, 13) << "the key sets are cleared every open frame, so the held key reads newly pressed";
    Tick(true);
    EXPECT_FALSE(Console().IsOpen()) << "closed: a held key is no new press";
}

TEST_F(DebugPaneTest, WhileOpenTheGameGetsNoInput) {
    Open();
    // A held button, 40 units of motion, a held key and typed text are all offered at once; after
    // the console's update none of them may reach the game.
    ScriptedInput::Mouse().state.buttons[0] = 0x80;
    ScriptedInput::Mouse().state.x = 40;
    ScriptedInput::Keyboard().keys[0x11] = 0x80;
    Type("abc");
    Tick(false);
    EXPECT_FALSE(Mouse::LeftDown());
    EXPECT_FALSE(Keyboard::IsDown(0x11));
    EXPECT_FALSE(TextInput::HasChars());
    int x, y, wheel, dx, dy;
    Mouse::GetPosition(x, y, wheel);
    Mouse::GetMotion(dx, dy);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(512, 384));
    EXPECT_EQ(dx, 0);
    EXPECT_FALSE(Mouse::State().inputEnabled);

    ScriptedInput::Mouse().state.buttons[0] = 0;
    // Closing hands the input back: the flags that keep the mouse from the game are reset in the
    // same update.
    Tick(true);
    EXPECT_FALSE(Console().IsOpen());
    EXPECT_TRUE(Mouse::State().inputEnabled);
    EXPECT_FALSE(Mouse::State().motionSuppressed);
}

TEST_F(DebugPaneTest, TheScrollBarAndTheWheelScrollTheLog) {
    Open();
    ScriptedInput::Mouse().state.buttons[0] = 0x80;
    Mouse::SetPosition(1005, 113, true, true);
    Mouse::Poll();
    Console().Update(Frame);
    // The click at y 113 gives 103 / 205, about 0.502, which fits a track starting at y 10 and 205
    // pixels high.
    EXPECT_NEAR(Console().Scroll(), 103.0f / 205.0f, 1e-6);
    ScriptedInput::Mouse().state.buttons[0] = 0;
    // A wheel notch is 120 and moves the scroll by 0.1; turned negative it adds, giving about
    // 0.602.
    ScriptedInput::Mouse().state.z = -120;
    Tick(false);
    EXPECT_NEAR(Console().Scroll(), 103.0f / 205.0f + 0.1f, 1e-6);
    // Eight notches back would take 0.8 from 0.602, so the result of exactly 0 shows the clamp at
    // the lower end.
    for (int i = 0; i < 8; ++i) {
        ScriptedInput::Mouse().state.z = 120;
        Tick(false);
    }
    EXPECT_EQ(Console().Scroll(), 0.0f);
}

TEST_F(DebugPaneTest, ShownHooksAreDrawnAsNameAndValue) {
    Console();
    DebugPane::SetHookVec3("campos", {1, 2, 3});
    DebugPane::SetHookInt("soundcount", 4);
    Open();
    Enter("show campos");
    EXPECT_EQ(Console().ShownHookLines(), std::vector<std::string>{"campos: (1.000000, 2.000000, 3.000000)"});
    Enter("show soundcount");
    DebugPane::SetHookVec3("campos", {0, 0, 0.5f});
    EXPECT_EQ(Console().ShownHookLines(),
              (std::vector<std::string>{"campos: (0.000000, 0.000000, 0.500000)", "soundcount: 4"}));

    DebugPane::SetHookBool("campos", true);
    EXPECT_EQ(Console().ShownHookLines()[0], "campos: true") << "a new type keeps the shown flag";
    Enter("hide campos");
    EXPECT_EQ(Console().ShownHookLines(), std::vector<std::string>{"soundcount: 4"});
    // Three lines: the echo, the description and the hook names. The hidden campos is still
    // listed, since hiding does not remove a hook.
    const std::vector<ConsoleLine> help = Enter("help show");
    ASSERT_EQ(help.size(), 3u);
    EXPECT_EQ(help[1].text, "Shows the value of a hooked variable in real-time.");
    EXPECT_EQ(help[2].text, "  current hooks:  campos, soundcount");
    EXPECT_EQ(Enter("show CAMPOS")[1].text, "Hook name not found: CAMPOS") << "hook names keep their case";
}

TEST_F(DebugPaneTest, PointerHooksReadAtDrawingTimeAndAreRemovedWithTheirObject) {
    Console();
    auto position = std::make_unique<Vec3>(Vec3{1, 1, 1});
    float speed = 2.5f;
    int count = 3;
    bool alive = false;
    const Vec4 colour{1, 0, 0, 1};
    DebugPane::SetHookVec3Ptr("playerpos", position.get());
    DebugPane::SetHookFloatPtr("speed", &speed);
    DebugPane::SetHookIntPtr("count", &count);
    DebugPane::SetHookBoolPtr("alive", &alive);
    DebugPane::SetHookVec4Ptr("colour", &colour);
    DebugPane::SetHookIntPtr("nothing", nullptr);
    DebugPane::SetHookFloat("gain", 0.25f);
    DebugPane::SetHookVec4("tint", {0, 1, 0, 0.5f});
    Open();
    for (const char* name : {"playerpos", "speed", "count", "alive", "colour", "nothing", "gain", "tint"})
        Enter(std::string("show ") + name);
    // Changed through the variables alone, with no further setter call; the lines below must show
    // the new values.
    position->z = 9;
    count = -4;
    EXPECT_EQ(Console().ShownHookLines(),
              (std::vector<std::string>{"playerpos: (1.000000, 1.000000, 9.000000)", "speed: 2.500000", "count: -4",
                                        "alive: false", "colour: (1.000000, 0.000000, 0.000000, 1.000000)",
                                        "nothing: (CRASH trying to evaluate)", "gain: 0.250000",
                                        "tint: (0.000000, 1.000000, 0.000000, 0.500000)"}));

    // Removal comes before the object is freed, as ShownHookLines would read through the pointer
    // afterwards. Of 8 shown hooks 7 are left.
    DebugPane::RemoveHooksTo(position.get());
    position.reset();
    EXPECT_EQ(Console().ShownHookLines().size(), 7u);
    EXPECT_EQ(Console().HookNames(), "speed, count, alive, colour, nothing, gain, tint");
}

TEST_F(DebugPaneTest, HookSettersWithoutAConsoleDoNothing) {
    DebugPane::SetHookInt("soldiercount", 1);
    DebugPane::RemoveHooksTo(nullptr);
    EXPECT_TRUE(DebugPane::IsOn(DebugPaneState::Sound));
    EXPECT_FALSE(DebugPane::IsOn(DebugPaneState::DebugCam));
    // The first Console call makes the console here, and it must not know the hook set earlier.
    EXPECT_EQ(Console().HookNames(), "");
}

TEST_F(DebugPaneTest, HistoryRecallsEnteredLinesOnceEach) {
    Open();
    Enter("check ai");
    Enter("check ai");
    Enter("enable fast");
    EXPECT_EQ(Console().History(), (std::vector<std::string>{"check ai", "enable fast"}));
    PressKey(WindowsMessages::VkUp);
    EXPECT_EQ(Console().Input(), "enable fast");
    PressKey(WindowsMessages::VkUp);
    PressKey(WindowsMessages::VkUp);
    EXPECT_EQ(Console().Input(), "check ai");
    PressKey(WindowsMessages::VkDown);
    EXPECT_EQ(Console().Input(), "enable fast");
    PressKey(WindowsMessages::VkDown);
    // One Down leaves the newest entry for an empty line; this further one must not move the
    // cursor beyond that, or the next Up would not reach enable fast.
    PressKey(WindowsMessages::VkDown);
    EXPECT_EQ(Console().Input(), "");
    PressKey(WindowsMessages::VkUp);
    EXPECT_EQ(Console().Input(), "enable fast") << "the cursor never passes the end";
}

TEST_F(DebugPaneTest, TheHistoryFileKeepsTheLastFiftyLines) {
    std::string file;
    for (int i = 0; i < 45; ++i) file += "line " + std::to_string(i) + "\n\n";
    user->Write("dpane.history", file);
    Open();
    EXPECT_EQ(Console().History().size(), 45u) << "empty lines are dropped";
    for (int i = 45; i < 60; ++i) Enter("line " + std::to_string(i));
    DebugPane::Destroy();

    std::string expected;
    for (int i = 10; i < 60; ++i) expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(user->Read("dpane.history"), expected);
    EXPECT_EQ(Console().History().size(), 50u);
    EXPECT_EQ(Console().History().front(), "line 10");
}

// The history holds typed lines: a line longer than the input takes is not kept, and of a file
// grown far past fifty such lines only that much is read; what fits is kept and saved.
TEST_F(DebugPaneTest, TheHistoryKeepsOnlyLinesThatFitAndReadsABoundedFile) {
    // 600 characters exceed the input limit; only that line is lost, and the ones on either side
    // stay.
    user->Write("dpane.history", "enable fast\n" + std::string(600, 'y') + "\ncheck ai\n");
    EXPECT_EQ(Console().History(), (std::vector<std::string>{"enable fast", "check ai"}));
    DebugPane::Destroy();
    EXPECT_EQ(user->Read("dpane.history"), "enable fast\ncheck ai\n");

    // 4 << 20 is 4194304 characters in one line, beyond what is read of the file, so check ai
    // after it does not turn up.
    user->Write("dpane.history", "enable fast\n" + std::string(4 << 20, 'x') + "\ncheck ai\n");
    EXPECT_EQ(Console().History(), (std::vector<std::string>{"enable fast"}));
    DebugPane::Destroy();
    EXPECT_EQ(user->Read("dpane.history"), "enable fast\n");
    const std::vector<std::string> reported = ReportedDataFaults();
    const std::string path = user->Documents() + "\\Vezirizo\\dpane.history";
    EXPECT_EQ(1, std::count_if(reported.begin(), reported.end(), [&](const std::string& text) {
                  return text.rfind(path + ":2: the line is longer", 0) == 0;
              }));
    EXPECT_EQ(1, std::count_if(reported.begin(), reported.end(), [&](const std::string& text) {
                  return text.rfind(path + ": the file is longer", 0) == 0;
              }));

    Open();
    Type(std::string(600, 'z'));
    Tick(false);
    EXPECT_EQ(Console().Input(), std::string(DebugPane::MaxInputChars, 'z'));
}

// Logs each call as text with its argument, so one comparison checks kind, order and categories
// together.
class RecordingRebuilder : public PoolRebuilder {
public:
    void RebuildPoolsNow(int categories) override { calls.push_back("now " + std::to_string(categories)); }
    void RequestPoolRebuild(int categories) override { calls.push_back("async " + std::to_string(categories)); }
    std::vector<std::string> calls;
};

TEST_F(DebugPaneTest, ReloadPoolsActsOnTheRegisteredRenderer) {
    RecordingRebuilder renderer;
    DebugPane::SetPoolRebuilder(&renderer);
    Open();
    Enter("reload pools");
    Enter("reload asyncpools");
    // Unregistered while the object still exists; with no renderer the next reload adds no call,
    // which leaves two entries.
    DebugPane::SetPoolRebuilder(nullptr);
    Enter("reload pools");
    EXPECT_EQ(renderer.calls, (std::vector<std::string>{"now 63", "async 63"}));
}

// Stands for a scene renderer whose rebuild waits for its pool thread, which publishes a hook.
class RebuilderWaitingForItsThread : public PoolRebuilder {
public:
    void RebuildPoolsNow(int) override {
        poolThread = std::async(std::launch::async, [] { DebugPane::SetHookInt("visibletreecount", 7); });
        // Waits at most 10 s, so a lock held by the running command shows up as a failed check and
        // not as a hang.
        finishedInTime = poolThread.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
    void RequestPoolRebuild(int) override {}
    // A member, because the destructor of a std::async future waits for its thread; as a local it
    // would block inside the command and defeat the time limit.
    std::future<void> poolThread;
    bool finishedInTime = false;
};

TEST_F(DebugPaneTest, ACommandMayWaitForAThreadThatPublishesAHook) {
    RebuilderWaitingForItsThread renderer;
    DebugPane::SetPoolRebuilder(&renderer);
    Open();
    Enter("reload pools");
    DebugPane::SetPoolRebuilder(nullptr);
    // By now the command is over and any lock it held is free, so the thread can finish; its hook
    // must be there before HookNames is read.
    renderer.poolThread.wait();
    EXPECT_TRUE(renderer.finishedInTime) << "the command held a lock that publishing a hook needs";
    EXPECT_EQ(Console().HookNames(), "visibletreecount");
}

}  // namespace
