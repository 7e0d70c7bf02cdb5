#include "world/World.h"

#include "core/DataFault.h"
#include "core/GamePath.h"
#include "core/ScopedLock.h"
#include "core/SectionReader.h"
#include "core/TextLine.h"
#include "scene/SceneRenderer.h"
#include "scene/VisibilityUpdater.h"
#include "units/Soldier.h"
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

// A team index a level may name at all: the team table grows no further.
bool IsPlausibleTeam(int team) { return team >= 0 && team < World::MaxTeamRows; }

constexpr const char* kSectionNames[] = {"Terrain",       "Soldiers", "Vehicles", "Generic",
                                         "Dropped Items", "Spawns",   "Goals",    "Waters",
                                         "Grasses",       "Trees",    "Flags",    "ControlPoints"};

bool IsSectionName(const std::string& line) {
    return std::find(std::begin(kSectionNames), std::end(kSectionNames), line) != std::end(kSectionNames);
}

// Reads one section: finds it from the start of the file, then hands each of its rows to readRow
// (with the row's index). The rows end where the file or the section's empty line ends them, however
// many the count announced; the rows missing, and a missing section, are noted in problems.
void ReadSection(std::ifstream& stream, const char* name, std::vector<std::string>& problems,
                 const std::function<void(LevelRow&, int)>& readRow) {
    // The search before, or the rows of the section before, may have run into the end of the file;
    // that must not hide this section.
    stream.clear();
    if (!FindLine(stream, name)) {
        problems.push_back(std::string("missing section ") + name);
        return;
    }
    int count = 0;
    ReadIntValue(stream, count);
    std::string line;
    for (int i = 0; i < count; ++i) {
        // A count larger than the rows, without the empty line after them, must not read the next
        // section as made-up rows.
        if (!ReadTextLine(stream, line) || line.empty() || IsSectionName(line)) {
            problems.push_back(std::string(name) + ": " + std::to_string(count) + " rows announced, " +
                               std::to_string(i) + " found");
            return;
        }
        LevelRow row(line);
        readRow(row, i);
    }
}

std::string RowProblem(const char* section, int row, const char* what) {
    return std::string(section) + " row " + std::to_string(row + 1) + ": " + what;
}

// A row of team, position and heading (flags, control points).
struct TeamPlacement {
    int team;
    Vec3 position;
    float heading;
};

// False, with the problem noted, for a team the table could never hold.
bool ReadTeamPlacement(LevelRow& row, const char* section, int index, std::vector<std::string>& problems,
                       TeamPlacement& out) {
    out.team = row.Int();
    out.position = row.Position();
    out.heading = row.Real();
    if (!IsPlausibleTeam(out.team)) {
        problems.push_back(RowProblem(section, index, "team out of range"));
        return false;
    }
    return true;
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
    std::vector<std::string>& problems = loadProblems;

    if (mask & LevelTerrain) {
        ReadSection(stream, "Terrain", problems, [&](LevelRow& row, int) { LoadTerrain(row.Text()); });
    }
    if (mask & LevelSoldiers) {
        ReadSection(stream, "Soldiers", problems, [&](LevelRow& row, int i) {
            const int team = row.Int();
            const int type = row.Int();
            const Vec3 position = row.Position();
            const float heading = row.Real();
            if (!CreateSoldier(type, team, position, heading)) {
                problems.push_back(RowProblem("Soldiers", i, "team out of range"));
            }
        });
    }
    if (mask & LevelVehicles) {
        // The heading column is not read: a vehicle keeps the heading it was made with.
        ReadSection(stream, "Vehicles", problems, [&](LevelRow& row, int i) {
            const int type = row.Int();
            if (!GetVehicleType(type)) {
                // The row is read; what it names is missing from the game's tables: told, not a load problem.
                ReportDataFault(path, 0, RowProblem("Vehicles", i, "unknown vehicle type"));
            }
            Vehicle* vehicle = new Vehicle(this, type);
            vehicle->SetPosition(row.Position());
            AddVehicle(vehicle);
        });
    }
    if (mask & LevelGeneric) {
        ReadSection(stream, "Generic", problems, [&](LevelRow& row, int i) {
            GenericObject* object = new GenericObject(this);
            const std::string model = row.Text();
            const int physicsKind = row.Int();
            object->LoadModel(model, 1000.0f);
            if (!object->model.Root()) {
                ReportDataFault(path, 0, RowProblem("Generic", i, "the model cannot be loaded"));
            }
            object->physicsKind = physicsKind;
            object->SetPosition(row.Position());
            object->SetHeading(row.Real());
            AddGeneric(object);
        });
    }
    if (mask & LevelDroppedItems) {
        ReadSection(stream, "Dropped Items", problems, [&](LevelRow& row, int) {
            const int itemType = row.Int();
            const int type = row.Int();
            const Vec3 position = row.Position();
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
        ReadSection(stream, "Spawns", problems, [&](LevelRow& row, int i) {
            const int team = row.Int();
            if (!ReachTeam(*this, team)) {
                problems.push_back(RowProblem("Spawns", i, "team out of range"));
                return;
            }
            const float delay = row.Real();
            const int count = row.Int();
            const int positions = row.Int();
            SpawnPoint* spawn = nullptr;
            // Only the positions the row holds whole count, however many it announced.
            for (int j = 0; j < positions && row.Remaining() >= 3; ++j) {
                const Vec3 p = row.Position();
                if (spawn) {
                    spawn->points.push_back(p);
                } else {
                    spawn = AddSpawnPoint(p, team, delay, count);
                }
            }
        });
    }

    SetPlayerSoldier(soldiers.empty() ? nullptr : soldiers.front());
    ai.Init(this);

    ReadSection(stream, "Goals", problems, [&](LevelRow& row, int i) {
        const int team = row.Int();
        if (!ReachTeam(*this, team)) {
            problems.push_back(RowProblem("Goals", i, "team out of range"));
            return;
        }
        const int wanted = row.Int() & 0xFF;
        const float radius = row.Real();
        const Vec3 position = row.Position();
        ai.AddGoal(team, 2, wanted, radius, position, true, nullptr, position);
    });
    ReadSection(stream, "Waters", problems, [&](LevelRow& row, int) {
        const Vec3 a = row.Position(), b = row.Position(), c = row.Position(), d = row.Position();
        AddWater(a, b, c, d);
    });
    ReadSection(stream, "Grasses", problems, [&](LevelRow& row, int) {
        const Vec3 a = row.Position(), b = row.Position(), c = row.Position(), d = row.Position();
        AddGrass(a, b, c, d, row.Real());
    });
    ReadSection(stream, "Trees", problems, [&](LevelRow& row, int) {
        const Vec3 a = row.Position(), b = row.Position(), c = row.Position(), d = row.Position();
        AddTreeArea(a, b, c, d, row.Real());
    });
    ReadSection(stream, "Flags", problems, [&](LevelRow& row, int i) {
        TeamPlacement placed;
        if (!ReadTeamPlacement(row, "Flags", i, problems, placed)) {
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
    ReadSection(stream, "ControlPoints", problems, [&](LevelRow& row, int i) {
        TeamPlacement placed;
        if (!ReadTeamPlacement(row, "ControlPoints", i, problems, placed)) {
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
    for (const std::string& problem : problems) {
        ReportDataFault(path, 0, problem);
    }
    return true;
}
