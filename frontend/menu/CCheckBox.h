#pragma once

#include "frontend/menu/CMenuWidget.h"
#include "render/Texture.h"

// A row of exclusive options: a box and a label for each item, exactly one of them checked.
class CCheckBox : public CMenuWidget {
public:
    CCheckBox(int group, int id, const std::vector<std::string>& items, float x, float y, float w, float h,
              bool hidden);

    bool HandleMouse(float mouseX, float mouseY, bool click, int key, bool down) override;
    void Draw() override;
    bool HasFocus() const override { return focus; }
    int GetValue() const override { return checked; }
    void SetValue(int index) override;

    // The item whose box is under the point, or -1; by the places of the last layout.
    int ItemAt(float px, float py) const;
    // Places the items in one row after one another, at their labels' widths.
    void PlaceItems();

    std::vector<std::string> items;
    std::vector<float> offsets;  // of each item from x
    bool hover = false;
    int checked = 0;
    bool focus = false;
    Texture box, mark;
    int boxWidth = 0, boxHeight = 0, markWidth = 0, markHeight = 0;
};
