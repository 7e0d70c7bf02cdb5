#include "tests/units/ai/FlatMap.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <utility>

namespace {

constexpr int Cells = 20;  // the hand-made map is 20 x 20 cells of 5 units
constexpr int Wall = 100;

// Cell (column, row) as a point at its centre.
Vec3 At(int column, int row) { return {static_cast<float>(column * 5 + 2), static_cast<float>(row * 5 + 2), 0.0f}; }

// One squad of side 1 on a flat hand-made map, with walls where a test puts them.
class SquadPlanTest : public WorldTest {
protected:
    Soldier* Place(Vec3 at, int team = 1) { return world.CreateSoldier(0, team, at, 0.0f); }
    AIManager& ai() { return world.ai; }

    // Builds the brains over the placed soldiers, then swaps in the flat map and a 3 x 3 bucket grid.
    Squad& Start() {
        StartOnFlatMap(world, Cells);
        return ai().brains[1].squads.front();
    }
    // A wall along a column from row `from` up to, not including, row `to`.
    void WallAlongColumn(int column, int from, int to) {
        for (int row = from; row < to; ++row) {
            ai().nav.SetHeight(column, row, Wall);
        }
    }
    int CellOf(int column, int row) const { return row * Cells + column; }
    static std::size_t IndexOf(const Squad& squad, const std::int32_t* node) {
        std::size_t i = 0;
        for (auto it = squad.path.begin(); it != squad.path.end(); ++it, ++i) {
            if (&*it == node) {
                return i;
            }
        }
        return squad.path.size();
    }
};

TEST_F(SquadPlanTest, AStraightWalkGoesToTheTargetCellAtOnce) {
    Soldier* leader = Place(At(2, 2));
    Squad& squad = Start();
    squad.seesLeader = true;
    squad.target = At(9, 4) + Vec3{0.0f, 0.0f, 7.0f};
    squad.Plan(nullptr);
    EXPECT_EQ(squad.target.z, 0.0f);
    ASSERT_EQ(squad.path.size(), 2u);
    EXPECT_EQ(squad.path.front(), CellOf(2, 2)) << "a squad that sees its leader starts from the leader's cell";
    EXPECT_EQ(squad.path.back(), CellOf(9, 4));
    EXPECT_EQ(leader->bot.pathNode, &squad.path.back());
    EXPECT_EQ(leader->bot.waypoint.x, At(9, 4).x);
    EXPECT_EQ(leader->bot.waypoint.y, At(9, 4).y);
}

TEST_F(SquadPlanTest, ARouteRoundAWallKeepsEveryLegWalkable) {
    Soldier* leader = Place(At(2, 2));
    Squad& squad = Start();
    WallAlongColumn(6, 0, 16);  // open only at the top
    squad.seesLeader = false;
    squad.target = At(10, 2);
    squad.Plan(nullptr);
    ASSERT_GE(squad.path.size(), 2u);
    EXPECT_EQ(squad.path.back(), CellOf(10, 2));
    const NavGrid& nav = ai().nav;
    int from = CellOf(2, 2);
    for (const std::int32_t cell : squad.path) {
        EXPECT_NE(nav.Height(cell % Cells, cell / Cells), Wall) << cell;
        EXPECT_TRUE(nav.CanWalkCells(from % Cells, from / Cells, cell % Cells, cell / Cells, false))
            << from << " to " << cell;
        from = cell;
    }
    // The leader heads for the first turn of the route, which lies beyond its own cell.
    ASSERT_EQ(leader->bot.pathNode, &squad.path.front());
    EXPECT_NE(squad.path.front(), CellOf(2, 2));
    EXPECT_TRUE(leader->bot.Has(BotState::HasWaypoint));
}

TEST_F(SquadPlanTest, AnUnreachableTargetAddsNothingAndLeavesTheLeaderWithoutAWay) {
    Soldier* leader = Place(At(2, 2));
    Squad& squad = Start();
    WallAlongColumn(6, 0, Cells);
    squad.seesLeader = false;
    squad.target = At(10, 2);
    squad.Plan(nullptr);
    EXPECT_TRUE(squad.path.empty());
    EXPECT_EQ(leader->bot.pathNode, nullptr);
    EXPECT_FALSE(leader->bot.Has(BotState::HasWaypoint));
}

TEST_F(SquadPlanTest, ReplanningDropsOnlyTheNodesBehindEveryFollower) {
    Place(At(2, 2));
    Soldier* member = Place(At(2, 2) + Vec3{1.0f, 0.0f, 0.0f});
    Squad& squad = Start();
    ASSERT_EQ(member->squad, &squad);
    squad.path = {CellOf(2, 5), CellOf(2, 8), CellOf(2, 11), CellOf(2, 14)};
    member->bot.flags |= BotState::FollowingPath;
    member->bot.pathNode = &*std::next(squad.path.begin(), 2);
    squad.seesLeader = false;
    squad.target = At(5, 2);
    squad.Plan(nullptr);
    ASSERT_EQ(squad.path.size(), 3u);
    EXPECT_EQ(squad.path.front(), CellOf(2, 11));
    EXPECT_EQ(member->bot.pathNode, &squad.path.front()) << "the follower's node stays where it was";
    EXPECT_EQ(squad.path.back(), CellOf(5, 2));

    // With nobody on the path only its last node is kept.
    member->bot.pathNode = nullptr;
    squad.Plan(nullptr);
    ASSERT_EQ(squad.path.size(), 2u);
    EXPECT_EQ(squad.path.front(), CellOf(5, 2));
}

TEST_F(SquadPlanTest, AMemberThatLostTheLeaderHeadsForTheLeadersCell) {
    Soldier* leader = Place(At(2, 2));
    Soldier* member = Place(At(2, 2) + Vec3{1.0f, 0.0f, 0.0f});
    Squad& squad = Start();
    ASSERT_EQ(squad.leader, leader);
    WallAlongColumn(6, 0, 16);
    leader->body.position = At(10, 2);
    squad.Plan(member);
    EXPECT_EQ(member->bot.waypoint.x, At(10, 2).x);
    EXPECT_EQ(member->bot.waypoint.y, At(10, 2).y);

    // Walled off completely, it walks straight for the leader.
    WallAlongColumn(6, 16, Cells);
    leader->body.position = At(10, 2) + Vec3{1.0f, 1.0f, 0.0f};
    squad.Plan(member);
    EXPECT_EQ(member->bot.waypoint.x, leader->body.position.x);
    EXPECT_EQ(member->bot.waypoint.y, leader->body.position.y);
}

TEST_F(SquadPlanTest, AFollowerTakesTheFarthestPathNodeItCanWalkTo) {
    Soldier* leader = Place(At(2, 2));
    Soldier* member = Place(At(2, 2) + Vec3{1.0f, 0.0f, 0.0f});
    Squad& squad = Start();
    ASSERT_EQ(member->squad, &squad);
    WallAlongColumn(6, 0, 16);
    squad.path = {CellOf(3, 17), CellOf(8, 17), CellOf(10, 2)};
    leader->bot.pathNode = &squad.path.back();
    member->body.position = At(3, 15);
    member->FollowPath();
    // (10, 2) lies behind the wall, (8, 17) can be walked to straight, (3, 17) is passed over.
    ASSERT_TRUE(member->bot.Has(BotState::HasWaypoint));
    EXPECT_TRUE(member->bot.Has(BotState::FollowingPath));
    EXPECT_EQ(IndexOf(squad, member->bot.pathNode), 1u);
    EXPECT_EQ(member->bot.waypoint.x, At(8, 17).x);

    // No node after the first can be reached: it plans its own way to the leader instead.
    member->bot.flags = 0;
    member->bot.pathNode = nullptr;
    WallAlongColumn(6, 16, 19);
    member->FollowPath();
    EXPECT_TRUE(member->bot.Has(BotState::HasWaypoint));
    EXPECT_FALSE(member->bot.Has(BotState::FollowingPath));
    EXPECT_EQ(member->bot.pathNode, nullptr);
    EXPECT_EQ(member->bot.waypoint.x, At(2, 2).x);
    EXPECT_EQ(member->bot.waypoint.y, At(2, 2).y);
}

TEST_F(SquadPlanTest, TheWallProbeTurnsAMemberOnlyBesideAWall) {
    Soldier* leader = Place(At(2, 10));
    Soldier* member = Place(At(2, 10) + Vec3{0.5f, 0.0f, 0.0f});
    Squad& squad = Start();
    ASSERT_EQ(squad.leader, leader);
    member->body.position = At(12, 10);
    member->spacing = 20.25f;
    member->bot.flags = BotState::Moving;
    const Vec3 east = {1.0f, 0.0f, 0.0f};

    Vec3 d = east;
    EXPECT_FALSE(member->ProbeAhead(d)) << "open ground";
    EXPECT_EQ(d.x, east.x);

    // A wall cell diagonally ahead: it turns for its leader, which it can still walk to.
    ai().nav.SetHeight(13, 11, Wall);
    member->body.position = At(12, 10) + Vec3{2.5f, 2.5f, 0.0f};
    d = east;
    EXPECT_TRUE(member->ProbeAhead(d));
    EXPECT_LT(d.x, 0.0f);

    d = east;
    leader->bot.flags = BotState::Moving;
    EXPECT_FALSE(leader->ProbeAhead(d)) << "the leader keeps its way";
    member->bot.flags = 0;
    EXPECT_FALSE(member->ProbeAhead(d)) << "a member standing still probes nothing";
}

// Contact comes from enemies this side sees in the squad's own and neighbouring bucket cells only.
TEST_F(SquadPlanTest, ContactNeedsASeenEnemyInANeighbouringCell) {
    Place({50.0f, 50.0f, 0.0f});
    Soldier* near = Place({150.0f, 50.0f, 0.0f}, 0);
    Soldier* far = Place({250.0f, 250.0f, 0.0f}, 2);
    Squad& squad = Start();
    const std::uint32_t seen = BotState::SeenBit(1);
    far->bot.sightMask = seen;
    squad.Think();
    EXPECT_FALSE(squad.contact) << "two cells away";
    near->bot.sightMask = seen;
    squad.Think();
    EXPECT_TRUE(squad.contact);
    near->bot.sightMask = BotState::SeenBit(2);
    squad.Think();
    EXPECT_FALSE(squad.contact) << "seen by another side only";
}

TEST_F(SquadPlanTest, InContactASquadGivesUpLookingWhereAShotCameFrom) {
    Place({50.0f, 50.0f, 0.0f});
    Soldier* enemy = Place({60.0f, 50.0f, 0.0f}, 0);
    Squad& squad = Start();
    TeamBrain& brain = ai().brains[1];
    AIGoal* lookOut = ai().AddGoal(1, LookAtShotGoal, 2, 100.0f, {50.0f, 50.0f, 0.0f}, true, nullptr, {});
    squad.goal = static_cast<int>(brain.goals.size()) - 1;
    squad.order = LookAtShotOrder;
    enemy->bot.sightMask = BotState::SeenBit(1);
    squad.Think();
    EXPECT_TRUE(squad.contact);
    EXPECT_EQ(squad.order, brain.IdleOrder());
    EXPECT_FALSE(lookOut->enabled);
}

TEST_F(SquadPlanTest, OutOfContactASquadToldToJoinPicksTheNearestOtherSquad) {
    Place({50.0f, 50.0f, 0.0f});
    Place({90.0f, 50.0f, 0.0f});
    Place({20.0f, 50.0f, 0.0f});
    Squad& squad = Start();
    std::list<Squad>& squads = ai().brains[1].squads;
    ASSERT_EQ(squads.size(), 3u);
    squad.order = JoinSquadOrder;
    squad.link = nullptr;
    squad.Think();
    EXPECT_EQ(squad.order, JoinSquadOrder);
    ASSERT_EQ(squad.link, &squads.back()) << "the squad 30 away, not the one 40 away";
    EXPECT_EQ(squad.target.x, squads.back().centre.x);
}

}  // namespace

namespace {

// A gunner fights an enemy that fights back from behind an obstacle, and steps out from it by turns.
TEST_F(SquadPlanTest, AGunnerUnderFireHidesBehindItsCoverAndStepsOutByTurns) {
    Soldier* gunner = Place({60.0f, 45.0f, 0.0f});
    Soldier* enemy = Place({50.0f, 20.0f, 0.0f}, 0);
    Start();
    ai().buckets.AddObstacle(50.0f, 35.0f, 0.0f, 1.0f, 3.0f);
    const Obstacle* cover = &ai().buckets.obstacleCells[ai().buckets.CellIndex(0, 0)].back();
    // The hand-made world has no weapon table: the gun is loaded here.
    gunner->CurrentWeapon()->loadedAmmo = 30;
    gunner->bot.target = enemy;
    gunner->bot.cover = cover;
    gunner->bot.flags = BotState::Hide;
    gunner->bot.countdown = 20;
    const Vec3 hidingPoint = {50.0f, 38.0f, 0.0f};  // the stand-off of 3 behind the cover, seen from the enemy

    // An enemy busy elsewhere is fought in the open: the gunner closes in towards it.
    gunner->BotMove(0.1f);
    EXPECT_LT(gunner->body.moveDirection.Normalized().y, -0.9f);

    enemy->bot.target = gunner;
    gunner->BotMove(0.1f);
    const Vec3 towards = (hidingPoint - gunner->body.position).Normalized();
    const Vec3 moving = gunner->body.moveDirection.Normalized();
    EXPECT_NEAR(moving.x, towards.x, 1e-3f);
    EXPECT_NEAR(moving.y, towards.y, 1e-3f);

    // Hidden, it waits out its countdown and then steps out to a side.
    gunner->body.position = hidingPoint;
    gunner->bot.countdown = 2;
    gunner->BotMove(0.1f);
    EXPECT_TRUE(gunner->bot.Has(BotState::Hide));
    EXPECT_FALSE(gunner->bot.Has(BotState::Moving));
    gunner->BotMove(0.1f);
    EXPECT_FALSE(gunner->bot.Has(BotState::Hide));
    EXPECT_GE(gunner->bot.countdown, 15);
    EXPECT_LT(gunner->bot.countdown, 40);
    gunner->BotMove(0.1f);
    EXPECT_TRUE(gunner->bot.Has(BotState::Moving));
    EXPECT_NEAR(std::fabs(gunner->body.moveDirection.Normalized().x), 1.0f, 1e-3f) << "out to one side of the cover";

    // A cover too far from the enemy for the gun is given up.
    enemy->body.position = {50.0f, 95.0f, 0.0f};
    gunner->BotMove(0.1f);
    EXPECT_EQ(gunner->bot.cover, nullptr);
}

}  // namespace

namespace {

// Told to regroup, a bot in a squad spreads out from the squad's centre; a bot alone goes for the
// nearest enemy its side sees.
TEST_F(SquadPlanTest, ARegroupingBotSpreadsOutOrGoesForASeenEnemy) {
    Soldier* leader = Place(At(5, 5));
    Soldier* member = Place(At(5, 5) + Vec3{1.0f, 0.0f, 0.0f});
    Soldier* enemy = Place(At(5, 12), 0);
    Squad& squad = Start();
    ASSERT_EQ(member->squad, &squad);
    squad.centre = At(5, 5);
    leader->bot.state |= BotState::Regroup;
    leader->body.position = At(5, 5) + Vec3{0.0f, -2.0f, 0.0f};
    leader->BotMove(0.1f);
    EXPECT_TRUE(leader->bot.Has(BotState::Moving));
    EXPECT_LT(leader->body.moveDirection.Normalized().y, -0.99f);

    squad.RemoveMember(member);
    TeamBrain& brain = ai().brains[1];
    brain.enemies.push_back({enemy, enemy->body.position});
    leader->BotMove(0.1f);
    EXPECT_FALSE(leader->bot.Has(BotState::Moving)) << "an enemy the side does not see now is not sought";
    enemy->bot.sightMask = BotState::SeenBit(1);
    leader->BotMove(0.1f);
    EXPECT_TRUE(leader->bot.Has(BotState::Moving));
    EXPECT_GT(leader->body.moveDirection.Normalized().y, 0.99f);
}

}  // namespace

namespace {

// Cover search: a vehicle between a member and its target serves as cover while the target is within
// 100; a nearer obstacle wins over it; a vehicle that goes away takes the cover with it.
TEST_F(SquadPlanTest, AVehicleBetweenAMemberAndItsTargetIsCover) {
    Soldier* gunner = Place({20.0f, 20.0f, 0.0f});
    Soldier* enemy = Place({20.0f, 80.0f, 0.0f}, 0);
    Squad& squad = Start();
    Vehicle* car = world.CreateVehicle(0, {20.0f, 30.0f, 0.0f}, 0.0f);
    gunner->bot.target = enemy;
    gunner->health = enemy->health;
    squad.CoverSearch();
    EXPECT_EQ(gunner->bot.coverVehicle, car);
    EXPECT_EQ(gunner->bot.cover, nullptr);
    EXPECT_TRUE(gunner->bot.Has(BotState::CoverIsObject));
    EXPECT_TRUE(gunner->bot.Has(BotState::Hide));
    const std::uint8_t countdown = gunner->bot.countdown;
    EXPECT_GE(countdown, 15);

    // The same cover found again keeps its countdown.
    gunner->bot.countdown = 3;
    squad.CoverSearch();
    EXPECT_EQ(gunner->bot.countdown, 3);

    // A target beyond 100 makes the vehicle useless as cover.
    enemy->body.position = {20.0f, 130.0f, 0.0f};
    squad.CoverSearch();
    EXPECT_FALSE(gunner->bot.HasCover());
    EXPECT_FALSE(gunner->bot.Has(BotState::CoverIsObject));

    // An obstacle nearer than the vehicle is the better cover.
    enemy->body.position = {20.0f, 60.0f, 0.0f};
    ai().buckets.AddObstacle(20.0f, 24.0f, 0.0f, 1.0f, 3.0f);
    squad.CoverSearch();
    EXPECT_NE(gunner->bot.cover, nullptr);
    EXPECT_EQ(gunner->bot.coverVehicle, nullptr);
    EXPECT_FALSE(gunner->bot.Has(BotState::CoverIsObject));

    ai().buckets.obstacleCells[ai().buckets.CellIndex(0, 0)].clear();
    gunner->bot.DropCover();
    squad.CoverSearch();
    ASSERT_EQ(gunner->bot.coverVehicle, car);
    world.RemoveVehicle(car);
    EXPECT_FALSE(gunner->bot.HasCover());
}

// A member walking behind its leader, both facing the same way, looks where the leader looks; one
// ahead of its leader looks where it goes.
TEST_F(SquadPlanTest, AMemberBehindItsLeaderTakesTheLeadersView) {
    Soldier* leader = Place(At(10, 10));
    Soldier* member = Place(At(10, 8));
    Start();
    Squad& squad = *leader->squad;
    if (member->squad != &squad) {
        member->squad->RemoveMember(member);
        squad.AddMember(member);
    }
    ASSERT_EQ(member->squad, &squad);
    squad.leader = leader;
    leader->body.facing = Vec3{1.0f, 1.0f, 0.0f}.Normalized();
    for (const auto& [at, takesView] : {std::pair{At(10, 8), true}, std::pair{At(10, 14), false}}) {
        member->body.position = at;
        member->body.facing = {0.0f, 1.0f, 0.0f};
        member->bot = BotState{};
        member->bot.flags = BotState::Moving;
        member->BotMove(0.1f);
        const Vec3 facingTarget = member->facingTarget.Normalized();
        if (takesView) {
            EXPECT_NEAR(facingTarget.x, leader->body.facing.x, 1e-4f);
            EXPECT_NEAR(facingTarget.y, leader->body.facing.y, 1e-4f);
        } else {
            EXPECT_LT(facingTarget.y, -0.5f) << "it turns towards the leader behind it";
        }
    }
}

}  // namespace
