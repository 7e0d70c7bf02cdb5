/*
 * Gives soldiers their sight, their answer to hits and their dodging of shots in flight. A hit may
 * leave an alert and a danger direction on one soldier or its whole squad; BotMove turns the
 * soldier that way and, once it faces it, calls LookAround, which marks enemies, chooses a target
 * and ends the alert. BotMove also calls AvoidProjectiles between choosing a way and steering, so
 * a dodge can replace that way. Sightings are pooled in the brain's enemy list and in each enemy's
 * sight mask.
 */
#include "core/Random.h"
#include "core/Ray.h"
#include "physics/PhysicsSystem.h"
#include "units/Projectile.h"
#include "units/Soldier.h"
#include "units/ai/AIManager.h"
#include "units/ai/BonePoint.h"
#include "units/ai/HitAlert.h"
#include "units/ai/ShotDodge.h"
#include "units/ai/SightMarks.h"
#include "units/ai/Squad.h"
#include "world/World.h"

#include <cmath>

namespace {

constexpr unsigned EveryWorldList = 511;
constexpr float EyeRaise = 0.75f;

// Where a soldier looks from and is looked at: its head, else its chest, else nothing.
Bone* SightBone(Soldier& soldier) {
    Bone* head = soldier.model.FindBone("Head");
    return head ? head : soldier.model.FindBone("Chest");
}

}  // namespace

// Tests only the half-space in front and the range, not what stands between: a point exactly abeam
// gives a dot product of 0 and still passes.
bool Soldier::CanSeePoint(Vec3 point) const {
    const Vec3 offset = point - body.position;
    return Vec3::Dot(body.facing, offset) >= 0.0f && Vec3::Dot(offset, offset) <= world->ai.skill.sightRangeSq;
}

// Checks neither facing nor range, so MarkEnemiesInSight runs CanSeePoint first. Bone points are
// used only when both soldiers have one; otherwise the ray runs from the raised body position to
// the other's body position.
bool Soldier::CanSeeSoldier(Soldier* other) {
    Bone* eye = SightBone(*this);
    Bone* mark = SightBone(*other);
    Vec3 from = body.position + Vec3{0.0f, 0.0f, EyeRaise};
    Vec3 to = other->body.position;
    if (eye && mark) {
        from = BoneWorldPoint(*eye);
        to = BoneWorldPoint(*mark);
    }
    Vec3 offset = to - from;
    // Squared length: closer than about 0.32 the offset is too short to normalize reliably, so a
    // fixed direction stands in.
    if (Vec3::Dot(offset, offset) < 0.1f) {
        offset = {1.0f, 0.0f, 0.0f};
    }
    return world->physics.FirstHitIs({from, offset.Normalized()}, EveryWorldList, other, this, 0);
}

Vec3 Soldier::LookDirection(Vec3& out) const {
    const Vec3 offset = moveTarget - body.position;
    out = Vec3::Dot(offset, offset) < 0.5f ? body.facing : offset.Normalized();
    return out;
}

void Soldier::OnHit(const Projectile* projectile) {
    if (!squad || !projectile) {
        return;
    }
    Soldier* player = GetPlayerSoldier();
    if (projectile->owner && projectile->owner == player && player->health > 0.0f && player->team != team) {
        player->bot.target = this;
    }
    // A projectile without an owner counts as not hostile.
    const bool hostile = projectile->owner && projectile->owner->team != team;
    const HitReaction reaction =
        ReactToHit({health, alerted, squad->contact, bot.target && bot.target->bot.target == this, hostile,
                    projectile->position, projectile->previousPosition});
    if (reaction.wounded) {
        bot.state |= BotState::Wounded;
    }
    if (reaction.squadUnderFire) {
        squad->underFire = true;
    }
    if (reaction.alert == AlertReach::Itself) {
        alerted = true;
        dangerDirection = reaction.dangerDirection;
    } else if (reaction.alert == AlertReach::WholeSquad) {
        for (Soldier* member : squad->members) {
            member->alerted = true;
            member->dangerDirection = reaction.dangerDirection;
        }
    }
}

void MarkEnemiesInSight(Soldier& soldier) {
    const BucketGrid& grid = soldier.world->ai.buckets;
    const int team = soldier.team;
    const std::uint32_t seen = BotState::SeenBit(team);
    grid.ForEachCellAroundBeforeLast(soldier.body.position.x, soldier.body.position.y, [&](std::size_t cell) {
        for (Squad* other : grid.squadCells[cell]) {
            if (other->brain == soldier.squad->brain) {
                continue;
            }
            for (Soldier* enemy : other->members) {
                // The ray test comes last because the cheaper checks rule out many enemies. The
                // seen bit spares the team repeated tests; the known bit keeps an enemy from being
                // listed twice.
                if ((enemy->bot.sightMask & seen) || enemy->health <= 0.0f ||
                    !soldier.CanSeePoint(enemy->body.position) || !soldier.CanSeeSoldier(enemy)) {
                    continue;
                }
                if (!(enemy->bot.sightMask & BotState::KnownBit(team))) {
                    soldier.squad->brain->enemies.push_back({enemy, enemy->body.position});
                    enemy->bot.sightMask |= BotState::KnownBit(team);
                }
                enemy->bot.sightMask |= seen;
            }
        }
    });
}

void Soldier::LookAround() {
    if (!squad) {
        return;
    }
    AIManager& ai = world->ai;
    MarkEnemiesInSight(*this);
    ChooseTarget();
    if (!bot.target && !squad->contact) {
        squad->lookAround = 3;
        if (squad->underFire) {
            // The roll is 0 to 99, so a skill of 0.5 reports on 0 to 49, half the time. The mark
            // is cleared either way, giving one roll per mark.
            if (static_cast<float>(GameRandom() % 100) < ai.skill.skill * 100.0f) {
                squad->brain->ReportShot(body.position, dangerDirection * -1.0f);
            }
            squad->underFire = false;
        }
    }
    alerted = false;
}

void Soldier::AvoidProjectiles(Vec3& direction) {
    if (!squad || bot.InState(BotState::Regroup)) {
        return;
    }
    std::vector<ShotInFlight> shots;
    const std::vector<Projectile*>& watchList = world->ai.watchList;
    shots.reserve(watchList.size());
    for (Projectile* shot : watchList) {
        shots.push_back({shot, shot->position, shot->direction, shot->kind == GrenadeKind && shot->atRest,
                         shot->owner && shot->owner->team != team});
    }
    DodgeState dodge{bot.watched, bot.dodgeWait, bot.Has(BotState::Avoiding)};
    const std::vector<std::size_t> reports =
        AvoidShots({body.position, body.facing, squad->contact}, shots.data(), shots.size(), dodge, direction);
    // The dodge state holds untyped pointers; those put in were Projectile pointers, which the
    // cast back relies on.
    bot.watched = static_cast<Projectile*>(const_cast<void*>(dodge.watched));
    bot.dodgeWait = static_cast<std::uint8_t>(dodge.dodgeWait);
    bot.flags = dodge.avoiding ? (bot.flags | BotState::Avoiding) : (bot.flags & ~BotState::Avoiding);
    // The reported indices refer to the shots list built above, so its order must not change
    // before this loop.
    for (std::size_t index : reports) {
        squad->brain->ReportShot(body.position, shots[index].direction);
    }
}
