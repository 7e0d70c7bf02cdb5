#pragma once

#include "app/Binding.h"
#include "app/ControlScheme.h"
#include "app/GameAction.h"
#include "app/JoyState.h"

#include <map>

// Turns game actions into tests on the keyboard, the mouse or the game controller through the
// bindings of one of two default sets. In gamepad mode the left stick gives the four movement
// actions and the right stick the look motion; it can also drive the mouse cursor in the menus.
// The game has one, InputMap::Get(); tests make their own.
class InputMap {
public:
    static constexpr int DeadZone = 150;  // right-stick magnitudes below it read 0
    static constexpr float DefaultSpeed = 40.0f;

    static InputMap& Get();

    // Gamepad mode and the gamepad set for ControlScheme::Gamepad, else the keyboard set.
    explicit InputMap(ControlScheme scheme = ControlScheme::KeyboardMouse);

    // Empties the bindings and loads the scheme's mode and default set.
    void UseControlScheme(ControlScheme scheme);
    void LoadKeyboardDefaults();
    void LoadGamepadDefaults();
    void Bind(int action, Binding binding);
    bool IsGamepad() const { return gamepad; }

    bool Pressed(int action) const;   // went down at this poll
    bool Released(int action) const;  // went up at this poll
    bool Held(int action) const;      // is down
    // Any bound action pressed; in gamepad mode the stick-driven actions are left out.
    bool AnyPressed() const;
    // A game controller button that went down at this poll, whatever it is bound to.
    bool ButtonPressed(int button) const;
    // The mouse motion, or in gamepad mode the right stick: as read (y negated when invertY is set)
    // or scaled to pixels of this frame (dt x 1000 / speed; invertY not applied).
    void GetLookDelta(int& dx, int& dy, bool scaled) const;

    // Once per drawn frame, after the mouse: reads the game controller, applies the dead zone and
    // scales the right stick to -speed..speed, then moves the cursor when cursorByStick is set; a
    // frame slower than 20 a second moves it as far as a frame at 20 a second does.
    void Poll(float dt);

    // The left stick past half the screen's size in its units, for ahead, back, left and right.
    bool LeftStickBeyond(int action) const;
    bool PrevLeftStickBeyond(int action) const;
    // The right stick past half the screen's size, measured in the same scaled units as the stick.
    bool RightStickBeyond(int direction) const;
    void ApplyDeadZone();

    const JoyState& Current() const { return current; }

    // The screens whose menus are worked by the cursor hold the stick-driven cursor while they
    // live, in gamepad mode only. A screen is built before the one it replaces is deleted, so the
    // holds are counted: the cursor stays on across a change between two such screens and goes off
    // once none is left.
    void HoldStickCursor();
    void ReleaseStickCursor();

    bool invertY = false;         // negates the right stick's vertical look direction
    bool lookFlag = false;        // read by the player controller; the map never changes it
    bool cursorByStick = false;   // Poll moves the mouse cursor by the right stick (or the mouse)
    float speedX = DefaultSpeed;  // right-stick scale, and divisor of the cursor speed
    float speedY = DefaultSpeed;

private:
    enum class Edge { Pressed, Released, Held };
    bool Test(int action, Edge edge) const;
    bool TestBinding(const Binding& binding, Edge edge) const;
    static bool StickBeyond(const JoyState& state, int action, int halfWidth, int halfHeight);
    void StickStep(int& dx, int& dy) const;

    std::map<int, Binding> bindings;
    JoyState current{};
    JoyState previous{};
    bool gamepad = false;
    float dt = 0.0f;
    int stickCursorHolds = 0;
    float cursorCarryX = 0.0f;  // the fractions of a pixel the stick-driven cursor has yet to move
    float cursorCarryY = 0.0f;
    int halfWidth = 0;
    int halfHeight = 0;
};
