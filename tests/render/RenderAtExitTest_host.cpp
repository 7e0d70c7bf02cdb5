#include <gtest/gtest.h>

#include <cstdlib>

#include "render/Font.h"
#include "render/FontFiles.h"
#include "render/Graphics.h"

namespace {

void ReleaseDeviceAtExit() { Graphics::ReleaseDevice(); }

// A release at exit registered before the font cache is first used, as the device's own is: its
// shutdown callbacks clear the cache after the static objects made since have gone. The sanitizers
// fail the process when the cache went with them.
TEST(RenderAtExitDeathTest, TheFontCacheOutlivesTheReleaseAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no cache or device of other tests
    EXPECT_EXIT(
        {
            ::Setup setup{};
            setup.colour32 = true;
            setup.width = 32;
            setup.height = 32;
            bool made = FontFiles::Add("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf") &&
                        Graphics::CreateDevice(nullptr, &setup);
            std::atexit(ReleaseDeviceAtExit);
            made = made && Font::Get("DejaVu Sans Mono", 12.0f, false) != nullptr;
            std::exit(made ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
