/*
 * Draws the level editor's menu on a real device and checks from the pixels that nothing shown
 * collides. For each screen size the test opens an editor, measures every widget's box once, then
 * walks through the editor's modes and compares the boxes of the widgets that mode leaves visible.
 * Boxes are kept in screen pixels with y growing downwards. Open and Close bracket each size,
 * because device, text objects and editor all belong to one size.
 */
#include "app/AppGlobals.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "frontend/InterfaceMetrics.h"
#include "frontend/menu/CDropDown.h"
#include "frontend/menu/CMenu.h"
#include "frontend/menu/MenuGlobals.h"
#include "render/BufferBinding.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/Setup.h"
#include "render/UiGlobals.h"
#include "render/gl/GLHeaders.h"
#include "tests/SourceRoot.h"
#include "tools/CLevelEditor.h"
#include "tools/EditorKinds.h"
#include "tools/EditorTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Where something is drawn: the box around its ink, edges included.
struct LayoutInk {
    // A right edge left of the left edge marks a box without ink, so a fresh box is empty without
    // a separate flag.
    int left = 0, top = 0, right = -1, bottom = -1;

    bool Empty() const { return right < left; }
    // The first point replaces the placeholder edges; otherwise every box would stretch to the
    // corner at 0, 0.
    void Add(int x, int y) {
        if (Empty()) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // Edges are inclusive, so boxes sharing a single pixel column or row overlap: one ending at x
    // 10 meets one starting at 10, but not one starting at 11. An empty box overlaps nothing.
    bool Overlaps(const LayoutInk& other) const {
        return !Empty() && !other.Empty() && left <= other.right && other.left <= right && top <= other.bottom &&
               other.top <= bottom;
    }
};

// Lets a failed expectation print the box as its corners.
std::ostream& operator<<(std::ostream& out, const LayoutInk& box) {
    return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

struct LayoutScreen {
    int width, height;
};

// The editor's menu at the screen sizes the game runs in, drawn with the game's fonts on a device of
// that size. Each widget is drawn alone, and what it covers is read back from the pixels.
class LevelEditorLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        // The clock value keeps the folders of separate runs apart.
        folder = std::filesystem::temp_directory_path() /
                 ("level-editor-layout-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        // The editor works on copies of its menu layout and model list, so whatever it writes to
        // them stays out of the source tree.
        for (const char* file : {"menu/CLevelEditor.txt", "level editor/models.txt"}) {
            std::filesystem::create_directories((folder / "data" / file).parent_path());
            std::filesystem::copy_file(std::filesystem::path(SourceRoot) / "data" / file, folder / "data" / file);
        }
        // The editor finds its data by paths relative to the current folder, so this must come
        // before Open.
        std::filesystem::current_path(folder);
        ScriptedInput::Reset();
        AppActive = true;
    }
    void TearDown() override {
        // The editor has to go while the temporary folder is still current and still exists; only
        // then is the old folder restored and the temporary one removed.
        Close();
        AppActive = false;
        std::filesystem::current_path(previousFolder);
        // With an error code, a folder that can't be removed doesn't throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The order matters: the device comes first, then input and the text objects, and the editor
    // last, since it is built on all of them.
    void Open(LayoutScreen size) {
        ::Setup setup{};
        setup.colour32 = true;
        setup.width = static_cast<uint32_t>(size.width);
        setup.height = static_cast<uint32_t>(size.height);
        ASSERT_TRUE(Graphics::CreateDevice(nullptr, &setup));
        ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
        ASSERT_TRUE(Mouse::Start(nullptr, true));
        CreateUiTextObjects();
        CreatePrintTextItem();
        editor = std::make_unique<CLevelEditor>();
        // Four bytes a pixel, as Ink reads RGBA: 1024 by 768 takes 3,145,728 bytes.
        pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
        screen = size;
    }
    // Undoes Open in reverse, the editor first. Without an editor it does nothing, so TearDown can
    // call it after the test has already closed the last size.
    void Close() {
        if (!editor) return;
        editor.reset();
        DestroyPrintTextItem();
        DestroyUiTextObjects();
        Mouse::Release();
        Keyboard::Release();
        Graphics::ForgetBoundBuffers();
        Graphics::ReleaseDevice();
        ShutdownCallbacks.Clear();
    }

    // What a drawing covers on a black screen.
    template <typename Drawing>
    LayoutInk Ink(Drawing draw) {
        // Ink is whatever differs from this black, so anything drawn in pure black would not
        // count.
        Graphics::Clear(0xFF000000u, true, true, false);
        Graphics::Begin2DFullScreen();
        draw();
        Graphics::EndScene();
        glReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        LayoutInk box;
        for (int row = 0; row < screen.height; ++row) {
            const uint8_t* line = pixels.data() + static_cast<std::size_t>(row) * screen.width * 4;
            for (int x = 0; x < screen.width; ++x) {
                // Alpha is left out, since the clear itself sets it. OpenGL hands rows over from
                // the bottom up, so the row is flipped: at a height of 768, row 0 becomes y 767.
                if (line[x * 4] | line[x * 4 + 1] | line[x * 4 + 2]) box.Add(x, screen.height - 1 - row);
            }
        }
        return box;
    }
    // The widget's own rectangle with everything it draws around it; a drop-down's with its widest
    // item chosen.
    LayoutInk WidgetBox(CMenuWidget& widget) {
        MenuFade = 1.0f;
        // Remembered and put back after drawing, so that measuring leaves the widget as it was.
        const int chosen = widget.GetValue();
        if (widget.type == WidgetDropDown) {
            const std::vector<std::string>& items = static_cast<CDropDown&>(widget).items;
            // Widths are compared as the interface font renders them at this widget's height, not
            // by character count. An empty list gives index 0.
            const auto widest = std::max_element(items.begin(), items.end(), [&](const auto& a, const auto& b) {
                return InterfaceTextWidth(a, widget.h, WidgetFace) < InterfaceTextWidth(b, widget.h, WidgetFace);
            });
            widget.SetValue(static_cast<int>(widest - items.begin()));
        }
        LayoutInk box = Ink([&] { widget.Draw(); });
        widget.SetValue(chosen);
        // Adding two opposite corners of the rectangle means that even a widget that draws nothing
        // gets a box, and that clicks areas without ink count as covered too.
        box.Add(static_cast<int>(widget.x), static_cast<int>(widget.y));
        box.Add(static_cast<int>(widget.x + widget.w), static_cast<int>(widget.y + widget.h));
        return box;
    }
    // Every mode of the editor, soldiers (which take a team) or areas placed in the first.
    template <typename Check>
    void ForEachMode(Check check) {
        struct Mode {
            int mode;
            int objectKind;
        };
        // Only mode 0 is tried with two object kinds; the other modes run once, with soldiers.
        const Mode modes[] = {{0, PlaceSoldier}, {0, PlaceWater}, {1, PlaceSoldier}, {2, PlaceSoldier}};
        for (const Mode& mode : modes) {
            // The kind is chosen before the mode is set, so SetMode already finds it.
            editor->Session().choices.objectKind = mode.objectKind;
            editor->SetMode(mode.mode);
            std::ostringstream where;
            where << screen.width << "x" << screen.height << " in mode " << mode.mode << " placing kind "
                  << mode.objectKind;
            SCOPED_TRACE(where.str());
            check();
        }
    }

    std::unique_ptr<CLevelEditor> editor;
    LayoutScreen screen{0, 0};
    std::vector<uint8_t> pixels;
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
};

// The game's own size, the smallest a player sets and a wide one.
constexpr LayoutScreen LayoutScreens[] = {{1024, 768}, {800, 600}, {1920, 1080}};

// The text boxes and the value widget carry no caption of their own: a label above each, starting
// where it starts, shows and hides with it.
constexpr struct { int label, widget; } LabelledWidgets[] = {{201, 103}, {202, 105}, {203, 106}, {204, 107}};

// Overlaps are judged between boxes measured beforehand, so a mode costs no drawing, only a look
// at the hidden flags.
TEST_F(LevelEditorLayoutTest, NothingShownCoversAnotherAndEachLabelStandsAboveItsWidgetInEveryMode) {
    for (const LayoutScreen size : LayoutScreens) {
        Open(size);
        const CMenu& menu = editor->Menu().Menu();
        // Negative coordinates with three digits before the point make long lines, so the overlay
        // is measured at a demanding width.
        const LayoutInk overlay = Ink([] {
            EditorOverlay texts;
            texts.cameraPosition = {-116.66f, -100.47f, 18.84f};
            texts.cameraTarget = {-179.72f, -102.99f, -17.62f};
            texts.placementPoint = {-125.84f, -101.06f, -12.83f};
            texts.playerControl = true;
            PrintText(InfoOverlayText(texts), 854.0f, 10.0f, 0xFFFFFFFFu, 16.0f, "");
        });
        // Where each widget draws does not change with the mode; which of them show does.
        std::map<const CMenuWidget*, LayoutInk> boxes;
        // The keys point into the editor's own menu and hold only until Close, which is why the
        // map is rebuilt for each size.
        for (const auto& [id, widget] : menu.Widgets()) boxes[widget.get()] = WidgetBox(*widget);
        std::map<int, LayoutInk> labelTexts;
        for (const auto& pair : LabelledWidgets) {
            CMenuWidget* label = menu.Find(pair.label);
            EXPECT_TRUE(label && menu.Find(pair.widget)) << "label " << pair.label;
            // Measured by ink alone, without the label's rectangle, because the checks below
            // concern where the text itself starts and ends.
            if (label) labelTexts[pair.label] = Ink([&] { label->Draw(); });
        }
        MenuFade = 1.0f;
        const LayoutInk hint = Ink([&] { editor->Menu().Draw(false); });
        EXPECT_FALSE(hint.Empty()) << "the hint alone while the menu is hidden";
        EXPECT_TRUE(hint.left >= 0 && hint.right < size.width && hint.bottom < size.height) << hint;
        ForEachMode([&] {
            EXPECT_TRUE(menu.Find(6)->hidden) << "the hint only while the menu is hidden";
            std::vector<std::pair<const CMenuWidget*, LayoutInk>> shown;
            for (const auto& [widget, box] : boxes) {
                if (!widget->hidden) shown.emplace_back(widget, box);
            }
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const auto& [widget, box] = shown[i];
                SCOPED_TRACE(testing::Message() << "widget " << widget->id << " " << box);
                EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right < size.width && box.bottom < size.height);
                EXPECT_FALSE(box.Overlaps(overlay)) << "the overlay " << overlay;
                // Starting after i tests each pair once and never a widget against itself.
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    EXPECT_FALSE(box.Overlaps(shown[j].second))
                        << "widget " << shown[j].first->id << " " << shown[j].second;
                }
            }
            for (const auto& pair : LabelledWidgets) {
                // A missing label has already been reported above, so it is skipped here instead
                // of being dereferenced.
                if (!labelTexts.count(pair.label)) continue;
                const CMenuWidget& widget = *menu.Find(pair.widget);
                const LayoutInk& text = labelTexts[pair.label];
                SCOPED_TRACE(testing::Message() << "label " << pair.label << " " << text);
                EXPECT_EQ(menu.Find(pair.label)->hidden, widget.hidden);
                EXPECT_NEAR(text.left, widget.x, 4.0f);
                EXPECT_GT(widget.y, static_cast<float>(text.bottom));
                // The gap may be at most a twentieth of the screen height: 38.4 pixels at 768, 30
                // at 600. A label ending at y 100 on the 768 screen needs its widget between 100
                // and 138.4.
                EXPECT_LT(widget.y, static_cast<float>(text.bottom) + 0.05f * static_cast<float>(size.height));
            }
        });
        // Frees this size's device before the next Open creates another.
        Close();
    }
}

}  // namespace
