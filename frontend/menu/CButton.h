#pragma once

#include "frontend/menu/CMenuWidget.h"

// A button: its picture stretched over the rectangle, a bar that grows in behind the text, the text
// centred at the top. A 3D button is drawn the same way; only the layout section differs.
class CButton : public CMenuWidget {
public:
    CButton(bool is3D, int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden);

    void Update(float dt) override;
    bool HandleMouse(float mouseX, float mouseY, bool click, int key, bool down) override;
    void Draw() override;
    bool Is3D() const override { return is3D; }
    bool IsHovered() const override { return hover; }
    std::string GetText() const override { return text; }
    void ResetSpin() override { grow = 0.0f; }

    std::string text;
    bool is3D;
    bool hover = false;
    float grow = 0.0f;  // 0 to 1: how far the bar behind the text has grown in
};
