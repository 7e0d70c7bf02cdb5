/*
 * Fills ProjectileTypes from the projectile table and hands its rows out by index, which is the
 * projectile kind. Loading appends, so rows already there keep their kinds. Rows store thrust,
 * drag and gravity as the reader gave them; the InUse functions hold them within the land's limits
 * when a shot is fired.
 */
#include "units/ProjectileType.h"

#include "units/Projectile.h"
#include "units/StatsTableReader.h"
#include "units/StatsValueInUse.h"
#include "world/terrain/LandLimit.h"

#include <locale>
#include <sstream>

std::vector<ProjectileType> ProjectileTypes;

namespace {

// The mass divides the drag; one written as none (or less) weighs what a grenade does.
constexpr float MassOfNone = 1.0f;

}  // namespace

bool LoadProjectileStats(const std::string& path) {
    // Each call takes the next column, so the order of these reads is the column order of the
    // file.
    return ReadStatsTable(path, "\t", [](StatsColumns& columns) {
        ProjectileType row;
        row.name = columns.Text();
        const std::string icon = columns.Text();
        // "0" stands for a kind without an icon of its own.
        row.iconPath = !icon.empty() && icon[0] == '0' ? icon : "data\\ui\\" + icon;
        row.modelPath = "data\\models\\projectiles\\" + columns.Text();
        row.mass = columns.Decimal();
        row.flameSpread = columns.Decimal();
        row.thrust = columns.Speed("thrust");
        row.restitution = columns.Decimal();
        // Below 0 they would speed a shot up or carry it off upwards.
        row.drag = columns.Speed("drag");
        row.gravityScale = columns.Speed("gravity");
        // Checked before the row is appended, so a short row takes no index.
        if (columns.IsShort()) return false;
        // The negated test also catches a mass that is not a number. With drag 0.5 and mass 0 the
        // mass becomes 1, giving a resistance of 0.09 * 0.5 / 1 = 0.045.
        if (row.drag != 0.0f && !(row.mass > 0.0f)) {
            std::ostringstream text;
            text.imbue(std::locale::classic());
            text << "the mass " << row.mass << " cannot bear the drag and is read as " << MassOfNone;
            columns.AddFault(text.str());
            row.mass = MassOfNone;
        }
        ProjectileTypes.push_back(row);
        return true;
    });
}

const ProjectileType* GetProjectileType(int index) { return StatsRowAt(ProjectileTypes, index); }

std::string GetProjectileTypeIcon(int kind) {
    const ProjectileType* row = GetProjectileType(kind);
    return row ? row->iconPath : std::string();
}

float ThrustInUse(const ProjectileType& row) {
    return HeldInUse(row.thrust, 0.0f, LandLimit, row.name, "a projectile's thrust");
}

float DragInUse(const ProjectileType& row) {
    return HeldInUse(row.drag, 0.0f, LandLimit, row.name, "a projectile's drag");
}

// Projectile::Move multiplies the scale by Gravity, so the limit is divided by it here.
float GravityScaleInUse(const ProjectileType& row) {
    return HeldInUse(row.gravityScale, 0.0f, LandLimit / Projectile::Gravity, row.name, "a projectile's gravity");
}
