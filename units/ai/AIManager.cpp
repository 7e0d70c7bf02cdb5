/*
 * Runs the bots of a level frame by frame. Init lays out the grids and groups the soldiers into
 * squads under one brain per team row; a brain's index is its team number. Update then spreads
 * queued danger events, takes living soldiers without a squad under command, steps each brain's
 * slow phases, and for each squad with members handles flags, firing, thinking, aiming and moving
 * in that order. Squads, bots and flag records keep plain pointers to soldiers, vehicles and
 * weapons, so the Forget methods must run before such an object is destroyed.
 */
#include "units/ai/AIManager.h"

#include "core/ClampToInt.h"
#include "core/SettingsValues.h"
#include "physics/collision/BoxTreeNode.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "units/ai/PeriodTimer.h"
#include "world/GenericObject.h"
#include "world/Tree.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>

namespace {

// Four phases of half a second make a two-second cycle: visibility runs in phases 0 and 2, goals
// in phase 3, and phase 1 does nothing.
constexpr float PhaseLength = 0.5f;
constexpr int PhaseCount = 4;
constexpr int GoalPhase = 3;
constexpr float TreeRadius = 1.0f;
constexpr float TreeHeight = 15.0f;
constexpr float ThinkLength = 1.0f;
// Squared distances: a squad notices a flag within 50 units of its centre, and a member reaches it
// within 2.
constexpr float FlagNoticeRangeSq = 2500.0f;
constexpr float FlagReachSq = 4.0f;
constexpr float FlagDefendRadius = 15.0f;
constexpr float FlagTakeRadius = 1.0f;
constexpr int VisibilityPhaseA = 0;
constexpr int VisibilityPhaseB = 2;

bool CarriesFlagNow(const Soldier& soldier) {
    const Weapon* weapon = soldier.CurrentWeapon();
    return weapon && weapon->kind == Weapon::FlagKind;
}

}  // namespace

// Skill 0 gives 0.98, 0.2, 2, 3 and 65 * 65 = 4225, the struct's defaults; skill 1 gives 0.48, 0,
// 1, 1 and 150 * 150 = 22500. The braces fill the fields in declaration order, grenade delay
// before rocket delay, so reordering BotSkill would silently swap values.
BotSkill BotSkill::FromSkill(float value) {
    const float x = std::clamp(value, 0.0f, 1.0f);
    const float sight = 85.0f * x + 65.0f;
    return {0.98f - 0.5f * x * x, 0.2f - 0.2f * x, 2.0f - x, 3.0f - 2.0f * x, sight * sight, x};
}

float BotSkill::ForDifficulty(unsigned difficulty) {
    switch (difficulty) {
    case 0: return 0.15f;
    case 1: return 0.3f;
    case 2: return 0.7f;
    default: return 1.0f;
    }
}

void AIManager::SetSkill(float value) { skill = BotSkill::FromSkill(value); }

// The order matters: the grids must be laid out before obstacles go in, and both before AssignBot
// enters squads into the buckets. Flag records are dropped here too, so AddFlag has to come after
// Init.
void AIManager::Init(World* owner) {
    flags.clear();
    world = owner;
    SetSkill(BotSkill::ForDifficulty(Settings::Values().difficulty));
    const Terrain& terrain = owner->terrain;
    originX = terrain.minX;
    originY = terrain.minY;
    buckets.originX = originX;
    buckets.originY = originY;
    // The factor 0.01 is one over BucketCellSize and must change with it. The 99 makes room for a
    // partly covered last cell: land 250 wide gives 3.49 instead of 2.5.
    buckets.Reset(ClampToInt((terrain.maxX + 99.0f - terrain.minX) * 0.01f, "the land's extent"),
                  ClampToInt((terrain.maxY + 99.0f - terrain.minY) * 0.01f, "the land's extent"), BucketCellSize);
    // Likewise 0.2 is one over NavCellSize.
    nav.Build(&terrain, originX, originY, ClampToInt((terrain.maxY - terrain.minY) * 0.2f, "the land's extent"),
              ClampToInt((terrain.maxX - terrain.minX) * 0.2f, "the land's extent"), NavCellSize);
    BuildObstacles();
    brains.clear();
    dangerEvents.clear();
    // The squads of the last level are gone; no soldier may keep pointing at one.
    for (Soldier* soldier : owner->soldiers) {
        soldier->squad = nullptr;
    }
    for (int side = 0; side < owner->TeamCount(); ++side) {
        brains.emplace_back(side, owner);
        for (Soldier* soldier : owner->teams[static_cast<std::size_t>(side)]) {
            AssignBot(soldier);
        }
        // Runs only once the whole row is in squads, so that goals are handed out to complete
        // squads.
        brains.back().AssignIdleSquads();
    }
}

// After Init the soldier needs nothing more if it already stands in its team row, since Init goes
// through the rows.
void AIManager::AdoptSoldier(World* owner, Soldier* soldier) {
    if (world != owner) {
        Init(owner);
        return;
    }
    if (!soldier->squad) {
        // Fills the gap from the first side without a brain, so that index and side stay equal.
        while (brains.size() < static_cast<std::size_t>(owner->TeamCount())) {
            brains.emplace_back(static_cast<int>(brains.size()), owner);
        }
        AssignBot(soldier);
    }
    // Asked again because AssignBot leaves a soldier whose team has no brain without a squad.
    if (soldier->squad) {
        soldier->squad->brain->AssignIdleSquads();
    }
}

// The world pointer stays, so a soldier adopted into the same world afterwards gets its brain from
// AdoptSoldier's loop and not from a new Init.
void AIManager::Clear() {
    brains.clear();
    dangerEvents.clear();
    flags.clear();
}

void AIManager::BuildObstacles() {
    for (GenericObject* object : world->genericObjects) {
        const CollisionNode* root = object->collision.root;
        if (!root || !root->boxRoot) {
            continue;
        }
        const Vec3 half = root->boxRoot->halfLengths;
        const Vec3 at = object->GetPosition();
        // The obstacle is an upright cylinder around the box: its radius is half the box's
        // diagonal on the ground, so half lengths of 3 and 4 give 5, and it covers the box however
        // it is turned about the vertical.
        buckets.AddObstacle(at.x, at.y, at.z, std::sqrt(half.x * half.x + half.y * half.y), 2.0f * half.z);
    }
    for (Tree* tree : world->trees) {
        const Vec3 at = tree->GetPosition();
        buckets.AddObstacle(at.x, at.y, at.z, TreeRadius, TreeHeight);
    }
}

// Picks the nearest squad of the side that still has room and whose centre is closer than the
// square root of JoinRangeSq, about 1.7 units. In practice only soldiers placed almost together
// share a squad; the others each start their own.
void AIManager::AssignBot(Soldier* soldier) {
    if (soldier->team < 0 || static_cast<std::size_t>(soldier->team) >= brains.size()) {
        return;
    }
    TeamBrain& brain = brains[static_cast<std::size_t>(soldier->team)];
    ++brain.botCount;
    Squad* nearest = nullptr;
    float best = JoinRangeSq;
    for (Squad& squad : brain.squads) {
        if (squad.MemberCount() > Squad::MaxJoinable) {
            continue;
        }
        const float d = Vec3::DistanceSquared(squad.centre, soldier->body.position);
        if (d < best) {
            nearest = &squad;
            best = d;
        }
    }
    if (nearest) {
        nearest->AddMember(soldier);
        return;
    }
    Squad& squad = brain.AddSquad(Squad(this));
    // The squad gets its first member before it enters the buckets.
    squad.AddMember(soldier);
    buckets.InsertSquad(&squad);
    if (brain.side == 0) {
        squad.order = FollowPlayerOrder;
    }
}

void AIManager::UnlistSoldier(Soldier* soldier) {
    if (!world || soldier->team < 0 || soldier->team >= world->TeamCount()) {
        return;
    }
    std::vector<Soldier*>& row = world->teams[static_cast<std::size_t>(soldier->team)];
    const auto found = std::find(row.begin(), row.end(), soldier);
    if (found != row.end()) {
        *found = row.back();
        row.pop_back();
    }
}

// Matches the squad's brain against the soldier's present team, so it must be called before the
// team number changes; afterwards the test fails and the soldier stays listed in the old squad.
void AIManager::DetachSoldier(Soldier* soldier) {
    if (soldier->squad && soldier->team >= 0 && static_cast<std::size_t>(soldier->team) < brains.size() &&
        soldier->squad->brain == &brains[static_cast<std::size_t>(soldier->team)]) {
        soldier->squad->RemoveMember(soldier);
    }
}

void AIManager::ForgetSoldier(Soldier* soldier) {
    // Every squad that still lists the soldier, not only the one it points at: a reloaded level
    // clears the soldiers' squad pointers, and no squad may keep a soldier that is going away.
    std::vector<Squad*> listing;
    // Squads are collected first and changed afterwards, because removing the last member erases a
    // squad and would upset the loops over brain.squads.
    for (TeamBrain& brain : brains) {
        for (Squad& squad : brain.squads) {
            if (std::find(squad.members.begin(), squad.members.end(), soldier) != squad.members.end()) {
                listing.push_back(&squad);
            }
        }
    }
    // The soldier's own squad is added even when its member list lacks the soldier, so
    // RemoveMember runs there as well, and the search keeps it from being added twice.
    if (soldier->squad && std::find(listing.begin(), listing.end(), soldier->squad) == listing.end()) {
        listing.push_back(soldier->squad);
    }
    for (Squad* squad : listing) {
        squad->RemoveMember(soldier);
    }
    ForgetAsEnemy(soldier);
}

void AIManager::ForgetAsEnemy(Soldier* soldier) {
    for (TeamBrain& brain : brains) {
        brain.ForgetEnemy(soldier);
    }
    if (!world) {
        return;
    }
    for (Soldier* other : world->soldiers) {
        if (other->bot.target == soldier) {
            other->bot.target = nullptr;
        }
    }
}

void AIManager::ForgetVehicle(const Vehicle* vehicle) {
    if (!world) {
        return;
    }
    for (Soldier* soldier : world->soldiers) {
        if (soldier->bot.coverVehicle == vehicle) {
            soldier->bot.DropCover();
        }
    }
}

// Only the pointer is cleared. The record itself stays, since goals hold its address, and
// CheckFlags then treats the flag's home as the place to visit.
void AIManager::ForgetWeapon(const Weapon* weapon) {
    for (const std::unique_ptr<AIFlag>& record : flags) {
        if (record->flag == weapon) {
            record->flag = nullptr;
        }
    }
}

AIGoal* AIManager::AddGoal(int team, int kind, int wanted, float radius, Vec3 position, bool enabled,
                           const void* object, Vec3 direction) {
    if (team < 0) {
        return nullptr;
    }
    // A goal for side 2 with no brains yet makes brains 0, 1 and 2, because the index must equal
    // the side.
    while (brains.size() <= static_cast<std::size_t>(team)) {
        brains.emplace_back(static_cast<int>(brains.size()), world);
    }
    std::vector<std::unique_ptr<AIGoal>>& goals = brains[static_cast<std::size_t>(team)].goals;
    // Goals are held by pointer, so the returned address stays good when more goals are added.
    goals.push_back(
        std::make_unique<AIGoal>(AIGoal{position, kind, wanted, radius, enabled, object, direction, 0, {}}));
    return goals.back().get();
}

// Enabling only sets the flag and sends no squad out. Disabling lets go of the squads on the goal
// at once, and an index outside the lists is ignored.
void AIManager::SetGoalEnabled(int side, int goalIndex, bool enabled) {
    if (side < 0 || static_cast<std::size_t>(side) >= brains.size()) {
        return;
    }
    TeamBrain& brain = brains[static_cast<std::size_t>(side)];
    if (goalIndex < 0 || static_cast<std::size_t>(goalIndex) >= brain.goals.size()) {
        return;
    }
    AIGoal& goal = *brain.goals[static_cast<std::size_t>(goalIndex)];
    goal.enabled = enabled;
    if (enabled) {
        return;
    }
    for (Squad* squad : goal.squads) {
        squad->goal = -1;
        squad->order = brain.IdleOrder();
        // Takes each squad's members off the count, keeping assigned equal to the members of the
        // squads still listed.
        goal.assigned -= squad->MemberCount();
    }
    goal.squads.clear();
}

void AIManager::ReassignGoals() {
    for (TeamBrain& brain : brains) {
        brain.ResetGoals();
        brain.AssignIdleSquads();
    }
}

// The event waits for the start of the next Update. A null source matches no brain, so then no
// side is left out.
void AIManager::AddDangerEvent(Vec3 position, float radius, const TeamBrain* source) {
    dangerEvents.push_back({position, radius, source});
}

void AIManager::WatchProjectile(Projectile* projectile) { watchList.push_back(projectile); }

void AIManager::UnwatchProjectile(Projectile* projectile) {
    // Removes each entry of the projectile, even if it was watched twice, and does nothing when it
    // is not listed.
    watchList.erase(std::remove(watchList.begin(), watchList.end(), projectile), watchList.end());
}

// Squads hear a blast out to about 1.4 times its radius: a radius of 10 gives 200, or 14.1 units.
// Squads already in contact keep their attention on the enemy.
void AIManager::AlertSquads(const DangerEvent& event) {
    const float reachSq = 2.0f * event.radius * event.radius;
    for (TeamBrain& brain : brains) {
        if (&brain == event.source) {
            continue;
        }
        for (Squad& squad : brain.squads) {
            if (squad.contact || Vec3::DistanceSquared(squad.centre, event.position) > reachSq) {
                continue;
            }
            // A blast at the squad's very centre gives no direction to look.
            const Vec3 offset = event.position - squad.centre;
            const Vec3 towards = offset.Length() > 0.0f ? offset.Normalized() : Vec3{0.0f, 0.0f, 0.0f};
            for (Soldier* member : squad.members) {
                // A member already alerted keeps its first direction; a later blast does not turn
                // it.
                if (!member->alerted && !member->playerControlled) {
                    member->alerted = true;
                    member->dangerDirection = towards;
                }
            }
        }
    }
}

// Moves on by at most one phase per call, so a long frame delays the cycle and skips no pass.
void AIManager::StepBrainPhase(TeamBrain& brain, float dt) {
    if (!RunsOut(brain.phaseTimer, dt, PhaseLength)) {
        return;
    }
    if (brain.phase == VisibilityPhaseA || brain.phase == VisibilityPhaseB) {
        brain.VisibilityPass();
    } else if (brain.phase == GoalPhase) {
        brain.GoalPass();
    }
    brain.phase = (brain.phase + 1) % PhaseCount;
}

void AIManager::Update(float dt) {
    // Events go out before the squads think, so the alert already counts in this frame.
    for (const DangerEvent& event : dangerEvents) {
        AlertSquads(event);
    }
    dangerEvents.clear();
    if (world) {
        // Catches living soldiers that joined or lost their squad since the last frame; the dead
        // are left out.
        for (Soldier* soldier : world->soldiers) {
            if (!soldier->squad && soldier->health > 0.0f) {
                AssignBot(soldier);
            }
        }
    }
    for (TeamBrain& brain : brains) {
        StepBrainPhase(brain, dt);
        for (Squad& squad : brain.squads) {
            if (squad.members.empty()) {
                continue;
            }
            // Still uses the centre from the previous frame, as the new one is worked out below.
            CheckFlags(squad);
            // Tested again after the flag step, because the centre is divided by the member count.
            if (squad.members.empty()) {
                continue;
            }
            Vec3 sum = {0.0f, 0.0f, 0.0f};
            for (Soldier* member : squad.members) {
                sum += member->body.position;
                FireWhenReady(*member, dt);
            }
            squad.centre = sum * (1.0f / static_cast<float>(squad.members.size()));
            // Thinking comes before the tick, so when both fall due the bots move on the fresh
            // decision.
            if (RunsOut(squad.thinkTimer, dt, ThinkLength)) {
                squad.Think();
            }
            if (RunsOut(squad.tickTimer, dt, BotStepLength)) {
                squad.Tick();
                StepBots(squad, dt);
            }
        }
    }
}

// The timer runs down even while the bot has no wish to fire, so a rested bot shoots at once.
// FireWeapon stands last in the condition because it really fires: it may be reached only when the
// other tests have passed.
void AIManager::FireWhenReady(Soldier& bot, float dt) {
    bot.bot.reactionTimer -= dt;
    if (bot.playerControlled || !bot.bot.InState(BotState::WantsFire) || bot.bot.reactionTimer > 0.0f ||
        !bot.FireWeapon()) {
        return;
    }
    const Weapon* weapon = bot.CurrentWeapon();
    const int kind = weapon ? weapon->kind : -1;
    // Only kinds 1, 2 and 5 wait for the bot's skill: at skill 0.3 that is 0.14, 2.4 and 1.7
    // seconds. Other kinds leave the timer spent and are held back by the weapon alone.
    if (kind == 1) {
        bot.bot.reactionTimer = skill.gunDelay;
    } else if (kind == 2) {
        bot.bot.reactionTimer = skill.rocketDelay;
    } else if (kind == 5) {
        bot.bot.reactionTimer = skill.grenadeDelay;
    }
}

void AIManager::StepBots(Squad& squad, float dt) {
    // A member may leave the squad during its own step (a squad left empty is erased), so step a copy.
    const std::vector<Soldier*> members = squad.members;
    // The time the step stands for: the tick, or the frame when frames are longer (one step a frame).
    const float stepSeconds = std::max(dt, BotStepLength);
    for (Soldier* member : members) {
        // An earlier member's step may have killed this one or taken it out of its squad.
        if (member->health <= 0.0f || !member->squad) {
            continue;
        }
        if (member->playerControlled) {
            member->squad->TrackPlayer();
            continue;
        }
        member->BotAim(dt);
        member->BotMove(stepSeconds);
    }
}

// Only brains that exist now receive the goal and the flag game bit. Without createFlag the record
// has no weapon, and its position alone marks the place.
void AIManager::AddFlag(int side, Vec3 position, bool createFlag) {
    Weapon* flagObject = nullptr;
    if (createFlag && world) {
        flagObject = world->CreateWeapon(Weapon::FlagKind, 0);
        flagObject->team = side;
        flagObject->SetPosition(position);
        flagObject->SetVelocity({0.0f, 0.0f, 0.0f});
        world->AddDroppedWeapon(flagObject);
    }
    flags.push_back(std::make_unique<AIFlag>(AIFlag{side, position, flagObject}));
    // The goals keep this address as their object; the record is held by pointer, so it does not
    // move when flags grows.
    const AIFlag* record = flags.back().get();
    for (TeamBrain& brain : brains) {
        if (createFlag) {
            brain.flags |= TeamBrain::PlaysFlagGame;
        }
        const bool own = brain.side == side;
        brain.goals.push_back(std::make_unique<AIGoal>(AIGoal{position,
                                                              own ? HoldAreaGoal : TakeFlagGoal,
                                                              1,
                                                              own ? FlagDefendRadius : FlagTakeRadius,
                                                              true,
                                                              record,
                                                              position,
                                                              0,
                                                              {}}));
    }
}

const AIFlag* AIManager::FlagOfSide(int side) const {
    for (const std::unique_ptr<AIFlag>& flag : flags) {
        if (flag->side == side) {
            return flag.get();
        }
    }
    return nullptr;
}

// Each flag is in one of three states: lying in the world, held by a soldier, or without a weapon.
// The leader is tested on each round because picking up a flag can change the squad.
void AIManager::CheckFlags(Squad& squad) {
    for (std::size_t i = 0; i < flags.size() && squad.leader; ++i) {
        AIFlag& record = *flags[i];
        Weapon* flag = record.flag;
        if (flag && flag->dropped) {
            // A side's own flag is left alone while at home; once moved, it is approached like a
            // foreign one so that it can be returned.
            const bool ownAtHome = record.side == squad.brain->side && record.AtHome();
            if (!ownAtHome && Vec3::DistanceSquared(squad.centre, flag->body.position) < FlagNoticeRangeSq) {
                PickUpFlag(i, squad);
            }
        } else if (flag) {
            const AIFlag* home = FlagOfSide(squad.brain->side);
            // Only the leader can bring a flag in, which is why PickUpFlag makes the carrier
            // leader. The flag goes back to its own home, not to the place it was brought to.
            if (squad.leader->CurrentWeapon() == flag && home &&
                Vec3::DistanceSquared(squad.leader->body.position, home->home) < FlagReachSq) {
                squad.leader->SwitchWeapon(true);
                flag->SetPosition(record.home);
                RefreshFlagGoals(i, squad.leader->team);
            }
        } else if (record.side != squad.leader->team &&
                   Vec3::DistanceSquared(squad.centre, record.home) < FlagNoticeRangeSq) {
            PickUpFlag(i, squad);
        }
    }
}

// The first member within reach settles the matter and the rest are not asked. A flag of the
// squad's own side is put back home without being carried; another side's is picked up.
void AIManager::PickUpFlag(std::size_t flagIndex, Squad& squad) {
    AIFlag& record = *flags[flagIndex];
    const Vec3 flagAt = record.flag ? record.flag->body.position : record.home;
    Soldier* taker = nullptr;
    for (Soldier* member : squad.members) {
        if (Vec3::DistanceSquared(member->body.position, flagAt) >= FlagReachSq) {
            continue;
        }
        // Outside the flag game, reaching the place has no effect, and the goals stay as they are.
        if (!(squad.brain->flags & TeamBrain::PlaysFlagGame)) {
            return;
        }
        taker = member;
        if (record.side == squad.brain->side) {
            if (record.flag) {
                record.flag->SetPosition(record.home);
            }
            break;
        }
        member->PickUpWeapon();
        // PickUpWeapon does not say what was taken, so the weapon now in hand is checked before
        // the bot is treated as a carrier.
        if (CarriesFlagNow(*member)) {
            member->bot.target = nullptr;
            if (squad.leader != member && !squad.leader->playerControlled) {
                // The spacing is copied while the old leader is still known. A player who leads
                // keeps the lead.
                member->spacing = squad.leader->spacing;
                squad.leader = member;
            }
            // The carrier stops wanting to fire, so FireWhenReady leaves it alone.
            member->bot.state &= static_cast<std::uint8_t>(~BotState::WantsFire);
        }
        break;
    }
    if (!taker) {
        return;
    }
    RefreshFlagGoals(flagIndex, taker->team);
    // The squad plans anew because its goal has just moved; a squad led by a player is left to the
    // player.
    if (taker->squad && taker->squad->leader && !taker->squad->leader->playerControlled) {
        taker->squad->Plan(nullptr);
    }
}

// When side 1 takes the flag of side 0, brain 1's goal moves to side 1's home, brain 2's to the
// flag's present position, and brain 0 keeps its own. With neither a carrier's home nor a flag
// weapon, the old position stands.
void AIManager::RefreshFlagGoals(std::size_t flagIndex, int carrierTeam) {
    const AIFlag& record = *flags[flagIndex];
    const AIFlag* carrierHome = FlagOfSide(carrierTeam);
    for (TeamBrain& brain : brains) {
        // A level's own goals come before its flags, so the flag's goal is found by its record.
        const auto owned = std::find_if(brain.goals.begin(), brain.goals.end(),
                                        [&record](const std::unique_ptr<AIGoal>& g) { return g->object == &record; });
        if (brain.side == record.side || owned == brain.goals.end()) {
            continue;
        }
        AIGoal& goal = **owned;
        if (brain.side == carrierTeam && carrierHome) {
            goal.position = carrierHome->home;
        } else if (record.flag) {
            goal.position = record.flag->body.position;
        }
    }
}
