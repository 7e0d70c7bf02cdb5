/*
 * Drives a complete CLevelEditor frame by frame with scripted keys and mouse, and checks picking,
 * placing, the menu, the cameras and above all saving and loading. The fixture makes a temporary
 * folder the working folder, so relative paths lead there, and Open builds an editor whose rays
 * are answered by simple geometry. A test then calls Frame or Click and looks at the world, the
 * session or the log. The save tests write a level, open it, answer the file dialog with its path
 * and compare the files. Soldier types, scripted input, the dialog's answer and the fault log live
 * outside the editor and are shared.
 */
#include "app/AppGlobals.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScriptedInput.h"
#include "core/DataFault.h"
#include "core/FileDialogAnswer.h"
#include "core/UserFile.h"
#include "frontend/menu/CDropDown.h"
#include "frontend/menu/CMenu.h"
#include "physics/PhysicsSystem.h"
#include "render/BufferBinding.h"
#include "render/DeviceCallbacks.h"
#include "render/Graphics.h"
#include "render/PrintText.h"
#include "render/ScreenProjectionDevice.h"
#include "render/Setup.h"
#include "render/UiGlobals.h"
#include "scene/CameraBase.h"
#include "sound/HostSoundDevice.h"
#include "sound/SoundManager.h"
#include "tests/SourceRoot.h"
#include "tests/core/MathExpect.h"
#include "tests/render/gl/GLPixel_host.h"
#include "tests/tools/EditorScreenDevice_host.h"
#include "tools/CLevelEditor.h"
#include "tools/EditorKinds.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "world/GenericObject.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr const char* CrateModel = "data\\models\\objects\\crate.mbm";
// DirectInput codes.
constexpr int KeyEscape = 1, KeyTwo = 3, KeyA = 30, KeyD = 32, KeyUp = 200;

// The editor screen on its test device in a folder of its own (the menu writes its layout back there), with scripted
// keys and mouse and soldier types of the five weapons.
class CLevelEditorTest : public testing::Test {
protected:
    // The order of the five names matters: a soldier's type is an index into this table, so the
    // sword is 3, and a level row of type 9 has no match. The clock's ticks in the folder name
    // keep the folders of successive tests apart, and the old working folder is remembered before
    // the switch.
    void SetUp() override {
        editor_screen::Start();
        for (const char* name : {"gun", "rocket", "flame", "sword", "grenade"}) {
            SoldierType row;
            row.name = name;
            row.maxHealth = 100.0f;
            SoldierTypes.push_back(row);
        }
        previousFolder = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() /
                 ("level-editor-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        // The editor goes first, while the soldier types, its folder and the screen it was built
        // on still exist.
        editor.reset();
        SetFileDialogAnswer("");
        SoldierTypes.clear();
        // The working folder is left before it is deleted, because some systems refuse to remove a
        // folder in use. The error code overload keeps a failed removal from throwing out of the
        // teardown.
        std::filesystem::current_path(previousFolder);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        editor_screen::Stop();
    }

    // The shipped menu layout and model lists, copied beside the editor.
    void CopyEditorData() {
        // Has to run before Open, since the editor reads these files as it is built. Tests that do
        // not call it run in a folder without a menu layout or model lists.
        const std::filesystem::path source = std::filesystem::path(SourceRoot) / "data";
        for (const char* file : {"menu/CLevelEditor.txt", "level editor/models.txt"}) {
            std::filesystem::create_directories((folder / "data" / file).parent_path());
            std::filesystem::copy_file(source / file, folder / "data" / file);
        }
    }

    // An editor whose world answers rays with a unit sphere around each generic object, before the
    // ground plane z = 0: the host has no collision models.
    void Open(const std::string& level = CLevelEditor::StartLevel) {
        // The old editor is destroyed first. Assigning the new one directly would build it while
        // the old one was still alive.
        editor.reset();
        editor = std::make_unique<CLevelEditor>(level);
        World& world = editor->GetWorld();
        editor->Session().picking.SetRayQuery([&world](const Ray& ray, RayHit& hit, const void* skip) {
            float nearest = 1e30f;
            for (GenericObject* object : world.genericObjects) {
                // The distance along the ray to the point nearest the object's centre; this counts
                // on a direction of length 1. A centre behind the camera gives a negative value
                // and is passed over, as is the object named by skip. The hit point is that
                // nearest point on the ray, not the sphere's surface: a centre 5 ahead and 0.8 to
                // the side hits at 5, one 1.2 to the side is missed.
                const float along = Vec3::Dot(object->GetPosition() - ray.origin, ray.direction);
                const Vec3 closest = ray.origin + ray.direction * along;
                if (object == skip || along <= 0.0f || along >= nearest) continue;
                if (Vec3::Distance(closest, object->GetPosition()) > 1.0f) continue;
                nearest = along;
                hit.point = closest;
                hit.part = object;
                hit.partKind = HitGeneric;
            }
            // A hit object is returned without comparing its distance with the ground's.
            if (nearest < 1e30f) return true;
            // A level or rising ray misses the ground, and leaving here also avoids a division by
            // zero below. From a height of 8 with a downward part of -0.5, the ground is 16 along
            // the ray.
            if (ray.direction.z >= 0.0f) return false;
            hit.point = ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
            hit.part = &world.terrain;
            hit.partKind = HitTerrain;
            return true;
        });
    }

    // One editor frame with the mouse at (x, y), the keys held and the left button as given.
    void Frame(int x, int y, std::initializer_list<int> keys = {}, bool leftDown = false) {
        // The keys of the previous frame are released first, so a key stays down across two frames
        // only if both name it. Tests that need a new press therefore put a frame without the key
        // in between.
        for (int& key : held) ScriptedInput::Keyboard().keys[key] = 0;
        held.assign(keys.begin(), keys.end());
        for (int key : held) ScriptedInput::Keyboard().keys[key] = 0x80;
        ScriptedInput::Mouse().state.buttons[0] = leftDown ? 0x80 : 0;
        // The devices are polled after the scripted state is set, and the position is set after
        // the mouse poll, so that Update sees this frame's keys, button and cursor together.
        Keyboard::Poll();
        Mouse::Poll();
        Mouse::SetPosition(x, y, true, true);
        editor->Update(0.01f);
    }
    // Button down, then up: the release is the click.
    void Click(int x, int y) {
        Frame(x, y, {}, true);
        Frame(x, y);
    }
    // Where the point is on the screen as the editor's camera shows it.
    static void ScreenPoint(Vec3 point, int& x, int& y) {
        // Projects with the camera as it last stood, so a frame should have run since the editor
        // moved it. If the projection fails, the assertion leaves this helper alone and x and y
        // keep their values.
        Vec3 screen;
        ASSERT_TRUE(ProjectToScreen(screen, point));
        x = static_cast<int>(std::lround(screen.x));
        y = static_cast<int>(std::lround(screen.y));
    }

    std::unique_ptr<CLevelEditor> editor;
    // The keys the last Frame put down, kept so that the next one can release them.
    std::vector<int> held;
    std::filesystem::path folder;
    // The folder the test program ran in, restored by TearDown.
    std::filesystem::path previousFolder;
};

TEST_F(CLevelEditorTest, StartsOverALevelWithoutASoldierAndDrawsFrames) {
    Open();
    EXPECT_EQ(GetPlayerSoldier(), nullptr);
    EXPECT_TRUE(Near(editor->Camera().GetPosition(), {-16.66f, -0.47f, 8.84f}));
    EXPECT_TRUE(Near(editor->Camera().GetTarget(), {79.72f, 2.99f, -17.62f}));
    for (int frame = 0; frame < 2; ++frame) {
        Frame(16, 24);
        editor->PreFrame();
        editor->Draw();
    }
    EXPECT_EQ(editor->GetName(), "CLevelEditor");
}

TEST_F(CLevelEditorTest, ThePickRayRunsFromTheCameraThroughTheCursor) {
    Open();
    Frame(16, 24);
    const Ray& ray = editor->PickRay();
    EXPECT_TRUE(Near(ray.origin, editor->Camera().GetPosition()));
    EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-4f);
    // Follows the ray down to z = 0 and projects that point back to the screen. The way there and
    // the way back are separate calculations, so they agree on the pixel only if the ray and the
    // camera match; one pixel is allowed for rounding.
    const Vec3 ground = ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
    int x = 0, y = 0;
    ScreenPoint(ground, x, y);
    EXPECT_NEAR(x, 16, 1);
    EXPECT_NEAR(y, 24, 1);
    EXPECT_TRUE(Near(editor->Session().picking.PlacementPoint(), ground, 1e-3f)) << "the cursor's point on the ground";
}

TEST_F(CLevelEditorTest, PlacesPicksDragsAndDeletesAnObjectWithTheMouseAndKeys) {
    Open();
    LevelEditorSession& session = editor->Session();
    const World& world = editor->GetWorld();
    session.choices.objectKind = PlaceGeneric;
    session.choices.genericModelPath = CrateModel;
    // A frame without a key comes first, so that the placement point belongs to this cursor before
    // A places the crate there.
    Frame(16, 24);
    const Vec3 aimed = session.picking.PlacementPoint();
    Frame(16, 24, {KeyA});
    ASSERT_EQ(world.genericObjects.size(), 1u);
    GenericObject* crate = world.genericObjects[0];
    EXPECT_TRUE(Near(crate->GetPosition(), aimed, 1e-3f));
    EXPECT_EQ(session.picking.SelectedObject(), crate) << "placed objects follow the cursor";

    // The new crate is still selected, so moving the cursor carries it along. The click then drops
    // it, and the next move of the cursor has to leave it where it is.
    Frame(8, 28);
    const Vec3 carried = crate->GetPosition();
    EXPECT_GT(Vec3::Distance(carried, aimed), 1.0f);
    Click(8, 28);
    EXPECT_EQ(session.picking.SelectedObject(), nullptr) << "the click drops it";
    Frame(24, 20);
    EXPECT_TRUE(Near(crate->GetPosition(), carried, 1e-3f));

    int x = 0, y = 0;
    // The crate's own place on the screen, so that the ray passes through its centre and hovers
    // it. The click there picks it up again.
    ScreenPoint(carried, x, y);
    Frame(x, y);
    EXPECT_EQ(session.picking.Hovered(), crate);
    Click(x, y);
    ASSERT_EQ(session.picking.SelectedObject(), crate);
    Frame(x, y, {KeyUp});
    EXPECT_NEAR(crate->GetPosition().z, carried.z + 0.1f, 1e-4f) << "the arrow raises the picked object";
    Frame(x + 4, y + 2);
    EXPECT_GT(Vec3::Distance(crate->GetPosition(), carried), 1.0f) << "dragged with the cursor";
    // The position expected is the one from before the pick, so Escape takes back the arrow's 0.1
    // as well as the drag.
    Frame(x + 4, y + 2, {KeyEscape});
    EXPECT_TRUE(Near(crate->GetPosition(), carried, 1e-3f)) << "Escape puts it back";

    // This click selects the crate instead of dropping it, which shows that Escape also ended the
    // move.
    Click(x, y);
    ASSERT_EQ(session.picking.SelectedObject(), crate);
    Frame(x, y, {KeyD});
    EXPECT_TRUE(world.genericObjects.empty());
    EXPECT_EQ(session.picking.SelectedObject(), nullptr);
    // Drawing once more after the deletion shows that a frame can do without the deleted crate.
    editor->Draw();
}

TEST_F(CLevelEditorTest, ASavedLevelReloadsWithTheSameCounts) {
    Open();
    LevelEditorSession& session = editor->Session();
    World& world = editor->GetWorld();
    struct Placed {
        int kind;
        int clicks;  // one drops an object; an area is sized by a second
    };
    // Water and grass need two clicks: the first sets the area down, the second fixes its size.
    // Without the second, the area would still be in hand when the next kind is placed.
    const Placed placed[] = {{PlaceGeneric, 1}, {PlaceSoldier, 1}, {PlaceWater, 2},
                             {PlaceGrass, 2},   {PlaceWeapon, 1},  {PlaceVehicle, 1}};
    session.choices.genericModelPath = CrateModel;
    int x = 8;
    for (const Placed& p : placed) {
        session.choices.objectKind = p.kind;
        // The cursor moves to the new column before A is pressed, and this frame also lets go of
        // the A of the round before. Columns are 8 pixels apart.
        Frame(x, 30);
        Frame(x, 30, {KeyA});
        for (int click = 0; click < p.clicks; ++click) Click(x, 30);
        x += 8;
    }
    const std::size_t generics = world.genericObjects.size(), soldiers = world.soldiers.size(),
                      waters = world.waters.size(), grasses = world.grasses.size(), weapons = world.weapons.size(),
                      vehicles = world.vehicles.size();
    // One of each of the five kinds other than weapons. Weapons are counted apart because the
    // placed soldier brings one of his own.
    EXPECT_EQ(generics + soldiers + waters + grasses + vehicles, 5u);
    EXPECT_EQ(weapons, 2u) << "the dropped one and the soldier's own";
    const std::string path = (folder / "edited.txt").string();
    SetFileDialogAnswer(path);
    session.OpenOrSave(LevelFileDialog::Save);
    ASSERT_TRUE(std::filesystem::exists(path));

    // Builds a new editor, so the counts below can come from the file alone.
    Open(path);
    World& reloaded = editor->GetWorld();
    EXPECT_EQ(reloaded.genericObjects.size(), generics);
    EXPECT_EQ(reloaded.soldiers.size(), soldiers);
    EXPECT_EQ(reloaded.waters.size(), waters);
    EXPECT_EQ(reloaded.grasses.size(), grasses);
    EXPECT_EQ(reloaded.weapons.size(), weapons);
    EXPECT_EQ(reloaded.vehicles.size(), vehicles);
}

// A level whose load left a row out (a soldier of a type the table lacks) holds that row in its file
// alone: saved over, the file is first kept aside and the player told; once saved, the file holds what
// the editor does and the next save keeps nothing aside.
TEST_F(CLevelEditorTest, SavingOverALevelWhoseLoadLeftRowsOutKeepsTheFileAside) {
    // The second column is the soldier's type. Type 9 lies beyond the five of SetUp, so the load
    // keeps the first row and leaves the second out.
    const std::string original = "Soldiers\ncnt: 2\nh\n0\t0\t(1.00,2.00,0.00)\t0.00\n"
                                 "0\t9\t(3.00,2.00,0.00)\t0.00\n\n";
    const std::string path = (folder / "lossy.txt").string();
    // Loaded by the editor's start, then through its open dialog.
    for (const bool throughDialog : {false, true}) {
        SCOPED_TRACE(throughDialog);
        // The first round has left a copy aside and saved over the level. The copy is removed and
        // the level written anew, so that the second round starts from the same state.
        std::filesystem::remove(path + ".bad");
        std::ofstream(path, std::ios::binary) << original;
        if (throughDialog) {
            SetFileDialogAnswer(path);
            editor->Session().OpenOrSave(LevelFileDialog::Open);
        } else {
            Open(path);
        }
        ASSERT_EQ(editor->GetWorld().soldiers.size(), 1u);
        SetFileDialogAnswer(path);
        editor->Session().OpenOrSave(LevelFileDialog::Save);
        std::ifstream aside(path + ".bad", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), original);
        // The log line has to begin with the given text: rfind with position 0 looks at the start
        // of the line alone.
        const std::vector<std::string> reported = ReportedDataFaults();
        EXPECT_NE(std::find_if(
                      reported.begin(), reported.end(),
                      [&](const std::string& line) { return line.rfind(path + ": its load left rows out", 0) == 0; }),
                  reported.end());
        // The first save has made the file and the editor agree, so this one has no rows to
        // protect. The name ending in .bad2 is where a second copy would go.
        editor->Session().OpenOrSave(LevelFileDialog::Save);
        EXPECT_FALSE(std::filesystem::exists(path + ".bad2")) << "the saved file lost nothing";
        Open(path);
        EXPECT_EQ(editor->GetWorld().soldiers.size(), 1u);
    }
}

// A save that cannot be written, as on a full disk, over a level whose load left rows out: the level's
// file keeps what it held, whether the copy kept aside could be written or not, and the log says so.
bool WriteNothing(const std::string&, const std::string&) { return false; }
// Lets through files whose names end in .bad.tmp, the eight characters compared here, and refuses
// other names of more than eight characters. For a.txt, a.txt.bad.tmp is written and a.txt is not.
// The length is tested first because the subtraction would wrap for a shorter name.
bool WriteAllButTheLevel(const std::string& path, const std::string& bytes) {
    if (path.size() > 8 && path.compare(path.size() - 8, 8, ".bad.tmp") != 0) return false;
    std::ofstream(path, std::ios::binary) << bytes;
    return true;
}

TEST_F(CLevelEditorTest, ASaveThatCannotBeWrittenLeavesTheLevelAsItWas) {
    const std::string original = "Soldiers\ncnt: 2\nh\n0\t0\t(1.00,2.00,0.00)\t0.00\n"
                                 "0\t9\t(3.00,2.00,0.00)\t0.00\n\n";
    const struct {
        const char* name;
        UserFile::Writer writer;
        bool copyKept;
        const char* told;
    } cases[] = {
        {"nothing is written", WriteNothing, false, "the file cannot be copied aside; it is not written over"},
        {"the copy aside is written", WriteAllButTheLevel, true,
         "the file cannot be written; it keeps what it held and this save is lost"},
    };
    // The case's name becomes the file's name, so the log lines of one case cannot be taken for
    // those of the other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / (std::string(c.name) + ".txt")).string();
        std::ofstream(path, std::ios::binary) << original;
        Open(path);
        // Stands before the writer is replaced, so that leaving the test here cannot pass the
        // failing writer on to later tests.
        ASSERT_FALSE(editor->GetWorld().loadProblems.empty());
        UserFile::SetWriter(c.writer);
        SetFileDialogAnswer(path);
        editor->Session().OpenOrSave(LevelFileDialog::Save);
        // The standard writer is back before the checks.
        UserFile::SetWriter(nullptr);
        std::ifstream kept(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), original);
        EXPECT_EQ(std::filesystem::exists(path + ".bad"), c.copyKept);
        const std::vector<std::string> reported = ReportedDataFaults();
        // The full line, with its line end, has to be there exactly once.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), path + ": " + c.told + "\n"), 1);
        EXPECT_EQ(std::find_if(reported.begin(), reported.end(),
                               [&](const std::string& line) { return line.rfind(path + ": its load left", 0) == 0; }),
                  reported.end())
            << "nothing was saved";
        // The second row is still in the file and is still left out, so one soldier is loaded as
        // before.
        Open(path);
        EXPECT_EQ(editor->GetWorld().soldiers.size(), 1u);
    }
}

// With every name for a copy kept aside taken by earlier saves, a save over a level whose load left
// rows out writes over neither the level nor a kept copy, and says so; once a copy is moved away the
// next save keeps the file there.
TEST_F(CLevelEditorTest, ASaveWithEveryCopyNameTakenKeepsTheLevelAndEveryCopy) {
    const std::string original = "Soldiers\ncnt: 2\nh\n0\t0\t(1.00,2.00,0.00)\t0.00\n"
                                 "0\t9\t(3.00,2.00,0.00)\t0.00\n\n";
    const std::string path = (folder / "often.txt").string();
    std::ofstream(path, std::ios::binary) << original;
    const auto contents = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Fills each slot with a text naming its number, so that a copy written over would show, and
    // show which one.
    for (int slot = 1; slot <= UserFile::MostKeptAside; ++slot)
        std::ofstream(UserFile::KeptAsidePath(path, slot), std::ios::binary) << "copy " << slot;
    Open(path);
    SetFileDialogAnswer(path);
    editor->Session().OpenOrSave(LevelFileDialog::Save);
    EXPECT_EQ(contents(path), original);
    for (int slot = 1; slot <= UserFile::MostKeptAside; ++slot)
        EXPECT_EQ(contents(UserFile::KeptAsidePath(path, slot)), "copy " + std::to_string(slot));
    const std::string last = UserFile::KeptAsidePath(path, UserFile::MostKeptAside);
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(std::count(reported.begin(), reported.end(),
                         path + ": every name for a copy kept aside is taken, up to " + last +
                             "; it is not written over until one of them is moved away\n"),
              1);

    // Slot 5 is freed in the middle of the range. The next save has to find that gap and leave the
    // last slot as it was.
    std::filesystem::remove(UserFile::KeptAsidePath(path, 5));
    editor->Session().OpenOrSave(LevelFileDialog::Save);
    EXPECT_EQ(contents(UserFile::KeptAsidePath(path, 5)), original);
    EXPECT_EQ(contents(last), "copy " + std::to_string(UserFile::MostKeptAside));
    Open(path);
    EXPECT_EQ(editor->GetWorld().soldiers.size(), 1u);
    // The saved level holds the one soldier the editor had, so reopening it finds no problem. The
    // row of type 9 lives on in slot 5.
    EXPECT_TRUE(editor->GetWorld().loadProblems.empty());
}

// A terrain name that holds a tab, comma or parenthesis is told as a problem of the load, which reads
// the name up to it: the editor's save over the level copies the file aside whole first. A name the
// editor holds that the file cannot (placed from its choices) is told and not saved at all.
TEST_F(CLevelEditorTest, ATerrainNameTheLevelCannotHoldIsNeverLostBySaving) {
    for (const char* cut : {",", "(", "\t"}) {
        SCOPED_TRACE(cut);
        // Named after the character's code, cut44.txt for the comma, because a tab or parenthesis
        // is awkward in a file name.
        const std::string path = (folder / ("cut" + std::to_string(static_cast<int>(*cut)) + ".txt")).string();
        // Every section there, so that the name is the load's one problem.
        std::string original = std::string("Terrain\ncnt: 1\nfilename\ndata\\models\\land\\mine") + cut +
                               "2.mbm\n\nSoldiers\ncnt: 1\nh\n0\t0\t(1.00,2.00,0.00)\t0.00\n\n";
        for (const char* section : {"Vehicles", "Generic", "Dropped Items", "Spawns", "Goals", "Waters", "Grasses",
                                    "Trees", "Flags", "ControlPoints"})
            original += std::string(section) + "\ncnt: 0\nh\n\n";
        std::ofstream(path, std::ios::binary) << original;
        Open(path);
        // The whole list is compared, so a second problem in the file would fail the test too.
        EXPECT_EQ(editor->GetWorld().loadProblems,
                  std::vector<std::string>{
                      "Terrain row 1: the terrain name holds a tab, comma or parenthesis, which a level cannot hold"});
        SetFileDialogAnswer(path);
        editor->Session().OpenOrSave(LevelFileDialog::Save);
        std::ifstream aside(path + ".bad", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), original);
    }

    const std::string path = (folder / "unheld.txt").string();
    const std::string before = "Soldiers\ncnt: 0\nh\n\n";
    std::ofstream(path, std::ios::binary) << before;
    // Opened without the file, so the name that cannot be stored comes from the choices and not
    // from a load. The save is then aimed at the file that already exists.
    Open();
    editor->Session().choices.objectKind = PlaceTerrain;
    editor->Session().choices.terrainModelPath = "data\\models\\land\\my,land.mbm";
    Frame(16, 24);
    Frame(16, 24, {KeyA});
    // The editor itself takes the name with its comma; the refusal comes at the save.
    ASSERT_EQ(editor->GetWorld().terrain.name, "data\\models\\land\\my,land.mbm");
    SetFileDialogAnswer(path);
    editor->Session().OpenOrSave(LevelFileDialog::Save);
    std::ifstream kept(path, std::ios::binary);
    // The file still holds its old text. The level is refused before a byte of it is replaced.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), before);
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(
        std::count(reported.begin(), reported.end(),
                   path + ": the terrain name \"data\\models\\land\\my,land.mbm\" holds a tab, comma, parenthesis or "
                          "line end, which a level cannot hold; the level is not saved\n"),
        1);
}

// A count line the reader cannot trust, or one that announces fewer rows than follow, is told with
// its line; the editor holds the rows there are, and its save over the file keeps the file aside.
TEST_F(CLevelEditorTest, ACountLineThatDisagreesWithItsRowsIsToldAndTheFileKeptAside) {
    // One count line, the number of soldiers the load should give with it, and the text it should
    // log.
    struct CountCase {
        const char* line;
        std::size_t soldiers;
        const char* told;
    };
    // 4294967299 is 2^32 + 3: cut to 32 bits it would be 3, the true number of rows, so a reader
    // that let it overflow would seem to work. The line without a space after the colon is not
    // accepted either. Where the count is refused, the three rows are read up to the empty line,
    // while a valid 1 is obeyed and the other two rows are left out.
    const CountCase cases[] = {
        {"cnt: -1", 3, "Soldiers: the count line holds no whole number of rows"},
        {"cnt: abc", 3, "Soldiers: the count line holds no whole number of rows"},
        {"cnt:3", 3, "Soldiers: the count line holds no whole number of rows"},
        {"cnt: 4294967299", 3, "Soldiers: the count line holds no whole number of rows"},
        {"cnt: 1", 1, "Soldiers: 1 rows read, more follow and are left out"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.line);
        // A file of its own: each text is told once a run.
        const std::string path = (folder / (std::to_string(&c - cases) + ".txt")).string();
        // The rows are the same three in each case, types 0 to 2, so the count line is the only
        // difference.
        const std::string original = std::string("Soldiers\n") + c.line +
                                     "\nh\n0\t0\t(1.00,2.00,0.00)\t0.00\n1\t1\t(3.00,2.00,0.00)\t0.00\n"
                                     "0\t2\t(5.00,2.00,0.00)\t0.00\n\n";
        std::ofstream(path, std::ios::binary) << original;
        Open(path);
        EXPECT_EQ(editor->GetWorld().soldiers.size(), c.soldiers);
        const std::vector<std::string> reported = ReportedDataFaults();
        // The 2 is the number of the count line, right below the section's name.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), path + ":2: " + c.told + "\n"), 1);
        SetFileDialogAnswer(path);
        editor->Session().OpenOrSave(LevelFileDialog::Save);
        std::ifstream aside(path + ".bad", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), original);
        Open(path);
        EXPECT_EQ(editor->GetWorld().soldiers.size(), c.soldiers) << "the save holds what the editor did";
    }
}

// Every section of a level, empty but for the soldiers' rows given; more lines may follow.
std::string LevelOfSoldiers(const std::string& soldierRows, const std::string& after = "") {
    // The count is the number of line ends in the rows, so each row has to end with one: two rows
    // give cnt: 2. The empty line after the rows closes the section.
    std::string text = "Terrain\ncnt: 0\nfilename\n\nSoldiers\ncnt: " +
                       std::to_string(std::count(soldierRows.begin(), soldierRows.end(), '\n')) + "\nh\n" +
                       soldierRows + "\n";
    for (const char* section : {"Vehicles", "Generic", "Dropped Items", "Spawns", "Goals", "Waters", "Grasses", "Trees",
                                "Flags", "ControlPoints"})
        text += std::string(section) + "\ncnt: 0\nh\n\n";
    return text + after;
}

// Soldiers written in two sections of one name: the load reads the first and tells the second at its
// name line, and the editor's save over the file keeps the file aside whole before writing what it holds.
TEST_F(CLevelEditorTest, ASectionWrittenTwiceIsToldAndItsFileKeptAside) {
    const std::string original =
        LevelOfSoldiers("0\t0\t(1.00,2.00,0.00)\t0.00\n1\t1\t(3.00,2.00,0.00)\t0.00\n0\t2\t(5.00,2.00,0.00)\t0.00\n",
                        "Soldiers\ncnt: 2\nh\n1\t3\t(7.00,2.00,0.00)\t0.00\n0\t4\t(9.00,2.00,0.00)\t0.00\n");
    const int secondName = static_cast<int>(std::count(original.begin(), original.end(), '\n')) - 4;
    const std::string path = (folder / "twice.txt").string();
    std::ofstream(path, std::ios::binary) << original;
    Open(path);
    EXPECT_EQ(editor->GetWorld().soldiers.size(), 3u);
    const std::string told = "Soldiers: the section is written again here; its rows are left out";
    // The world keeps the problem's text alone; the log puts the path and the line number before
    // it.
    EXPECT_EQ(editor->GetWorld().loadProblems, std::vector<std::string>{told});
    const std::vector<std::string> reported = ReportedDataFaults();
    EXPECT_EQ(
        std::count(reported.begin(), reported.end(), path + ":" + std::to_string(secondName) + ": " + told + "\n"), 1);
    SetFileDialogAnswer(path);
    editor->Session().OpenOrSave(LevelFileDialog::Save);
    std::ifstream aside(path + ".bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), original);
}

// A line longer than any row (a note the player wrote between sections) hides no section after it.
TEST_F(CLevelEditorTest, SectionsAfterALineLongerThanARowAreFound) {
    std::string original = LevelOfSoldiers("0\t0\t(1.00,2.00,0.00)\t0.00\n");
    // The 600 characters go in front of the soldiers' section, so a reader that lost its place in
    // the long line would miss that section first.
    original.insert(original.find("Soldiers"), std::string(600, '#') + "\n\n");
    const std::string path = (folder / "noted.txt").string();
    std::ofstream(path, std::ios::binary) << original;
    Open(path);
    EXPECT_EQ(editor->GetWorld().soldiers.size(), 1u);
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(editor->GetWorld().loadProblems.empty()) << editor->GetWorld().loadProblems.front();
}

// A level without land (the editor starts on none here) is saved as one its reader takes back
// whole: saved over and reopened ten times, it loads without a problem and nothing is kept aside.
TEST_F(CLevelEditorTest, ALevelWithoutTerrainReopensCleanAfterEverySave) {
    Open();
    ASSERT_TRUE(editor->GetWorld().terrain.name.empty());
    const std::string path = (folder / "bare.txt").string();
    SetFileDialogAnswer(path);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // Saving and opening go through the same session each round, so a small change made by one
        // save would be carried into the next and add up.
        editor->Session().OpenOrSave(LevelFileDialog::Save);
        editor->Session().OpenOrSave(LevelFileDialog::Open);
        EXPECT_TRUE(editor->GetWorld().loadProblems.empty()) << editor->GetWorld().loadProblems.front();
    }
    std::ifstream saved(path, std::ios::binary);
    // The land's section is written with a count of 0 and no row, the same empty form
    // LevelOfSoldiers writes.
    EXPECT_EQ(
        std::string(std::istreambuf_iterator<char>(saved), {}).rfind("Terrain\ncnt: 0\nfilename\n\nSoldiers\n", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    // No line about this level may be in the log, whatever it says.
    for (const std::string& line : ReportedDataFaults()) EXPECT_NE(line.rfind(path, 0), 0u) << line;
}

TEST_F(CLevelEditorTest, UnderPlayerControlTheGameCamerasShowTheWorldAndOnlyTheSwitchKeysAct) {
    Open();
    const LevelEditorSession& session = editor->Session();
    const World& world = editor->GetWorld();
    // The Two key switches player control on, and a second press switches it off again.
    Frame(16, 24, {KeyTwo});
    ASSERT_TRUE(session.playerControl);
    Frame(16, 24);
    // The same press of A places an object while editing. Here it has to do nothing.
    Frame(16, 24, {KeyA});
    EXPECT_TRUE(world.soldiers.empty()) << "nothing is placed while the player plays";
    EXPECT_EQ(GetCurrentCamera(), &editor->Cameras().Get(0));
    editor->PreFrame();
    editor->Draw();
    // Releases A first, so that the next frame is a new press of Two alone.
    Frame(16, 24);
    Frame(16, 24, {KeyTwo});
    EXPECT_FALSE(session.playerControl);
    EXPECT_EQ(GetCurrentCamera(), &editor->Camera());
}

// The display belongs to the played soldier: while editing, a line waiting in the dialogue box
// stays off the editor's screen and Escape, which cancels a move, does not pause the world.
TEST_F(CLevelEditorTest, TheDisplayRunsAndShowsOnlyWhileTheLevelIsPlayed) {
    const std::filesystem::path menus = folder / "data" / "menu";
    // Only the display's layout is copied. The editor's own menu file stays out of the folder.
    std::filesystem::create_directories(menus);
    std::filesystem::copy_file(std::filesystem::path(SourceRoot) / "data" / "menu" / "CGameUI_Regular.txt",
                               menus / "CGameUI_Regular.txt");
    // The text objects have to exist before the editor draws with them. At the end the editor is
    // destroyed first, then these two in reverse order.
    CreateUiTextObjects();
    CreatePrintTextItem();
    Open();
    World& world = editor->GetWorld();
    // The middle of the dialogue box, which covers this small screen, in a frame cleared first as
    // the main loop clears it.
    const auto drawnAtDialogue = [this] {
        // Clearing first means the pixel comes from this draw and not from what an earlier one
        // left there.
        Graphics::Clear(0xFF000000u, true, true, false);
        editor->PreFrame();
        editor->Draw();
        return PixelAt(32, 39);
    };
    Frame(16, 24);
    // Taken before the message is shown, as the reference for the three comparisons below.
    const uint32_t withoutDialogue = drawnAtDialogue();
    world.ShowMessage(120.0f, "Press a key", "");
    // The frame without keys after each Escape makes the next one a new press, so the world gets
    // five chances to pause.
    for (int frame = 0; frame < 5; ++frame) {
        Frame(16, 24, {KeyEscape});
        Frame(16, 24);
    }
    EXPECT_EQ(drawnAtDialogue(), withoutDialogue) << "no dialogue box over the editor";
    EXPECT_TRUE(world.simulationRunning) << "Escape only cancels the move";

    Frame(16, 24, {KeyTwo});
    ASSERT_TRUE(editor->Session().playerControl);
    // Ten frames of 0.01 s let the display run before the pixel is read. They hold no key, so the
    // next Two counts as a new press.
    for (int frame = 0; frame < 10; ++frame) Frame(16, 24);
    EXPECT_NE(drawnAtDialogue(), withoutDialogue) << "the dialogue box while the level is played";
    Frame(16, 24, {KeyTwo});
    ASSERT_FALSE(editor->Session().playerControl);
    Frame(16, 24);
    EXPECT_EQ(drawnAtDialogue(), withoutDialogue) << "and gone again while editing";
    editor.reset();
    DestroyPrintTextItem();
    DestroyUiTextObjects();
}

TEST_F(CLevelEditorTest, TheListenerFollowsTheCameraOnlyWhileTheControlledSoldierHoldsAWeapon) {
    // The fixture does not start the sound, so this test does it, and shuts it down after the
    // editor is gone.
    ASSERT_TRUE(SoundManager::Init(nullptr));
    Open();
    HostSoundDevice& device = *HostSoundDevice::Instance();
    Frame(16, 24);
    // The number of commits before there is a soldier; a higher one later shows that the listener
    // was sent to the device.
    const int commits = device.CommitCount();
    EXPECT_EQ(device.CommittedListener().position.Length(), 0.0f) << "no soldier, no listener";

    // The soldier comes with a weapon, the condition for the listener to follow the camera. Player
    // control stays off, so the camera followed is the editor's.
    Soldier* soldier = editor->GetWorld().CreateSoldier(0, 0, {1.0f, 2.0f, 3.0f}, 0.0f);
    ASSERT_NE(soldier->CurrentWeapon(), nullptr);
    SetPlayerSoldier(soldier);
    Frame(16, 24);
    EXPECT_GT(device.CommitCount(), commits);
    const SoundListenerParams listener = device.CommittedListener();
    const Vec3 position = editor->Camera().GetPosition();
    const Vec3 front = editor->Camera().GetTarget() - position;
    EXPECT_TRUE(Near(listener.position, position, 1e-3f));
    // The vector from the camera to its target is divided by its length, as the device holds a
    // front of length 1.
    EXPECT_TRUE(Near(listener.front, front * (1.0f / front.Length()), 1e-4f));
    editor.reset();
    SoundManager::Shutdown();
}

TEST_F(CLevelEditorTest, NothingDanglesWhenTheWorldRemovesTheSelectionOrTheHover) {
    Open();
    LevelEditorSession& session = editor->Session();
    World& world = editor->GetWorld();
    session.choices.objectKind = PlaceGeneric;
    session.choices.genericModelPath = CrateModel;
    // A crate just placed is selected and lies under the cursor.
    Frame(16, 24, {KeyA});
    GenericObject* crate = world.genericObjects.at(0);
    // The world removes the crate without going through the editor's own delete key. The frame and
    // the draw after it have to run without using the old pointer.
    world.RemoveGeneric(crate);
    Frame(16, 24);
    editor->Draw();
    EXPECT_EQ(session.picking.SelectedObject(), nullptr);
}

TEST_F(CLevelEditorTest, MenuWidgetsChooseWhatIsPlacedNext) {
    CopyEditorData();
    Open();
    LevelEditorMenu& menu = editor->Menu();
    ASSERT_TRUE(menu.Menu().IsLoaded());
    const PlacementChoices& choices = editor->Session().choices;
    // These numbers are the widgets' ids in the menu layout: 101 lists the kinds, 102 the models,
    // and 103 is the team's text box.
    CMenuWidget& kinds = *menu.Menu().Find(101);
    CMenuWidget& models = *menu.Menu().Find(102);
    CMenuWidget& team = *menu.Menu().Find(103);
    // Finds the entry by its text, sets the list to its index and calls Act with the list's id,
    // which is what carries the value into the choices.
    const auto choose = [&](CMenuWidget& list, const std::string& entry) {
        const auto& items = static_cast<CDropDown&>(list).items;
        const auto found = std::find(items.begin(), items.end(), entry);
        ASSERT_NE(found, items.end()) << entry;
        list.SetValue(static_cast<int>(found - items.begin()));
        menu.Act(list.id);
    };
    EXPECT_EQ(static_cast<CDropDown&>(models).items, menu.Models().soldiers) << "soldiers are offered first";
    EXPECT_EQ(choices.terrainModelPath, "data\\models\\land\\land03.mbm");
    // The entries stand for rows of the soldier types in SetUp: the sword is row 3 and the machine
    // gun, the first, row 0.
    choose(models, "Sword");
    EXPECT_EQ(choices.soldierType, 3);
    choose(models, "Machine Gun");
    EXPECT_EQ(choices.soldierType, 0);

    // Text that is not a number gives team 0.
    for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{{"2", 2}, {"abc", 0}}) {
        team.SetText(text);
        menu.Act(103);
        EXPECT_EQ(choices.team, value) << text;
    }

    choose(kinds, "Generic");
    EXPECT_EQ(choices.objectKind, PlaceGeneric);
    EXPECT_EQ(static_cast<CDropDown&>(models).items, menu.Models().generic);
    choose(models, menu.Models().generic.back());
    EXPECT_EQ(choices.genericModelPath, "data\\models\\objects\\" + menu.Models().generic.back() + ".mbm");
    // Goals have no models of their own, so the list still shows the generic ones. Choosing from
    // it now must not change the generic path, which keeps the last entry chosen before.
    choose(kinds, "Goal");
    EXPECT_EQ(static_cast<CDropDown&>(models).items, menu.Models().generic) << "kinds without models keep the list";
    choose(models, menu.Models().generic.front());
    EXPECT_EQ(choices.genericModelPath, "data\\models\\objects\\" + menu.Models().generic.back() + ".mbm");
}

// A model list whose count its rows do not bear out is told with the count's line; the editor offers
// the list's rows up to its empty line, never the next list's lines as model names.
TEST_F(CLevelEditorTest, AModelListCountTheRowsDoNotBearOutIsToldAndItsRowsOffered) {
    CopyEditorData();
    const std::filesystem::path list = folder / "data" / "level editor" / "models.txt";
    std::ifstream in(list, std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(in), {}};
    // The cases below replace the second line of the shipped list, so its start has to be exactly
    // this.
    ASSERT_EQ(shipped.rfind("GenericModels\ncnt: 4\n", 0), 0u);
    const std::string noCount =
        "GenericModels: the count line holds no whole number of rows; the rows up to the empty line are read";
    // 4294967300 is 2^32 + 4, which cut to 32 bits would be 4, the true length of the list, so it
    // has to be refused and not wrapped. The last two are valid numbers but too large: the reading
    // stops at the empty line after four rows.
    const std::pair<const char*, std::string> cases[] = {
        {"cnt: -1", noCount},
        {"cnt: x", noCount},
        {"cnt: 4294967300", noCount},
        {"cnt: 100", "GenericModels: 100 rows announced, 4 found"},
        {"cnt: 2147483647", "GenericModels: 2147483647 rows announced, 4 found"},
    };
    for (const auto& [count, told] : cases) {
        SCOPED_TRACE(count);
        // The name and its line end take 14 characters, so the search from 14 finds the end of the
        // count line. What follows is kept, from that line end on.
        std::ofstream(list, std::ios::binary) << "GenericModels\n" << count << shipped.substr(shipped.find('\n', 14));
        Open();
        EXPECT_EQ(editor->Menu().Models().generic, (std::vector<std::string>{"crate", "barrel", "rock", "wall"}));
        // The terrain list comes out whole, which shows that the wrong count did not take lines
        // from it.
        EXPECT_EQ(editor->Menu().Models().terrain, (std::vector<std::string>{"land03", "land02", "titleland"}));
        const std::vector<std::string> reported = ReportedDataFaults();
        // The first three cases log the same text for the same file. The log holds a text once, so
        // the count stays 1.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), "data\\level editor\\models.txt:2: " + told + "\n"), 1);
    }
}

TEST_F(CLevelEditorTest, AClickTheMenuTakesIsNotAlsoAPick) {
    CopyEditorData();
    Open();
    LevelEditorSession& session = editor->Session();
    session.choices.objectKind = PlaceGeneric;
    session.choices.genericModelPath = CrateModel;
    for (int frame = 0; frame < 40; ++frame) Frame(40, 40);  // the menu opens
    // The button's place is read after the opening frames, and one pixel in from its corner is
    // inside it.
    const CMenuWidget& place = *editor->Menu().Menu().Find(1);
    const int x = static_cast<int>(place.x + 1.0f), y = static_cast<int>(place.y + 1.0f);
    Click(x, y);
    ASSERT_EQ(editor->GetWorld().genericObjects.size(), 1u) << "the Place button places";
    // The release that presses the button is also the kind of click that drops a carried object.
    // If picking saw it too, the selection would be empty here.
    EXPECT_EQ(session.picking.SelectedObject(), editor->GetWorld().genericObjects[0]) << "and its click drops nothing";
}

TEST_F(CLevelEditorTest, PlacingTerrainReplacesItAndSelectsNothing) {
    CopyEditorData();
    Open();
    LevelEditorMenu& menu = editor->Menu();
    CMenuWidget& kinds = *menu.Menu().Find(101);
    // The kinds are listed in the order of their constants, so the constant serves as the list's
    // index.
    kinds.SetValue(PlaceTerrain);
    menu.Act(101);
    ASSERT_EQ(editor->Session().choices.objectKind, PlaceTerrain);
    Frame(16, 24, {KeyA});
    EXPECT_EQ(editor->Session().picking.SelectedObject(), nullptr);
    // 0 means that no area is being sized: terrain is set at once and leaves nothing in hand for a
    // later click.
    EXPECT_EQ(editor->Session().picking.AreaKindNow(), 0);
}

TEST_F(CLevelEditorTest, TabShowsEachModesWidgetsAndTheTeamBoxWhileSoldiersArePlaced) {
    CopyEditorData();
    Open();
    const CMenu& menu = editor->Menu().Menu();
    const auto shown = [&](int id) { return !menu.Find(id)->hidden; };
    struct Step {
        int mode;
        bool kinds, files, team;
    };
    // Tab goes through the modes 1, 2 and back to 0. The file widget 104 belongs to mode 1, the
    // list of kinds to mode 0, and the team box shows in modes 2 and 0.
    const Step steps[] = {{1, false, true, false}, {2, false, false, true}, {0, true, false, true}};
    for (const Step& step : steps) {
        // Lets go of Tab, code 15, so that the next frame is a new press and moves on by one mode.
        Frame(16, 24);
        Frame(16, 24, {15});
        EXPECT_EQ(editor->Session().mode, step.mode);
        EXPECT_EQ(shown(101), step.kinds) << step.mode;
        EXPECT_EQ(shown(104), step.files) << step.mode;
        EXPECT_EQ(shown(103), step.team) << step.mode;
        EXPECT_TRUE(shown(1)) << "the buttons stay";
    }
    editor->Session().choices.objectKind = PlaceWater;
    // The mode is 0 already; setting it again works out the widgets anew for the changed kind.
    editor->SetMode(0);
    EXPECT_FALSE(shown(103)) << "areas take no team";
}

}  // namespace
