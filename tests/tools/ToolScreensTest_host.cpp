/*
 * Runs the developer tool screens for a few frames on an OpenGL test device. Input comes from a
 * scripted keyboard that must be polled after each change, and results are read from the screens'
 * own state or from drawn pixels.
 */
#include "app/AppGlobals.h"
#include "app/DeveloperScreens.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "tests/render/gl/GLTestDevice_host.h"
#include "tools/CLevelEditor.h"
#include "tools/CTestNormal.h"
#include "tools/CTestParticles.h"
#include "tools/ToolScreens.h"

#include <memory>
#include <string>

namespace {

// The screens on the host's OpenGL device, with keys read from the scripted keyboard.
class ToolScreensTest : public GLDeviceTestBase {
protected:
    void SetUp() override {
        GLDeviceTestBase::SetUp();
        // Scripted input is cleared before the devices start, so no key held in an earlier test is
        // seen. TearDown undoes these steps in reverse, with the graphics device last.
        ScriptedInput::Reset();
        AppActive = true;
        ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
        ASSERT_TRUE(Mouse::Start(nullptr, true));
    }
    void TearDown() override {
        Mouse::Release();
        Keyboard::Release();
        AppActive = false;
        GLDeviceTestBase::TearDown();
    }
    static void SetKey(int key, bool down) {
        // 0x80 is the bit that marks a key as down; the poll then makes the change visible to the
        // screens.
        ScriptedInput::Keyboard().keys[key] = down ? 0x80 : 0;
        Keyboard::Poll();
    }
    static bool AnyPixel(uint32_t wanted) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The mask drops the alpha byte, so only the colour is compared.
                if ((PixelAt(x, y) & 0x00FFFFFF) == wanted) return true;
            }
        }
        return false;
    }
};

TEST_F(ToolScreensTest, EveryTestScreenIsReachedByItsName) {
    RegisterToolScreens();
    // Spaces at both ends let each name be searched for as a whole word, the first and last
    // included.
    const std::string names = " " + DeveloperScreens::Names() + " ";
    for (const char* name : {"CLevelEditor", "CTestGeo", "CTestNormal", "CTestParticles"}) {
        EXPECT_NE(names.find(std::string(" ") + name + " "), std::string::npos) << name;
    }
}

TEST_F(ToolScreensTest, GoingDownSpawnsOneEffectAndHoldingSpawnsNoMore) {
    CTestParticles screen;
    const auto& effects = screen.GetWorld().particles.Effects();
    struct Step {
        bool down;
        std::size_t effects;
    };
    // Press, hold, release, press, release: only the change from up to down adds an effect. The
    // five updates cover 0.05 seconds, and both effects must still be there at the end.
    const Step steps[] = {{true, 1}, {true, 1}, {false, 1}, {true, 2}, {false, 2}};
    for (const Step& step : steps) {
        SetKey(CTestParticles::SpawnKey, step.down);
        screen.Update(0.01f);
        ASSERT_EQ(effects.size(), step.effects) << "key down " << step.down;
    }
    EXPECT_EQ(effects.back()->position.Length(), 0.0f) << "at the origin";
}

TEST_F(ToolScreensTest, ParticleScreenDrawsItsAxesOverBlack) {
    CTestParticles screen;
    screen.Update(0.01f);
    screen.Draw();
    EXPECT_TRUE(AnyPixel(0x0000FF00)) << "the y axis in green";
    EXPECT_TRUE(AnyPixel(0x00FF0000)) << "the z axis in blue";
    EXPECT_EQ(PixelAt(0, 31) & 0x00FFFFFF, 0u) << "cleared to black away from the axes";
}

TEST_F(ToolScreensTest, NormalScreenDrawsFramesWithoutItsModel) {
    CTestNormal screen;
    // Without a model there are no normals to show, yet both frames must still be drawn and
    // counted.
    EXPECT_TRUE(screen.Normals().empty()) << "no model file on the host";
    for (int frame = 1; frame <= 2; ++frame) {
        screen.Update(0.01f);
        screen.Draw();
        EXPECT_EQ(screen.Frames(), frame);
    }
}

TEST_F(ToolScreensTest, EditorStartsOverALevelWithoutASoldierAndRunsFrames) {
    CLevelEditor editor;
    EXPECT_EQ(GetPlayerSoldier(), nullptr);
    const Vec3 start = editor.Camera().GetPosition();
    EXPECT_EQ(start.z, 90.0f) << "the editor camera keeps its own start without a soldier to look from";
    for (int frame = 0; frame < 2; ++frame) {
        // Each frame keeps this order: update, then the work before drawing, then the drawing.
        editor.Update(0.01f);
        editor.PreFrame();
        editor.Draw();
    }
    EXPECT_EQ(editor.GetName(), "CLevelEditor");
}

}  // namespace
