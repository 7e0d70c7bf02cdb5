#pragma once

#include "frontend/menu/CMenuWidget.h"

// A menu's title: its first letter stands large on the left background panel and the rest runs
// along the top of the right panel, each moving with its panel. Its own rectangle is not drawn.
class CHeading : public CMenuWidget {
public:
    CHeading(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden);

    void Draw() override;
    std::string GetText() const override { return text; }
    void SetText(const std::string& newText) override { text = newText; }

    std::string text;
};
