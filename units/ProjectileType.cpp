#include "units/ProjectileType.h"

#include "units/StatsTableReader.h"

std::vector<ProjectileType> ProjectileTypes;

bool LoadProjectileStats(const std::string& path) {
    return ReadStatsTable(path, "\t", [](StatsColumns& columns) {
        ProjectileType row;
        row.name = columns.Text();
        const std::string icon = columns.Text();
        // "0" stands for a kind without an icon of its own.
        row.iconPath = !icon.empty() && icon[0] == '0' ? icon : "data\\ui\\" + icon;
        row.modelPath = "data\\models\\projectiles\\" + columns.Text();
        row.mass = columns.Decimal();
        row.flameSpread = columns.Decimal();
        row.thrust = columns.Decimal();
        row.restitution = columns.Decimal();
        row.drag = columns.Decimal();
        row.gravityScale = columns.Decimal();
        if (columns.IsShort() || (row.drag != 0.0f && row.mass == 0.0f)) return false;
        ProjectileTypes.push_back(row);
        return true;
    });
}

const ProjectileType* GetProjectileType(int index) { return StatsRowAt(ProjectileTypes, index); }

std::string GetProjectileTypeIcon(int kind) {
    const ProjectileType* row = GetProjectileType(kind);
    return row ? row->iconPath : std::string();
}
