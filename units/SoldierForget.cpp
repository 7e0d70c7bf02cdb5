/*
 * Lets a soldier drop his pointers to objects that are about to go, so that none dangles. Only
 * VacateSeat calls into the object, to free the seat.
 */
#include "units/Soldier.h"

#include "units/Vehicle.h"
#include "units/Weapon.h"

#include <algorithm>

void Soldier::VacateSeat() {
    // On foot, vehicle may be just one within reach, whose seat is not his to give back.
    if (vehicle && (vehicleRole == Driver || vehicleRole == Passenger)) {
        vehicle->LeaveSeat(seat);
    }
    vehicle = nullptr;
    vehicleRole = OnFoot;
}

void Soldier::ForgetVehicle(const Vehicle* gone) {
    if (vehicle != gone) {
        return;
    }
    vehicle = nullptr;
    if (vehicleRole == Driver || vehicleRole == Passenger) {
        vehicleRole = OnFoot;
    }
}

void Soldier::ForgetWeapon(const Weapon* gone) {
    if (weaponInReach == gone) {
        weaponInReach = nullptr;
    }
    const auto held = std::find(weapons.begin(), weapons.end(), gone);
    if (held == weapons.end()) {
        return;
    }
    const int index = static_cast<int>(held - weapons.begin());
    const bool wasCurrent = index == currentWeapon;
    weapons.erase(held);
    // Later weapons move down one place, so an index behind the gap follows: with 2 current,
    // losing 0 makes it 1, the same weapon.
    if (wasCurrent) {
        // Its marked shot goes with it.
        fired = false;
    } else if (index < currentWeapon) {
        --currentWeapon;
    }
    if (weapons.empty()) {
        currentWeapon = 0;
        return;
    }
    if (wasCurrent) {
        // The next weapon now has this index; past the end it wraps to 0. The empty case returned
        // above, so the divisor is not zero.
        currentWeapon %= static_cast<int>(weapons.size());
        CurrentWeapon()->SetHidden(false);
    }
}

void Soldier::ForgetGrenade(const GrenadePickup* gone) {
    grenades.erase(std::remove(grenades.begin(), grenades.end(), gone), grenades.end());
}

void Soldier::ForgetPiece(const ScrapPiece* gone) {
    if (carriedPiece == gone) {
        carriedPiece = nullptr;
    }
    // Slots are indexed by bone, so the entry is nulled, not erased.
    std::replace(scrapSlots.begin(), scrapSlots.end(), const_cast<ScrapPiece*>(gone),
                 static_cast<ScrapPiece*>(nullptr));
}

void Soldier::ForgetProjectile(const Projectile* gone) {
    if (stuckShell == gone) {
        stuckShell = nullptr;
    }
    // A later shot may be made at the same address: held on, it would be taken for this one.
    if (bot.watched == gone) {
        bot.watched = nullptr;
    }
}
