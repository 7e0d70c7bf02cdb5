#pragma once

#include "frontend/menu/CMenu.h"
#include "frontend/menu/MenuInput.h"
#include "tests/core/TempFolder.h"
#include "tests/frontend/FixedMetrics.h"

#include <fstream>
#include <sstream>

// Menus driven by a scripted player (input) with fixed text metrics, and a folder for layout files.
// The screen is the shell's default 1024 by 768.
class MenuFixture : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        ScriptMenuInput(&input);
    }
    void TearDown() override {
        ScriptMenuInput(nullptr);
        TempFolder::TearDown();
    }

    std::string Read(const std::string& relative) const {
        std::ifstream file(ToNativePath(GamePath(relative)), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // One update with the mouse at (x, y) and the given buttons.
    int Step(CMenu& menu, float x, float y, bool click = false, bool down = false, float dt = 0.01f) {
        input.mouseX = static_cast<int>(x);
        input.mouseY = static_cast<int>(y);
        input.click = click;
        input.down = down;
        return menu.Update(dt);
    }

    FixedMetrics metrics;
    MenuInput input;
};
