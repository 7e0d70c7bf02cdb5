#include "tools/LevelWriter.h"

#include "core/DataFault.h"
#include "core/GamePath.h"
#include "core/ScopedLock.h"
#include "core/UserFile.h"
#include "tools/ShowTextFile.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// printf into a string of any length: a long model path is written whole.
std::string Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

// The fewest decimals from fewest to most that read back as the same value, else most: a level's
// values must come back from a save as they were.
std::string Decimals(float value, int fewest, int most) {
    for (int decimals = fewest; decimals < most; ++decimals) {
        const std::string text = Format("%.*f", decimals, value);
        if (static_cast<float>(std::strtod(text.c_str(), nullptr)) == value) return text;
    }
    return Format("%.*f", most, value);
}

// Spawns, goals and area corners are written with one decimal; those a level gave with two (as
// objects' positions are written) keep them.
std::string Short(float value) { return Decimals(value, 1, 2); }

std::string ShortPoint(Vec3 p) { return "(" + Short(p.x) + "," + Short(p.y) + "," + Short(p.z) + ")"; }

// A density of 0.15 or 0.02 written with one decimal would grow or lose the area's grass and trees.
std::string Density(float value) {
    const std::string text = Decimals(value, 1, 9);
    return static_cast<float>(std::strtod(text.c_str(), nullptr)) == value ? text : Format("%.9g", value);
}

std::string Corners(const Quad& quad) {
    std::string text;
    for (int i = 0; i < 4; ++i) text += (i ? "\t" : "") + ShortPoint(quad.corner[i]);
    return text;
}

std::string Placed(Vec3 p, float heading) { return Format("(%.2f,%.2f,%.2f)\t%.2f\n", p.x, p.y, p.z, heading); }

std::string Placed(WorldObject& object) { return Placed(object.GetPosition(), object.GetHeading()); }

// A soldier faces where its body faces; its model turns that way only in its first update, so a
// level saved before that would lose the heading.
std::string Placed(Soldier& soldier) {
    return Placed(soldier.GetPosition(), std::atan2(-soldier.body.facing.y, soldier.body.facing.x));
}

// The section's name, its count, its header and rows; every section but the first starts with an
// empty line.
void AppendSection(std::string& text, const char* name, const char* header, const std::vector<std::string>& rows) {
    if (!text.empty()) text += "\n";
    text += Format("%s\ncnt: %i\n%s\n", name, static_cast<int>(rows.size()), header);
    for (const std::string& row : rows) text += row;
}

// Control points are written in their own section; a flag base that is a plain object (as the
// "Generic" rows load one) is an ordinary generic row.
bool IsControlPoint(const World& world, const GenericObject* object) {
    return std::find(world.controlPoints.begin(), world.controlPoints.end(), object) != world.controlPoints.end();
}

}  // namespace

std::string LevelText(World& world) {
    ScopedLock guard(world.lock);
    std::string text;
    // A world without land writes no terrain row: an empty one is a row the reader must refuse.
    const std::vector<std::string> terrain =
        world.terrain.name.empty() ? std::vector<std::string>() : std::vector<std::string>{world.terrain.name + "\n"};
    AppendSection(text, "Terrain", "filename", terrain);

    std::vector<std::string> rows;
    for (Soldier* soldier : world.soldiers)
        rows.push_back(Format("%i\t%i\t", soldier->team, soldier->type) + Placed(*soldier));
    AppendSection(text, "Soldiers", "tolvane\ttype\tpos\t\trot", rows);

    rows.clear();
    for (Vehicle* vehicle : world.vehicles) rows.push_back(Format("%i\t", vehicle->typeIndex) + Placed(*vehicle));
    AppendSection(text, "Vehicles", "type\tpos\t\trot", rows);

    rows.clear();
    for (GenericObject* object : world.genericObjects) {
        if (IsControlPoint(world, object)) continue;
        rows.push_back(Format("%s\t%i\t", object->modelPath.c_str(), object->physicsKind) + Placed(*object));
    }
    AppendSection(text, "Generic", "filename\tifMobile\tpos\t\trot", rows);

    rows.clear();
    for (Weapon* weapon : world.droppedWeapons) {
        if (weapon->kind != Weapon::FlagKind) rows.push_back(Format("0\t%i\t", weapon->kind) + Placed(*weapon));
    }
    for (GrenadePickup* pickup : world.droppedGrenades)
        rows.push_back(Format("1\t%i\t", pickup->type) + Placed(*pickup));
    AppendSection(text, "Dropped Items", "itemtype\ttype\tpos\t\trot", rows);

    rows.clear();
    for (SpawnPoint* spawn : world.spawnPoints) {
        std::string row = Format("%i\t", spawn->team) + Short(spawn->delay) +
                          Format("\t%i\t%i", spawn->count, static_cast<int>(spawn->points.size()));
        for (const Vec3& p : spawn->points) row += "," + ShortPoint(p);
        rows.push_back(row + "\n");
    }
    AppendSection(text, "Spawns", "tolvane\tspawntime\tspawncnt\t\tpositions", rows);

    rows.clear();
    for (int team = 0; team < world.TeamCount(); ++team) {
        for (const std::unique_ptr<AIGoal>& goal : world.GetTeamGoals(team)) {
            // A flag's goals come back with the flag from "Flags".
            if (goal->object) continue;
            rows.push_back(Format("%i\t%i\t", team, static_cast<signed char>(goal->wanted)) + Short(goal->radius) +
                           "\t" + ShortPoint(goal->position) + "\n");
        }
    }
    AppendSection(text, "Goals", "tolvane\tmin\tradius\t\tpos", rows);

    rows.clear();
    for (Quad* water : world.waters) rows.push_back(Corners(*water) + "\n");
    AppendSection(text, "Waters", "pos1\tpos2\tpos3\tpos4", rows);

    const auto densityRows = [](const std::vector<DensityQuad*>& areas) {
        std::vector<std::string> out;
        for (DensityQuad* area : areas) out.push_back(Corners(area->quad) + "\t" + Density(area->density) + "\n");
        return out;
    };
    AppendSection(text, "Grasses", "pos1\tpos2\tpos3\tpos4\tdensity", densityRows(world.grasses));
    AppendSection(text, "Trees", "pos1\tpos2\tpos3\tpos4\tdensity", densityRows(world.treeAreas));

    rows.clear();
    for (Weapon* flag : world.flags) rows.push_back(Format("%i\t", flag->team) + Placed(*flag));
    AppendSection(text, "Flags", "tolvane\tpos\t\trot", rows);

    rows.clear();
    for (GenericObject* point : world.controlPoints) rows.push_back(Format("%i\t", point->ownerTeam) + Placed(*point));
    AppendSection(text, "ControlPoints", "tolvane\tpos\t\trot", rows);
    return text;
}

namespace {

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code missing;
    return std::filesystem::equivalent(ToNativePath(a), ToNativePath(b), missing);
}

}  // namespace

namespace {

// Why a text the level holds would not read back as written ("" when it would): the loader splits
// rows at these characters, drops carriage returns and reads no more of a row than its first 511.
std::string Unheld(const std::string& what, const std::string& text, std::size_t rowChars) {
    constexpr const char* Splitting = "\t,()\n\r";
    constexpr std::size_t LongestRow = 511;
    if (text.find_first_of(Splitting) != std::string::npos) {
        return what + " \"" + text + "\" holds a tab, comma, parenthesis or line end, which a level cannot hold";
    }
    if (rowChars > LongestRow) {
        return what + " \"" + text + "\" makes a row longer than a level reads";
    }
    return std::string();
}

// The first text of the world that the level file cannot hold, or "".
std::string UnheldText(World& world) {
    ScopedLock guard(world.lock);
    std::string why = Unheld("the terrain name", world.terrain.name, world.terrain.name.size());
    for (GenericObject* object : world.genericObjects) {
        if (!why.empty()) break;
        // The model, its physics kind and the place and heading the row writes after it.
        const std::string rest = Format("\t%i\t", object->physicsKind) + Placed(*object);
        why = Unheld("the model", object->modelPath, object->modelPath.size() + rest.size() - 1);
    }
    return why;
}

}  // namespace

bool SaveLevel(World& world, const std::string& path) {
    // Written, such a text would read back cut: the level is not saved over whatever the file holds.
    const std::string unheld = UnheldText(world);
    if (!unheld.empty()) {
        ReportDataFault(path, 0, unheld + "; the level is not saved");
        return false;
    }
    // The rows the load left out are in the file alone: a save over it copies it aside first, and
    // the file itself is only replaced once the new one is whole, so that nothing is lost for good.
    const bool keepOld = !world.loadProblems.empty() && SameFile(path, world.levelPath);
    std::string aside;
    if (keepOld && !UserFile::KeepCopyAside(path, aside)) return false;
    if (!UserFile::Write(path, LevelText(world))) return false;
    if (keepOld) {
        ReportDataFault(path, 0,
                        "its load left rows out; the level is saved as the editor holds it, the file as it was is "
                        "kept as " +
                            aside);
    }
    // The file now holds all the world does.
    world.loadProblems.clear();
    return true;
}

std::string CameraExportText(Vec3 position, Vec3 target, Vec3 placementPoint, Vec3 right) {
    const Vec3& p = position;
    const Vec3& t = target;
    const Vec3 left = right.Normalized() * -1.0f;
    return Format("LG_Camera(\"SetPosition\",%.2f, %.2f, %.2f, \"false\")\n", p.x, p.y, p.z) +
           Format("LG_Camera(\"SetTarget\",%.2f, %.2f, %.2f, \"false\")\n", t.x, t.y, t.z) + "\n" +
           Format("LG_Camera(\"SetPosition\",%.2f, %.2f, %.2f, \"true\")\n", p.x, p.y, p.z) +
           Format("LG_Camera(\"SetTarget\",%.2f, %.2f, %.2f, \"true\")\n", t.x, t.y, t.z) + "\n" +
           Format("Ray Pt: ,%.2f, %.2f, %.2f,\n", placementPoint.x, placementPoint.y, placementPoint.z) + "\n" +
           Format("Ray Pt: ,%.2f, %.2f, %.2f,\n", left.x, left.y, left.z);
}

bool WriteCameraExport(const std::string& path, Vec3 position, Vec3 target, Vec3 placementPoint, Vec3 right) {
    return UserFile::Write(path, CameraExportText(position, target, placementPoint, right));
}

bool DumpCamera(const std::string& path, Vec3 position, Vec3 target, Vec3 placementPoint, Vec3 right) {
    if (!WriteCameraExport(path, position, target, placementPoint, right)) return false;
    ShowTextFile(path);
    return true;
}
