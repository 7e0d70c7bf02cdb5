/*
 * Drives one side's squads in two passes: VisibilityPass refreshes which enemies the side sees and
 * joins small squads, and GoalPass puts idle squads on goals and steps each squad's order. A squad
 * names its goal by index while the goal lists its squads by pointer, so both ends must change
 * together. Most order steps set a squad's target and then call Plan, which has to come after the
 * target. Squads can split, merge or vanish during a pass, so loops over them must allow for that.
 */
#include "units/ai/TeamBrain.h"

#include "core/ClampToInt.h"
#include "core/Random.h"
#include "physics/PhysicsSystem.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "world/World.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float MergeRangeSq = 1600.0f;
constexpr int MergeLimit = 6;  // a squad this large takes no small squad
constexpr float ShotCoverRangeSq = 900.0f;
constexpr int ShotGoalWanted = 2;
constexpr float ShotGoalRadius = 100.0f;
constexpr int MaxHomeDefenders = 3;
constexpr int TolerableExcess = 2;  // a squad this much larger than its goal needs is not split
constexpr int FillLimit = 5;        // a squad this large takes in no other
constexpr float FillRangeSq = 400.0f;
constexpr float FollowDistanceStart = 7.0f;
constexpr float FollowDistanceGrowth = 10.0f;
constexpr float ShotLookReachSq = 25.0f;
constexpr float ShotProbeLength = 20.0f;
constexpr float ShotGoalGiveUpSq = 3600.0f;
constexpr float FlagSeenHeldReachSq = 100.0f;
constexpr float WanderSpan = 3000.0f;

bool LedByPlayer(const Squad& squad) { return squad.leader && squad.leader->playerControlled; }

bool CarriesFlag(const Soldier* soldier) {
    const Weapon* weapon = soldier ? soldier->CurrentWeapon() : nullptr;
    return weapon && weapon->kind == Weapon::FlagKind;
}

// Leaves z out, because points made with OnGround have z 0 while soldiers stand at their own
// height.
float GroundDistanceSq(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

Vec3 OnGround(Vec3 v) { return {v.x, v.y, 0.0f}; }

}  // namespace

// The timer starts between 0 and 0.999, so brains built together rarely run in step. Each side
// owns two neighbouring mask bits, and sideMask is the lower one: 1 for side 0, 4 for side 1, 16
// for side 2.
TeamBrain::TeamBrain(int newSide, World* owner)
    : phaseTimer(static_cast<float>(GameRandom() % 1000) * 0.001f),
      sideMask(1u << (2 * newSide)),
      side(newSide),
      world(owner) {}

TeamBrain::TeamBrain(TeamBrain&& other) noexcept { *this = std::move(other); }

TeamBrain& TeamBrain::operator=(TeamBrain&& other) noexcept {
    enemies = std::move(other.enemies);
    goals = std::move(other.goals);
    phaseTimer = other.phaseTimer;
    sideMask = other.sideMask;
    side = other.side;
    phase = other.phase;
    botCount = other.botCount;
    flags = other.flags;
    squads = std::move(other.squads);
    world = other.world;
    // Moving the list hands over its nodes, so pointers to squads held elsewhere stay valid, but
    // each squad's own brain pointer still names the old brain.
    for (Squad& squad : squads) {
        squad.brain = this;
    }
    return *this;
}

// The returned reference stays valid while other squads come and go. The squad is not entered in
// its manager's buckets here; SplitSquad does that itself.
Squad& TeamBrain::AddSquad(Squad&& squad) {
    squad.brain = this;
    squads.push_back(std::move(squad));
    return squads.back();
}

// Goal and buckets hold raw pointers to the squad, so it must leave both before it is erased. The
// caller's pointer dangles afterwards.
void TeamBrain::RemoveSquad(Squad* squad) {
    if (squad->goal >= 0 && static_cast<std::size_t>(squad->goal) < goals.size()) {
        std::vector<Squad*>& onGoal = goals[static_cast<std::size_t>(squad->goal)]->squads;
        onGoal.erase(std::remove(onGoal.begin(), onGoal.end(), squad), onGoal.end());
    }
    if (squad->manager) {
        squad->manager->buckets.RemoveSquad(squad);
    }
    // Any squad may link to the one that goes, so all links are dropped without looking where they
    // point.
    for (Squad& other : squads) {
        other.link = nullptr;
    }
    squads.remove_if([squad](const Squad& s) { return &s == squad; });
}

// Returns null when the asking squad has no leader or no other squad has members. Relies on every
// squad with members having a leader.
Squad* TeamBrain::NearestOtherSquad(const Squad* squad) {
    Squad* nearest = nullptr;
    float best = 0.0f;
    for (Squad& other : squads) {
        if (&other == squad || other.members.empty() || !squad->leader) {
            continue;
        }
        const float d = Vec3::DistanceSquared(other.leader->body.position, squad->leader->body.position);
        if (!nearest || d < best) {
            nearest = &other;
            best = d;
        }
    }
    return nearest;
}

// Takes the first squad in list order that is closer than 40 and below the limit, not the nearest
// one. Size is checked before the move, so a squad of five can take two and end with seven.
void TeamBrain::MergeSmallSquad(Squad* squad) {
    if (squad->MemberCount() > 2 || !squad->leader) {
        return;
    }
    for (Squad& other : squads) {
        if (&other == squad || Vec3::DistanceSquared(other.centre, squad->centre) >= MergeRangeSq ||
            other.MemberCount() >= MergeLimit) {
            continue;
        }
        if (squad->manager && !squad->manager->nav.CanWalk(squad->leader->body.position, other.centre, false)) {
            continue;
        }
        // The small squad is erased with its last member, so walk a copy of its members.
        const std::vector<Soldier*> moving = squad->members;
        for (Soldier* member : moving) {
            squad->RemoveMember(member);
            other.AddMember(member);
        }
        // The small squad may be erased by now, so it must not be read again, not even for another
        // turn of the loop.
        return;
    }
}

void TeamBrain::SplitSquad(Squad* squad, int count) {
    // Both squads must keep at least one member: a squad of five can give up one to four.
    if (count >= squad->MemberCount() || count <= 0) {
        return;
    }
    Squad& split = AddSquad(Squad(squad->manager));
    const std::vector<Soldier*> moving(squad->members.begin(), squad->members.begin() + count);
    squad->members.erase(squad->members.begin(), squad->members.begin() + count);
    for (Soldier* member : moving) {
        split.AddMember(member);
    }
    // The old leader may be among those who left, so the remaining members need a new choice.
    squad->ChooseLeader();
    if (split.manager) {
        split.manager->buckets.InsertSquad(&split);
    }
}

// Clears both ends of the tie between squads and goals. The goals themselves stay in the list with
// their enabled state.
void TeamBrain::ResetGoals() {
    for (Squad& squad : squads) {
        squad.goal = -1;
        squad.order = IdleOrder();
    }
    for (const std::unique_ptr<AIGoal>& goal : goals) {
        goal->squads.clear();
        goal->assigned = 0;
    }
}

void TeamBrain::ReportShot(Vec3 at, Vec3 along) {
    // A shot straight up or down has no direction on the ground to look along.
    if (along.x == 0.0f && along.y == 0.0f) {
        return;
    }
    // The length is kept as given: the cover test needs just the sign of a dot product, but
    // LookAtShot multiplies this vector by its probe length, so a ground length of 0.5 would halve
    // the probe.
    const Vec3 towardsShooter = {-along.x, -along.y, 0.0f};
    const Vec3 ground = {at.x, at.y, 0.0f};
    int enabledCount = 0;
    AIGoal* enabledGoal = nullptr;
    AIGoal* lastDisabled = nullptr;
    for (const std::unique_ptr<AIGoal>& goal : goals) {
        if (goal->kind != LookAtShotGoal) {
            continue;
        }
        if (goal->enabled) {
            ++enabledCount;
            enabledGoal = goal.get();
        } else {
            lastDisabled = goal.get();
        }
    }
    // At most two look-out goals are open at once. Past this point there is one or none, so
    // enabledGoal is the one open goal the cover test has to consider.
    if (enabledCount >= 2) {
        return;
    }
    // A goal covers the shot when it lies closer than 30 and looks less than 90 degrees away from
    // the shooter. A goal facing (1, 0) covers a shooter towards (0.6, 0.8), with a dot product of
    // 0.6, but not one towards (-0.6, 0.8).
    if (enabledGoal && Vec3::DistanceSquared(enabledGoal->position, ground) < ShotCoverRangeSq &&
        Vec3::Dot(enabledGoal->direction, towardsShooter) > 0.0f) {
        return;
    }
    // A closed goal is reused before a new one is appended, so the list does not grow with each
    // shot. Goals keep their places, which squads rely on because they store indices.
    if (lastDisabled) {
        lastDisabled->enabled = true;
        lastDisabled->wanted = ShotGoalWanted;
        lastDisabled->position = ground;
        lastDisabled->direction = towardsShooter;
        return;
    }
    goals.push_back(std::make_unique<AIGoal>(
        AIGoal{ground, LookAtShotGoal, ShotGoalWanted, ShotGoalRadius, true, nullptr, towardsShooter, 0, {}}));
}

// With ten bots, three defend while the flag is home and five while it is away. With five bots it
// is two either way, since the halving rounds down.
int TeamBrain::FlagDefenders(int n, bool flagAtHome) { return flagAtHome ? std::min(n / 2, MaxHomeDefenders) : n / 2; }

// Needs a current assigned count below wanted; the excess is then smaller than the squad and a
// split leaves somebody in it. With 4 wanted, 1 assigned and a squad of 6, the excess is 3: at a
// tolerance of 2, three members split off and three go. A squad of 5 has an excess of 2 and goes
// whole.
void TeamBrain::PutOnGoal(Squad* squad, int goalIndex, int splitAbove) {
    AIGoal& goal = *goals[static_cast<std::size_t>(goalIndex)];
    const int excess = goal.assigned + squad->MemberCount() - goal.wanted;
    if (excess > splitAbove) {
        SplitSquad(squad, excess);
    }
    goal.squads.push_back(squad);
    squad->goal = goalIndex;
    goal.assigned += squad->MemberCount();
    // The goal's kind is stored as the order unchanged, so each goal kind must have the same
    // number as the squad order that serves it.
    squad->order = static_cast<std::uint8_t>(goal.kind);
    squad->target = goal.position;
    squad->Plan(nullptr);
}

void TeamBrain::CountAssigned() {
    for (const std::unique_ptr<AIGoal>& goal : goals) {
        goal->assigned = 0;
        for (const Squad* squad : goal->squads) goal->assigned += squad->MemberCount();
    }
}

void TeamBrain::AssignIdleSquads() {
    CountAssigned();
    // A squad split off by PutOnGoal is appended to this list, so the same loop reaches it later
    // and can send it to another goal.
    for (Squad& squad : squads) {
        if (squad.goal >= 0 || LedByPlayer(squad)) {
            continue;
        }
        int nearest = -1;
        float best = 0.0f;
        for (std::size_t i = 0; i < goals.size(); ++i) {
            const AIGoal& goal = *goals[i];
            if (goal.assigned >= goal.wanted) {
                continue;
            }
            // A distance of exactly 0 counts as no goal found yet.
            const float d = Vec3::DistanceSquared(goal.position, squad.centre);
            if (best == 0.0f || d < best) {
                nearest = static_cast<int>(i);
                best = d;
            }
        }
        if (nearest >= 0) {
            PutOnGoal(&squad, nearest, TolerableExcess);
        }
    }
}

void TeamBrain::StaffGoals() {
    CountAssigned();
    // In the flag game a squad is cut to what the goal lacks, which keeps the split between
    // defence and attack exact. For a goal short of two, a squad of four is halved there but goes
    // whole in other games.
    const int splitAbove = (flags & PlaysFlagGame) ? 0 : TolerableExcess;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const AIGoal& goal = *goals[i];
        if (!goal.enabled || goal.assigned >= goal.wanted) {
            continue;
        }
        Squad* nearest = nullptr;
        float best = 0.0f;
        for (Squad& squad : squads) {
            if (squad.goal >= 0 || LedByPlayer(squad) || squad.members.empty()) {
                continue;
            }
            const float d = Vec3::DistanceSquared(goal.position, squad.centre);
            if (best == 0.0f || d < best) {
                nearest = &squad;
                best = d;
            }
        }
        // Each goal gets at most one squad per pass. Whoever PutOnGoal splits off is idle and can
        // serve a later goal in this same loop.
        if (nearest) {
            PutOnGoal(nearest, static_cast<int>(i), splitAbove);
        }
    }
}

void TeamBrain::VisibilityPass() {
    if (!world) {
        return;
    }
    // Nothing moves, comes or goes while a side looks: its sight rays share one taking of the world.
    const RayPass::Scope sightRays(world->physics.rayPass);
    const std::uint32_t seen = BotState::SeenBit(side);
    const std::uint32_t known = BotState::KnownBit(side);
    for (int team = 0; team < world->TeamCount(); ++team) {
        if (team == side) {
            continue;
        }
        for (Soldier* enemy : world->teams[static_cast<std::size_t>(team)]) {
            if (enemy->health <= 0.0f || !enemy->squad) {
                continue;
            }
            // The seen bit is earned anew in each pass, while the known bit stays until
            // ForgetEnemy clears it.
            enemy->bot.sightMask &= ~seen;
            for (Squad& squad : squads) {
                // Squads further than one bucket cell away are ruled out before any sight test: a
                // squad in column 4 looks at enemies in columns 3 to 5.
                if (std::abs(squad.cellColumn - enemy->squad->cellColumn) > 1 ||
                    std::abs(squad.cellRow - enemy->squad->cellRow) > 1) {
                    continue;
                }
                const auto sees = [enemy](Soldier* member) {
                    return member->CanSeePoint(enemy->body.position) && member->CanSeeSoldier(enemy);
                };
                // One member who sees the enemy is enough for the whole side, so the search stops
                // at the first.
                if (std::any_of(squad.members.begin(), squad.members.end(), sees)) {
                    enemy->bot.sightMask |= seen;
                    break;
                }
            }
            if (!(enemy->bot.sightMask & seen)) {
                continue;
            }
            // The known bit tells that the enemy already has an entry, which is then updated in
            // place; this keeps the list free of duplicates.
            if (enemy->bot.sightMask & known) {
                for (EnemySighting& sighting : enemies) {
                    if (sighting.soldier == enemy) {
                        sighting.lastKnown = enemy->body.position;
                    }
                }
            } else {
                enemies.push_back({enemy, enemy->body.position});
                enemy->bot.sightMask |= known;
            }
        }
    }
    bool grew = false;
    for (Squad& squad : squads) {
        if (squad.MemberCount() >= 1 && squad.MemberCount() <= Squad::MaxJoinable) {
            // The call stands left of the or, so it still runs after an earlier squad has grown.
            grew = FillSquad(&squad) || grew;
        }
    }
    if (!grew) {
        return;
    }
    // RemoveSquad erases from the list, so the emptied squads are gathered first and removed
    // outside the walk.
    std::vector<Squad*> emptied;
    for (Squad& squad : squads) {
        if (squad.members.empty()) {
            emptied.push_back(&squad);
        }
    }
    for (Squad* squad : emptied) {
        RemoveSquad(squad);
    }
}

// Squads are taken whole and the limit is tested before each, so a squad of four can take in
// another four and end with eight.
bool TeamBrain::FillSquad(Squad* squad) {
    bool grew = false;
    for (Squad& other : squads) {
        if (squad->MemberCount() >= FillLimit) {
            break;
        }
        // Two squads without a goal both hold -1 and so count as sharing one. The player's squad
        // and one whose leader carries a flag are not absorbed, though either may itself take
        // others in.
        if (&other == squad || LedByPlayer(other) || other.members.empty() || other.goal != squad->goal ||
            CarriesFlag(other.leader) || Vec3::DistanceSquared(other.centre, squad->centre) > FillRangeSq) {
            continue;
        }
        const bool seesOther = std::any_of(squad->members.begin(), squad->members.end(), [&other](Soldier* m) {
            return std::any_of(other.members.begin(), other.members.end(),
                               [m](Soldier* o) { return m->CanSeeSoldier(o); });
        });
        if (!seesOther) {
            continue;
        }
        // The emptied squad is removed by the caller once every squad has been filled.
        for (Soldier* member : other.members) {
            squad->AddMember(member);
        }
        // The members are cleared directly, because removing them one by one would erase the squad
        // while this loop and the caller's still stand in the list.
        other.members.clear();
        other.leader = nullptr;
        grew = true;
        // MergeSmallSquad moves squads of two at most, so a squad that has grown to three gives up
        // its order to join another.
        if (squad->order == JoinSquadOrder && squad->MemberCount() > 2) {
            squad->order = IdleOrder();
        }
    }
    return grew;
}

// Both bits must go together with the entry: with the known bit left set, the next sighting would
// look for an entry to update and add none.
void TeamBrain::ForgetEnemy(Soldier* soldier) {
    enemies.remove_if([soldier](const EnemySighting& sighting) { return sighting.soldier == soldier; });
    soldier->bot.sightMask &= ~(BotState::SeenBit(side) | BotState::KnownBit(side));
}

void TeamBrain::GoalPass() {
    if (flags & PlaysFlagGame) {
        ShareFlagGoals();
    }
    StaffGoals();
    // One distance is shared by all squads of a pass, and each following squad can widen it for
    // the next.
    float followDistance = FollowDistanceStart;
    // A step may merge a squad away (its last member leaves): walk the squads there were and skip
    // any that is gone by its turn.
    std::vector<const Squad*> stepping;
    for (const Squad& squad : squads) {
        stepping.push_back(&squad);
    }
    for (const Squad* wanted : stepping) {
        // The pointer is compared by address and not followed, since its squad may already be
        // gone.
        const auto found =
            std::find_if(squads.begin(), squads.end(), [wanted](const Squad& s) { return &s == wanted; });
        if (found != squads.end() && !LedByPlayer(*found)) {
            StepOrder(*found, followDistance);
        }
    }
}

void TeamBrain::ShareFlagGoals() {
    const AIFlag* own = nullptr;
    for (const std::unique_ptr<AIGoal>& goal : goals) {
        // The cast checks nothing, so in the flag game a goal's object must be null or an AIFlag.
        const AIFlag* flag = static_cast<const AIFlag*>(goal->object);
        if (flag && flag->side == side) {
            own = flag;
        }
    }
    // A side with no flag of its own among the goals is treated as if the flag were home. With ten
    // bots, three then defend and seven attack; once the flag is away it is five and five.
    const int defenders = FlagDefenders(botCount, !own || own->AtHome());
    for (std::size_t i = 0; i < goals.size(); ++i) {
        AIGoal& goal = *goals[i];
        const AIFlag* flag = static_cast<const AIFlag*>(goal.object);
        int wanted = goal.wanted;
        if (goal.kind == HoldAreaGoal && flag && flag->side == side) {
            wanted = defenders;
        } else if (goal.kind == TakeFlagGoal && flag) {
            wanted = botCount - defenders;
        }
        // A goal that now wants more needs no such step, because StaffGoals runs next and sends
        // idle squads to enabled goals that are short.
        if (wanted < goal.wanted && world) {
            world->ai.SetGoalEnabled(side, static_cast<int>(i), false);
            world->ai.SetGoalEnabled(side, static_cast<int>(i), true);
        }
        goal.wanted = wanted;
    }
}

void TeamBrain::StepOrder(Squad& squad, float& followDistance) {
    switch (squad.order) {
    case HoldAreaOrder: HoldArea(squad); break;
    case WanderOrder:
        // A new spot is drawn once the leader has stopped and has finished looking around. Each
        // coordinate falls between 0 and 299.9 in steps of 0.1.
        if (squad.leader && !squad.leader->bot.Has(BotState::Moving) && squad.lookAround == 0) {
            squad.target.x = static_cast<float>(GameRandom() % static_cast<unsigned>(WanderSpan)) * 0.1f;
            squad.target.y = static_cast<float>(GameRandom() % static_cast<unsigned>(WanderSpan)) * 0.1f;
            squad.Plan(nullptr);
        }
        break;
    case JoinSquadOrder:
        if (Vec3::DistanceSquared(squad.target, squad.centre) < MergeRangeSq) {
            MergeSmallSquad(&squad);
        }
        break;
    case FollowPlayerOrder: FollowPlayer(squad, followDistance); break;
    case LookAtShotOrder: LookAtShot(squad); break;
    case TakeFlagOrder: TakeFlag(squad); break;
    default: break;
    }
}

void TeamBrain::HoldArea(Squad& squad) {
    const AIGoal* goal =
        squad.goal >= 0 && static_cast<std::size_t>(squad.goal) < goals.size() ? goals[squad.goal].get() : nullptr;
    const AIFlag* flag = goal ? static_cast<const AIFlag*>(goal->object) : nullptr;
    // While the flag is away, the squad heads for the goal's centre at once, without waiting for
    // its leader to halt.
    if ((flags & PlaysFlagGame) && flag && flag->flag && !flag->AtHome()) {
        squad.target = goal->position;
        squad.Plan(nullptr);
        return;
    }
    if (!goal || !squad.leader || squad.leader->bot.Has(BotState::Moving) || squad.lookAround != 0) {
        return;
    }
    // A goal too small for a random spread is held at its very position.
    const int span = ClampToInt(goal->radius * 20.0f, "a goal's radius");
    squad.target.x = goal->position.x;
    squad.target.y = goal->position.y;
    // A span of 0 would make the remainder below divide by zero.
    if (span > 0) {
        // A radius of 5 gives a span of 100 and a half of 5, so each coordinate moves by -5.0 to
        // 4.9.
        const float half = static_cast<float>(span) * 0.05f;
        squad.target.x += static_cast<float>(GameRandom() % static_cast<unsigned>(span)) * 0.1f - half;
        squad.target.y += static_cast<float>(GameRandom() % static_cast<unsigned>(span)) * 0.1f - half;
    }
    squad.Plan(nullptr);
}

// The front of the path is taken as the cell it leads to. Once the leader's path node is that
// cell, the answer is false and the caller plans anew. Cells are numbered row by row: with 100
// columns, cell 205 is column 5, row 2.
bool TeamBrain::PathStillLeadsTo(const Squad& squad, Vec3 to) const {
    if (squad.path.empty() || !squad.leader || &squad.path.front() == squad.leader->bot.pathNode) {
        return false;
    }
    const NavGrid& nav = squad.manager->nav;
    const int cell = squad.path.front();
    return nav.CanWalk(nav.CellCentre(cell % nav.cols, cell / nav.cols), to, false);
}

void TeamBrain::FollowPlayer(Squad& squad, float& followDistance) {
    Soldier* player = GetPlayerSoldier();
    if (squad.contact || !player || !squad.leader) {
        return;
    }
    const Vec3 at = squad.leader->body.position;
    const bool walks = squad.manager->nav.CanWalk(at, player->body.position, false);
    const float distance = std::sqrt(Vec3::DistanceSquared(at, player->body.position));
    if (walks && distance <= followDistance) {
        // Near enough with a straight way to the player, the squad halts by taking its own place
        // as target.
        squad.target = at;
    } else if (!walks && PathStillLeadsTo(squad, player->body.position)) {
        // With no straight way, a path whose end still reaches the player is kept instead of being
        // planned again on each pass.
        return;
    } else {
        squad.target = OnGround(player->body.position);
    }
    squad.Plan(nullptr);
    // Successive squads of side 0 halt at 7, 17, 27 and so on, which keeps them from crowding the
    // player. A squad that returned early does not widen the distance.
    if (side == 0) {
        followDistance += FollowDistanceGrowth;
    }
}

// Acts when the leader is closer than 5 to the target, so the squad advances in legs: first to
// where the shot was noticed, then probe by probe towards the shooter.
void TeamBrain::LookAtShot(Squad& squad) {
    if (!squad.leader || squad.goal < 0 || static_cast<std::size_t>(squad.goal) >= goals.size() ||
        GroundDistanceSq(squad.leader->body.position, squad.target) >= ShotLookReachSq) {
        return;
    }
    const AIGoal& goal = *goals[static_cast<std::size_t>(squad.goal)];
    const Vec3 at = squad.leader->body.position;
    const Vec3 probe = OnGround(at + goal.direction * ShotProbeLength);
    // Further than 60 from the goal, or with the next leg blocked, the squad turns back to the
    // goal's position and the goal is closed.
    if (GroundDistanceSq(goal.position, at) > ShotGoalGiveUpSq || !squad.manager->nav.CanWalk(at, probe, true)) {
        squad.target = goal.position;
        if (world) {
            world->ai.SetGoalEnabled(side, squad.goal, false);
        }
    } else {
        squad.target = probe;
    }
    squad.Plan(nullptr);
}

// Brings the flag home when the leader carries it, and otherwise goes after it. A held flag is
// followed to within 10, while a dropped one has to be reached.
void TeamBrain::TakeFlag(Squad& squad) {
    if (!(flags & PlaysFlagGame) || squad.goal < 0 || static_cast<std::size_t>(squad.goal) >= goals.size() ||
        !squad.leader) {
        return;
    }
    const AIFlag* record = static_cast<const AIFlag*>(goals[static_cast<std::size_t>(squad.goal)]->object);
    if (!record || !record->flag) {
        return;
    }
    const Vec3 flagAt = record->flag->body.position;
    // No squared distance is below 0, so for a dropped flag the halting branch cannot be taken and
    // the squad walks right up to it.
    float reachSq = 0.0f;
    if (!record->flag->dropped) {
        if (squad.leader->CurrentWeapon() == record->flag) {
            const AIFlag* home = world ? world->ai.FlagOfSide(side) : nullptr;
            const Vec3 homeAt = OnGround(home ? home->home : squad.target);
            // Planning is skipped while the target already is the home spot within the tolerance,
            // so the way home is not planned again on each pass.
            if (!(std::fabs(squad.target.x - homeAt.x) <= AIFlag::HomeTolerance &&
                  std::fabs(squad.target.y - homeAt.y) <= AIFlag::HomeTolerance &&
                  std::fabs(squad.target.z - homeAt.z) <= AIFlag::HomeTolerance)) {
                squad.target = homeAt;
                squad.Plan(nullptr);
            }
            return;
        }
        reachSq = FlagSeenHeldReachSq;
    }
    const Vec3 at = squad.leader->body.position;
    if (Vec3::DistanceSquared(at, flagAt) < reachSq && squad.manager->nav.CanWalk(at, flagAt, false)) {
        squad.target = at;
        squad.Plan(nullptr);
    } else if (!PathStillLeadsTo(squad, flagAt)) {
        squad.target = OnGround(flagAt);
        squad.Plan(nullptr);
    }
}
