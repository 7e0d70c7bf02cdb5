#include "app/ControlScheme.h"
#include "app/DirectInputKeys.h"
#include "app/InputMap.h"
#include "app/ScriptedInput.h"
#include "app/Settings.h"
#include "app/StateStack.h"
#include "app/TextInput.h"
#include "app/WindowsMessages.h"
#include "core/SettingsValues.h"
#include "entry/Frame.h"
#include "frontend/CGame.h"
#include "frontend/GameSetup.h"
#include "tests/app/ScriptedDevicesFixture_host.h"
#include "tests/scene/GameFolder_host.h"
#include "units/PlayerController.h"
#include "world/Tree.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

constexpr float kFrameSeconds = 0.02f;

// The game's frame without its drawing: RunFrame's order of poll, update and dropped characters.
class UndrawnSteps final : public FrameSteps {
public:
    void PreFrame() override {}
    bool BeginFrame(float) override { return true; }
    void Draw() override {}
    void DrawCursor() override {}
    void EndScene() override {}
    void PollInput(float dt) override { GameFrameSteps().PollInput(dt); }
    bool Tick(float dt) override { return GameFrameSteps().Tick(dt); }
    void ClearTypedCharacters() override { GameFrameSteps().ClearTypedCharacters(); }
    void Present() override {}
};

// How one press of a key reaches the game: the keyboard device sees it go down and the window is
// sent its character, in the same frame or a frame apart either way.
enum class Arrival { Together, KeyFirst, CharacterFirst };

struct Press {
    const char* name;
    int key;
    char character;
    Arrival arrival;
};

// A flat land of 5 by 5 points, 200 units across: a game land takes seconds to build, and the
// briefing needs no more than ground to stand on.
std::string FlatLand() {
    std::string vertices, indices;
    for (int row = 0; row <= 4; ++row) {
        for (int column = 0; column <= 4; ++column) {
            vertices +=
                " " + std::to_string(column * 50 - 100) + " " + std::to_string(row * 50 - 100) + " 0 0 0 1 0.3 0";
        }
    }
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int a = row * 5 + column, b = a + 1, c = a + 5, d = c + 1;
            for (int corner : {a, b, c, c, b, d}) indices += " " + std::to_string(corner);
        }
    }
    return "RandomID { 0.5 }\nMesh { Name { Land } Chunk { Indices { 96" + indices + " }\n Vertices { PNT2 25" +
           vertices + " } } }\nBone { Name { Root } Child { Ground } }\nBone { Name { Ground } Mesh { Land } }\n";
}

// The first lesson's script and briefing in the keyboard program, on a small land of its own.
class BriefingKeys : public GameFolderTest {
protected:
    void SetUp() override {
        Enter(1024, 768);
        game_folder::CopyMenusAndDialogue();
        StartScriptedDevices();
        if (HasFatalFailure()) return;
        savedSettings = Settings::Values();
        Settings::Reset();
        Tree::LoadTemplates();
        InputMap::Get().UseControlScheme(ControlScheme::KeyboardMouse);
        std::ofstream("data/models/land/briefing.mbm", std::ios::binary) << FlatLand();
        std::ofstream("briefing.txt", std::ios::binary)
            << "Terrain\ncnt: 1\nfilename\ndata\\models\\land\\briefing.mbm\n\n"
               "Soldiers\ncnt: 2\ntolvane\ttype\tpos\t\trot\n"
               "0\t0\t(0.00,0.00,1.00)\t0.00\n1\t0\t(80.00,80.00,1.00)\t3.14\n";
        GameSetup setup;
        setup.levelPath = "briefing.txt";
        setup.gameType = GameMissions;
        setup.missionIndex = 0;
        StateStack::Get().Push(new CGame(&setup));
    }
    void TearDown() override {
        StateStack::Get().Clear();
        StateStack::Get().DeletePending();
        TextInput::Clear();
        ReleaseScriptedDevices();
        Tree::FreeTemplates();
        Settings::Values() = savedSettings;
        GameFolderTest::TearDown();
    }

    static void Frame() {
        UndrawnSteps steps;
        RunFrame(steps, kFrameSeconds);
    }
    static void Type(char character) { TextInput::Push(nullptr, WindowsMessages::Char, character, 0); }
    // Presses the key for five frames and lets it go for five.
    static void Work(const Press& press) {
        unsigned char& key = ScriptedInput::Keyboard().keys[press.key];
        key = press.arrival == Arrival::CharacterFirst ? 0 : 0x80;
        if (press.arrival != Arrival::KeyFirst) Type(press.character);
        Frame();
        key = 0x80;
        if (press.arrival == Arrival::KeyFirst) Type(press.character);
        for (int frame = 1; frame < 10; ++frame) {
            if (frame == 5) key = 0;
            Frame();
        }
    }

    SettingsRecord savedSettings{};
};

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
