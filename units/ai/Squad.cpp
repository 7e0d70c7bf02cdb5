/*
 * Keeps a group of bots together behind one leader and decides, think by think, whether it fights,
 * guards, looks around or joins another group. The frequent step, Tick, follows the leader's cell
 * and records in seesLeader whether every follower can walk straight to it; Plan and TrackPlayer
 * read that flag to restart the shared path or extend it. Members hold the addresses of path
 * nodes, so a node still being walked to must be kept or handed over before it is erased. Think
 * settles contact first, because the scavenger choice and the branch between fighting and idling
 * both depend on it.
 */
#include "units/ai/Squad.h"

#include "core/Random.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/ai/AIManager.h"
#include "units/ai/ArmedKind.h"
#include "units/ai/BotTables.h"
#include "units/ai/LineOfFire.h"
#include "units/ai/SightMarks.h"
#include "units/ai/TargetAim.h"
#include "units/ai/TeamBrain.h"
#include "world/World.h"

#include <algorithm>
#include <cstdlib>

// Both timers start at a random point within their step, tickTimer from 0 to 0.0999 and thinkTimer
// from 0 to 0.999, so squads made together do not all step in the same frame.
Squad::Squad(AIManager* owner)
    : tickTimer(static_cast<float>(GameRandom() % 1000) * 0.0001f),
      thinkTimer(static_cast<float>(GameRandom() % 1000) * 0.001f),
      manager(owner) {}

// The result is a squared distance, as FollowLeader compares it: follower 1 gets 4.5 * 4.5 =
// 20.25, follower 2 gets 6 * 6 = 36.
float Squad::ChosenSpacing(int i) {
    const float root = 1.5f * static_cast<float>(i) + 3.0f;
    return root * root;
}

// Also squared, and wider than ChosenSpacing for the same number: n = 2 gives 8 * 8 = 64.
float Squad::JoinSpacing(int n) {
    const float root = 1.5f * static_cast<float>(n) + 5.0f;
    return root * root;
}

void Squad::AddMember(Soldier* soldier) {
    const float oldCount = static_cast<float>(members.size());
    // Turns the mean back into a sum, so the newcomer can be added and the sum divided by the new
    // count. With two members centred on x = 10 and a third joining at x = 40, that is (20 + 40) /
    // 3 = 20.
    centre = centre * oldCount;
    soldier->squad = this;
    members.push_back(soldier);
    if (leader) {
        // The soldier is already in the list, so the second member is spaced with n = 2.
        soldier->spacing = JoinSpacing(MemberCount());
    } else {
        leader = soldier;
    }
    centre = (centre + soldier->body.position) * (1.0f / static_cast<float>(members.size()));
}

bool Squad::RemoveMember(Soldier* soldier) {
    const auto found = std::find(members.begin(), members.end(), soldier);
    if (found == members.end()) {
        soldier->squad = nullptr;
        return false;
    }
    members.erase(found);
    soldier->squad = nullptr;
    // Losing a follower changes neither leader nor order, and the squad cannot be empty here
    // because its leader is still in it.
    if (soldier != leader) {
        return false;
    }
    leader = nullptr;
    ChooseLeader();
    // Nothing may touch this squad's members once the brain has removed it, hence the immediate
    // return.
    if (members.empty()) {
        brain->RemoveSquad(this);
        return true;
    }
    // Having lost its leader, a bot squad of one or two heads for the nearest other squad. One
    // that holds an area or takes a flag keeps its order, as does one that finds no other squad.
    if (order != JoinSquadOrder && !leader->playerControlled && MemberCount() < 3 && order != HoldAreaOrder &&
        order != TakeFlagOrder) {
        Squad* nearest = brain->NearestOtherSquad(this);
        if (nearest) {
            order = JoinSquadOrder;
            link = nearest;
            // Must be set before Plan, which routes to target.
            target = nearest->centre;
            Plan(nullptr);
        }
    }
    return false;
}

// Picks the member with the most health, the earlier one on a tie, but a living player's soldier
// comes before any bot. Healths of 40, 70 and 70 make the second member leader. Followers are then
// spaced anew in list order.
void Squad::ChooseLeader() {
    if (members.empty()) {
        leader = nullptr;
        return;
    }
    Soldier* candidate = members.front();
    for (std::size_t i = 1; i < members.size(); ++i) {
        // Without this stop, a healthier bot later in the list would displace the player.
        if (candidate->playerControlled && candidate->health > 0.0f) {
            break;
        }
        Soldier* member = members[i];
        if (member->health > candidate->health || (member->playerControlled && member->health > 0.0f)) {
            candidate = member;
        }
    }
    leader = candidate;
    // The new leader starts from where it stands, not from the route it walked as a follower.
    leader->bot.pathNode = nullptr;
    leader->bot.flags &= static_cast<std::uint8_t>(~(BotState::Moving | BotState::CatchingUp));
    int follower = 0;
    for (Soldier* member : members) {
        if (member != leader) {
            // The count is raised first, so followers get 20.25, 36, 56.25 and so on, and the
            // leader uses up no number.
            member->spacing = ChosenSpacing(++follower);
        }
    }
}

namespace {

// Squared like the two below it: 50 for cover in general, and 15 for the player's.
constexpr float CoverRangeSq = 2500.0f;
constexpr float VehicleCoverRangeSq = 10000.0f;  // a vehicle covers against targets within 100
constexpr float PlayerCoverRangeSq = 225.0f;
// A guarding squad whose targets have stayed out of its reach this many thinks goes out after them.
constexpr int HeldOffThinksLimit = 10;

// The step that keeps a cell index following a coordinate, one cell at a time.
int FollowCellStep(float coordinate, float cellStart, float cellSize, int index, int count) {
    // With cells of 10 and a cell starting at 20, a coordinate of 35 lies past 30 and gives +1,
    // while 20 or 30 exactly gives 0. The index checks keep the result inside the grid.
    if (coordinate < cellStart && index > 0) {
        return -1;
    }
    if (coordinate > cellStart + cellSize && index < count - 1) {
        return 1;
    }
    return 0;
}

}  // namespace

void Squad::Tick() {
    if (!leader) {
        return;
    }
    BucketGrid& grid = manager->buckets;
    const Vec3 at = leader->body.position;
    const float size = static_cast<float>(grid.cellSize);
    const int column = cellColumn + FollowCellStep(at.x, static_cast<float>(cellColumn) * size + grid.originX, size,
                                                   cellColumn, grid.cols);
    const int row =
        cellRow + FollowCellStep(at.y, static_cast<float>(cellRow) * size + grid.originY, size, cellRow, grid.rows);
    if (column != cellColumn || row != cellRow) {
        grid.MoveSquad(this, column, row);
    }
    // Holds until one follower fails the walk test, so a leader on its own counts as seen.
    seesLeader = true;
    for (Soldier* member : members) {
        if (member != leader && !manager->nav.CanWalk(member->body.position, at, false)) {
            seesLeader = false;
            // A member that already has a waypoint finishes that leg first.
            if (!member->bot.Has(BotState::HasWaypoint)) {
                member->FollowPath();
            }
        }
    }
}

// Compares addresses, not cell numbers, because the same cell can stand in the path more than
// once. The node itself is never read, and null is simply not found.
bool Squad::InPath(const std::int32_t* node) const {
    return node && std::any_of(path.begin(), path.end(), [node](const std::int32_t& n) { return &n == node; });
}

// Null means either that the node is the last one or that it is not in the path; a caller that
// must tell them apart asks InPath.
const std::int32_t* Squad::NextNode(const std::int32_t* node) const {
    for (auto it = path.begin(); it != path.end(); ++it) {
        if (&*it == node) {
            ++it;
            return it == path.end() ? nullptr : &*it;
        }
    }
    return nullptr;
}

int Squad::LeaderCell() const { return leader ? manager->nav.ClampedCellOf(leader->body.position) : -1; }

// With a member, only that member's waypoint is set and the shared path stays untouched. Without
// one, the path is trimmed, extended to target, and the leader is sent to the first new node.
void Squad::Plan(Soldier* member) {
    NavGrid& nav = manager->nav;
    const int leaderCell = LeaderCell();
    if (leaderCell < 0) {
        return;
    }
    if (member) {
        const int memberCell = nav.ClampedCellOf(member->body.position);
        member->bot.waypoint =
            nav.FindPath(memberCell, leaderCell) ? nav.CellCentre(nav.path.front()) : leader->body.position;
        return;
    }
    // The target may be a copy of another squad's centre, which carries a height.
    target.z = 0.0f;
    if (seesLeader) {
        // Everyone can walk straight to the leader, so the old trail is not needed and its cell
        // alone starts the new path.
        path.assign(1, leaderCell);
    } else {
        // Nodes behind every member on the path are of no more use.
        auto keepFrom = std::find_if(path.begin(), path.end(), [this](const std::int32_t& node) {
            // Finds the first node some member is still walking to. In a path 5, 6, 7, 8 with
            // members bound for 7 and 8, nodes 5 and 6 go.
            return std::any_of(members.begin(), members.end(), [&node](const Soldier* m) {
                return m->bot.Has(BotState::FollowingPath) && m->bot.pathNode == &node;
            });
        });
        // When no member uses the path, its last node is kept as the point the new route is joined
        // to.
        if (keepFrom == path.end() && !path.empty()) {
            keepFrom = std::prev(path.end());
        }
        path.erase(path.begin(), keepFrom);
    }
    const int targetCell = nav.ClampedCellOf(target);
    if (nav.CanWalk(leader->body.position, target, false)) {
        path.push_back(targetCell);
        leader->bot.pathNode = &path.back();
    } else {
        // Remembers the old tail, so that after the insertion the leader can be given the first
        // new node instead of an old one behind it. If the path ends in 41 and 52, 63 are added,
        // the leader heads for 52. Inserting into a list leaves the tail's address unchanged.
        const std::int32_t* last = path.empty() ? nullptr : &path.back();
        if (!nav.FindPath(leaderCell, targetCell)) {
            // No route: the leader stays where it is rather than walk into what blocks it.
            leader->bot.pathNode = nullptr;
            leader->bot.flags &= static_cast<std::uint8_t>(~BotState::HasWaypoint);
            return;
        }
        // The found route is read from its back to its front to put it in walking order.
        path.insert(path.end(), nav.path.rbegin(), nav.path.rend());
        leader->bot.pathNode = last ? NextNode(last) : &path.front();
    }
    if (leader->bot.pathNode) {
        leader->bot.waypoint = nav.CellCentre(*leader->bot.pathNode);
        leader->bot.flags |= BotState::HasWaypoint;
    }
}

// Adds the leader's present cell to the trail, then drops the node before it if the trail can be
// cut straight there. With A, B, C, where C is the new cell, B goes when C and A can be walked
// between directly.
void Squad::TrackPlayer() {
    NavGrid& nav = manager->nav;
    const int cell = LeaderCell();
    if (cell < 0) {
        return;
    }
    if (seesLeader) {
        path.assign(1, cell);
    } else {
        path.push_back(cell);
    }
    // The player steers this soldier, so it follows no node.
    leader->bot.pathNode = nullptr;
    if (path.size() <= 2) {
        return;
    }
    const int third = *std::prev(path.end(), 3);
    // A cell number is row * cols + column; with 50 columns, cell 123 is column 23, row 2.
    if (!nav.CanWalkCells(cell % nav.cols, cell / nav.cols, third % nav.cols, third / nav.cols, false)) {
        return;
    }
    const auto dropped = std::prev(path.end(), 2);
    const std::int32_t* next = &*std::next(dropped);
    // Members bound for the dropped node are passed on to the next one before the erase, or they
    // would keep the address of a destroyed node.
    for (Soldier* member : members) {
        if (member->bot.Has(BotState::FollowingPath) && member->bot.pathNode == &*dropped) {
            member->bot.pathNode = next;
        }
    }
    path.erase(dropped);
}

std::uint8_t Squad::SideIdleOrder() const {
    return brain ? brain->IdleOrder() : static_cast<std::uint8_t>(::IdleOrder);
}

// Looks through the squads of other brains in the cells around this one for a soldier whose sight
// mask has a bit of this side. The mask belongs to the side, so a mate in another squad can bring
// this one into contact. Without a brain the mask is 0 and nothing matches.
bool Squad::SeesEnemiesAround() const {
    const BucketGrid& grid = manager->buckets;
    const std::uint32_t seen = brain ? brain->sideMask : 0;
    bool sees = false;
    grid.ForEachCellAroundCell(cellColumn, cellRow, [&](std::size_t cell) {
        for (const Squad* other : grid.squadCells[cell]) {
            sees = sees || (other->brain != brain &&
                            std::any_of(other->members.begin(), other->members.end(),
                                        [seen](const Soldier* m) { return (m->bot.sightMask & seen) != 0; }));
        }
    });
    return sees;
}

bool Squad::ReachesATarget() const {
    const Terrain& terrain = manager->world->terrain;
    return std::any_of(members.begin(), members.end(), [this, &terrain](Soldier* member) {
        Soldier* enemy = member->bot.target;
        if (!enemy || member->playerControlled) {
            return false;
        }
        const int armed = ArmedKind(*member);
        const int kind = armed == NoWeapon ? NoWeaponKind : armed;
        const float distanceSq = Vec3::DistanceSquared(member->body.position, enemy->body.position);
        // A rocket launcher face to face with its target reaches it no more than one out of range.
        if ((armed == RocketLauncherKind && distanceSq < RocketMinimumSq) || distanceSq > FiringRangeSq(kind)) {
            return false;
        }
        // Nor does one that holds its fire for a rise in its shot, a mate standing in it or the target's
        // cover: the bot, the mate or the target may stand there for good, and a bot of low skill never
        // walks round the cover.
        FireScene& scene = manager->fireScene;
        scene.shooter = member->body.position;
        scene.target = enemy->body.position;
        scene.targetCover = CoverBlocker(enemy->bot.cover);
        scene.heightAt = [&terrain](float x, float y) { return terrain.HeightAt(x, y); };
        // The scene belongs to the manager and is reused, so the mates of the previously tested
        // member must be cleared out.
        scene.squadMates.clear();
        for (const Soldier* mate : members) {
            if (mate != member) {
                scene.squadMates.push_back(mate->body.position);
            }
        }
        return !ShotHeldFacingTarget(scene, AimAtTarget(*member, *enemy, kind, terrain).aim, kind);
    });
}

void Squad::WeighGoingOut() {
    const bool hasTarget = std::any_of(members.begin(), members.end(), [](const Soldier* member) {
        return member->bot.target && !member->playerControlled;
    });
    // One think with a target in reach restarts the count, so only an unbroken run of thinks
    // counts towards the limit.
    if (order != HoldAreaOrder || goal < 0 || !hasTarget || ReachesATarget()) {
        heldOffThinks = 0;
        return;
    }
    // Enemies that stand in sight just past the area's edge, out of every member's reach, would
    // otherwise be watched for good and the fight never end.
    if (++heldOffThinks >= HeldOffThinksLimit) {
        // Stays set until a think finds the squad out of contact, even if a target comes within
        // reach meanwhile.
        fightsBeyondArea = true;
    }
}

void Squad::PickScavenger() {
    World* world = manager->world;
    if (!world || world->looseScrap.empty()) {
        return;
    }
    // Cleared on everyone first, so at most one member carries the mark.
    for (Soldier* member : members) {
        member->bot.state &= static_cast<std::uint8_t>(~BotState::Scavenger);
    }
    Soldier* lacksForearm = nullptr;
    Soldier* fallback = nullptr;
    for (Soldier* member : members) {
        if (member->playerControlled || member->bot.InState(BotState::ClosingIn) || (member == leader && contact)) {
            continue;
        }
        // The first eligible member is the fallback until one of type 1 replaces it; among several
        // of type 1 the last wins.
        if (!fallback || member->type == 1) {
            fallback = member;
        }
        if (!member->model.FindBone("RLowerArm")) {
            lacksForearm = member;
            if (member == fallback) {
                break;
            }
        }
    }
    // A member without the forearm bone goes first, even in contact. The fallback is sent only out
    // of contact, so a whole bot is not taken from a fight.
    Soldier* chosen = lacksForearm ? lacksForearm : (contact ? nullptr : fallback);
    if (chosen) {
        chosen->bot.state |= BotState::Scavenger;
    }
}

void Squad::GlanceAside(Soldier& member) const {
    Vec3 look;
    member.LookDirection(look);
    // The look direction turned a quarter on the ground: (1, 0) becomes (0, -1). The coin toss
    // below picks the opposite side half the time.
    Vec3 side = {look.y, -look.x, 0.0f};
    if (GameRandom() % 2 == 1) {
        side = side * -1.0f;
    }
    if (Vec3::Dot(side, member.body.facing) < 0.0f) {
        member.SetFacingTarget(look, false);
    }
    member.SetMoveTarget(member.body.position + side);
}

void Squad::StragglersLook() {
    const BucketGrid& grid = manager->buckets;
    for (Soldier* member : members) {
        const Vec3 at = member->body.position;
        // Members at most one cell from the squad's on both axes are left to the squad's own
        // search. With the squad in column 4, a member in column 6 looks for itself.
        if (member == leader || member->playerControlled || member->bot.target ||
            (std::abs(grid.ColumnOf(at.x) - cellColumn) <= 1 && std::abs(grid.RowOf(at.y) - cellRow) <= 1)) {
            continue;
        }
        MarkEnemiesInSight(*member);
        member->ChooseTarget();
    }
}

void Squad::Think() {
    StragglersLook();
    contact = SeesEnemiesAround();
    PickScavenger();
    if (leader && leader->playerControlled) {
        CoverPlayer();
    }
    if (contact) {
        underFire = false;
        // Meeting enemies settles the order to look at a shot: its goal is disabled and the squad
        // falls back to its side's idle order, which the next test then sees.
        if (order == LookAtShotOrder && goal >= 0 && brain && static_cast<std::size_t>(goal) < brain->goals.size()) {
            order = SideIdleOrder();
            brain->goals[static_cast<std::size_t>(goal)]->enabled = false;
        }
        if (order == ::IdleOrder && leader && !leader->playerControlled) {
            target = {leader->body.position.x, leader->body.position.y, 0.0f};
            Plan(nullptr);
        }
        // Walks a copy, so a change to members during ChooseTarget cannot invalidate the loop.
        for (Soldier* member : std::vector<Soldier*>(members)) {
            if (member->playerControlled) {
                continue;
            }
            member->ChooseTarget();
            if (!member->bot.target) {
                GlanceAside(*member);
            }
        }
        // Needs the targets chosen just above, as does CoverSearch below.
        WeighGoingOut();
        // Those without a target glance aside as they would looking around, so the look-around runs
        // out in contact too: else a squad that met enemies while looking around would keep its
        // count, and its side would never move it on.
        if (lookAround > 0) {
            --lookAround;
        }
        if (manager->skill.skill > 0.3f) {
            CoverSearch();
        }
        return;
    }
    heldOffThinks = 0;
    fightsBeyondArea = false;
    if (leader && leader->playerControlled) {
        return;
    }
    if (lookAround > 0) {
        for (Soldier* member : members) {
            GlanceAside(*member);
        }
        --lookAround;
    } else if (order != ::IdleOrder) {
        // The squad to be joined is gone. The order drops to idle first and returns to joining
        // only if another squad is found, so a squad left alone ends up idle.
        if (order == JoinSquadOrder && !link && brain) {
            order = SideIdleOrder();
            link = brain->NearestOtherSquad(this);
            if (link) {
                order = JoinSquadOrder;
                target = link->centre;
                Plan(nullptr);
            }
        }
    } else {
        for (Soldier* member : members) {
            if (!member->bot.Has(BotState::Moving) && !member->bot.Has(BotState::Avoiding) &&
                !member->bot.Has(BotState::Crowded)) {
                GlanceAside(*member);
            }
        }
    }
}

// Needs a leader, which Think checks. The old cover is dropped on each call, so a player who has
// walked away from it stops hiding.
void Squad::CoverPlayer() {
    Soldier& player = *leader;
    player.bot.DropCover();
    player.bot.flags &= static_cast<std::uint8_t>(~BotState::Hide);
    const BucketGrid& grid = manager->buckets;
    float best = PlayerCoverRangeSq;
    grid.ForEachCellAroundCell(cellColumn, cellRow, [&](std::size_t cell) {
        for (const Obstacle& obstacle : grid.obstacleCells[cell]) {
            const float d = Vec3::DistanceSquared(player.body.position, {obstacle.x, obstacle.y, obstacle.z});
            if (d < best) {
                best = d;
                player.bot.cover = &obstacle;
            }
        }
    });
    if (player.bot.cover) {
        player.bot.flags |= BotState::Hide;
    }
}

void Squad::CoverSearch() {
    const BucketGrid& grid = manager->buckets;
    const NavGrid& nav = manager->nav;
    for (Soldier* member : members) {
        Soldier* enemy = member->bot.target;
        // A member level with its enemy in health still looks for cover; only a healthier one does
        // without.
        if (!enemy || member->playerControlled || member->health > enemy->health) {
            continue;
        }
        const Obstacle* before = member->bot.cover;
        const Vehicle* vehicleBefore = member->bot.coverVehicle;
        member->bot.DropCover();
        // Shared by both searches, so an obstacle replaces a vehicle only when it is nearer.
        float best = CoverRangeSq;
        const Vec3 at = member->body.position;
        const float targetSq = Vec3::DistanceSquared(at, enemy->body.position);
        // A vehicle between the member and its target, when the target is near enough to matter.
        for (const Vehicle* vehicle : manager->world->vehicles) {
            const float w = Vec3::DistanceSquared(at, vehicle->body.position);
            // A vehicle 20 away with the target 60 away passes: 400 is below 2500 and 3600, and
            // 3600 is below 10000.
            if (w < best && w < targetSq && targetSq < VehicleCoverRangeSq) {
                member->bot.coverVehicle = vehicle;
                best = w;
            }
        }
        const int column = grid.ColumnOf(at.x);
        const int row = grid.RowOf(at.y);
        for (int r = std::max(row - 1, 0); r <= cellRow + 1 && r < grid.rows - 1; ++r) {
            for (int c = std::max(column - 1, 0); c <= cellColumn + 1 && c < grid.cols - 1; ++c) {
                for (const Obstacle& obstacle : grid.obstacleCells[grid.CellIndex(c, r)]) {
                    const Vec3 point = {obstacle.x, obstacle.y, obstacle.z};
                    const float w = Vec3::DistanceSquared(at, point);
                    // Obstacles need the target within 50, so the target at 60 that allows a
                    // vehicle rules them out. The walk test runs last, only for candidates that
                    // pass the distance checks.
                    if (w < best && w < targetSq && targetSq < CoverRangeSq && nav.CanWalk(at, point, true)) {
                        member->bot.cover = &obstacle;
                        // A member has one kind of cover at a time.
                        member->bot.coverVehicle = nullptr;
                        best = w;
                    }
                }
            }
        }
        if (member->bot.coverVehicle) {
            member->bot.flags |= BotState::CoverIsObject;
        }
        // Finding the same cover again leaves the countdown running; only a new one restarts it,
        // at 15 to 39.
        if (member->bot.HasCover() && (member->bot.cover != before || member->bot.coverVehicle != vehicleBefore)) {
            member->bot.countdown = static_cast<std::uint8_t>(GameRandom() % 25 + 15);
            member->bot.flags |= BotState::Hide;
        }
    }
}
