#pragma once

#include "frontend/menu/CMenu.h"
#include "frontend/menu/MenuInput.h"
#include "tests/core/TempFolder.h"
#include "tests/frontend/FixedMetrics.h"

#include <algorithm>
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

    // The file's text with the line ends the game writes on either build read as line feeds.
    std::string Read(const std::string& relative) const {
        std::ifstream file(ToNativePath(GamePath(relative)), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        std::string text = bytes.str();
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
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
