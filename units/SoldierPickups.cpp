/*
 * Gathers what a soldier on foot touches and moves weapons between him and the world.
 * CollectPickups looks up the touched items under the world's lock, then takes grenades and
 * ammunition, notes the nearest weapon of a kind he lacks, and hands scrap to FitPiece, which fits
 * or stores it by the answer of LimbStatus. The noted weapon waits in weaponInReach until
 * PickUpWeapon takes it. A complete set of scrap starts buildTimer, and the pass ends by choosing
 * a seat.
 */
#include "units/Soldier.h"

#include "core/ScopedLock.h"
#include "model/Bone.h"
#include "model/BoneNames.h"
#include "units/PickupQuery.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "units/WeaponType.h"
#include "world/GrenadePickup.h"
#include "world/GrenadeType.h"
#include "world/World.h"

#include <algorithm>

namespace {

constexpr float BuildDelay = 3.0f;
constexpr float HeldPieceTimer = 3.0f;
constexpr float SeatReach = 4.0f;
constexpr float FarAway = 1e9f;

// The limb whose presence lets the named lower arm be fitted now.
const char* UpperArmOf(const std::string& boneName) {
    if (boneName == "RLowerArm") {
        return "RUpperArm";
    }
    return boneName == "LLowerArm" ? "LUpperArm" : nullptr;
}

bool IsFittableUpperLimb(const std::string& boneName) {
    return boneName == "Head" || boneName == "RUpperArm" || boneName == "LUpperArm";
}

}  // namespace

// Answers 1 when the piece can go on the body now, 2 when it can be stored, 0 when its slot is
// taken. A lower arm whose upper arm is missing too falls through to the slot test, so it can wait
// in its slot until the upper arm is back.
int Soldier::LimbStatus(const std::string& boneName) {
    if (!model.FindBone(boneName)) {
        if (IsFittableUpperLimb(boneName)) {
            return 1;
        }
        const char* upper = UpperArmOf(boneName);
        if (upper && model.FindBone(upper)) {
            return 1;
        }
    }
    const int slot = BoneIndexFromName(boneName);
    return scrapSlots.size() == BoneSlots && scrapSlots[static_cast<std::size_t>(slot)] ? 0 : 2;
}

bool Soldier::HasAllScrap() const {
    return scrapSlots.size() == BoneSlots &&
           std::all_of(scrapSlots.begin(), scrapSlots.end(), [](const ScrapPiece* piece) { return piece; });
}

bool Soldier::CanTakeGrenade() const {
    const GrenadeType* row = GetGrenadeType(0);
    return row && static_cast<int>(grenades.size()) < row->maxCount;
}

bool Soldier::CanTakeAmmo(const Weapon* dropped) const {
    if (!dropped || dropped->reserveAmmo == 0) {
        return false;
    }
    const WeaponType* row = GetWeaponType(dropped->kind);
    if (!row) {
        return false;
    }
    return std::any_of(weapons.begin(), weapons.end(), [&](const Weapon* carried) {
        return carried->kind == dropped->kind && carried->reserveAmmo < static_cast<unsigned>(row->maxReserve);
    });
}

Weapon* Soldier::DropWeapon(Vec3 velocity) {
    Weapon* weapon = CurrentWeapon();
    if (!weapon) {
        return nullptr;
    }
    weapon->SetDropped(true);
    weapon->SetPosition(weapon->GetMatrix().Translation());
    weapon->SetVelocity(velocity);
    world->AddDroppedWeapon(weapon);
    weapons.erase(weapons.begin() + currentWeapon);
    // A shot marked this frame leaves with the weapon that fired it, not from the next one.
    fired = false;
    // The index stays put, so the following weapon comes to hand, and the modulo wraps it at the
    // end: dropping index 2 of 3 leaves two, and 2 % 2 selects index 0. With no weapon left the
    // modulo would divide by zero.
    if (!weapons.empty()) {
        currentWeapon %= static_cast<int>(weapons.size());
        CurrentWeapon()->SetHidden(false);
    }
    return weapon;
}

void Soldier::PickUpWeapon() {
    if (actionState != ActionStateIdle || !weaponInReach) {
        return;
    }
    // The reach was found on the last pickup pass: someone else may have taken the weapon since.
    ScopedLock guard(world->lock);
    // Only the pointer is compared; the weapon itself is not touched until the list confirms that
    // it still lies there.
    const std::vector<Weapon*>& lying = world->droppedWeapons;
    if (std::find(lying.begin(), lying.end(), weaponInReach) == lying.end()) {
        return;
    }
    if (Weapon* held = CurrentWeapon()) {
        held->SetHidden(true);
    }
    Weapon* taken = weaponInReach;
    taken->SetDropped(false);
    weapons.push_back(taken);
    currentWeapon = static_cast<int>(weapons.size()) - 1;
    world->TakeDroppedWeapon(taken);
    taken->SetHidden(false);
    weaponInReach = nullptr;
    actionTimer = 2.0f;
    actionState = ActionStatePickUp;
}

void Soldier::CollectPickups() {
    // FindSeatInReach at the end overwrites vehicle and seat, so a soldier in a vehicle must leave
    // here to keep them.
    if (vehicleRole != OnFoot) {
        return;
    }
    ScopedLock guard(world->lock);
    weaponInReach = nullptr;
    ammoMessages.clear();
    pieceMessages.clear();
    // Removals wait until the pass ends.
    std::vector<GrenadePickup*> takenGrenades;
    std::vector<ScrapPiece*> fitted;
    std::vector<ScrapPiece*> stored;
    // Everything touched is looked up before anything changes: fitting a limb mid-pass removes
    // stored pieces from the loose list and would shift the later indices.
    std::vector<GrenadePickup*> touchedGrenades;
    std::vector<Weapon*> touchedWeapons;
    std::vector<ScrapPiece*> touchedPieces;
    for (const PickupHit& hit : PickupsInSphere(*world, collision.GetSphere())) {
        const std::size_t index = static_cast<std::size_t>(hit.index);
        if (hit.kind == PickupHit::Grenade) {
            touchedGrenades.push_back(world->droppedGrenades[index]);
        } else if (hit.kind == PickupHit::DroppedWeapon) {
            touchedWeapons.push_back(world->droppedWeapons[index]);
        } else {
            touchedPieces.push_back(world->looseScrap[index]);
        }
    }
    for (GrenadePickup* pickup : touchedGrenades) {
        // Asked again for each pickup because grenades grows: with 3 carried and a limit of 4, the
        // second of two touched is left in the world.
        if (CanTakeGrenade()) {
            pickup->SetShown(false);
            grenades.push_back(pickup);
            ammoMessages.push_back({1, pickup->ItemId()});
            takenGrenades.push_back(pickup);
        }
    }
    float nearest = FarAway;
    for (Weapon* dropped : touchedWeapons) {
        const auto same = std::find_if(weapons.begin(), weapons.end(),
                                       [&](const Weapon* carried) { return carried->kind == dropped->kind; });
        if (same == weapons.end()) {
            const float distance = Vec3::Distance(dropped->GetPosition(), body.position);
            if (distance < nearest) {
                nearest = distance;
                weaponInReach = dropped;
            }
        } else if (CanTakeAmmo(dropped)) {
            const unsigned offered = std::min(dropped->ReserveAmmo(false), dropped->reserveAmmo);
            const unsigned taken = (*same)->AddAmmo(offered);
            // reserveAmmo is unsigned, so no more is subtracted than is there; below zero it would
            // wrap to a huge count. If 30 were offered and 12 accepted, a weapon that held 30
            // keeps 18.
            dropped->reserveAmmo -= std::min(taken, dropped->reserveAmmo);
            if (taken > 0) {
                ammoMessages.push_back({static_cast<int>(taken), dropped->kind});
            }
        }
    }
    // Each piece is judged after the ones before it have changed the slots: of two chests touched
    // with the slot empty, the first is stored and the second refused.
    for (ScrapPiece* piece : touchedPieces) {
        if (FitPiece(piece, fitted, stored)) {
            pieceMessages.push_back(BoneIndexFromName(piece->bone->name));
        }
    }
    // Fitted pieces go only now, since the loop above still reads the bone's name after fitting.
    for (ScrapPiece* piece : fitted) {
        world->RemoveScrap(piece);
    }
    // These leave the loose list while scrapSlots keeps pointing at them, so their records must
    // live on.
    for (ScrapPiece* piece : stored) {
        world->TakeScrap(piece);
    }
    for (GrenadePickup* pickup : takenGrenades) {
        world->RemoveDroppedGrenade(pickup);
    }
    // Only a piece taken in this pass starts the wait. Testing HasAllScrap alone would set the
    // timer back to 3 on every pass, and TryBuildFromScrap would never count it down to 0.
    if (!pieceMessages.empty() && HasAllScrap()) {
        buildTimer = BuildDelay;
    }
    if (carriedPiece) {
        carriedPiece->timer = HeldPieceTimer;
        carriedPiece->body.resting = 1;
    }
    FindSeatInReach();
}

// True when the piece was taken, either onto the body (listed in fitted) or into a slot (listed in
// stored); the caller updates the world's lists from these two.
bool Soldier::FitPiece(ScrapPiece* piece, std::vector<ScrapPiece*>& fitted, std::vector<ScrapPiece*>& stored) {
    if (!piece->bone) {
        return false;
    }
    const std::string name = piece->bone->name;
    const int status = LimbStatus(name);
    if (status == 1) {
        const bool attached = AttachPiece(*piece);
        if (attached) {
            fitted.push_back(piece);
        }
        // A newly fitted upper arm may let a lower arm waiting in scrapSlots follow at once.
        ReattachLimbs();
        // A piece stored earlier in this pass may just have been fitted and its record deleted.
        stored.erase(std::remove_if(stored.begin(), stored.end(),
                                    [&](const ScrapPiece* p) {
                                        return std::find(scrapSlots.begin(), scrapSlots.end(), p) == scrapSlots.end();
                                    }),
                     stored.end());
        return attached;
    }
    if (status == 2) {
        scrapSlots[static_cast<std::size_t>(BoneIndexFromName(name))] = piece;
        piece->bone->hidden = 1;
        stored.push_back(piece);
        return true;
    }
    return false;
}

// The nearest free seat within reach: a vehicle's seats lie close together, so the driver's seat
// must win wherever the soldier stands nearer to it. Of equal distances the first found stays.
void Soldier::FindSeatInReach() {
    // Null means no seat in reach; seat keeps its old value then, so it counts only together with
    // vehicle.
    vehicle = nullptr;
    float nearest = SeatReach;
    std::vector<unsigned char> free;
    for (Vehicle* candidate : world->vehicles) {
        if (!candidate->FreeSeats(free)) {
            continue;
        }
        for (unsigned char index : free) {
            const float distance = Vec3::Distance(candidate->SeatPosition(index), body.position);
            if (distance < nearest) {
                nearest = distance;
                vehicle = candidate;
                seat = index;
            }
        }
    }
}
