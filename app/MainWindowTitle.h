#pragma once

#include <string>

// The game window's title bar. The host has no window: there the text is only kept, so that it can
// be read back.
void SetMainWindowTitle(const std::string& title);
// Empty while there is no window.
std::string GetMainWindowTitle();
