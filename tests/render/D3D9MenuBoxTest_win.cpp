#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "frontend/menu/CMenu.h"
#include "frontend/menu/MenuResources.h"
#include "render/Graphics.h"
#include "tests/render/BackBufferPixel_win.h"
#include "tests/render/D3D9Screen2D_win.h"
#include "tests/render/TempFolder_win.h"
#include "tests/render/TestPngs_win.h"
#include "tests/render/TestWindow_win.h"

namespace {

constexpr int BoxScreenWidth = 256;
constexpr int BoxScreenHeight = 128;

// The framed box of the menus and the score table on a Direct3D 9 device, whose pixel centres lie on
// whole coordinates, from 32 by 32 white frame pieces in a working folder of their own.
class D3D9MenuBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetCurrentDirectoryA(MAX_PATH, previous);
        const std::string data = folder.Path("data");
        ASSERT_TRUE(CreateDirectoryA(data.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((data + "\\menu").c_str(), nullptr));
        for (const char* piece : {"boxpiece1.png", "boxpiece2.png", "boxpiece3.png"})
            ASSERT_TRUE(folder.Write(std::string("data\\menu\\") + piece, TestPngs::WhitePng));
        ASSERT_TRUE(SetCurrentDirectoryA(folder.Path("").c_str()));
        ASSERT_TRUE(Open2DDevice(window.Handle(), BoxScreenWidth, BoxScreenHeight));
        MenuResources::Create();
    }
    void TearDown() override {
        MenuResources::Destroy();
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
        SetCurrentDirectoryA(previous);
        for (const char* piece : {"boxpiece1.png", "boxpiece2.png", "boxpiece3.png"})
            DeleteFileA(folder.Path(std::string("data\\menu\\") + piece).c_str());
        RemoveDirectoryA(folder.Path("data\\menu").c_str());
        RemoveDirectoryA(folder.Path("data").c_str());
    }
    char previous[MAX_PATH] = {};
    TempFolder folder;
    TestWindow window{BoxScreenWidth, BoxScreenHeight};
};

// The see-through inside meets the frame on every side: across the box's middle row and column no
// pixel is left unpainted, and the inside is one even shade from frame to frame.
TEST_F(D3D9MenuBoxTest, TheInsideMeetsTheFrameWithoutASeam) {
    CMenu::DrawBox(16, 16, 240, 112, 0xFFFFFFFF);
    const auto shade = [](int x, int y) { return ReadBackBufferPixel(x, y) & 0xFF; };
    const uint32_t inside = shade(128, 64);
    ASSERT_GT(inside, 20u);
    for (int x = 17; x < 240; ++x) {
        const uint32_t seen = shade(x, 64);
        EXPECT_TRUE(seen == inside || seen == 0xFF) << "x " << x << ": " << seen;
        if (x >= 49 && x < 208) {
            EXPECT_EQ(inside, seen) << "x " << x;
        }
    }
    for (int y = 17; y < 112; ++y) {
        const uint32_t seen = shade(128, y);
        EXPECT_TRUE(seen == inside || seen == 0xFF) << "y " << y << ": " << seen;
        if (y >= 49 && y < 80) {
            EXPECT_EQ(inside, seen) << "y " << y;
        }
    }
}

}  // namespace
