#pragma once

#include "frontend/menu/CMenuWidget.h"

// A line of text the player edits after clicking into it. The caret is the letter "I" at the end of
// the text itself, blinking every half second while editing.
class CTextBox : public CMenuWidget {
public:
    CTextBox(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden);

    void Update(float dt) override;
    bool HandleMouse(float mouseX, float mouseY, bool click, int key, bool down) override;
    void Draw() override;
    bool HasFocus() const override { return editing; }
    bool IsHovered() const override { return hover; }
    std::string GetText() const override { return text; }
    // A new text has no caret in it; the caret shows again at the next blink.
    void SetText(const std::string& newText) override {
        text = newText;
        caretShown = false;
    }
    void SetFocus(bool on) override;

    // The text without a caret that is showing.
    std::string CommittedText() const;

    std::string text;
    bool hover = false;
    bool editing = false;
    bool caretShown = false;
    float caretTimer = 0.0f;

private:
    void Type(int key);
    void HideCaret();
};
