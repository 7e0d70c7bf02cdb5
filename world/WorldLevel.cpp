#include "world/World.h"

#include "core/DataFault.h"
#include "core/GamePath.h"
#include "core/ScopedLock.h"
#include "core/SectionReader.h"
#include "core/TextLine.h"
#include "scene/SceneRenderer.h"
#include "scene/VisibilityUpdater.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/Vehicle.h"
#include "units/VehicleType.h"
#include "units/Weapon.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/LevelRow.h"

#include <algorithm>
#include <fstream>
#include <functional>

namespace {

constexpr float kScatterDensity = 0.0015f;
// Rows a section may hold: far beyond any level's (each soldier meets the others near it every
// frame, so a section of thousands would freeze the game), and the rest is told and left out.
constexpr int kMaxSectionRows = 512;

// A team index a level may name at all: the team table grows no further.
bool IsPlausibleTeam(int team) { return team >= 0 && team < World::MaxTeamRows; }

constexpr const char* kSectionNames[] = {"Terrain",       "Soldiers", "Vehicles", "Generic",
                                         "Dropped Items", "Spawns",   "Goals",    "Waters",
                                         "Grasses",       "Trees",    "Flags",    "ControlPoints"};

bool IsSectionName(const std::string& line) {
    return std::find(std::begin(kSectionNames), std::end(kSectionNames), line) != std::end(kSectionNames);
}

// Reads a level's sections and notes what cannot be used with the file's line (from 1): the rows of
// a section follow its name, count and heading lines.
class LevelSections {
public:
    // The file is read once to find every section: a search for each from the start would read a
    // level of a million rows a dozen times.
    LevelSections(std::ifstream& stream, const std::string& path, std::vector<std::string>& problems)
        : stream(stream),
          path(path),
          problems(problems),
          index(stream, std::vector<std::string>(std::begin(kSectionNames), std::end(kSectionNames))) {}

    // Finds the section from the start of the file, then hands each of its rows to readRow. The rows
    // end where the file or the section's empty line ends them, however many the count announced;
    // the rows missing, rows beyond the count, a count that is no whole number of rows (the rows
    // that follow are read then), a missing section and one written twice are problems.
    void Read(const char* name, const std::function<void(LevelRow&)>& readRow) {
        int nameLine = 0;
        if (!index.Seek(stream, name, nameLine)) {
            Note(0, std::string("missing section ") + name);
            return;
        }
        section = name;
        // No load reaches the second section of a name, and the editor's save would lose its rows.
        if (const int repeatLine = index.RepeatLine(name)) {
            Note(repeatLine, std::string(name) + ": the section is written again here; its rows are left out");
        }
        int count = 0;
        const bool counted = ReadIntValue(stream, count) && count >= 0;
        if (!counted) {
            Note(nameLine + 1, std::string(name) + ": the count line holds no whole number of rows");
        } else if (count > kMaxSectionRows) {
            Note(nameLine + 1, std::string(name) + ": " + std::to_string(count) + " rows announced, only " +
                                   std::to_string(kMaxSectionRows) + " are read");
        }
        const int readable = counted ? std::min(count, kMaxSectionRows) : kMaxSectionRows;
        std::string line;
        for (rowIndex = 0; rowIndex < readable; ++rowIndex) {
            if (!ReadRowLine(line)) {
                if (counted) {
                    Note(nameLine + 1, std::string(name) + ": " + std::to_string(count) + " rows announced, " +
                                           std::to_string(rowIndex) + " found");
                }
                return;
            }
            rowLine = nameLine + 3 + rowIndex;
            LevelRow row(line);
            readRow(row);
        }
        // Rows past the count would be lost by the editor's next save of the level.
        if ((!counted || count <= kMaxSectionRows) && ReadRowLine(line)) {
            Note(nameLine + 1,
                 std::string(name) + ": " + std::to_string(readable) + " rows read, more follow and are left out");
        }
    }

    // A row the load leaves out: a problem of the load.
    void RowProblem(const char* what) { Note(rowLine, RowText(what)); }
    // A row that loads but names what the game lacks: told, not a problem of the load.
    void RowFault(const char* what) const { ReportDataFault(path, rowLine, RowText(what)); }

private:
    void Note(int line, const std::string& text) {
        problems.push_back(text);
        ReportDataFault(path, line, text);
    }

    // A count larger than the rows, without the empty line after them, must not read the next
    // section as made-up rows.
    bool ReadRowLine(std::string& line) { return ReadTextLine(stream, line) && !line.empty() && !IsSectionName(line); }

    std::string RowText(const char* what) const {
        return std::string(section) + " row " + std::to_string(rowIndex + 1) + ": " + what;
    }

    std::ifstream& stream;
    const std::string& path;
    std::vector<std::string>& problems;
    const SectionIndex index;
    const char* section = "";
    int rowIndex = 0;
    int rowLine = 0;
};

// The first wheel bone a vehicle's model lacks, or null. A model that did not load at all was told by
// its own loader, and the vehicle keeps its row without a model, as one of a type the game lacks.
const char* MissingWheel(Vehicle& vehicle) {
    if (!vehicle.model.Root()) {
        return nullptr;
    }
    for (const char* wheel : Vehicle::WheelBones) {
        if (!vehicle.model.FindBone(wheel)) {
            return wheel;
        }
    }
    return nullptr;
}

// A row of team, position and heading (flags, control points).
struct TeamPlacement {
    int team;
    Vec3 position;
    float heading;
};

// False, with the problem noted, for a row that places something beyond any land.
bool OnLand(const LevelRow& row, LevelSections& sections) {
    if (row.OffLand()) {
        sections.RowProblem("position beyond any land");
        return false;
    }
    return true;
}

// False, with the problem noted, for a team the table could never hold or a place on no land.
bool ReadTeamPlacement(LevelRow& row, LevelSections& sections, TeamPlacement& out) {
    out.team = row.Int();
    out.position = row.Position();
    out.heading = row.Real();
    if (!IsPlausibleTeam(out.team)) {
        sections.RowProblem("team out of range");
        return false;
    }
    return OnLand(row, sections);
}

// A team that has spawns or goals but no soldier still gets its row, as a soldier's team does, so
// that a level saved with them loads them back.
bool ReachTeam(World& world, int team) {
    if (!IsPlausibleTeam(team)) {
        return false;
    }
    while (!world.IsValidTeam(team)) {
        world.AddTeam();
    }
    return true;
}

}  // namespace

bool World::LoadLevel(const std::string& path, unsigned char mask) {
    // A file that does not open leaves the level as it was, drawn and culled by running threads.
    std::ifstream stream;
    if (!OpenGameStream(stream, path)) {
        return false;
    }
    if (renderer) {
        renderer->StopThreads();
    }
    visibility->SetEnabled(false);
    ScopedLock guard(lock);
    levelPath = path;
    Clear();
    loadProblems.clear();
    LevelSections sections(stream, path, loadProblems);

    if (mask & LevelTerrain) {
        sections.Read("Terrain", [&](LevelRow& row) {
            // The name is read up to such a character: an editor's save would write it cut.
            if (row.Written().find_first_of("\t,()") != std::string::npos) {
                sections.RowProblem("the terrain name holds a tab, comma or parenthesis, which a level cannot hold");
            }
            if (!LoadTerrain(row.Text())) sections.RowFault("the terrain cannot be loaded");
        });
    }
    if (mask & LevelSoldiers) {
        sections.Read("Soldiers", [&](LevelRow& row) {
            const int team = row.Int();
            const int type = row.Int();
            const Vec3 position = row.Position();
            const float heading = row.Real();
            if (!OnLand(row, sections)) {
                return;
            }
            // A type the table lacks would stand there without health, dead before the game starts.
            if (!GetSoldierType(type)) {
                sections.RowProblem("unknown soldier type");
            } else if (!CreateSoldier(type, team, position, heading)) {
                sections.RowProblem("team out of range");
            }
        });
    }
    if (mask & LevelVehicles) {
        sections.Read("Vehicles", [&](LevelRow& row) {
            const int type = row.Int();
            if (!GetVehicleType(type)) {
                // The row is read; what it names is missing from the game's tables: told, not a load problem.
                sections.RowFault("unknown vehicle type");
            }
            const Vec3 position = row.Position();
            if (!OnLand(row, sections)) {
                return;
            }
            Vehicle* vehicle = new Vehicle(this, type);
            // The wheels carry a vehicle on the land: without one it would sink through the ground.
            if (const char* wheel = MissingWheel(*vehicle)) {
                sections.RowProblem(("the vehicle's model " + GetVehicleType(type)->modelPath + " has no wheel bone " +
                                     wheel + "; the vehicle is left out")
                                        .c_str());
                delete vehicle;
                return;
            }
            vehicle->SetPosition(position);
            // The heading the editor wrote: a vehicle set facing the other way stays so.
            vehicle->SetHeading(row.Real());
            AddVehicle(vehicle);
        });
    }
    if (mask & LevelGeneric) {
        sections.Read("Generic", [&](LevelRow& row) {
            const std::string model = row.Text();
            const int physicsKind = row.Int();
            const Vec3 position = row.Position();
            if (!OnLand(row, sections)) {
                return;
            }
            GenericObject* object = new GenericObject(this);
            object->LoadModel(model, 1000.0f);
            if (!object->model.Root()) {
                sections.RowFault("the model cannot be loaded");
            }
            object->physicsKind = physicsKind;
            object->SetPosition(position);
            object->SetHeading(row.Real());
            AddGeneric(object);
        });
    }
    if (mask & LevelDroppedItems) {
        sections.Read("Dropped Items", [&](LevelRow& row) {
            const int itemType = row.Int();
            const int type = row.Int();
            const Vec3 position = row.Position();
            if (!OnLand(row, sections)) {
                return;
            }
            if (itemType == 0) {
                Weapon* weapon = CreateWeapon(type, 1);
                weapon->SetPosition(position);
                AddDroppedWeapon(weapon);
            } else {
                GrenadePickup* pickup = CreateGrenadePickup(type);
                pickup->SetShown(true);
                pickup->SetPosition(position);
                AddDroppedGrenade(pickup);
            }
        });
    }
    if (mask & LevelSpawns) {
        sections.Read("Spawns", [&](LevelRow& row) {
            const int team = row.Int();
            if (!ReachTeam(*this, team)) {
                sections.RowProblem("team out of range");
                return;
            }
            const float delay = row.Real();
            const int count = row.Int();
            const int positions = row.Int();
            // Only the positions the row holds whole count, however many it announced.
            std::vector<Vec3> points;
            for (int j = 0; j < positions && row.Remaining() >= 3; ++j) {
                points.push_back(row.Position());
            }
            if (points.empty() || !OnLand(row, sections)) {
                return;
            }
            SpawnPoint* spawn = AddSpawnPoint(points[0], team, delay, count);
            spawn->points.insert(spawn->points.end(), points.begin() + 1, points.end());
        });
    }

    SetPlayerSoldier(soldiers.empty() ? nullptr : soldiers.front());
    ai.Init(this);

    sections.Read("Goals", [&](LevelRow& row) {
        const int team = row.Int();
        if (!ReachTeam(*this, team)) {
            sections.RowProblem("team out of range");
            return;
        }
        const int wanted = row.Int() & 0xFF;
        const float radius = row.Real();
        const Vec3 position = row.Position();
        if (!OnLand(row, sections)) {
            return;
        }
        ai.AddGoal(team, 2, wanted, radius, position, true, nullptr, position);
    });
    sections.Read("Waters", [&](LevelRow& row) {
        const Vec3 a = row.Position(), b = row.Position(), c = row.Position(), d = row.Position();
        if (OnLand(row, sections)) AddWater(a, b, c, d);
    });
    sections.Read("Grasses", [&](LevelRow& row) {
        const Vec3 a = row.Position(), b = row.Position(), c = row.Position(), d = row.Position();
        if (OnLand(row, sections)) AddGrass(a, b, c, d, row.Real());
    });
    sections.Read("Trees", [&](LevelRow& row) {
        const Vec3 a = row.Position(), b = row.Position(), c = row.Position(), d = row.Position();
        if (OnLand(row, sections)) AddTreeArea(a, b, c, d, row.Real());
    });
    sections.Read("Flags", [&](LevelRow& row) {
        TeamPlacement placed;
        if (!ReadTeamPlacement(row, sections, placed)) {
            return;
        }
        if (setup.gameType == GameFlag) {
            // The bots' flag game makes the flag itself, so each side's flag exists once.
            ai.AddFlag(placed.team, placed.position, true);
        } else {
            // In other games a flag only stands there (and goes back into the level when saved).
            Weapon* flag = CreateWeapon(Weapon::FlagKind, 1);
            flag->SetPosition(placed.position);
            flag->team = placed.team;
            AddDroppedWeapon(flag);
        }
        flags.back()->SetHeading(placed.heading);
    });
    ScatterTrees(kScatterDensity);
    sections.Read("ControlPoints", [&](LevelRow& row) {
        TeamPlacement placed;
        if (!ReadTeamPlacement(row, sections, placed)) {
            return;
        }
        GenericObject* point = CreateGeneric(ControlPointModel, placed.position, placed.heading);
        point->ownerTeam = placed.team;
        point->physicsKind = GenericStatic;
    });

    if (renderer) {
        renderer->Update(0.0f);
        renderer->RebuildPoolsNow(PoolAll);
        renderer->StartThreads();
    }
    visibility->SetEnabled(true);
    dirty[0] = 0;

    if (setup.gameType == GameSlayer) {
        delete teamStats;
        const std::vector<int> zeros(teams.size(), 0);
        teamStats = new TeamStats{zeros, zeros, zeros};
    } else if (setup.gameType == GameMissions) {
        delete killCount;
        killCount = new int(0);
    }
    return true;
}
