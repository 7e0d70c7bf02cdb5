#pragma once

#include "frontend/menu/CMenuWidget.h"

// A line of text centred on its rectangle; clicking it activates it.
class CPlain : public CMenuWidget {
public:
    CPlain(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden);

    bool HandleMouse(float mouseX, float mouseY, bool click, int key, bool down) override;
    void Draw() override;
    bool IsHovered() const override { return hover; }
    std::string GetText() const override { return text; }

    std::string text;
    bool hover = false;
};
