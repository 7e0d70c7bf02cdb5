#pragma once

#include <string>
#include <vector>

class Texture;

// The kinds of widget, as the layout file and the menu's drawing order tell them apart.
enum WidgetType : int {
    WidgetButton = 0,
    WidgetDropDown = 1,
    WidgetTextBox = 2,
    WidgetSprite = 3,
    WidgetPlain = 4,
    WidgetHeading = 5,
    WidgetCheckBox = 6,
    WidgetSlider = 7,
};

// An element of a menu: a rectangle in screen pixels (top-left corner, width, height) with a group,
// a unique id and a hidden flag. A hidden widget gets no input, no update and is not drawn. Each
// kind overrides the operations it has; the others do nothing here.
class CMenuWidget {
public:
    CMenuWidget(int group, int id, float x, float y, float w, float h, bool hidden);
    virtual ~CMenuWidget() = default;
    CMenuWidget(const CMenuWidget&) = delete;
    CMenuWidget& operator=(const CMenuWidget&) = delete;

    virtual void SetHidden(bool hide) { hidden = hide; }
    virtual void Update(float) {}
    // click: the left button or the activate action went up this frame; key: the oldest typed
    // character or 0; down: the left button or the activate action is held. True: activated.
    virtual bool HandleMouse(float, float, bool, int, bool) { return false; }
    virtual void Draw() {}
    virtual void Draw3D() {}
    virtual bool HasFocus() const { return false; }
    virtual bool Is3D() const { return false; }
    virtual bool IsHovered() const { return false; }
    virtual std::string GetText() const { return std::string(); }
    virtual std::string GetCaption() const { return std::string(); }
    virtual void SetItems(const std::vector<std::string>&) {}
    virtual void SetFrame(int) {}
    virtual void Animate(bool, bool, float) {}
    virtual int GetValue() const { return 0; }
    virtual void SetValue(int) {}
    virtual void SetMax(int) {}
    virtual void ResetSpin() {}
    virtual void SetFocus(bool) {}
    virtual void SetText(const std::string&) {}
    virtual const Texture* GetFrames(int) const { return nullptr; }
    virtual void GetImageSize(float& sx, float& sy) const {
        sx = 1.0f;
        sy = 1.0f;
    }
    virtual float GetAlpha() const { return 1.0f; }
    virtual int GetMax() const { return 0; }

    void SetPosition(float left, float top) {
        x = left;
        y = top;
    }
    void SetSize(float width, float height) {
        w = width;
        h = height;
    }
    // Borders included.
    bool Contains(float px, float py) const { return x <= px && px <= x + w && y <= py && py <= y + h; }

    int group;
    int id;
    float x, y, w, h;
    int type = WidgetButton;
    bool hidden;
};

// The same test with the mouse position.
bool IsMouseOverWidget(const CMenuWidget& widget);

// The widgets' text face and the headings' face.
constexpr const char* WidgetFace = "VavadUvavu";
constexpr const char* HeadingFace = "Zuvozovaruv";
