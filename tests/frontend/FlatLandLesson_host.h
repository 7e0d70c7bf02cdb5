#pragma once

#include "app/ControlScheme.h"
#include "app/DirectInputKeys.h"
#include "app/InputMap.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "app/Settings.h"
#include "app/StateStack.h"
#include "app/TextInput.h"
#include "app/WindowsMessages.h"
#include "core/SettingsValues.h"
#include "entry/Frame.h"
#include "frontend/CGame.h"
#include "frontend/CGameUI.h"
#include "frontend/GameSetup.h"
#include "frontend/menu/CMenu.h"
#include "tests/app/ScriptedDevicesFixture_host.h"
#include "tests/scene/GameFolder_host.h"
#include "units/PlayerController.h"
#include "world/Tree.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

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

// A flat land of 5 by 5 points, 200 units across: a game land takes seconds to build, and a
// lesson needs no more than ground to stand on.
inline std::string FlatLand() {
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

// The first lesson's script and briefing, on a small land of its own: the player's soldier at the
// middle, one enemy 113 units away, unless a test stands others. Played through the game's frame
// with the scripted devices.
class FlatLandLesson : public GameFolderTest {
protected:
    static constexpr float kFrameSeconds = 0.02f;
    static constexpr int kFramesPerSecond = 50;

    void SetUp() override {
        Enter(1024, 768);
        game_folder::CopyMenusAndDialogue();
        StartScriptedDevices();
        if (HasFatalFailure()) return;
        savedSettings = Settings::Values();
        Settings::Reset();
        Tree::LoadTemplates();
        InputMap::Get().UseControlScheme(Scheme());
        std::ofstream("data/models/land/briefing.mbm", std::ios::binary) << FlatLand();
        const std::string soldiers = SoldierRows();
        std::ofstream("briefing.txt", std::ios::binary)
            << "Terrain\ncnt: 1\nfilename\ndata\\models\\land\\briefing.mbm\n\n"
               "Soldiers\ncnt: "
            << std::count(soldiers.begin(), soldiers.end(), '\n') << "\ntolvane\ttype\tpos\t\trot\n"
            << soldiers << "\n"
            << MoreLevelSections();
        GameSetup setup;
        setup.levelPath = "briefing.txt";
        setup.gameType = Game();
        setup.timeLimit = TimeLimit();
        setup.missionIndex = 0;
        StateStack::Get().Push(new CGame(&setup));
    }
    void TearDown() override {
        StateStack::Get().Clear();
        StateStack::Get().DeletePending();
        TextInput::Clear();
        ReleaseScriptedDevices();
        Tree::FreeTemplates();
        InputMap::Get().UseControlScheme(ControlScheme::KeyboardMouse);
        Settings::Values() = savedSettings;
        GameFolderTest::TearDown();
    }

    virtual ControlScheme Scheme() const { return ControlScheme::KeyboardMouse; }
    virtual int Game() const { return GameMissions; }
    // A Slayer game's length, in the game clock's units.
    virtual int TimeLimit() const { return 0; }
    // The level's soldiers, a row each: team, type, position and heading.
    virtual std::string SoldierRows() const { return "0\t0\t(0.00,0.00,1.00)\t0.00\n1\t0\t(80.00,80.00,1.00)\t3.14\n"; }
    // Sections of the level after its land and soldiers.
    virtual std::string MoreLevelSections() const { return ""; }

    // One frame that took this long (the state stack holds a longer one at its limit).
    static void Frame(float seconds = kFrameSeconds) {
        UndrawnSteps steps;
        RunFrame(steps, seconds);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Runs frames until the condition holds, at most the given number; returns how many ran.
    template <typename Condition>
    static int FramesUntil(Condition condition, int most) {
        int frames = 0;
        for (; frames < most && !condition(); ++frames) Frame();
        return frames;
    }
    static void Type(char character) { TextInput::Push(nullptr, WindowsMessages::Char, character, 0); }
    // Presses the key for five frames and lets it go for five, or for the frames given.
    static void Work(const Press& press, int heldFrames = 5, int frames = 10) {
        unsigned char& key = ScriptedInput::Keyboard().keys[press.key];
        key = press.arrival == Arrival::CharacterFirst ? 0 : 0x80;
        if (press.arrival != Arrival::KeyFirst) Type(press.character);
        Frame();
        key = 0x80;
        if (press.arrival == Arrival::KeyFirst) Type(press.character);
        for (int frame = 1; frame < frames; ++frame) {
            if (frame == heldFrames) key = 0;
            Frame();
        }
    }
    // Holds the controller's button for five frames and lets it go for five.
    static void PushButton(int button) {
        unsigned char& held = ScriptedInput::Joystick().state.buttons[button];
        held = 0x80;
        for (int frame = 0; frame < 10; ++frame) {
            if (frame == 5) held = 0;
            Frame();
        }
    }
    // Waits for the widget's menu to open, then clicks the widget's middle with the left button.
    static void Click(const CMenu& menu, int id) {
        for (int frame = 0; frame < kFramesPerSecond && menu.IsOpening(); ++frame) Frame();
        const CMenuWidget* widget = menu.Find(id);
        ASSERT_NE(nullptr, widget) << "widget " << id;
        Mouse::SetPosition(static_cast<int>(widget->x + widget->w / 2), static_cast<int>(widget->y + widget->h / 2),
                           false, false);
        unsigned char& button = ScriptedInput::Mouse().state.buttons[0];
        button = 0x80;
        Frames(3);
        button = 0;
        Frames(3);
    }

    static PlayerController& Controller() { return PlayerController::Instance(); }
    static const DialogueQueue& Dialogue() { return Controller().world->dialogue; }
    static CGameUI& Hud() { return *dynamic_cast<CGameUI*>(Controller().hud); }
    // Reads the briefing with Space, or with the controller's button, up to its last line.
    static void ReadToTheLastLine(int padButton = -1) {
        for (int frame = 0; frame < 400 && !Dialogue().IsWaitingForKey(); ++frame) Frame();
        ASSERT_TRUE(Dialogue().IsWaitingForKey()) << "the briefing starts";
        for (int line = 0; line < 20 && Dialogue().lines.size() > 1; ++line) {
            if (padButton >= 0) {
                PushButton(padButton);
            } else {
                Work({"Space", DikSpace, ' ', Arrival::Together});
            }
        }
        ASSERT_EQ(1u, Dialogue().lines.size()) << "the last line shows";
        ASSERT_TRUE(Dialogue().IsWaitingForKey());
    }
    // Reads the whole briefing and waits until the player has the controls.
    static void ReadTheBriefing() {
        ReadToTheLastLine();
        Work({"Space", DikSpace, ' ', Arrival::Together});
        FramesUntil([] { return Controller().inputEnabled != 0; }, 5 * kFramesPerSecond);
        ASSERT_TRUE(Controller().inputEnabled) << "the lesson hands the player the controls";
    }

    SettingsRecord savedSettings{};
};
