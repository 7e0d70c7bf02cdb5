/*
 * Runs the editor's open and save dialog on a real world while the system file dialog gives a
 * scripted answer. Each test sets the answer, runs the dialog in one mode, then reads the world,
 * the selection, the level name and a count of play stops. The answer is kept outside the fixture
 * and holds for every later run until it is replaced.
 */
#include "app/AppGlobals.h"
#include "app/ScriptedInput.h"
#include "core/FileDialogAnswer.h"
#include "core/FileDialogFlags.h"
#include "scene/VisibilityUpdater.h"
#include "tests/world/WorldFixture.h"
#include "tools/EditorPicking.h"
#include "tools/LevelFileDialog.h"

#include <filesystem>

namespace {

class LevelFileDialogTest : public WorldTest {
protected:
    // The scripted answer outlives the test object, so it is replaced here and a path from one
    // test cannot reach the next.
    ~LevelFileDialogTest() override { SetFileDialogAnswer(""); }

    void Run(LevelFileDialog::Mode mode) {
        // The callback only counts, which lets a test tell an attempted open from a save or a
        // cancelled dialog.
        dialog.Run(mode, world, picking, [this] { ++playStops; });
    }

    EditorPicking picking{world};
    LevelFileDialog dialog;
    int playStops = 0;
};

TEST_F(LevelFileDialogTest, SavingANewFileWritesTheLevelAndOpeningItLoadsIt) {
    world.AddWater({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    const std::string path = folder + "/new-level.txt";
    SetFileDialogAnswer(path);
    Run(LevelFileDialog::Save);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(playStops, 0);

    // With the world emptied first, the one water counted below can only have come from the file.
    world.Clear();
    Run(LevelFileDialog::Open);
    EXPECT_EQ(playStops, 1);
    EXPECT_EQ(world.waters.size(), 1u);
    EXPECT_EQ(dialog.levelName, path);
}

TEST_F(LevelFileDialogTest, ALevelThatDoesNotOpenLeavesTheEditedLevelDrawnAndCulled) {
    world.AddWater({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    world.visibility->SetEnabled(true);
    // Checked before the failing open, since the same check afterwards proves nothing if the
    // thread never ran.
    ASSERT_TRUE(renderer.Pools().ThreadRunning());
    SetFileDialogAnswer(folder + "/gone.txt");
    Run(LevelFileDialog::Open);
    EXPECT_TRUE(renderer.Pools().ThreadRunning()) << "the pool thread must still refill the soldiers";
    EXPECT_TRUE(world.visibility->IsEnabled()) << "the culling must not freeze";
    EXPECT_EQ(world.waters.size(), 1u);
    EXPECT_TRUE(dialog.levelName.empty());
}

TEST_F(LevelFileDialogTest, TheSystemCursorShowsOnlyWhileADialogIsOpen) {
    ScriptedInput::Reset();
    SetFileDialogAnswer("");
    for (LevelFileDialog::Mode mode : {LevelFileDialog::Open, LevelFileDialog::Save}) {
        Run(mode);
        EXPECT_FALSE(ScriptedInput::Mouse().systemCursorShown) << mode;
    }
    // Two dialogs with one show and one hide each make 4. The check inside the loop alone would
    // also pass if the cursor had never been shown.
    EXPECT_EQ(ScriptedInput::Mouse().systemCursorShows, 4) << "shown and hidden again around each dialog";
}

TEST_F(LevelFileDialogTest, CancelledDialogsAndScriptFilesChangeNothingButTheSelection) {
    Soldier* soldier = world.CreateSoldier(0, 0, {}, 0.0f);
    picking.Select(soldier, 1, {}, nullptr);
    SetFileDialogAnswer("");
    Run(LevelFileDialog::Open);
    EXPECT_EQ(playStops, 0);
    // Even a cancelled dialog drops the selection, though it does not stop play.
    EXPECT_EQ(picking.SelectedObject(), nullptr);

    dialog.fileKind = LevelFileDialog::Scripts;
    const std::string path = folder + "/script.lua";
    SetFileDialogAnswer(path);
    Run(LevelFileDialog::Save);
    EXPECT_FALSE(std::filesystem::exists(path));
    SetFileDialogAnswer(folder + "/missing.txt");
    dialog.fileKind = LevelFileDialog::Levels;
    Run(LevelFileDialog::Open);
    // The cancelled open and the script save added nothing; the open of the missing level added
    // the one stop, so play stops even when the file cannot be loaded.
    EXPECT_EQ(playStops, 1);
    EXPECT_EQ(dialog.levelName, "");
    EXPECT_EQ(world.soldiers.size(), 1u);
}

// The dialogs belong to the game's window, so that they open in front of the full-screen game.
TEST_F(LevelFileDialogTest, TheDialogsAreAskedForOverTheGameWindowWithTheirTitleAndFilter) {
    // The address of a local serves as a window handle because it is only compared.
    int window = 0;
    MainWindow = &window;
    struct Case {
        LevelFileDialog::Mode mode;
        int fileKind;
        const char* title;
        const char* pattern;
        unsigned long flags;
    };
    const Case cases[] = {{LevelFileDialog::Open, LevelFileDialog::Levels, "Open", "*.txt", FileDialogFlags::Open},
                          {LevelFileDialog::Save, LevelFileDialog::Levels, "Save As", "*.txt", FileDialogFlags::Save},
                          {LevelFileDialog::Open, LevelFileDialog::Scripts, "Open", "*.lua", FileDialogFlags::Open}};
    SetFileDialogAnswer("");
    for (const Case& c : cases) {
        dialog.fileKind = c.fileKind;
        Run(c.mode);
        const FileDialogRequest& asked = LastFileDialogRequest();
        EXPECT_EQ(asked.owner, &window) << c.title;
        EXPECT_EQ(asked.title, c.title);
        EXPECT_EQ(asked.pattern, c.pattern);
        EXPECT_EQ(asked.description, std::string(c.pattern).substr(1)) << "the extension names the filter";
        EXPECT_EQ(asked.flags, c.flags) << c.title;
        EXPECT_EQ(asked.save, c.mode == LevelFileDialog::Save);
    }
    // The global must not keep the address of a local that is about to go out of scope.
    MainWindow = nullptr;
}

}  // namespace
