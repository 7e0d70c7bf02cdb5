/*
 * Edits a line of text in place, with the blinking caret stored as the text's last character.
 * caretShown tells whether that character is there, so whatever changes the text has to keep the
 * two in step. A click inside starts editing, and a click outside removes the caret and ends it.
 */
#include "frontend/menu/CTextBox.h"

#include "app/TextInput.h"
#include "frontend/InterfaceColor.h"
#include "frontend/InterfaceMetrics.h"
#include "frontend/menu/MenuGlobals.h"
#include "render/Draw.h"
#include "render/PrintText.h"

namespace {

constexpr float BlinkSeconds = 0.5f;
constexpr char Caret = 'I';

}  // namespace

CTextBox::CTextBox(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden)
    : CMenuWidget(group, id, x, y, w, h, hidden), text(text) {
    type = WidgetTextBox;
}

void CTextBox::Update(float dt) {
    if (!editing) return;
    caretTimer += dt;
    if (caretTimer < BlinkSeconds) return;
    // caretShown guarantees a last character to remove.
    if (caretShown)
        text.pop_back();
    else
        text += Caret;
    caretShown = !caretShown;
    caretTimer = 0.0f;
}

bool CTextBox::HandleMouse(float mouseX, float mouseY, bool click, int key, bool) {
    // The key goes in before the click is looked at, so a character arriving with the click that
    // ends the edit is kept.
    if (editing && key != 0) Type(key);
    hover = Contains(mouseX, mouseY);
    if (!click) return false;
    if (hover) {
        editing = true;
        return true;
    }
    HideCaret();
    // Read before editing is cleared: a click outside reports activation only when it ends an
    // edit.
    const bool committed = editing;
    editing = false;
    hover = false;
    return committed;
}

// With the caret showing, typing c turns "abI" into "abcI". If that is too wide, or on a
// backspace, the character before the caret goes; a lone caret stays. The width tested includes a
// showing caret.
void CTextBox::Type(int key) {
    if (key >= 32 && key <= 126) {
        const char c = static_cast<char>(key);
        if (caretShown)
            text.insert(text.size() - 1, 1, c);
        else
            text += c;
    }
    // A character that makes the text wider than the box is taken back at once.
    if (InterfaceTextWidth(text, h, WidgetFace) <= w && key != TextKeyBackspace) return;
    if (!caretShown) {
        if (!text.empty()) text.pop_back();
    } else if (text.size() >= 2) {
        text.erase(text.size() - 2, 1);
    }
}

void CTextBox::HideCaret() {
    if (caretShown) text.pop_back();
    caretShown = false;
}

void CTextBox::SetFocus(bool on) {
    HideCaret();
    editing = on;
    caretTimer = 0.0f;
}

// GetText returns the text with a showing caret, so a reader of the finished value needs this
// instead.
std::string CTextBox::CommittedText() const { return caretShown ? text.substr(0, text.size() - 1) : text; }

void CTextBox::Draw() {
    const PackedColor colour = hover ? ColorFromBytes(255, 102, 0, 0) : ColorFromBytes(255, 0, 0, 102);
    if (text.empty()) {
        Draw::GradientRect(x, y, w, h, colour, colour, colour, colour);
        return;
    }
    Draw::GradientRect(x, y, w, InterfaceTextHeight(text, h, WidgetFace), colour, colour, colour, colour);
    const float textWidth = InterfaceTextWidth(text, h, WidgetFace);
    PrintText(text, x + w / 2.0f - textWidth / 2.0f, y, MenuWhite(MenuAlpha()), h, WidgetFace);
}
