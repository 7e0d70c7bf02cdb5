#include "app/ScriptedInput.h"
#include "frontend/HudMessages.h"
#include "frontend/MissionScript.h"
#include "tests/SourceRoot.h"
#include "tests/app/ScriptedDevicesFixture_host.h"
#include "tests/frontend/FakeMission.h"
#include "units/VehicleType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A control as a lesson names it, and what the player works on the scripted devices.
enum class Device { Key, MouseButton, MouseMotion, PadButton, LeftStick, RightStick };
struct Control {
    std::string name;
    Device device;
    int index;  // the key's scan code or the button's number on its device
};

// Every control a lesson could name: the keys by the names printed on them, the mouse and the game
// controller's buttons counted from 1 as the system's controller settings show them.
std::vector<Control> NamedControls() {
    std::vector<Control> controls = {
        {"Space", Device::Key, 0x39},
        {"Left Shift", Device::Key, 0x2A},
        {"Shift", Device::Key, 0x2A},
        {"Left Control", Device::Key, 0x1D},
        {"Control", Device::Key, 0x1D},
        {"Tab", Device::Key, 0x0F},
        {"Caps Lock", Device::Key, 0x3A},
        {"Enter", Device::Key, 0x1C},
        {"Escape", Device::Key, 0x01},
        {"left mouse button", Device::MouseButton, 0},
        {"right mouse button", Device::MouseButton, 1},
        {"mouse", Device::MouseMotion, 0},
        {"left stick", Device::LeftStick, 0},
        {"right stick", Device::RightStick, 0},
    };
    // The letter keys by scan code; "I" reads as the word, not the key.
    const std::pair<char, int> letters[] = {{'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14},
                                            {'Y', 0x15}, {'U', 0x16}, {'O', 0x18}, {'P', 0x19}, {'A', 0x1E},
                                            {'S', 0x1F}, {'D', 0x20}, {'F', 0x21}, {'G', 0x22}, {'H', 0x23},
                                            {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {'Z', 0x2C}, {'X', 0x2D},
                                            {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30}, {'N', 0x31}, {'M', 0x32}};
    for (const auto& [letter, code] : letters) controls.push_back({std::string(1, letter), Device::Key, code});
    for (int button = 1; button <= 32; ++button) {
        controls.push_back({"button " + std::to_string(button), Device::PadButton, button - 1});
    }
    return controls;
}

void Work(const Control& control) {
    switch (control.device) {
    case Device::Key: ScriptedInput::Keyboard().keys[control.index] = 0x80; break;
    case Device::MouseButton: ScriptedInput::Mouse().state.buttons[control.index] = 0x80; break;
    case Device::MouseMotion: ScriptedInput::Mouse().state.x = 30; break;
    case Device::PadButton: ScriptedInput::Joystick().state.buttons[control.index] = 0x80; break;
    case Device::LeftStick: ScriptedInput::Joystick().state.lY = -1000; break;
    case Device::RightStick: ScriptedInput::Joystick().state.lRx = 1000; break;
    }
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Where the line names the control as a whole word or phrase: a key by the name printed on it, so
// that prose ("space", the article "A" opening a sentence) is not taken for one; a mouse or controller
// control also with a capital opening a sentence.
bool Names(const std::string& line, const Control& control) {
    const std::string& name = control.name;
    for (std::size_t at = 0; at + name.size() <= line.size(); ++at) {
        const std::size_t end = at + name.size();
        const bool sameFirst = line[at] == name[0] || (control.device != Device::Key &&
                                                       std::tolower(static_cast<unsigned char>(line[at])) == name[0]);
        if (!sameFirst || line.compare(at + 1, name.size() - 1, name, 1, std::string::npos) != 0) continue;
        if ((at > 0 && IsWordCharacter(line[at - 1])) || (end < line.size() && IsWordCharacter(line[end]))) continue;
        const std::size_t before = at == 0 ? std::string::npos : line.find_last_not_of(' ', at - 1);
        const bool opensSentence =
            before == std::string::npos || std::string(".!?:;").find(line[before]) != std::string::npos;
        if (name.size() > 1 || !opensSentence) return true;
    }
    return false;
}

std::string DialogueSourcePath(const std::string& gamePath) {
    std::string path = std::string(SourceRoot) + "/" + gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The text of each line of a dialogue file, as the game path names it.
std::vector<std::string> DialogueLines(const std::string& gamePath) {
    const std::string path = DialogueSourcePath(gamePath);
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::vector<std::string> lines;
    std::string line;
    for (int skipped = 0; skipped < 2 && std::getline(file, line); ++skipped) {}
    while (std::getline(file, line)) {
        const std::size_t open = line.find('"');
        if (open != std::string::npos) lines.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
    }
    return lines;
}

// The lesson's dialogue file as the mission script chooses it for the program.
std::string LessonDialogue(ControlScheme scheme, int lesson) {
    FakeMissionWorld world;
    FakeMissionHud hud;
    world.gamepad = scheme == ControlScheme::Gamepad;
    world.setup.gameType = 0;
    world.setup.missionIndex = lesson;
    MissionScript script;
    script.Bind(&world, &hud, [] { return 0; });
    script.Update(0.0f);
    return world.dialogueFile;
}

// The scripted keyboard, mouse and controller under an action map of the program's default controls.
class ControlsTest : public ScriptedDevicesTest, public testing::WithParamInterface<ControlScheme> {
protected:
    // Works the control with every other control let go, and polls before and after.
    static void WorkAlone(InputMap& map, const Control& control) {
        std::fill_n(ScriptedInput::Keyboard().keys, KeyboardDevice::KeyCount, 0);
        ScriptedInput::Mouse().state = {};
        ScriptedInput::Joystick().state = {};
        Poll(map);
        Work(control);
        Poll(map);
    }
};

class LessonControlsTest : public ControlsTest {
protected:
    // Whether working the control does anything in the game under these controls: an action goes
    // down, the soldier walks or the view turns.
    static bool Answers(InputMap& map, const Control& control) {
        WorkAlone(map, control);
        int dx = 0, dy = 0;
        map.GetLookDelta(dx, dy, false);
        const bool walks =
            map.Held(ActionAhead) || map.Held(ActionBack) || map.Held(ActionLeft) || map.Held(ActionRight);
        return map.AnyPressed() || walks || dx != 0 || dy != 0;
    }
};

// The heads-up display's prompts, as the game screen chooses their file for the program.
class HudPromptsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        const std::string stats = std::string(SourceRoot) + "/data/stats/";
        ASSERT_TRUE(LoadWeaponStats(stats + "weapons.txt"));
        ASSERT_TRUE(LoadGrenadeStats(stats + "grenades.txt"));
        ASSERT_TRUE(LoadVehicleStats(stats + "vehicles.txt"));
    }
    void TearDown() override {
        WeaponTypes.clear();
        GrenadeTypes.clear();
        VehicleTypes.clear();
        ControlsTest::TearDown();
    }

    // Whether working the control presses the use action, which every prompt asks for.
    static bool Uses(InputMap& map, const Control& control) {
        WorkAlone(map, control);
        return map.Pressed(ActionUse);
    }
};

// The first lesson shows its pick-up hint when a grenade is taken from the ground and takes the
// grenade away in the same frame, so the count stays at 0: the briefing, in either program's words,
// names the pick-up and the count the player will see.
TEST(LessonBriefing, TheFirstLessonSaysWhatBecomesOfAPickedUpGrenade) {
    for (const ControlScheme scheme : {ControlScheme::KeyboardMouse, ControlScheme::Gamepad}) {
        FakeMissionWorld world;
        FakeMissionHud hud;
        world.gamepad = scheme == ControlScheme::Gamepad;
        world.setup.gameType = 0;
        world.setup.missionIndex = 0;
        MissionScript script;
        script.Bind(&world, &hud, [] { return 0; });
        script.Update(0.0f);
        script.Update(3.1f);
        world.dialogueActive = false;
        script.Update(1.1f);
        ASSERT_EQ(3, script.stage);
        world.grenades = 1;
        script.Update(0.1f);
        ASSERT_FALSE(world.messages.empty());
        EXPECT_EQ("Hey you picked up some new grenades", world.messages.back().second);
        EXPECT_EQ(0, world.grenades);

        int briefed = 0;
        for (const std::string& line : DialogueLines(world.dialogueFile)) {
            if (line.find("renade") == std::string::npos) continue;
            ++briefed;
            EXPECT_NE(line.find("pick up"), std::string::npos) << line;
            EXPECT_NE(line.find("stays at 0"), std::string::npos) << line;
        }
        EXPECT_EQ(1, briefed) << world.dialogueFile;
    }
}

TEST_P(LessonControlsTest, EveryControlALessonNamesIsBoundInTheProgram) {
    const ControlScheme scheme = GetParam();
    InputMap map(scheme);
    const std::vector<Control> controls = NamedControls();
    std::size_t named = 0;
    for (int lesson = 0; lesson < 4; ++lesson) {
        const std::string file = LessonDialogue(scheme, lesson);
        ASSERT_FALSE(file.empty());
        for (const std::string& line : DialogueLines(file)) {
            for (const Control& control : controls) {
                if (!Names(line, control)) continue;
                ++named;
                EXPECT_TRUE(Answers(map, control)) << file << ": \"" << control.name << "\" in " << line;
            }
        }
    }
    EXPECT_GE(named, 10u) << "the lessons teach the controls";
}

TEST_P(HudPromptsTest, EveryPromptNamesTheProgramsUseControl) {
    const ControlScheme scheme = GetParam();
    InputMap map(scheme);
    const HudMessages messages(DialogueSourcePath(HudMessages::TextsPathFor(scheme == ControlScheme::Gamepad)));
    std::vector<UiText> prompts = messages.pickupTexts;
    for (const auto& seats : messages.vehicleTexts) prompts.insert(prompts.end(), seats.begin(), seats.end());
    prompts.insert(prompts.end(), messages.otherTexts.begin(), messages.otherTexts.end());
    ASSERT_EQ(7u + 5u + 1u, prompts.size());
    for (const UiText& prompt : prompts) {
        std::size_t named = 0;
        for (const Control& control : NamedControls()) {
            if (!Names(prompt.format, control)) continue;
            ++named;
            EXPECT_TRUE(Uses(map, control)) << "\"" << control.name << "\" in " << prompt.format;
        }
        EXPECT_GE(named, 1u) << prompt.format;
    }
}

// The first lesson hands in every grenade found: none of its lines may teach throwing one, neither
// by the word nor by naming the control that throws one in the program.
TEST_P(LessonControlsTest, TheFirstLessonTeachesNoGrenadeThrow) {
    InputMap map(GetParam());
    const std::string file = LessonDialogue(GetParam(), 0);
    const std::vector<std::string> lines = DialogueLines(file);
    ASSERT_FALSE(lines.empty()) << file;
    for (const std::string& line : lines) {
        std::string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(std::string::npos, lower.find("throw")) << file << ": " << line;
        for (const Control& control : NamedControls()) {
            if (!Names(line, control)) continue;
            WorkAlone(map, control);
            EXPECT_FALSE(map.Pressed(ActionGrenade)) << file << ": \"" << control.name << "\" throws in " << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, HudPromptsTest,
                         testing::Values(ControlScheme::KeyboardMouse, ControlScheme::Gamepad),
                         [](const testing::TestParamInfo<ControlScheme>& info) {
                             return info.param == ControlScheme::Gamepad ? "Gamepad" : "KeyboardMouse";
                         });

INSTANTIATE_TEST_SUITE_P(BothPrograms, LessonControlsTest,
                         testing::Values(ControlScheme::KeyboardMouse, ControlScheme::Gamepad),
                         [](const testing::TestParamInfo<ControlScheme>& info) {
                             return info.param == ControlScheme::Gamepad ? "Gamepad" : "KeyboardMouse";
                         });

}  // namespace
