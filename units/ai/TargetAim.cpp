/*
 * Gathers where a bot and its target stand, a body point for each, their footing, the target's
 * vertical speed and the terrain height below it, and leaves the choice itself to ChooseAim.
 */
#include "units/ai/TargetAim.h"

#include "units/Soldier.h"
#include "units/ai/BonePoint.h"
#include "world/terrain/Terrain.h"

namespace {

// The chest bone comes first, then the hip; a model with neither yields the body's own position.
Vec3 BodyPoint(Soldier& soldier) {
    Bone* bone = soldier.model.FindBone("Chest");
    if (!bone) {
        bone = soldier.model.FindBone("Hip");
    }
    if (!bone) {
        return soldier.body.position;
    }
    return BoneWorldPoint(*bone);
}

}  // namespace

AimChoice AimAtTarget(Soldier& bot, Soldier& target, int kind, const Terrain& terrain) {
    const Vec3 at = target.body.position;
    return ChooseAim(kind, {bot.body.position, BodyPoint(bot), at, BodyPoint(target),
                            target.body.onTerrain || target.body.onGenericObject, bot.body.onGenericObject != 0,
                            target.body.velocity.z, terrain.HeightAt(at.x, at.y)});
}
