#pragma once

#include "frontend/menu/CMenuWidget.h"

// A box showing the selected item; a click opens the list of items below it, each row as high as
// the box, and a click on a row selects it.
class CDropDown : public CMenuWidget {
public:
    CDropDown(int group, int id, const std::string& caption, const std::vector<std::string>& items, float x, float y,
              float w, float h, bool hidden);

    bool HandleMouse(float mouseX, float mouseY, bool click, int key, bool down) override;
    void Draw() override;
    bool HasFocus() const override { return listOpen; }
    std::string GetText() const override;
    std::string GetCaption() const override { return caption; }
    void SetItems(const std::vector<std::string>& list) override;
    int GetValue() const override { return selected; }
    void SetValue(int index) override;

    // The item row under the point while the list is open: 0 to items - 1, or NoRow.
    int ItemRowAt(float px, float py) const;

    static constexpr int NoRow = -2;
    static constexpr int BoxRow = -1;

    std::vector<std::string> items;
    std::string caption;
    int selected = 0;
    bool listOpen = false;
    int hovered = NoRow;
};
