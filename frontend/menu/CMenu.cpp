/*
 * Keeps a menu's widgets in a map ordered by id and converts them from layout rows to pixels and
 * back. Load builds the widgets from the rows; Update, called once a frame, hands them the input
 * and turns an activation into an id; Draw paints the same map in layers. Insert, Remove and Clear
 * keep the per-section counters in step with the map. The click latch stops Update while a right
 * press lasts, and the two progress values drive the panels' slide.
 */
#include "frontend/menu/CMenu.h"

#include "app/ScreenSize.h"
#include "core/DataFault.h"
#include "core/UserFile.h"
#include "frontend/InterfaceColor.h"
#include "frontend/menu/CButton.h"
#include "frontend/menu/CCheckBox.h"
#include "frontend/menu/CDropDown.h"
#include "frontend/menu/CHeading.h"
#include "frontend/menu/CPlain.h"
#include "frontend/menu/CSlider.h"
#include "frontend/menu/CSprite.h"
#include "frontend/menu/CTextBox.h"
#include "frontend/menu/MenuGlobals.h"
#include "frontend/menu/MenuInput.h"
#include "frontend/menu/MenuResources.h"
#include "render/Draw.h"
#include "render/RenderStates.h"
#include "render/SpriteQuad.h"
#include "render/Texture.h"

#include <algorithm>
#include <set>

namespace {

constexpr float TransitionRate = 4.0f;  // both animations take a quarter of a second

// The counters are raised and lowered by this answer, so a widget's type and Is3D must not change
// while it is in a menu, or Remove would lower another section's count.
MenuSection SectionOf(const CMenuWidget& widget) {
    switch (widget.type) {
    case WidgetDropDown: return MenuSection::DropDowns;
    case WidgetTextBox: return MenuSection::TextBoxes;
    case WidgetSprite: return MenuSection::Sprites;
    case WidgetPlain: return MenuSection::Plain;
    case WidgetHeading: return MenuSection::Heading;
    case WidgetCheckBox: return MenuSection::CheckBoxes;
    case WidgetSlider: return MenuSection::Sliders;
    default: return widget.Is3D() ? MenuSection::Buttons3D : MenuSection::Buttons;
    }
}

float ScreenW() { return static_cast<float>(ScreenWidth()); }
float ScreenH() { return static_cast<float>(ScreenHeight()); }

// The widget's kind-specific columns.
void FillRowColumns(const CMenuWidget& widget, MenuLayoutRow& row) {
    switch (widget.type) {
    case WidgetDropDown: {
        const auto& dropDown = static_cast<const CDropDown&>(widget);
        row.text = dropDown.caption;
        row.items = dropDown.items;
        break;
    }
    case WidgetTextBox: row.text = static_cast<const CTextBox&>(widget).CommittedText(); break;
    case WidgetSprite: {
        const auto& sprite = static_cast<const CSprite&>(widget);
        row.items = sprite.names;
        // The row already holds the widget's own width and height; they go in by reference, so a
        // sprite with frames can replace them, while one without frames keeps them.
        if (sprite.GetFrames(0)) sprite.GetImageSize(row.w, row.h);
        break;
    }
    case WidgetCheckBox: row.items = static_cast<const CCheckBox&>(widget).items; break;
    case WidgetSlider: row.bars = widget.GetMax(); break;
    default: row.text = widget.GetText(); break;
    }
}

}  // namespace

// The first menu alive creates the shared pictures and the last one destroyed releases them, with
// MenuCount as the reference count.
CMenu::CMenu() {
    MenuFade = 0.0f;
    if (MenuCount == 0) MenuResources::Create();
    CurrentMenu = this;
    ++MenuCount;
}

CMenu::~CMenu() {
    // The rows are built from the widgets, so writing has to come before Clear. A menu that never
    // loaded a file has no path to write to.
    if (loaded) WriteBack();
    Clear();
    if (--MenuCount == 0) MenuResources::Destroy();
    if (CurrentMenu == this) CurrentMenu = nullptr;
}

bool CMenu::Load(const std::string& path) {
    std::string text;
    if (UserFile::ReadText(path, text) != UserFile::ReadResult::Read) return false;
    layoutPath = path;
    Clear();
    std::vector<MenuLayoutRow> rows;
    MenuLayoutFault fault;
    loadedWhole = ReadMenuLayout(text, rows, &fault, &otherSections);
    if (!loadedWhole) {
        ReportDataFault(path, fault.line, fault.reason + "; the layout is not saved over");
    }
    const float width = ScreenW(), height = ScreenH();
    std::set<int> ids;
    for (const MenuLayoutRow& row : rows) {
        // A widget is found by its id: a second row with one is not made, and saving would drop it.
        if (!ids.insert(row.id).second) {
            ReportDataFault(path, row.line,
                            "the id " + std::to_string(row.id) + " is used before; the layout is not saved over");
            loadedWhole = false;
        }
        // Positions are stored as fractions of the screen, so 0.25 on a screen 1280 wide becomes
        // 320 pixels. Widths and heights pass through unscaled. LayoutRows divides by the same
        // screen size to get the fractions back.
        const float x = row.x * width, y = row.y * height;
        switch (row.section) {
        case MenuSection::Buttons:
        case MenuSection::Buttons3D:
            AddButton(row.section == MenuSection::Buttons3D, row.group, row.id, row.text, x, y, row.w, row.h,
                      row.hidden);
            break;
        case MenuSection::DropDowns:
            AddDropDown(row.group, row.id, row.text, row.items, x, y, row.w, row.h, row.hidden);
            break;
        case MenuSection::TextBoxes: AddTextBox(row.group, row.id, row.text, x, y, row.w, row.h, row.hidden); break;
        case MenuSection::Sprites: AddSprite(row.group, row.id, row.items, x, y, row.w, row.h, row.hidden); break;
        case MenuSection::Plain: AddPlain(row.group, row.id, row.text, x, y, row.w, row.h, row.hidden); break;
        case MenuSection::Heading: AddHeading(row.group, row.id, row.text, x, y, row.w, row.h, row.hidden); break;
        case MenuSection::CheckBoxes: AddCheckBox(row.group, row.id, row.items, x, y, row.w, row.h, row.hidden); break;
        case MenuSection::Sliders: AddSlider(row.group, row.id, row.bars, x, y, row.w, row.h, row.hidden); break;
        case MenuSection::Count: break;
        }
    }
    loaded = true;
    return true;
}

std::vector<MenuLayoutRow> CMenu::LayoutRows() const {
    const float width = ScreenW(), height = ScreenH();
    std::vector<MenuLayoutRow> rows;
    // The map runs in id order, so the rows come out sorted by id and not in the order the file
    // had them.
    for (const auto& [id, widget] : widgets) {
        MenuLayoutRow row;
        row.section = SectionOf(*widget);
        row.group = widget->group;
        row.id = id;
        row.x = widget->x / width;
        row.y = widget->y / height;
        row.w = widget->w;
        row.h = widget->h;
        row.hidden = widget->hidden;
        FillRowColumns(*widget, row);
        rows.push_back(row);
    }
    return rows;
}

void CMenu::WriteBack() const {
    // A file read only in part keeps what it holds: it is never replaced by the part.
    if (loadedWhole) UserFile::WriteText(layoutPath, WriteMenuLayout(LayoutRows(), otherSections));
}

bool CMenu::Insert(std::unique_ptr<CMenuWidget> widget) {
    // The id and section are read before the move, since the pointer may be empty afterwards. With
    // a taken id the new widget is destroyed on return, and the counter stays as it was.
    const int id = widget->id;
    const MenuSection section = SectionOf(*widget);
    if (!widgets.emplace(id, std::move(widget)).second) return false;
    ++counters[static_cast<std::size_t>(section)];
    return true;
}

void CMenu::AddButton(bool is3D, int group, int id, const std::string& text, float x, float y, float w, float h,
                      bool hidden) {
    Insert(std::make_unique<CButton>(is3D, group, id, text, x, y, w, h, hidden));
}

void CMenu::AddDropDown(int group, int id, const std::string& caption, const std::vector<std::string>& items, float x,
                        float y, float w, float h, bool hidden) {
    Insert(std::make_unique<CDropDown>(group, id, caption, items, x, y, w, h, hidden));
}

void CMenu::AddTextBox(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden) {
    Insert(std::make_unique<CTextBox>(group, id, text, x, y, w, h, hidden));
}

void CMenu::AddSprite(int group, int id, const std::vector<std::string>& pictureNames, float x, float y, float w,
                      float h, bool hidden) {
    Insert(std::make_unique<CSprite>(group, id, pictureNames, x, y, w, h, hidden));
}

void CMenu::AddPlain(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden) {
    Insert(std::make_unique<CPlain>(group, id, text, x, y, w, h, hidden));
}

void CMenu::AddHeading(int group, int id, const std::string& text, float x, float y, float w, float h, bool hidden) {
    Insert(std::make_unique<CHeading>(group, id, text, x, y, w, h, hidden));
}

void CMenu::AddCheckBox(int group, int id, const std::vector<std::string>& items, float x, float y, float w, float h,
                        bool hidden) {
    Insert(std::make_unique<CCheckBox>(group, id, items, x, y, w, h, hidden));
}

void CMenu::AddSlider(int group, int id, int bars, float x, float y, float w, float h, bool hidden) {
    Insert(std::make_unique<CSlider>(group, id, bars, x, y, w, h, hidden));
}

bool CMenu::AddWidget(std::unique_ptr<CMenuWidget> widget) { return widget && Insert(std::move(widget)); }

bool CMenu::Remove(int id) {
    const auto found = widgets.find(id);
    if (found == widgets.end() || !found->second) return false;
    CMenuWidget* widget = found->second.get();
    // The section is asked of the widget itself, so this has to happen before the erase destroys
    // it.
    --counters[static_cast<std::size_t>(SectionOf(*widget))];
    // Nothing may keep pointing at the widget once it is gone.
    if (dragged == widget) {
        dragged = nullptr;
        dragging = false;
    }
    if (focused == widget) focused = nullptr;
    widgets.erase(found);
    return true;
}

void CMenu::Clear() {
    widgets.clear();
    counters.fill(0);
    dragged = nullptr;
    dragging = false;
    focused = nullptr;
}

void CMenu::ChangeId(int oldId, int newId) {
    const auto found = widgets.find(oldId);
    if (found == widgets.end() || oldId == newId || widgets.count(newId)) return;
    // A map key cannot be changed in place, so the entry is taken out and put back under the new
    // id. The widget object itself does not move, which keeps the dragged and focused pointers
    // valid, and the counters need no change.
    std::unique_ptr<CMenuWidget> widget = std::move(found->second);
    widgets.erase(found);
    widget->id = newId;
    widgets.emplace(newId, std::move(widget));
}

// The latch opens once the right button is neither held nor released in this frame, so one long
// press counts once.
void CMenu::ReleaseLatchIfFree(bool rightDown, bool rightReleased) {
    if (clickLatch && !rightDown && !rightReleased) clickLatch = false;
}

int CMenu::Update(float dt) {
    const MenuInput input = ReadMenuInput();
    ReleaseLatchIfFree(input.rightDown, input.rightReleased);
    // While latched, the frame ends here: animations, dragging and widgets all wait.
    if (clickLatch) return 0;

    // With dt = 0.1 the progress goes 0.4, 0.8, then 1.2 cut to 1.0. That third frame clears the
    // opening flag, so a held activation is reported by the same call.
    if (opening && openProgress < 1.0f) {
        openProgress += TransitionRate * dt;
        if (openProgress >= 1.0f) {
            openProgress = 1.0f;
            opening = false;
        }
    }
    if (closing) closeProgress = std::max(0.0f, closeProgress - TransitionRate * dt);

    const auto mouseX = static_cast<float>(input.mouseX);
    const auto mouseY = static_cast<float>(input.mouseY);
    // The width changes by one pixel for each frame a key is reported, whatever dt is.
    if (dragged) {
        if (input.widenKey) dragged->w += 1.0f;
        if (input.narrowKey) dragged->w -= 1.0f;
    }
    if (dragging && dragged) dragged->SetPosition(mouseX + grabX, mouseY + grabY);

    const bool rightPress = input.rightDown && !input.rightReleased;
    // One right press picks a widget up and the next one drops it; in between it follows the mouse
    // with the button released. Without the latch set in both branches, a held button would pick
    // up and drop in turn, frame after frame.
    if (rightPress && !dragged) {
        if (CMenuWidget* widget = WidgetAt(mouseX, mouseY)) {
            dragged = widget;
            dragging = true;
            clickLatch = true;
            // The distance from mouse to corner is kept so that the widget does not jump to the
            // pointer: with x = 100 and the mouse at 130, grabX is -30, and a mouse at 200 puts
            // the widget at 170.
            grabX = widget->x - mouseX;
            grabY = widget->y - mouseY;
            return 0;
        }
    } else if (rightPress && dragged) {
        dragging = false;
        dragged = nullptr;
        clickLatch = true;
    }

    // A widget can give up its focus by itself, as a drop-down does when its list closes, so the
    // pointer is checked again before it is used.
    if (focused && !focused->HasFocus()) focused = nullptr;
    int result = 0;
    // Visible widgets all get the input, even after one has reported an activation. If several do
    // so in one frame, the highest id wins. An id of 0 could not be told from no activation.
    for (const auto& [id, widget] : widgets) {
        if (widget->hidden) continue;
        if (widget->HandleMouse(mouseX, mouseY, input.click, input.key, input.down)) {
            if (widget->HasFocus()) focused = widget.get();
            result = id;
            clickLatch = true;
        }
        widget->Update(dt);
    }
    // This test stands after the loop so that widgets still get their updates while the menu
    // closes.
    if (closing) return 0;
    // A click while the menu comes in is kept, not lost: the player sees the button and means it.
    if (opening) {
        // A later activation replaces the one held before, so at most one is reported after
        // opening.
        if (result != 0) heldActivation = result;
        return 0;
    }
    // An activation from this very frame goes before the held one, which is then dropped either
    // way.
    if (result == 0) result = heldActivation;
    heldActivation = 0;
    return result;
}

// Paints in layers: background, sprites, other widgets, and last those with focus, so that an open
// drop-down list is not covered by widgets of a higher id. CurrentMenu is set first because
// widgets such as CHeading draw nothing without it.
void CMenu::Draw() {
    CurrentMenu = this;
    DrawBackground();
    for (const auto& [id, widget] : widgets)
        if (!widget->hidden && widget->type == WidgetSprite) widget->Draw();
    std::vector<CMenuWidget*> onTop;
    for (const auto& [id, widget] : widgets) {
        if (widget->hidden || widget->type == WidgetSprite) continue;
        if (widget->HasFocus())
            onTop.push_back(widget.get());
        else
            widget->Draw();
    }
    for (CMenuWidget* widget : onTop) widget->Draw();
    // The constructor and Open set the fade to 0, so the first picture is drawn at 0 and later
    // ones at 1, unless the value is set again in between.
    MenuFade = 1.0f;
}

void CMenu::Draw3D() {
    const bool depthTest = Graphics::GetRenderFlag(RenderFlag::DepthTest);
    const bool depthWrite = Graphics::GetRenderFlag(RenderFlag::DepthWrite);
    // With the depth test off, the drawing order alone decides what covers what: a higher id lies
    // over a lower one. The old flags are put back afterwards for whatever is drawn next.
    Graphics::SetRenderFlag(RenderFlag::DepthTest, false);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, false);
    for (const auto& [id, widget] : widgets)
        if (!widget->hidden && widget->Is3D()) widget->Draw3D();
    Graphics::SetRenderFlag(RenderFlag::DepthTest, depthTest);
    Graphics::SetRenderFlag(RenderFlag::DepthWrite, depthWrite);
}

void CMenu::DrawBackground() {
    // The background belongs to the heading: a menu without one draws no panels and leaves the
    // panel offsets untouched.
    if (KindCount(MenuSection::Heading) <= 0) return;
    const PackedColor colour = ColorFromBytes(static_cast<uint32_t>(MenuFade * 127.5f), 0, 0, 255);
    float slide = 0.0f;  // how far the panels stand off their places, in screen widths
    // With these arguments the curve reduces to t squared, so at progress 0.5 the slide is 0.75,
    // or 960 pixels on a screen 1280 wide. Closing runs its progress from 1 down to 0 and so takes
    // the same path backwards. Before the first Open the progress is 0 and the slide is full.
    if (closing)
        slide = 1.0f - MenuEase(closeProgress, 0.0f, 1.0f, 1.0f, 1.0f);
    else if (openProgress < 1.0f)
        slide = 1.0f - MenuEase(openProgress, 0.0f, 1.0f, 1.0f, 1.0f);
    const float offset = ScreenW() * slide;
    // CHeading::Draw reads these offsets, which is why the background has to be drawn before the
    // widgets.
    MenuPanelOffset[0] = {-offset, 0.0f};
    MenuPanelOffset[1] = {offset, 0.0f};
    const Texture& left = MenuResources::Picture(MenuPicture::Main);
    const Texture& right = MenuResources::Picture(MenuPicture::Top);
    Draw::SpriteColored(static_cast<float>(left.Width()) / 2.0f, static_cast<float>(left.Height()) / 2.0f, 0.0f, 1.0f,
                        1.0f, left, colour, colour, colour, colour);
    Draw::SpriteColored(offset + static_cast<float>(right.Width()) / 2.0f, static_cast<float>(right.Height()) / 2.0f,
                        0.0f, 1.0f, 1.0f, right, colour, colour, colour, colour);
}

void CMenu::DrawBox(float x1, float y1, float x2, float y2, PackedColor colour) {
    const Texture& top = MenuResources::Picture(MenuPicture::BoxPiece1);
    const Texture& side = MenuResources::Picture(MenuPicture::BoxPiece2);
    const Texture& corner = MenuResources::Picture(MenuPicture::BoxPiece3);
    const auto cw = static_cast<float>(corner.Width());
    const auto ch = static_cast<float>(corner.Height());
    // The mask keeps the lower three bytes and cuts the top one, so 0xFF there becomes 0x33.
    const PackedColor inside = colour & 0x33FFFFFFu;
    // The inside takes the pieces' sprite offset: where pixel centres lie on whole coordinates
    // (Direct3D 9) the two then meet without a seam or an overlap.
    Draw::GradientRect(x1 + cw + SpritePixelOffset, y1 + ch + SpritePixelOffset, (x2 - x1) - 2.0f * cw,
                       (y2 - y1) - 2.0f * ch, inside, inside, inside, inside);
    auto piece = [colour](const Texture& picture, float ax, float ay, float bx, float by) {
        Draw::SpriteRectColored(ax, ay, bx, by, picture, colour, colour, colour, colour);
    };
    // Pieces on the bottom and right get their corners in reverse, from y2 to y2 - ch or from x2
    // to x2 - cw, so each starts at the outer edge and one picture serves opposite sides.
    piece(top, x1 + cw, y1, x2 - cw, y1 + ch);
    piece(top, x1 + cw, y2, x2 - cw, y2 - ch);
    piece(side, x1, y1 + ch, x1 + cw, y2 - ch);
    piece(side, x2, y1 + ch, x2 - cw, y2 - ch);
    piece(corner, x1, y1, x1 + cw, y1 + ch);
    piece(corner, x2, y1, x2 - cw, y1 + ch);
    piece(corner, x1, y2, x1 + cw, y2 - ch);
    piece(corner, x2, y2, x2 - cw, y2 - ch);
}

// Clearing the closing flag also makes HasClosed false again, so a closed menu can be reused. An
// activation held from an earlier opening is dropped.
void CMenu::Open() {
    opening = true;
    closing = false;
    openProgress = 0.0f;
    closeProgress = 0.0f;
    MenuFade = 0.0f;
    heldActivation = 0;
}

// The opening flag may still be set here; closing is tested before it in both Update and
// DrawBackground and so takes precedence.
void CMenu::Close() {
    closing = true;
    closeProgress = 1.0f;
    heldActivation = 0;
}

CMenuWidget* CMenu::Find(int id) const {
    const auto found = widgets.find(id);
    return found == widgets.end() ? nullptr : found->second.get();
}

// The lowest id with this text wins, hidden or not. An empty text matches a widget that has no
// text of its own, since GetText returns an empty string by default.
CMenuWidget* CMenu::FindByText(const std::string& text) const {
    for (const auto& [id, widget] : widgets)
        if (widget->GetText() == text) return widget.get();
    return nullptr;
}

CMenuWidget* CMenu::WidgetUnderMouse() const {
    const MenuInput input = PeekMenuInput();
    return WidgetAt(static_cast<float>(input.mouseX), static_cast<float>(input.mouseY));
}

CMenuWidget* CMenu::WidgetAt(float x, float y) const {
    for (const auto& [id, widget] : widgets)
        if (!widget->hidden && widget->Contains(x, y)) return widget.get();
    return nullptr;
}

void CMenu::ShowGroup(int group, bool hideOthers) {
    for (const auto& [id, widget] : widgets) {
        if (widget->group == group)
            widget->SetHidden(false);
        else if (hideOthers && widget->group != 0)
            widget->SetHidden(true);
    }
    currentGroup = group;
}

void CMenu::SetHidden(int id, bool hidden) {
    if (CMenuWidget* widget = Find(id)) widget->SetHidden(hidden);
}

// The old holder is told first, so focusing the same widget again switches it off and on. If the
// widget does not report HasFocus afterwards, the next unlatched Update drops the pointer.
bool CMenu::SetFocus(int id) {
    CMenuWidget* widget = Find(id);
    if (!widget) return false;
    if (focused) focused->SetFocus(false);
    focused = widget;
    focused->SetFocus(true);
    return true;
}

void CMenu::SetAllHidden(bool hidden) {
    for (const auto& [id, widget] : widgets) widget->SetHidden(hidden);
}

// Returns the id without calling the widget's HandleMouse, so the widget itself does not react.
// The latch is set only when a widget was hit.
int CMenu::ClickUnderMouse() {
    const CMenuWidget* widget = WidgetUnderMouse();
    if (!widget) return 0;
    clickLatch = true;
    return widget->id;
}

// Returns true when the latch is free, the opposite of IsClickLatched, and may itself release the
// latch before answering.
bool CMenu::IsLatched() {
    const MenuInput input = PeekMenuInput();
    ReleaseLatchIfFree(input.rightDown, input.rightReleased);
    return !clickLatch;
}

void CMenu::DragTo(float x, float y) {
    if (dragging && dragged) dragged->SetPosition(x + grabX, y + grabY);
}

// A quartic whose terms sum to b at t = 1, where its slope is b + d; c sets the curvature at the
// start, which is 2c. With a = 0 and b = c = d = 1 the cubic and quartic terms vanish and t
// squared remains.
float MenuEase(float t, float a, float b, float c, float d) {
    const float t2 = t * t;
    return a * t + c * t2 + (3.0f * b - 3.0f * a - 2.0f * c - d) * t2 * t + (2.0f * a - 2.0f * b + c + d) * t2 * t2;
}
