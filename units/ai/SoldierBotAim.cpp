/*
 * Chooses a bot's target, aims at it and decides whether to attack, and takes a killed bot out of
 * its squad. ChooseTarget scores enemies in the cells around the soldier and keeps the best in
 * bot.target. BotAim drops a dead or lost target, turns weapon and body to the remaining one, and
 * attacks only after range, aim and line of fire all pass. The WantsFire flag links one step to
 * the next: BotAim sets it at its end, and the next call clears it and works out the aim error
 * from it.
 */
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "units/ai/AimNoise.h"
#include "units/ai/AimPoint.h"
#include "units/ai/ArmedKind.h"
#include "units/ai/BotTables.h"
#include "units/ai/LineOfFire.h"
#include "units/ai/Squad.h"
#include "units/ai/TargetAim.h"
#include "units/ai/TargetScore.h"
#include "world/World.h"

#include <cmath>

namespace {

// The side has seen the enemy, but not in its last look.
bool LostSightOf(const Soldier& enemy, int side) {
    const std::uint32_t marks = enemy.bot.sightMask;
    return (marks & BotState::KnownBit(side)) && !(marks & BotState::SeenBit(side));
}

int KindOf(const Soldier& soldier) {
    const Weapon* weapon = soldier.CurrentWeapon();
    return weapon ? weapon->kind : NoWeapon;
}

}  // namespace

void Soldier::ChooseTarget() {
    if (!squad || KindOf(*this) == FlagKind) {
        return;
    }
    const AIManager& ai = world->ai;
    // Done before scoring, so that a target out of range no longer counts as the current one among
    // the candidates.
    if (bot.target && Vec3::DistanceSquared(bot.target->body.position, body.position) > ai.skill.sightRangeSq) {
        bot.target = nullptr;
    }
    const TargetChooser chooser{ArmedKind(*this), alerted, ai.skill.sightRangeSq};
    const BucketGrid& grid = ai.buckets;
    const std::uint32_t seen = BotState::SeenBit(team);
    Soldier* best = nullptr;
    float bestScore = 0.0f;
    grid.ForEachCellAround(body.position.x, body.position.y, [&](std::size_t cell) {
        for (Squad* other : grid.squadCells[cell]) {
            if (other->brain == squad->brain) {
                continue;
            }
            for (Soldier* enemy : other->members) {
                const Vec3 offset = enemy->body.position - body.position;
                const float distanceSq = Vec3::Dot(offset, offset);
                // An enemy at the very same spot has no direction; 0 avoids dividing by zero.
                const float facingDot =
                    distanceSq > 0.0f ? Vec3::Dot(body.facing, offset) / std::sqrt(distanceSq) : 0.0f;
                const TargetCandidate candidate{distanceSq,          enemy->health,
                                                KindOf(*enemy),      (enemy->bot.sightMask & seen) != 0,
                                                enemy == bot.target, enemy->bot.target == this,
                                                facingDot,           enemy->bot.InState(BotState::Regroup)};
                // Called with a single candidate, the chooser serves as a yes or no test: 0 is the
                // index of an accepted enemy.
                const int chosen = ChooseBestTarget(chooser, &candidate, 1);
                const float score = chosen == 0 ? TargetScore(chooser, candidate) : 0.0f;
                // Starting from 0, only a positive score wins, and of equal scores the first one
                // found stays.
                if (score > bestScore) {
                    best = enemy;
                    bestScore = score;
                }
            }
            if (alerted && best && best->bot.target == this) {
                alerted = false;
            }
        }
    });
    if (best) {
        bot.target = best;
        return;
    }
    bot.target = nullptr;
    // Cover is asked about before DropCover below gives it up.
    if (squad->leader == this && bot.HasCover()) {
        // Nobody left to hide from: the leader stops at its cover and the squad moves on.
        bot.waypoint = body.position;
        squad->Plan(nullptr);
    }
    bot.DropCover();
    bot.flags &= static_cast<std::uint8_t>(~BotState::Hide);
}

void Soldier::BotAim(float /*dt*/) {
    const AIManager& ai = world->ai;
    Soldier* target = bot.target;
    if (bot.InState(BotState::WantsFire)) {
        const Vec3 offset = target ? target->body.position - body.position : Vec3{0.0f, 0.0f, 0.0f};
        const bool facesTarget = Vec3::Dot(offset, offset) > 0.0f;
        const float facingDot = facesTarget ? Vec3::Dot(body.facing, offset.Normalized()) : 0.0f;
        botAimError = NextAimError(botAimError, true, facesTarget, facingDot, ai.skill.aimSettle);
        bot.state &= static_cast<std::uint8_t>(~BotState::WantsFire);
    } else {
        botAimError = RestingAimError;
    }
    if (bot.target && bot.target->health <= 0.0f) {
        bot.target = nullptr;
        // Looks for a replacement at once, so that the bot can aim at it in this same step.
        ChooseTarget();
    }
    // Out of contact its squad chooses no more targets, and the bot would go on facing one beyond
    // sight, or one gone behind a rise that its side has lost sight of and the bot cannot see
    // either, and never see an enemy in its way nor walk on: it is lost, as the squad's choice in
    // contact finds.
    if (bot.target && !squad->contact &&
        (Vec3::DistanceSquared(bot.target->body.position, body.position) > ai.skill.sightRangeSq ||
         (squad->brain && LostSightOf(*bot.target, squad->brain->side) && !CanSeeSoldier(bot.target)))) {
        bot.target = nullptr;
    }
    // Read again, as the checks above may have replaced or cleared the target.
    target = bot.target;
    if (!target) {
        SetAimTarget(body.facing, 1.0f, false);
        botAimError = RestingAimError;
        return;
    }
    // Comes before the kind is read, so that aim and line of fire are judged for what the bot
    // holds afterwards.
    Rearm(*this);
    const int weaponKind = ArmedKind(*this);
    const int kind = weaponKind == NoWeapon ? NoWeaponKind : weaponKind;
    if (kind == FlagKind) {
        return;
    }
    const Terrain& terrain = world->terrain;
    const Vec3 at = target->body.position;
    const AimChoice choice = AimAtTarget(*this, *target, kind, terrain);
    const float distance = choice.aim.Length();
    // Guards the division below.
    if (distance <= 0.0f) {
        return;
    }
    const Vec3 direction = choice.aim * (1.0f / distance);
    // Only the weapon gets the aim error; the body turns along the exact direction.
    SetAimTarget(NoisyAim(choice.aim, botAimError), distance, false);
    SetFacingTarget(direction, false);
    SetMoveTarget(at);
    // Compares where the weapon points now with the exact direction. A bot that fails here has
    // still been given its aim, facing and move targets, so it keeps closing in.
    if (!choice.inRange || !AimedWellEnough(aim, direction)) {
        return;
    }
    // The manager's scene, so that its lists keep their room from shot to shot.
    FireScene& scene = world->ai.fireScene;
    // The scene is shared between bots, so every field is set again and both lists are emptied;
    // anything left over would block or clear the wrong shot.
    scene.shooter = body.position;
    scene.aimDirection = aim;
    scene.target = at;
    scene.inSquad = true;
    scene.targetOnFoot = target->vehicleRole == OnFoot;
    scene.squadMates.clear();
    scene.vehicles.clear();
    scene.ownCover = CoverBlocker(bot.cover);
    scene.targetCover = CoverBlocker(target->bot.cover);
    scene.heightAt = [&terrain](float x, float y) { return terrain.HeightAt(x, y); };
    for (Soldier* mate : squad->members) {
        if (mate != this) {
            scene.squadMates.push_back(mate->body.position);
        }
    }
    for (Vehicle* vehicle : world->vehicles) {
        scene.vehicles.push_back({vehicle->GetPosition(), vehicle->collision.radius});
    }
    if (!LineOfFireClear(scene, choice.aim, kind, direction, distance)) {
        return;
    }
    // A weapon is only flagged to fire, while a throw or a blow happens right here.
    if (kind != NoWeaponKind) {
        bot.state |= BotState::WantsFire;
    } else if (carriedPiece) {
        ThrowCarriedPiece();
    } else {
        Melee();
    }
}

void Soldier::OnKilled(const Projectile* /*projectile*/) {
    bot.countdown = 5;
    bot.target = nullptr;
    world->ai.ForgetAsEnemy(this);
    if (squad && squad->brain) {
        // The brain is reached through the squad, so the count goes down before the soldier leaves
        // it.
        --squad->brain->botCount;
        squad->RemoveMember(this);
    }
}
