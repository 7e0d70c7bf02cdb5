#include "model/Bone.h"
#include "physics/UnitSteps.h"
#include "units/Projectile.h"
#include "units/Soldier.h"
#include "units/SoldierType.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "units/ai/ArmedKind.h"
#include "units/ai/BotTables.h"
#include "units/ai/CoverMove.h"
#include "units/ai/EngageMove.h"
#include "units/ai/GroundPlane.h"
#include "units/ai/JumpCheck.h"
#include "units/ai/Obstacle.h"
#include "units/ai/ScrapSeek.h"
#include "units/ai/SquadKeeping.h"
#include "units/ai/Steering.h"
#include "units/ai/StuckStep.h"
#include "world/World.h"
#include "world/WorldTypes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float LookFar = 1000.0f;
constexpr float MoveTargetReach = 100.0f;  // a moving bot's move target lies this far ahead of its facing
constexpr float FacesDanger = 0.95f;

int KindOrUnarmed(const Soldier& soldier) {
    const int kind = ArmedKind(soldier);
    return kind == NoWeapon ? NoWeaponKind : kind;
}

// Facing is level, so a danger above or below counts by its ground-plane direction; one straight
// above or below is faced from anywhere.
bool FacesFlat(Vec3 facing, Vec3 danger) {
    const Vec3 flat = Flat(danger);
    const float length = flat.Length();
    return length < 0.001f || Vec3::Dot(facing, flat) > FacesDanger * length;
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Everything that stands around the soldier as its steering sees it, in the manager's scene so that
// its lists keep their room from bot to bot.
const SteerScene& SceneAround(Soldier& soldier, Vec3 side, bool standsByLeader) {
    const bool movingOrAvoiding = soldier.bot.Has(BotState::Moving) || soldier.bot.Has(BotState::Avoiding);
    SteerScene& scene = soldier.world->ai.steerScene;
    scene.position = soldier.body.position;
    scene.facing = soldier.body.facing;
    scene.side = side;
    scene.movingOrAvoiding = movingOrAvoiding;
    scene.leader = soldier.squad->leader == &soldier;
    scene.standsByLeader = standsByLeader;
    scene.leaderAt = soldier.squad->leader ? soldier.squad->leader->body.position : soldier.body.position;
    scene.obstacles.clear();
    scene.neighbours.clear();
    scene.vehicles.clear();
    const BucketGrid& grid = soldier.world->ai.buckets;
    grid.ForEachCellAroundCell(soldier.squad->cellColumn, soldier.squad->cellRow, [&](std::size_t cell) {
        for (const Obstacle& obstacle : grid.obstacleCells[cell]) {
            scene.obstacles.push_back({{obstacle.x, obstacle.y, obstacle.z}, obstacle.height, obstacle.radius});
        }
        for (Squad* squad : grid.squadCells[cell]) {
            if (!movingOrAvoiding && squad->brain != soldier.squad->brain) {
                continue;
            }
            for (Soldier* member : squad->members) {
                const Vec3 offset = member->body.position - soldier.body.position;
                if (member != &soldier && member != soldier.bot.target &&
                    Vec3::Dot(offset, offset) < SteerNeighbourReachSq) {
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

constexpr float WaypointReachSq = 4.0f;
// A standing bot pushed apart by its mates stops this far within their crowding distance, where they
// still push it and it knows itself crowded, and takes no step shorter than the least.
constexpr float CrowdEdgeMargin = 0.2f;
constexpr float LeastPushStep = 0.1f;
// A bot that has meant to walk this long without leaving a small patch is held back where it is.
constexpr float HeldBackSeconds = 1.0f;
constexpr float HealedHealth = 60.0f;  // a wounded bot fights on above this
constexpr float WallHeight = 100.0f;   // cells this high are walls to the wall probe
constexpr float ProbeLength = 2.0f;
constexpr std::uint8_t PathFlags = BotState::HasWaypoint | BotState::FollowingPath;

// Nothing pushes the bot any more: it stops avoiding unless a projectile still flies at it, which it
// stops watching instead, so that it stops avoiding on the next step.
void EndAvoiding(BotState& bot) {
    if (!bot.Has(BotState::Avoiding)) {
        return;
    }
    if (!bot.watched || bot.watched->atRest) {
        bot.flags &= static_cast<std::uint8_t>(~BotState::Avoiding);
    } else {
        bot.watched = nullptr;
    }
}

void Stop(Soldier& soldier) {
    soldier.bot.flags &= static_cast<std::uint8_t>(~(BotState::Moving | BotState::Avoiding | BotState::FollowingPath));
}

const AIGoal* SquadGoal(const Squad& squad) {
    if (!squad.brain || squad.goal < 0 || static_cast<std::size_t>(squad.goal) >= squad.brain->goals.size()) {
        return nullptr;
    }
    return squad.brain->goals[static_cast<std::size_t>(squad.goal)].get();
}

// Where a member follows its leader to: the leader, or, while the squad is held to an area that the
// leader stands outside, the area's edge nearest the leader, so that the member neither runs out
// after the leader nor is called back into the area at every step.
Vec3 FollowPoint(const AIGoal* leash, Vec3 leaderAt) {
    if (!leash) {
        return leaderAt;
    }
    const Vec3 outwards = Flat(leaderAt - leash->position);
    const float apart = outwards.Length();
    return apart <= leash->radius ? leaderAt : leash->position + outwards * (leash->radius / apart);
}

// Where a bot's cover stands: the vehicle's position for a vehicle, else the obstacle's.
Vec3 CoverPoint(const BotState& bot) {
    if (bot.coverVehicle) {
        return bot.coverVehicle->body.position;
    }
    return bot.cover ? Vec3{bot.cover->x, bot.cover->y, bot.cover->z} : Vec3{0.0f, 0.0f, 0.0f};
}

// Hides behind its cover as the target sees it and steps out beside it to fire.
void FightFromCover(Soldier& soldier, Vec3& d) {
    BotState& bot = soldier.bot;
    CoverState cover{bot.Has(BotState::Hide), bot.InState(BotState::StepOutSide), bot.countdown};
    Weapon* weapon = soldier.CurrentWeapon();
    const CoverStep step =
        CoverMove({soldier.body.position, bot.target->body.position, CoverPoint(bot), bot.coverVehicle != nullptr,
                   bot.cover ? bot.cover->radius : 0.0f, bot.InState(BotState::Wounded),
                   weapon ? static_cast<int>(weapon->LoadedAmmo(true)) : 0,
                   weapon ? static_cast<int>(weapon->ClipSize(true)) : 0},
                  cover);
    bot.flags = cover.hide ? (bot.flags | BotState::Hide) : (bot.flags & static_cast<std::uint8_t>(~BotState::Hide));
    bot.state = cover.stepOutClockwise ? (bot.state | BotState::StepOutSide)
                                       : (bot.state & static_cast<std::uint8_t>(~BotState::StepOutSide));
    bot.countdown = cover.countdown;
    if (step.reload && weapon) {
        weapon->Reload();
    }
    if (step.hasWaypoint) {
        bot.waypoint = Flat(step.waypoint);
    }
    if (step.moving) {
        d = step.direction;
        bot.flags |= BotState::Moving;
    } else {
        Stop(soldier);
    }
}

// Whether a spot on the ground plane lies within an obstacle the bot's steering walks round: the bot
// never stands on it, and walking for it takes the bot round the obstacle.
bool WithinAnObstacle(const Soldier& soldier, Vec3 spot) {
    const BucketGrid& grid = soldier.world->ai.buckets;
    bool within = false;
    grid.ForEachCellAround(spot.x, spot.y, [&](std::size_t cell) {
        for (const Obstacle& obstacle : grid.obstacleCells[cell]) {
            within = within || FlatDistanceSq(spot, {obstacle.x, obstacle.y, 0.0f}) < obstacle.radius * obstacle.radius;
        }
    });
    return within;
}

// Fights at the weapon's distance from the target, from cover while the target fights back; stood
// tells whether the bot stood still on its last step.
void Engage(Soldier& soldier, bool stood, Vec3& d) {
    BotState& bot = soldier.bot;
    const Soldier& enemy = *bot.target;
    const EngageDistances distances = EngageDistancesFor(KindOrUnarmed(soldier), KindOrUnarmed(enemy));
    if (bot.HasCover() && !CoverStillUseful(CoverPoint(bot), enemy.body.position, distances.maxSq)) {
        bot.DropCover();
    }
    const bool stillWounded = bot.InState(BotState::Wounded) && soldier.health <= HealedHealth;
    if (bot.HasCover() && !stillWounded && (enemy.bot.target == &soldier || enemy.playerControlled)) {
        bot.state &= static_cast<std::uint8_t>(~BotState::Wounded);
        FightFromCover(soldier, d);
        return;
    }
    const AIGoal* goal = SquadGoal(*soldier.squad);
    const bool guardsGoal = soldier.squad->order == HoldAreaOrder && goal && !soldier.squad->fightsBeyondArea;
    EngageState engage{bot.InState(BotState::ClosingIn), bot.InState(BotState::Wounded)};
    const EngageStep step = EngageWithoutCover(
        {soldier.body.position, enemy.body.position, distances, soldier.health, bot.HasCover(), enemy.bot.HasCover(),
         CoverPoint(enemy.bot), soldier.world->ai.skill.skill,
         bot.Has(BotState::Avoiding) || bot.Has(BotState::Crowded), bot.stuck.stillSeconds >= HeldBackSeconds, stood,
         bot.waypoint, guardsGoal, guardsGoal ? goal->position : Vec3{}, guardsGoal ? goal->radius : 0.0f,
         [&soldier](Vec3 spot) { return WithinAnObstacle(soldier, spot); }},
        engage);
    bot.state = static_cast<std::uint8_t>((bot.state & ~(BotState::ClosingIn | BotState::Wounded)) |
                                          (engage.closingIn ? BotState::ClosingIn : 0) |
                                          (engage.wounded ? BotState::Wounded : 0));
    if (step.setsWaypoint) {
        bot.waypoint = step.waypoint;
    }
    if (step.moving) {
        d = step.direction;
        bot.flags |= BotState::Moving;
    }
}

// A bot in the regroup state: alone it goes for the nearest enemy its side sees, in a squad it
// spreads out from the squad's centre and shares the projectile it watches.
void RegroupStepFor(Soldier& soldier, Vec3& d) {
    Squad& squad = *soldier.squad;
    std::vector<RegroupEnemy> enemies;
    for (const EnemySighting& sighting : squad.brain->enemies) {
        enemies.push_back({sighting.lastKnown, sighting.soldier->body.position,
                           (sighting.soldier->bot.sightMask & BotState::SeenBit(squad.brain->side)) != 0});
    }
    const RegroupStep step =
        Regroup(soldier.body.position, squad.MemberCount(), squad.centre, enemies.data(), enemies.size());
    if (!step.moving) {
        soldier.bot.waypoint = Flat(soldier.body.position);
        Stop(soldier);
        return;
    }
    d = step.direction;
    soldier.bot.flags |= BotState::Moving;
    if (squad.MemberCount() >= 2) {
        for (Soldier* member : squad.members) {
            if (!member->bot.watched) {
                member->bot.watched = soldier.bot.watched;
            }
        }
    }
}

// The leader walks the squad's path node by node, skipping ahead where it can walk straight.
void FollowSquadPath(Soldier& leader, const AIGoal* goal, Vec3& d) {
    Squad& squad = *leader.squad;
    const NavGrid& nav = leader.world->ai.nav;
    BotState& bot = leader.bot;
    bot.flags |= BotState::Moving;
    if (!squad.InPath(bot.pathNode)) {
        squad.Plan(nullptr);
        if (!bot.pathNode) {
            Stop(leader);
            return;
        }
    }
    const std::int32_t* next = squad.NextNode(bot.pathNode);
    if (next && nav.CanWalk(leader.body.position, nav.CellCentre(*next), false)) {
        bot.pathNode = next;
        bot.waypoint = nav.CellCentre(*next);
    }
    d = Flat(bot.waypoint - leader.body.position);
    const float toTargetSq = FlatDistanceSq(leader.body.position, squad.target);
    const bool arrived = Vec3::Dot(d, d) < WaypointReachSq ||
                         (squad.order == HoldAreaOrder && goal && goal->radius + 1.0f > toTargetSq) ||
                         ((squad.order == GoToPointOrder || squad.order == LookAtShotOrder) && toTargetSq < 1.0f);
    if (!arrived) {
        return;
    }
    next = squad.NextNode(bot.pathNode);
    if (!next) {
        // Past the last node the leader has none: it stands and looks around, and walks no more of
        // this path, so that the look-around runs out and the squad gets its next target.
        Stop(leader);
        bot.flags &= static_cast<std::uint8_t>(~BotState::HasWaypoint);
        bot.pathNode = nullptr;
        squad.lookAround = 3;
        return;
    }
    bot.pathNode = next;
    bot.waypoint = nav.CellCentre(*next);
}

// A member at its waypoint moves on along the squad's path, or plans its own way to the leader.
void StepAlongPath(Soldier& member) {
    Squad& squad = *member.squad;
    BotState& bot = member.bot;
    if (!bot.Has(BotState::FollowingPath)) {
        squad.Plan(&member);
        return;
    }
    if (!squad.InPath(bot.pathNode)) {
        squad.Plan(&member);
        return;
    }
    const std::int32_t* next = squad.NextNode(bot.pathNode);
    if (!next) {
        bot.flags &= static_cast<std::uint8_t>(~PathFlags);
        return;
    }
    bot.pathNode = next;
    bot.waypoint = member.world->ai.nav.CellCentre(*next);
}

// The scavenger walks to the nearest usable scrap piece it sees.
bool SeekScrapStep(Soldier& soldier, Vec3& d) {
    World& world = *soldier.world;
    if (world.looseScrap.empty() || (!soldier.squad->contact && soldier.bot.InState(BotState::ClosingIn))) {
        return false;
    }
    std::vector<ScrapSighting> sightings;
    for (const ScrapPiece* piece : world.looseScrap) {
        sightings.push_back({piece->body.position, piece->timer});
    }
    const int chosen = NearestScrap(soldier.body.position, sightings.data(), sightings.size(), [&](std::size_t i) {
        const ScrapPiece* piece = world.looseScrap[i];
        const Vec3 at = piece->body.position;
        return soldier.CanSeePoint(at) && piece->bone && soldier.LimbStatus(piece->bone->name) != 0 &&
               world.ai.nav.CanWalk(soldier.body.position, at, true);
    });
    if (chosen < 0) {
        return false;
    }
    const Vec3 at = sightings[static_cast<std::size_t>(chosen)].position;
    d = at - soldier.body.position;
    soldier.bot.waypoint = at;
    return true;
}

// The share of a full stride a standing bot takes when its mates push it: it walks only as far as
// takes it out to the edge of their crowding distance, not a whole step's run, which in long frames
// would carry it beyond its place by its leader and send it back at the next step.
float PushedStepShare(const Soldier& soldier, float pushedOut, float stepSeconds) {
    const float stride = TopRunningSpeed(soldier) * stepSeconds;
    const float wanted = pushedOut - CrowdEdgeMargin;
    if (wanted < LeastPushStep) {
        return 0.0f;
    }
    return stride > wanted ? wanted / stride : 1.0f;
}

}  // namespace

void Soldier::FollowPath() {
    if (!squad || !squad->leader) {
        return;
    }
    const NavGrid& nav = world->ai.nav;
    const std::int32_t* start = squad->leader->bot.pathNode;
    if (!start && !squad->path.empty()) {
        start = &squad->path.back();
    }
    auto node =
        std::find_if(squad->path.begin(), squad->path.end(), [start](const std::int32_t& n) { return &n == start; });
    while (!bot.Has(BotState::HasWaypoint) && node != squad->path.end() && node != squad->path.begin()) {
        const int cell = *node;
        if (!nav.InBounds(cell % nav.cols, cell / nav.cols) || cell < 0) {
            break;
        }
        const Vec3 centre = nav.CellCentre(cell);
        if (nav.CanWalk(body.position, centre, false)) {
            bot.waypoint = centre;
            bot.pathNode = &*node;
            bot.flags |= PathFlags;
        } else {
            --node;
        }
    }
    if (!bot.Has(BotState::HasWaypoint)) {
        squad->Plan(this);
        bot.flags |= BotState::HasWaypoint;
    }
}

bool Soldier::ProbeAhead(Vec3& d) {
    if (!squad || !squad->leader || squad->leader == this ||
        !(bot.Has(BotState::Moving) || bot.Has(BotState::Avoiding))) {
        return false;
    }
    const NavGrid& nav = world->ai.nav;
    const Vec3 at = body.position;
    const auto isWall = [&nav](Vec3 p) {
        const int column = nav.ColumnOf(p.x);
        const int row = nav.RowOf(p.y);
        return nav.InBounds(column, row) && nav.Height(column, row) == static_cast<int>(WallHeight);
    };
    const Vec3 ahead = at + d * ProbeLength;
    const Vec3 left = at + Vec3{d.x - d.y, d.y + d.x, 0.0f};
    const Vec3 right = at + Vec3{d.x + d.y, d.y - d.x, 0.0f};
    if (!isWall(left) && !isWall(right) &&
        (!nav.InBounds(nav.ColumnOf(ahead.x), nav.RowOf(ahead.y)) || nav.CanWalk(at, ahead, false))) {
        return false;
    }
    const Vec3 leaderAt = squad->leader->body.position;
    if (nav.CanWalk(at, leaderAt, false)) {
        if (Vec3::DistanceSquared(leaderAt, at) > spacing) {
            d = leaderAt - at;
            bot.flags &= static_cast<std::uint8_t>(~PathFlags);
        }
    } else if (bot.Has(BotState::HasWaypoint) && nav.CanWalk(at, bot.waypoint, false)) {
        d = bot.waypoint - at;
    } else {
        FollowPath();
    }
    return true;
}

void Soldier::BotMove(float stepSeconds) {
    if (!squad) {
        return;
    }
    const bool wasMoving = bot.Has(BotState::Moving);
    const bool leads = squad->leader == this;
    // A bot whose weapon is spent strikes only within a bare hand's reach, which the squad's leash may
    // never let it come to: rather than run at the enemy and back, it keeps with its squad as though
    // out of contact, and still strikes an enemy that comes to it. Once its squad's area has given
    // way to enemies out of its reach, it goes for them bare-handed.
    const bool spent = HoldsSpentWeapon(*this) && !squad->fightsBeyondArea;
    const bool inContact = squad->contact && !spent;
    Vec3 d = body.facing;
    bot.flags &= static_cast<std::uint8_t>(~BotState::Moving);
    const auto setMoving = [&](Vec3 direction) {
        d = direction;
        bot.flags |= BotState::Moving;
    };
    const AIGoal* goal = SquadGoal(*squad);
    // The area a guard is held to, none once it has given way to enemies out of the squad's reach.
    const AIGoal* leash = squad->order == HoldAreaOrder && !squad->fightsBeyondArea ? goal : nullptr;
    const auto beyondGoal = [&](float leeway) {
        const float reach = leash ? leash->radius + leeway : 0.0f;
        return leash && Vec3::DistanceSquared(leash->position, body.position) > reach * reach;
    };
    const bool outsideGoal = beyondGoal(0.0f);
    // Engaging leaves a guard as far past its area's edge as the leeway: the leash calls it back only
    // beyond that, or engaging would send it out again at once.
    const bool engagedOutsideGoal = beyondGoal(GoalEdgeLeeway);
    const NavGrid& nav = world->ai.nav;
    bool followedToLeader = false;  // following leaves the member standing within its spacing
    const bool scavenges =
        !bot.InState(BotState::Regroup) && bot.InState(BotState::Scavenger) && SeekScrapStep(*this, d);
    if (bot.InState(BotState::Regroup)) {
        RegroupStepFor(*this, d);
    } else if (scavenges) {
        bot.flags |= BotState::Moving;
    } else if (leads) {
        // A target beyond sight is one the squad lost: the leader does not go after it.
        const bool fights =
            !spent && bot.target && (squad->order < WanderOrder || squad->order == FollowPlayerOrder) &&
            Vec3::DistanceSquared(bot.target->body.position, body.position) <= world->ai.skill.sightRangeSq &&
            nav.CanWalk(body.position, bot.target->body.position, false);
        if (fights && engagedOutsideGoal) {
            // Called back to its goal, the leader leaves the route it walked: its nodes lie behind
            // it, out where the fight took it. It holds at its goal once the fight is over, until
            // its side's next goal pass sends it on from there.
            bot.pathNode = nullptr;
            bot.flags &= static_cast<std::uint8_t>(~BotState::HasWaypoint);
            setMoving(leash->position - body.position);
        } else if (fights) {
            Engage(*this, !wasMoving, d);
        } else if (!squad->path.empty() && bot.pathNode) {
            FollowSquadPath(*this, goal, d);
        } else if (inContact && bot.target && squad->order == IdleOrder) {
            squad->target = bot.target->body.position;
            squad->Plan(nullptr);
        }
    } else if (squad->leader) {
        const Vec3 leaderAt = squad->leader->body.position;
        if (bot.Has(BotState::HasWaypoint)) {
            if (!bot.target && nav.CanWalk(body.position, leaderAt, false)) {
                bot.flags &= static_cast<std::uint8_t>(~(BotState::HasWaypoint | BotState::FollowingPath));
                bot.waypoint = Flat(leaderAt);
            } else if (inContact) {
                bot.flags &= static_cast<std::uint8_t>(~(BotState::HasWaypoint | BotState::FollowingPath));
            } else if (FlatDistanceSq(bot.waypoint, body.position) < WaypointReachSq) {
                StepAlongPath(*this);
            }
        } else {
            bool catchingUp = bot.Has(BotState::CatchingUp);
            // Closing in bare-handed, it is kept by where its target stands: see FollowLeader.
            const bool strikes =
                inContact && bot.target && bot.InState(BotState::ClosingIn) && KindOrUnarmed(*this) == NoWeaponKind;
            const FollowStep step = FollowLeader(body.position, FollowPoint(leash, leaderAt), inContact, spacing,
                                                 catchingUp, strikes ? &bot.target->body.position : nullptr);
            bot.flags = catchingUp ? (bot.flags | BotState::CatchingUp)
                                   : (bot.flags & static_cast<std::uint8_t>(~BotState::CatchingUp));
            if (step.action == FollowAction::RunToLeader) {
                setMoving(step.direction);
            } else if (step.action == FollowAction::Engage && bot.target) {
                Engage(*this, !wasMoving, d);
            } else {
                bot.waypoint = body.position;
                followedToLeader = step.action == FollowAction::Stay;
            }
        }
        if (inContact && bot.target ? engagedOutsideGoal : outsideGoal) {
            setMoving(leash->position - body.position);
        }
    }
    if (bot.Has(BotState::HasWaypoint) && !inContact) {
        setMoving(Flat(bot.waypoint - body.position));
    }
    if (bot.Has(BotState::Moving) && d.Length() > 0.0f) {
        d = d.Normalized();
    }
    const Vec3 chosen = d;
    // Steering passes things on the side of the chosen way, not of a dodge.
    const Vec3 side = {d.y, -d.x, 0.0f};
    AvoidProjectiles(d);
    if (!IsFinite(d)) {
        d = chosen;
    }
    const bool dodges = bot.watched && !bot.watched->atRest;
    // Following stops the first member 3.2 from its leader, within the 4 at which mates push apart,
    // and the later ones each about 1 farther: pushed along its facing by the leader or a mate, a
    // member would walk on past the leader, beyond its spacing, and run back. The player's soldier,
    // which steers round nobody, still has its members make room for it.
    const bool standsByLeader = followedToLeader && !bot.Has(BotState::Moving) && !squad->leader->playerControlled;
    float stepShare = 1.0f;
    bot.flags &= static_cast<std::uint8_t>(~BotState::Crowded);
    if (!bot.Has(BotState::Moving) || !ProbeAhead(d)) {
        float pushedOut = 0.0f;
        if (Steer(SceneAround(*this, side, standsByLeader), d, &pushedOut)) {
            if (!bot.Has(BotState::Moving) && !dodges) {
                stepShare = PushedStepShare(*this, pushedOut, stepSeconds);
            }
            bot.flags = stepShare > 0.0f
                            ? (bot.flags | BotState::Avoiding)
                            : static_cast<std::uint8_t>((bot.flags & ~BotState::Avoiding) | BotState::Crowded);
        } else {
            EndAvoiding(bot);
        }
    }
    d.z = 0.0f;
    const bool going = bot.Has(BotState::Moving) || bot.Has(BotState::Avoiding);
    if (going && (d.x != 0.0f || d.y != 0.0f)) {
        d = d.Normalized();
        if (!bot.target && !alerted) {
            const Soldier* leader = squad->leader;
            // A member walking behind its leader the same way watches where the leader looks.
            const bool followsLeadersView =
                !bot.Has(BotState::HasWaypoint) && leader && leader != this &&
                Vec3::Dot(body.facing, leader->body.facing) > 0.0f &&
                Vec3::Dot(leader->body.facing, leader->body.position - body.position) > 0.0f;
            const Vec3 look = followsLeadersView ? leader->body.facing : d;
            SetAimTarget(look, LookFar, false);
            SetFacingTarget(look, false);
        }
        if (alerted && !inContact) {
            StandStill(body.position, bot.stuck);
            SetMoveVelocity({0.0f, 0.0f, 0.0f});
        } else {
            // A push cut short to its crowding's edge walks that share of the step, and counts so
            // toward finding itself stuck: settling there is no walk against something unknown.
            const WalkStep walk = WalkOrStepAside(body.position, d * stepShare, stepSeconds * stepShare, bot.stuck);
            d = walk.direction;
            if (walk.stuck && leads) {
                // Its route runs into what stops it: the leader drops it, and its side's next goal
                // pass plans anew from where it stands.
                bot.pathNode = nullptr;
                bot.flags &= static_cast<std::uint8_t>(~BotState::HasWaypoint);
            }
            SetMoveVelocity(d);
            const Terrain& terrain = world->terrain;
            const SoldierType* row = GetSoldierType(type);
            const float jumpHeight = row ? JumpHeightInUse(*row) : 0.0f;
            if (ShouldJump([&terrain](float x, float y) { return terrain.HeightAt(x, y); },
                           {body.position, d, wasMoving, Vec3::DistanceSquared(body.position, body.previousPosition),
                            jumpHeight})) {
                Jump();
            }
        }
        // Every moving bot's move target, whatever it looks at.
        SetMoveTarget(body.position + body.facing * MoveTargetReach);
    } else if (bot.Has(BotState::Crowded)) {
        // Whatever it walked against before it was crowded keeps counting, or a bot crowded every
        // other step would never find itself stuck.
        SetMoveVelocity({0.0f, 0.0f, 0.0f});
    } else {
        StandStill(body.position, bot.stuck);
        SetMoveVelocity({0.0f, 0.0f, 0.0f});
    }
    if (alerted) {
        SetAimTarget(dangerDirection, LookFar, false);
        SetFacingTarget(dangerDirection, false);
        SetMoveTarget(body.position + dangerDirection * LookFar);
        if (FacesFlat(body.facing, dangerDirection)) {
            LookAround();
        }
    }
}
