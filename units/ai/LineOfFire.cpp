/*
 * Tells whether something stands between a bot and its target. Hills are found by sampling the
 * terrain along the shot, while mates, vehicles and cover are measured from above against a line
 * through the target. LineOfFireClear tests the way the weapon points now; ShotHeldFacingTarget
 * asks whether the shot would still be blocked with the aim turned straight at the target.
 */
#include "units/ai/LineOfFire.h"

#include "units/ai/BotTables.h"
#include "units/ai/GroundPlane.h"

namespace {

constexpr float TerrainStep = 5.0f;
constexpr float MuzzleHeight = 1.0f;
constexpr float MateClearance = 2.0f;
constexpr float RocketSplashSq = 16.0f;

// Measures points against the line through the target along the aim, in the ground plane.
struct AimLine {
    Vec3 shooter;
    Vec3 target;
    Vec3 aim;  // unit, ground plane
    float reachSq;

    // With a unit aim, the cross product is the distance from the line. The line runs through the
    // target, not the shooter, so offsets start at the target.
    float Lateral(Vec3 p) const { return std::fabs(Cross2D(aim, Flat(p - target))); }
    bool AheadAndNearer(Vec3 p) const {
        const Vec3 offset = Flat(p - shooter);
        // Things behind the shooter or farther away than the target cannot block the shot.
        return Vec3::Dot(offset, offset) <= reachSq && Vec3::Dot(offset, aim) > 0.0f;
    }
};

bool HillInTheWay(const FireScene& scene, Vec3 direction, float distance) {
    // Samples start 5 units out and stop short of the target: a distance of 12 is sampled at 5 and
    // 10, one of 5 or less not at all.
    for (float along = TerrainStep; along < distance; along += TerrainStep) {
        const Vec3 sample = scene.shooter + direction * along;
        // The direction must be a unit vector, so that its z is the climb per unit along the shot.
        const float lineHeight = scene.shooter.z + MuzzleHeight + direction.z * along;
        if (scene.heightAt(sample.x, sample.y) > lineHeight) {
            return true;
        }
    }
    return false;
}

bool MateInTheWay(const FireScene& scene, const AimLine& line, bool rocket) {
    for (const Vec3& mate : scene.squadMates) {
        if (!line.AheadAndNearer(mate)) {
            continue;
        }
        if (line.Lateral(mate) < MateClearance) {
            return true;
        }
        // A rocket is also held back for a mate within 4 units of the target, even one well off
        // the line.
        if (rocket && FlatDistanceSq(mate, scene.target) < RocketSplashSq) {
            return true;
        }
    }
    return false;
}

bool VehicleInTheWay(const FireScene& scene, const AimLine& line) {
    // Vehicles block only shots at a target on foot.
    if (!scene.targetOnFoot) {
        return false;
    }
    for (const ShotBlocker& vehicle : scene.vehicles) {
        if (line.AheadAndNearer(vehicle.position) && line.Lateral(vehicle.position) < vehicle.radius) {
            return true;
        }
    }
    return false;
}

// The target stands behind its cover, within 45 degrees of the line from the shooter through it.
bool TargetBehindCover(const FireScene& scene, const AimLine& line) {
    if (!scene.targetCover) {
        return false;
    }
    const ShotBlocker& cover = *scene.targetCover;
    const Vec3 t = Flat(scene.target - cover.position);
    const Vec3 c = Flat(cover.position - scene.shooter);
    const float along = Vec3::Dot(t, c);
    // A positive dot product puts the target on the far side of the cover, and a cross product
    // smaller than it keeps the angle under 45 degrees. The last test asks whether the aim line
    // passes through the cover's radius.
    return along > 0.0f && std::fabs(Cross2D(t, c)) < along && std::fabs(Cross2D(line.aim, t)) < cover.radius;
}

}  // namespace

bool LineOfFireClear(const FireScene& scene, Vec3 toTarget, int kind, Vec3 direction, float distance) {
    // A bot outside a squad skips all the checks, even the rocket's minimum distance.
    if (!scene.inSquad) {
        return true;
    }
    const float reachSq = Vec3::Dot(toTarget, toTarget);
    const bool rocket = kind == RocketLauncherKind;
    if (rocket && reachSq < RocketMinimumSq) {
        return false;
    }
    if (HillInTheWay(scene, direction, distance)) {
        return false;
    }
    Vec3 aim = Flat(scene.aimDirection);
    const float aimLength = aim.Length();
    // An aim straight up or down has no ground direction, so the x axis stands in.
    aim = aimLength > 0.0f ? aim * (1.0f / aimLength) : Vec3{1.0f, 0.0f, 0.0f};
    const AimLine line{scene.shooter, scene.target, aim, reachSq};
    if (MateInTheWay(scene, line, rocket) || VehicleInTheWay(scene, line)) {
        return false;
    }
    if (scene.ownCover && line.AheadAndNearer(scene.ownCover->position) &&
        line.Lateral(scene.ownCover->position) < scene.ownCover->radius) {
        return false;
    }
    return !TargetBehindCover(scene, line);
}

std::optional<ShotBlocker> CoverBlocker(const Obstacle* cover) {
    if (!cover) {
        return std::nullopt;
    }
    return ShotBlocker{{cover->x, cover->y, cover->z}, cover->radius};
}

// Leaves out vehicles, the bot's own cover and the rocket's minimum distance, so false does not
// mean that LineOfFireClear would pass.
bool ShotHeldFacingTarget(const FireScene& scene, Vec3 toAimPoint, int kind) {
    const float aimDistance = toAimPoint.Length();
    if (aimDistance > 0.0f && HillInTheWay(scene, toAimPoint * (1.0f / aimDistance), aimDistance)) {
        return true;
    }
    const Vec3 toTarget = scene.target - scene.shooter;
    const Vec3 aim = Flat(toTarget);
    const float aimLength = aim.Length();
    // With the target straight above or below there is no line on the ground to measure against,
    // so the hill test alone decides.
    if (aimLength <= 0.0f) {
        return false;
    }
    const AimLine line{scene.shooter, scene.target, aim * (1.0f / aimLength), Vec3::Dot(toTarget, toTarget)};
    return MateInTheWay(scene, line, kind == RocketLauncherKind) || TargetBehindCover(scene, line);
}
