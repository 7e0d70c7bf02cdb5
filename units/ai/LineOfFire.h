#pragma once

#include "core/Vec3.h"
#include "units/ai/JumpCheck.h"
#include "units/ai/Obstacle.h"

#include <optional>
#include <vector>

// A round thing that stops shots: a vehicle or a cover obstacle.
struct ShotBlocker {
    Vec3 position;
    float radius;
};

// Everything between a bot and its target that may stop its shot.
struct FireScene {
    Vec3 shooter;
    Vec3 aimDirection;  // where the bot's weapon points now
    Vec3 target;
    bool inSquad = true;
    bool targetOnFoot = true;
    std::vector<Vec3> squadMates;  // without the shooter
    std::vector<ShotBlocker> vehicles;
    std::optional<ShotBlocker> ownCover;
    std::optional<ShotBlocker> targetCover;
    HeightSampler heightAt;
};

// True when nothing of the scene stands in the shot: hills along the shot, squad mates and vehicles
// near the aim line, the bot's own cover in front of it and the target's cover in front of the
// target. Rockets are not fired at a target within 5, nor next to a squad mate.
// toTarget is the aim vector, direction its unit vector and distance its length.
bool LineOfFireClear(const FireScene& scene, Vec3 toTarget, int kind, Vec3 direction, float distance);

// The obstacle a soldier hides behind as a blocker of shots, none without one.
std::optional<ShotBlocker> CoverBlocker(const Obstacle* cover);

// True when, with the bot facing its target, a hill rises into its shot at the aim point, a squad mate
// stands in it (near the line ahead of it, or next to the target for a rocket) or the target stands
// behind its cover. The scene's aim is not read.
bool ShotHeldFacingTarget(const FireScene& scene, Vec3 toAimPoint, int kind);
