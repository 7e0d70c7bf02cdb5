#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "units/ai/EngageMove.h"
#include "units/ai/GroundPlane.h"
#include "units/ai/JumpCheck.h"
#include "units/ai/SquadKeeping.h"
#include "units/ai/Steering.h"
#include "world/World.h"

#include <cmath>

namespace {

constexpr float LookFar = 1000.0f;
constexpr float FacesDanger = 0.95f;

int KindOrUnarmed(const Soldier& soldier) {
    const Weapon* weapon = soldier.CurrentWeapon();
    return weapon ? weapon->kind : NoWeaponKind;
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Everything that stands around the soldier as its steering sees it.
SteerScene SceneAround(Soldier& soldier, Vec3 direction) {
    const bool movingOrAvoiding = soldier.bot.Has(BotState::Moving) || soldier.bot.Has(BotState::Avoiding);
    SteerScene scene{soldier.body.position,
                     soldier.body.facing,
                     {direction.y, -direction.x, 0.0f},
                     movingOrAvoiding,
                     soldier.squad->leader == &soldier,
                     {},
                     {},
                     {}};
    const BucketGrid& grid = soldier.world->ai.buckets;
    grid.ForEachCellAround(soldier.squad->centre.x, soldier.squad->centre.y, [&](std::size_t cell) {
        for (const Obstacle& obstacle : grid.obstacleCells[cell]) {
            scene.obstacles.push_back({{obstacle.x, obstacle.y, obstacle.z}, obstacle.height, obstacle.radius});
        }
        for (Squad* squad : grid.squadCells[cell]) {
            if (!movingOrAvoiding && squad->brain != soldier.squad->brain) {
                continue;
            }
            for (Soldier* member : squad->members) {
                if (member != &soldier && member != soldier.bot.target) {
                    scene.neighbours.push_back(
                        {member->body.position, member->team == soldier.team, member == soldier.squad->leader});
                }
            }
        }
    });
    for (Vehicle* vehicle : soldier.world->vehicles) {
        scene.vehicles.push_back({vehicle->GetPosition(), vehicle->collision.radius});
    }
    return scene;
}

}  // namespace

void Soldier::BotMove(float /*dt*/) {
    if (!squad) {
        return;
    }
    const bool wasMoving = bot.Has(BotState::Moving);
    const bool leads = squad->leader == this;
    Vec3 d = body.facing;
    bot.flags &= static_cast<std::uint8_t>(~BotState::Moving);
    const auto setMoving = [&](Vec3 direction) {
        d = direction;
        bot.flags |= BotState::Moving;
    };
    if (bot.target) {
        EngageState engage{bot.InState(BotState::ClosingIn), bot.InState(BotState::Wounded)};
        const EngageStep step =
            EngageWithoutCover({body.position,
                                bot.target->body.position,
                                EngageDistancesFor(KindOrUnarmed(*this), KindOrUnarmed(*bot.target)),
                                health,
                                bot.cover != nullptr,
                                bot.target->bot.cover != nullptr,
                                {},
                                world->ai.skill.skill,
                                bot.Has(BotState::Avoiding),
                                false,
                                {},
                                0.0f},
                               engage);
        bot.state = static_cast<std::uint8_t>((bot.state & ~(BotState::ClosingIn | BotState::Wounded)) |
                                              (engage.closingIn ? BotState::ClosingIn : 0) |
                                              (engage.wounded ? BotState::Wounded : 0));
        if (step.moving) {
            setMoving(step.direction);
        }
    } else if (!leads && squad->leader) {
        bool catchingUp = bot.Has(BotState::CatchingUp);
        const FollowStep step =
            FollowLeader(body.position, squad->leader->body.position, squad->contact, spacing, catchingUp);
        bot.flags = catchingUp ? (bot.flags | BotState::CatchingUp)
                               : (bot.flags & static_cast<std::uint8_t>(~BotState::CatchingUp));
        if (step.action == FollowAction::RunToLeader) {
            setMoving(step.direction);
        }
    } else if (bot.Has(BotState::HasWaypoint) && !squad->contact) {
        setMoving(Flat(bot.waypoint - body.position));
    }
    if (bot.Has(BotState::Moving) && d.Length() > 0.0f) {
        d = d.Normalized();
    }
    const Vec3 chosen = d;
    AvoidProjectiles(d);
    if (!IsFinite(d)) {
        d = chosen;
    }
    if (Steer(SceneAround(*this, d), d)) {
        bot.flags |= BotState::Avoiding;
    }
    d.z = 0.0f;
    const bool going = bot.Has(BotState::Moving) || bot.Has(BotState::Avoiding);
    if (going && (d.x != 0.0f || d.y != 0.0f)) {
        d = d.Normalized();
        if (!bot.target && !alerted) {
            SetFacingTarget(d, false);
            SetAimTarget(d, LookFar, false);
            SetMoveTarget(body.position + d * LookFar);
        }
        if (alerted && !squad->contact) {
            SetMoveVelocity({0.0f, 0.0f, 0.0f});
        } else {
            SetMoveVelocity(d);
            const Terrain& terrain = world->terrain;
            const float jumpHeight = type >= 0 && static_cast<std::size_t>(type) < SoldierTypes.size()
                                         ? SoldierTypes[type].jumpHeight
                                         : 0.0f;
            if (ShouldJump([&terrain](float x, float y) { return terrain.HeightAt(x, y); },
                           {body.position, d, wasMoving, Vec3::DistanceSquared(body.position, body.previousPosition),
                            jumpHeight})) {
                Jump();
            }
        }
    } else {
        SetMoveVelocity({0.0f, 0.0f, 0.0f});
    }
    if (alerted) {
        SetAimTarget(dangerDirection, LookFar, false);
        SetFacingTarget(dangerDirection, false);
        SetMoveTarget(body.position + dangerDirection * LookFar);
        if (Vec3::Dot(body.facing, dangerDirection) > FacesDanger) {
            LookAround();
        }
    }
}
