/*
 * Fills an InputMap from one of two constant tables, each row pairing an action with the key or
 * button that triggers it. UseControlScheme empties the bindings and sets the mode before it calls
 * a loader. A loader clears nothing itself, so called alone it overwrites the actions its table
 * names and leaves the others as they were bound.
 */
#include "app/InputMap.h"

#include "app/DirectInputKeys.h"

namespace {

struct DefaultBinding {
    GameAction action;
    Binding binding;
};

// Mouse buttons and keys of the keyboard-and-mouse programs.
constexpr DefaultBinding KeyboardDefaults[] = {
    {ActionFire, {BindMouseButton, 0}},
    {ActionGrenade, {BindMouseButton, 2}},
    {ActionMelee, {BindKey, DikF}},
    {ActionUse, {BindKey, DikLeftShift}},
    {ActionDropWeapon, {BindKey, DikCapsLock}},
    {ActionViewToggle, {BindKey, DikLeftControl}},
    {ActionNextWeapon, {BindKey, DikTab}},
    {ActionPreviousWeapon, {BindKey, DikZ}},
    {ActionJump, {BindKey, DikSpace}},
    {ActionReload, {BindKey, DikR}},
    {ActionAhead, {BindKey, DikW}},
    {ActionLeft, {BindKey, DikA}},
    {ActionRight, {BindKey, DikD}},
    {ActionBack, {BindKey, DikS}},
};

// Controller buttons of the gamepad programs; the left stick moves, so ahead, left, right and
// back have no binding.
constexpr DefaultBinding GamepadDefaults[] = {
    {ActionFire, {BindJoystickButton, 11}},      {ActionGrenade, {BindJoystickButton, 10}},
    {ActionMelee, {BindJoystickButton, 1}},      {ActionUse, {BindJoystickButton, 3}},
    {ActionDropWeapon, {BindJoystickButton, 7}}, {ActionViewToggle, {BindJoystickButton, 9}},
    {ActionNextWeapon, {BindJoystickButton, 4}}, {ActionPreviousWeapon, {BindJoystickButton, 5}},
    {ActionJump, {BindJoystickButton, 0}},       {ActionReload, {BindJoystickButton, 2}},
};

// N is deduced from the table, so an added row is bound without a count to update.
template <std::size_t N>
void BindAll(InputMap& map, const DefaultBinding (&defaults)[N]) {
    // Bind assigns by action: were an action listed twice, the later row would win.
    for (const DefaultBinding& d : defaults) map.Bind(d.action, d.binding);
}

}  // namespace

void InputMap::LoadKeyboardDefaults() { BindAll(*this, KeyboardDefaults); }

void InputMap::LoadGamepadDefaults() { BindAll(*this, GamepadDefaults); }
