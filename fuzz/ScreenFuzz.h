#pragma once

// The targets that carry what they read to the screen draw it as the game does: the process works in
// its own folder (CollisionFuzz::Prepare) holding a copy of the game's menu layouts (the menus write
// theirs back when they go, which must not reach the source tree), over the host's device with the
// interface's text objects.
#include "fuzz/LandFuzz.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/RenderStates.h"
#include "render/UiGlobals.h"

#include <filesystem>

namespace ScreenFuzz {

inline void Prepare() {
    static const bool prepared = [] {
        CollisionFuzz::Prepare();
        LandFuzz::MakeDeviceOnce();
        std::filesystem::create_directories("data");
        std::filesystem::copy(std::string(KEXO_SOURCE_DIR) + "/data/menu", "data/menu",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        CreateUiTextObjects();
        CreatePrintTextItem();
        return true;
    }();
    (void)prepared;
}

// One frame of the interface: the screen cleared, the full-screen 2D pass, what draw draws.
template <typename DrawFunction>
void DrawFrame(DrawFunction&& draw) {
    Graphics::Clear(0xFF000000u, true, true, false);
    Graphics::Begin2DFullScreen();
    draw();
    Graphics::EndScene();
}

}  // namespace ScreenFuzz
