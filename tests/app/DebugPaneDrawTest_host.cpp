/*
 * Checks the console's drawing by reading pixels back from the OpenGL frame and counting those of
 * one exact colour inside a rectangle. SetUp brings up font, device, input and user folder before
 * the console; Frame then runs one poll, update and draw, and CountColour inspects what that frame
 * left. Typed text waits in the input queue until the next Frame, so a check on it must follow
 * one. The fixture changes state shared by the whole process, which TearDown releases or puts
 * back.
 */
#include "app/AppGlobals.h"
#include "app/DebugPane.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "app/TextInput.h"
#include "app/WindowsMessages.h"
#include "render/DeviceCallbacks.h"
#include "render/Font.h"
#include "render/FontFiles.h"
#include "render/Graphics.h"
#include "render/Text.h"
#include "render/UiGlobals.h"
#include "render/gl/GLHeaders.h"
#include "tests/SourceRoot.h"
#include "tests/app/HostUserFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int Width = 1024;
constexpr int Height = 768;
const char* const TestFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Pixels of the rectangle (screen coordinates, y down) whose colour is exactly the given one.
int CountColour(int left, int top, int right, int bottom, PackedColor colour) {
    std::vector<GLubyte> rgba(static_cast<std::size_t>((right - left) * (bottom - top) * 4));
    // OpenGL counts rows from the bottom, so the rectangle's lower edge becomes the start row:
    // bottom 340 reads from row 768 - 340 = 428.
    glReadPixels(left, Height - bottom, right - left, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int count = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Red goes into the lowest byte, and alpha is forced to opaque on both sides so that it
        // plays no part in the match.
        const uint32_t pixel = 0xFF000000u | rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16;
        count += pixel == (colour | 0xFF000000u);
    }
    return count;
}

// The console drawn by the OpenGL device into a 1024 by 768 frame; the text shader is found from
// the project folder, as the game finds it from its own.
class DebugPaneDrawTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(previousFolder, sizeof previousFolder), nullptr);
        ASSERT_EQ(chdir(SourceRoot), 0);
        ASSERT_TRUE(FontFiles::Add(TestFontFile));
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = Width;
        setup.height = Height;
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        ScriptedInput::Reset();
        AppActive = true;
        ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
        ASSERT_TRUE(Mouse::Start(nullptr, true));
        // The console keeps its history file in this folder, so the folder comes before Create; as
        // a member it also outlives the Destroy in TearDown.
        user = std::make_unique<HostUserFolder>();
        DebugPane::Create();
    }
    void TearDown() override {
        DebugPane::Destroy();
        Mouse::Release();
        Keyboard::Release();
        AppActive = false;
        DestroyUiTextObjects();
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
        Font::ClearCache();
        Text::ReleaseShader();
        FontFiles::Remove(TestFontFile);
        // The working folder belongs to the whole process, so later tests would otherwise start in
        // SourceRoot.
        ASSERT_EQ(chdir(previousFolder), 0);
    }
    void Frame(bool f8Down) {
        ScriptedInput::Keyboard().keys[DebugPane::ToggleKey] = f8Down ? 0x80 : 0;
        Keyboard::Poll();
        // 0.3 s is longer than the console's toggle guard, so a single frame is enough to wait it
        // out.
        DebugPane::Instance()->Update(0.3f);
        Graphics::Clear(0xFF000000, true, true, false);
        Graphics::Begin2DFullScreen();
        DebugPane::Instance()->Draw();
        Graphics::EndScene();
    }
    void Type(const std::string& text) {
        for (char c : text) TextInput::Push(nullptr, WindowsMessages::Char, static_cast<unsigned char>(c), 0);
    }

    char previousFolder[4096] = {};
    std::unique_ptr<HostUserFolder> user;
};

TEST_F(DebugPaneDrawTest, ShownHooksAreDrawnInGreyBelowEachOtherOpenOrNot) {
    DebugPane::SetHookInt("soundcount", 12345);
    DebugPane::SetHookInt("treecount", 67890);
    Frame(false);
    EXPECT_EQ(CountColour(20, 300, 400, 340, 0xFFA0A0A0), 0) << "hidden hooks are not drawn";

    DebugPane::Instance()->SetHookShown("soundcount", true);
    Frame(false);
    // The bound is loose because only pixels of exactly this grey count; a blended glyph edge does
    // not.
    EXPECT_GT(CountColour(20, 300, 400, 320, 0xFFA0A0A0), 50);
    EXPECT_EQ(CountColour(20, 320, 400, 340, 0xFFA0A0A0), 0);
    DebugPane::Instance()->SetHookShown("treecount", true);
    Frame(false);
    EXPECT_GT(CountColour(20, 320, 400, 340, 0xFFA0A0A0), 50) << "the second shown hook goes 20 lower";
}

TEST_F(DebugPaneDrawTest, TheOpenConsoleDrawsItsLogInItsColoursAndTheInputLine) {
    Frame(false);
    EXPECT_EQ(CountColour(0, 0, Width, 260, PackColor(0.3f, 0.3f, 0.8f, 1)), 0);
    Frame(true);
    ASSERT_TRUE(DebugPane::Instance()->IsOpen());
    // The carriage return enters the line; no state is called nothing, so an error line follows
    // the echo.
    Type("enable nothing\r");
    Frame(false);
    EXPECT_GT(CountColour(5, 0, 1004, 220, PackColor(0.3f, 0.3f, 0.8f, 1)), 50) << "the echo";
    EXPECT_GT(CountColour(5, 0, 1004, 220, PackColor(1, 0.5f, 0.5f, 1)), 50) << "the error line";

    EXPECT_EQ(CountColour(35, 235, 300, 255, 0xFFFFFFFF), 0);
    Type("check ai");
    Frame(false);
    EXPECT_GT(CountColour(35, 235, 300, 255, 0xFFFFFFFF), 10) << "the input line";

    Frame(true);
    ASSERT_FALSE(DebugPane::Instance()->IsOpen());
    EXPECT_EQ(CountColour(0, 0, Width, 260, PackColor(0.3f, 0.3f, 0.8f, 1)), 0) << "closed: no log";
}

}  // namespace
