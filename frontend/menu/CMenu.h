#pragma once

#include "frontend/menu/CMenuWidget.h"
#include "frontend/menu/MenuLayoutFile.h"
#include "render/PackedColor.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A set of widgets keyed by id, usually filled from a layout file under "data\\menu\\". Each frame
// Update hands the player's input to the widgets and returns the id of the one activated; opening
// and closing run a 0.25 s animation during which nothing is reported (an activation made while the
// menu opens is reported once it is open; one made while it closes is dropped). The right mouse
// button moves a widget and the keys 9 and 0 change its width, in every menu of the running game: a
// menu that loaded its file writes its widgets back to it when destroyed.
class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // False when the file cannot be read, leaving the menu as it was.
    bool Load(const std::string& path);

    // Each adds the widget unless its id is taken (x, y in pixels).
    void AddButton(bool is3D, int group, int id, const std::string& text, float x, float y, float w, float h,
                   bool hidden);
    void AddDropDown(int group, int id, const std::string& caption, const std::vector<std::string>& items, float x,
                     float y, float w, float h, bool hidden);
    void AddTextBox(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden);
    void AddSprite(int group, int id, const std::vector<std::string>& pictureNames, float x, float y, float w, float h,
                   bool hidden);
    void AddPlain(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden);
    void AddHeading(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden);
    void AddCheckBox(int group, int id, const std::vector<std::string>& items, float x, float y, float w, float h,
                     bool hidden);
    void AddSlider(int group, int id, int bars, float x, float y, float w, float h, bool hidden);
    // Under the widget's own id; false for none or a taken id.
    bool AddWidget(std::unique_ptr<CMenuWidget> widget);
    bool Remove(int id);
    void Clear();
    // newId must be free.
    void ChangeId(int oldId, int newId);

    int Update(float dt);
    void Draw();
    void Draw3D();
    void DrawBackground();
    // A frame of the three box pictures around a tinted inside.
    static void DrawBox(float x1, float y1, float x2, float y2, PackedColor colour);

    void Open();
    void Close();
    CMenuWidget* Find(int id) const;
    CMenuWidget* FindByText(const std::string& text) const;
    CMenuWidget* WidgetUnderMouse() const;
    // Shows the group; with hideOthers, hides every other group but group 0.
    void ShowGroup(int group, bool hideOthers);
    void SetHidden(int id, bool hidden);
    bool SetFocus(int id);
    void SetAllHidden(bool hidden);
    int ClickUnderMouse();
    bool IsLatched();
    void DragTo(float x, float y);

    bool IsOpening() const { return opening; }
    bool IsClosing() const { return closing; }
    float OpenProgress() const { return openProgress; }
    float CloseProgress() const { return closeProgress; }
    // Closing, and the closing animation has run to its end.
    bool HasClosed() const { return closing && closeProgress <= 0.0f; }
    int CurrentGroup() const { return currentGroup; }
    int KindCount(MenuSection section) const { return counters[static_cast<std::size_t>(section)]; }
    const std::string& LayoutPath() const { return layoutPath; }
    bool IsLoaded() const { return loaded; }
    const CMenuWidget* Dragged() const { return dragged; }
    const CMenuWidget* Focused() const { return focused; }
    bool IsClickLatched() const { return clickLatch; }
    const std::map<int, std::unique_ptr<CMenuWidget>>& Widgets() const { return widgets; }

private:
    bool Insert(std::unique_ptr<CMenuWidget> widget);
    // The first visible widget in id order whose rectangle holds the point.
    CMenuWidget* WidgetAt(float x, float y) const;
    // The layout as it would be written, positions as fractions of the screen.
    std::vector<MenuLayoutRow> LayoutRows() const;
    void WriteBack() const;
    void ReleaseLatchIfFree(bool rightDown, bool rightReleased);

    std::string layoutPath;
    std::string otherSections;  // sections of names the game does not know, written back as read
    std::map<int, std::unique_ptr<CMenuWidget>> widgets;
    std::array<int, MenuSectionCount> counters{};
    bool loaded = false;
    bool loadedWhole = false;  // nothing in the file was passed over, so writing it back loses nothing
    float openProgress = 0.0f;
    float closeProgress = 0.0f;
    bool opening = false;
    bool closing = false;
    bool clickLatch = true;
    int heldActivation = 0;  // made while opening; reported once the menu is open
    bool dragging = false;
    CMenuWidget* dragged = nullptr;
    CMenuWidget* focused = nullptr;
    float grabX = 0.0f, grabY = 0.0f;
    int currentGroup = 0;
};

// The easing curve of the background panels: 0 at t = 0, b at t = 1, slope a at 0.
float MenuEase(float t, float a, float b, float c, float d);
