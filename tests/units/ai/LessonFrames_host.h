#pragma once

#include "app/DirectInputKeys.h"
#include "tests/units/ScriptedControllerInput.h"
#include "tests/units/ai/BattleFixture_host.h"
#include "tests/units/ai/HeadlessBattle_host.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

// The weapons lesson's land under the player's keys, without the lesson's rules: the player's soldier
// stands where the lesson puts him, holding his machine gun.
class LessonFramesTest : public BattleTest {
protected:
    static constexpr float Frame = 1.0f / 30.0f;

    // The lesson loaded at the battle's seed with the stand-in keyboard, the soldier left standing for
    // a second of frames; null when the level does not load or the soldier holds no gun.
    Soldier* StandInLesson(unsigned seed) {
        cameras = std::make_unique<CameraPair>();
        input = std::make_unique<ScriptedControllerInput>(world, *cameras);
        world.setup.gameType = GameMissions;
        world.setup.missionIndex = 2;
        PlayerController& controller = WireController(*cameras);
        if (!HeadlessBattle(world, seed).Load(battle_game::SourceData + "levels/tutorial03.txt") ||
            !controller.soldier || !controller.soldier->CurrentWeapon()) {
            return nullptr;
        }
        StartGameScreen(*cameras, *controller.soldier);
        Keys({}, 1.0f, Frame);
        return controller.soldier;
    }
    // Frames of the frame time with these keys down, for the seconds.
    void Keys(std::initializer_list<int> keys, float seconds, float h) {
        for (float t = 0.0f; t < seconds; t += h) {
            KeysFrame(*cameras, keys, h);
        }
    }
    void OneFrame(std::initializer_list<int> keys, float h) { KeysFrame(*cameras, keys, h); }
    // The soldier runs ahead for a second and drops his gun in the next frame's stride, which starts
    // at `from`: the gun, null when it was not dropped.
    Weapon* DropAtARun(Soldier& soldier, Vec3& from) {
        Weapon* gun = soldier.CurrentWeapon();
        Keys({DikW}, 1.0f, Frame);
        from = soldier.body.position;
        OneFrame({DikW, DikCapsLock}, Frame);
        return soldier.CurrentWeapon() != gun ? gun : nullptr;
    }
    // The level's world emptied for the next case.
    void ClearLesson() {
        world.Clear();
        input.reset();
        cameras.reset();
    }

    std::unique_ptr<CameraPair> cameras;
    std::unique_ptr<ScriptedControllerInput> input;

    static float Flat(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
};
