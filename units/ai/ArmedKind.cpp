/*
 * Decides by one shared test, Spent, whether a soldier's current weapon is still of use, and
 * starts the change to another when it is not.
 */
#include "units/ai/ArmedKind.h"

#include "units/Soldier.h"
#include "units/Weapon.h"
#include "units/ai/BotTables.h"

#include <algorithm>

namespace {

bool Spent(const Weapon& weapon) {
    // Flags and ammo-free weapons are never spent, whatever their rounds.
    return weapon.kind != FlagKind && !weapon.IsAmmoFree() && weapon.LoadedAmmo(true) == 0 &&
           weapon.ReserveAmmo(true) == 0;
}

}  // namespace

int ArmedKind(const Soldier& soldier) {
    const Weapon* weapon = soldier.CurrentWeapon();
    return weapon && !Spent(*weapon) ? weapon->kind : NoWeapon;
}

bool HoldsSpentWeapon(const Soldier& soldier) {
    const Weapon* weapon = soldier.CurrentWeapon();
    return weapon && Spent(*weapon);
}

bool Rearm(Soldier& soldier) {
    const Weapon* current = soldier.CurrentWeapon();
    // A soldier with empty hands gets false here too, even with a weapon in reach.
    if (!current || !Spent(*current) || soldier.actionState != ActionStateIdle) {
        return false;
    }
    // This tells only that another usable weapon is carried; SwitchWeapon makes the choice. The
    // entries must not be null, since Spent reads through them.
    const bool otherLoaded = std::any_of(soldier.weapons.begin(), soldier.weapons.end(),
                                         [current](const Weapon* w) { return w != current && !Spent(*w); });
    if (otherLoaded) {
        soldier.SwitchWeapon(true);
        return true;
    }
    if (soldier.weaponInReach) {
        soldier.PickUpWeapon();
        return true;
    }
    return false;
}
