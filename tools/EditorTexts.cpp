/*
 * Builds the editor's two pieces of display text from plain values and world objects, changing
 * nothing. The overlay text is a run of labelled lines, each ending in a newline. The hover text
 * picks its wording by hit kind and looks type names up in the type tables.
 */
#include "tools/EditorTexts.h"

#include "core/FileUtil.h"
#include "physics/PhysicsSystem.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/Weapon.h"
#include "units/WeaponType.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/GrenadeType.h"

#include <cstdio>

namespace {

std::string Vec3Line(const char* label, Vec3 v) {
    // snprintf never writes past the buffer and cuts a longer line short. A vector of 1, 2.5 and
    // -3 prints as (1.00, 2.50, -3.00).
    char line[128];
    std::snprintf(line, sizeof line, "%s: (%.2f, %.2f, %.2f)\n", label, v.x, v.y, v.z);
    return line;
}

// The file's name without folder or extension, so the overlay's own extension is not doubled.
std::string FileTitle(const std::string& path) {
    const std::string name = GetFileName(path);
    const std::size_t dot = name.rfind('.');
    // Cuts at the last dot, so a.b.txt gives a.b; a name without a dot is kept whole.
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string NamedFile(const char* label, const std::string& path, const char* extension) {
    // The extension shown is the caller's, not the file's own; an empty path shows None with no
    // extension.
    return std::string(label) + ": " + (path.empty() ? "None" : FileTitle(path) + extension) + "\n";
}

const char* TrueFalse(bool flag) { return flag ? "true" : "false"; }

// Serves the soldier, weapon and grenade tables alike. A type without a row gives an empty name,
// leaving just the label in the text.
template <typename Row>
std::string NameOf(const Row* row) {
    return row ? row->name : std::string();
}

}  // namespace

std::string InfoOverlayText(const EditorOverlay& o) {
    return Vec3Line("Cam Pos", o.cameraPosition) + Vec3Line("Cam Tar", o.cameraTarget) +
           Vec3Line("Ray Pt", o.placementPoint) + NamedFile("Script", o.scriptName, ".lua") +
           NamedFile("Level", o.levelName, ".txt") + "Play: " + TrueFalse(o.play) + "\n" +
           "Player Control: " + TrueFalse(o.playerControl) + "\n";
}

// The kind alone decides the cast, so object and kind must come as a matching pair. The vehicle
// case and the default never touch the pointer.
std::string HoverText(void* object, int kind) {
    switch (kind) {
    case HitSoldier: {
        const Soldier* soldier = static_cast<Soldier*>(object);
        return "Unit: " + NameOf(GetSoldierType(soldier->type)) + "\nTolvane#: " + std::to_string(soldier->team);
    }
    case HitVehicle: return "Vehicle: Unknown\n";
    case HitGeneric: {
        const GenericObject* generic = static_cast<GenericObject*>(object);
        return "Generic: " + GetFileName(generic->modelPath) + "\nMobile: " + TrueFalse(generic->IsDynamic()) +
               "\nTolvane: " + std::to_string(generic->ownerTeam);
    }
    case HitWeapon: {
        const Weapon* weapon = static_cast<Weapon*>(object);
        return "Weapon: " + NameOf(GetWeaponType(weapon->kind)) + "\nTolvane: " + std::to_string(weapon->team);
    }
    case HitGrenade: return "Grenade: " + NameOf(GetGrenadeType(static_cast<GrenadePickup*>(object)->type)) + "\n";
    default: return {};
    }
}
