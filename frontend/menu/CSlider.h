#pragma once

#include "frontend/menu/CMenuWidget.h"
#include "render/Texture.h"

// A bar of steps 0 to bars with a handle the player drags. It reports itself activated in every
// frame of a drag, the last one included.
class CSlider : public CMenuWidget {
public:
    CSlider(int group, int id, int bars, float x, float y, float w, float h, bool hidden);

    void Update(float dt) override;
    bool HandleMouse(float mouseX, float mouseY, bool click, int key, bool down) override;
    void Draw() override;
    bool HasFocus() const override { return dragging; }
    int GetValue() const override { return value; }
    // Values outside 0 to bars are ignored.
    void SetValue(int newValue) override;
    void SetMax(int count) override { bars = count; }
    int GetMax() const override { return bars; }

    // The width of one step; 0 without steps.
    float StepWidth() const { return bars > 0 ? w / static_cast<float>(bars) : 0.0f; }

    int value = 0;
    int bars;
    int handleX = 0;
    bool hover = false;
    bool dragging = false;
    Texture bar, handle;
    int handleWidth = 0;
};
