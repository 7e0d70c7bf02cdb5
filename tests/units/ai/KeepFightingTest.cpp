#include "tests/units/ai/FlatMap.h"
#include "tests/world/WorldFixture.h"
#include "units/Projectile.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "units/ai/AIManager.h"
#include "world/WorldTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Cells = 20;  // a flat hand-made map of 20 x 20 cells of 5 units

Vec3 At(int column, int row) { return {static_cast<float>(column * 5 + 2), static_cast<float>(row * 5 + 2), 0.0f}; }

// Bots on a flat map, stepped by the manager's update as the world steps them.
class KeepFightingTest : public WorldTest {
protected:
    Soldier* Place(Vec3 at, int team = 1) { return world.CreateSoldier(0, team, at, 0.0f); }
    AIManager& ai() { return world.ai; }

    void Start() { StartOnFlatMap(world, Cells); }
    // One update in which every squad ticks, or thinks, and no brain runs a phase.
    void Step(bool think) {
        for (TeamBrain& brain : ai().brains) {
            brain.phaseTimer = 0.0f;
            for (Squad& squad : brain.squads) {
                squad.thinkTimer = think ? 2.0f : 0.0f;
                squad.tickTimer = think ? 0.0f : 0.1f;
            }
        }
        ai().Update(0.0f);
    }
    void Tick() { Step(false); }
    void Think() { Step(true); }
    void Kill(Soldier* soldier) { soldier->TakeDamage(soldier->body.position, 1000.0f, nullptr, "All"); }
    int CellOf(Vec3 at) const { return world.ai.nav.ClampedCellOf(at); }
};

TEST_F(KeepFightingTest, ASquadThatLosesItsLeaderFollowsTheNextFromWhereItStands) {
    const struct {
        std::uint8_t order;
        bool joins;
    } cases[] = {{IdleOrder, true}, {HoldAreaOrder, false}};
    for (const auto& c : cases) {
        Soldier* leader = Place(At(2, 2));
        Soldier* next = Place(At(2, 2) + Vec3{1.0f, 0.0f, 0.0f});
        Soldier* other = Place(At(12, 2));
        Start();
        Squad& squad = *leader->squad;
        ASSERT_EQ(next->squad, &squad);
        squad.order = c.order;
        // It was on its way back along the squad's path, catching up.
        squad.path = {CellOf(At(2, 3))};
        next->bot.pathNode = &squad.path.front();
        next->bot.flags |= BotState::Moving | BotState::CatchingUp;
        Kill(leader);
        ASSERT_EQ(squad.leader, next) << int{c.order};
        if (c.joins) {
            // A squad of one goes to join the nearest squad and is on its way at once.
            EXPECT_EQ(squad.order, JoinSquadOrder);
            EXPECT_EQ(squad.link, other->squad);
            ASSERT_FALSE(squad.path.empty());
            EXPECT_EQ(squad.path.back(), CellOf(other->body.position));
            EXPECT_EQ(next->bot.pathNode, &squad.path.back());
            EXPECT_TRUE(next->bot.Has(BotState::HasWaypoint));
        } else {
            EXPECT_EQ(squad.order, HoldAreaOrder);
            EXPECT_EQ(next->bot.pathNode, nullptr);
            EXPECT_FALSE(next->bot.Has(BotState::Moving));
            EXPECT_FALSE(next->bot.Has(BotState::CatchingUp));
        }
        world.Clear();
    }
}

TEST_F(KeepFightingTest, OneMemberOfASquadCollectsScrap) {
    std::vector<Soldier*> members;
    for (int i = 0; i < 3; ++i) {
        members.push_back(Place(At(4, 4) + Vec3{0.3f * static_cast<float>(i), 0.0f, 0.0f}));
    }
    Start();
    ScrapPiece piece{nullptr, {}, nullptr, 0, 1.0f};
    world.looseScrap.push_back(&piece);
    for (Soldier* member : members) {
        member->bot.state |= BotState::Scavenger;
    }
    Think();
    world.looseScrap.clear();
    const auto scavengers = std::count_if(members.begin(), members.end(),
                                          [](const Soldier* m) { return m->bot.InState(BotState::Scavenger); });
    EXPECT_EQ(scavengers, 1);
}

TEST_F(KeepFightingTest, TheSoldierThePlayerTakesLeadsItsSquadAndItsOldSquadFollowsABot) {
    Soldier* strong = Place(At(2, 2), 0);
    Soldier* weak = Place(At(2, 2) + Vec3{1.0f, 0.0f, 0.0f}, 0);
    Soldier* otherLeader = Place(At(12, 12), 0);
    Soldier* elsewhere = Place(At(12, 12) + Vec3{1.0f, 0.0f, 0.0f}, 0);
    Start();
    weak->health = 40.0f;
    Squad& squad = *strong->squad;
    ASSERT_EQ(weak->squad, &squad);
    ASSERT_EQ(elsewhere->squad->leader, otherLeader);
    // Taking a team-mate over, and the death camera's hand-over, both come through here.
    PlayerController& controller = PlayerController::Instance();
    controller.SetSoldier(weak);
    EXPECT_EQ(squad.leader, weak);
    controller.SetSoldier(elsewhere);
    EXPECT_EQ(elsewhere->squad->leader, elsewhere);
    EXPECT_EQ(squad.leader, strong);
}

TEST_F(KeepFightingTest, AnAlertEndsOnceTheBotFacesTheDangerOnTheGround) {
    const struct {
        Vec3 danger;
        bool stillAlerted;
    } cases[] = {
        {{0.6f, 0.0f, 0.8f}, false},  // a blast above and ahead
        {{0.0f, 0.0f, 1.0f}, false},  // straight above: there is nowhere to turn
        {{0.0f, 0.6f, 0.8f}, true},   // above and to the side: it turns first
    };
    for (const auto& c : cases) {
        Soldier* bot = Place(At(5, 5));
        Start();
        bot->body.facing = {1.0f, 0.0f, 0.0f};
        bot->alerted = true;
        bot->dangerDirection = c.danger;
        Tick();
        EXPECT_EQ(bot->alerted, c.stillAlerted) << c.danger.y << "," << c.danger.z;
        world.Clear();
    }
}

TEST_F(KeepFightingTest, ABotStopsAvoidingOnceNothingPushesIt) {
    Soldier* leader = Place(At(5, 5));
    Soldier* member = Place(At(5, 5) + Vec3{1.0f, 0.0f, 0.0f});
    Start();
    // Out of the leader's crowd but within its spacing: nothing moves it.
    member->SetPosition(leader->body.position + Vec3{6.0f, 0.0f, 0.0f});
    // A rocket it dodged flies on, far off by now.
    Projectile rocket;
    rocket.position = member->body.position + Vec3{200.0f, 0.0f, 0.0f};
    rocket.direction = {1.0f, 0.0f, 0.0f};
    ai().watchList.push_back(&rocket);
    member->bot.watched = &rocket;
    member->bot.flags |= BotState::Avoiding;
    Tick();
    EXPECT_EQ(member->bot.watched, nullptr) << "a projectile in flight is let go first";
    EXPECT_TRUE(member->bot.Has(BotState::Avoiding));
    Tick();
    EXPECT_FALSE(member->bot.Has(BotState::Avoiding));
    ai().watchList.clear();
}

TEST_F(KeepFightingTest, ABotWithASpentWeaponTakesAnotherOrStopsTryingToFire) {
    const struct {
        int weapons;  // the spent one first, then a loaded one
        int action;
    } cases[] = {{1, ActionStateIdle}, {2, ActionStateNextWeapon}};
    for (const auto& c : cases) {
        Soldier* bot = Place(At(5, 5));
        Soldier* enemy = Place(At(5, 5) + Vec3{2.0f, 0.0f, 0.0f}, 2);
        Start();
        bot->weapons.clear();
        for (int i = 0; i < c.weapons; ++i) {
            Weapon* weapon = world.CreateWeapon(3, 0);
            weapon->loadedAmmo = i == 0 ? 0 : 30;
            weapon->reserveAmmo = 0;
            bot->weapons.push_back(weapon);
        }
        bot->currentWeapon = 0;
        bot->bot.target = enemy;
        bot->aim = {1.0f, 0.0f, 0.0f};
        Tick();
        EXPECT_FALSE(bot->bot.InState(BotState::WantsFire)) << c.weapons;
        EXPECT_EQ(bot->actionState, c.action) << c.weapons;
        world.Clear();
    }
}

// A member whose flame thrower is spent could only strike, within a bare hand's reach of an enemy
// that stands farther from its leader than the squad lets it go in contact: it goes back to its
// leader instead of running at the enemy, while a loaded one holds its ground.
TEST_F(KeepFightingTest, AMemberWithASpentWeaponKeepsWithItsLeader) {
    for (const int loaded : {30, 0}) {
        Soldier* leader = Place(At(5, 5));
        Soldier* member = Place(At(5, 5) + Vec3{1.0f, 0.0f, 0.0f});
        Soldier* enemy = Place(At(5, 5) + Vec3{21.0f, 0.0f, 0.0f}, 2);
        Start();
        ASSERT_EQ(member->squad, leader->squad);
        // It has gone out towards the enemy, as far as the squad lets it in contact.
        member->body.position = At(5, 5) + Vec3{15.0f, 0.0f, 0.0f};
        Weapon* weapon = world.CreateWeapon(3, 0);
        weapon->loadedAmmo = loaded;
        weapon->reserveAmmo = 0;
        member->weapons = {weapon};
        member->currentWeapon = 0;
        member->squad->contact = 1;
        member->bot.target = enemy;
        Tick();
        EXPECT_EQ(member->body.moveDirection.x < 0.0f, loaded == 0) << loaded;
        EXPECT_LE(member->body.moveDirection.x, 0.0f) << loaded;
        world.Clear();
    }
}

// A guarding squad whose leader has come to the end of its path looks around for three thinks, with
// the 0.1 s steps going on between them, and then its side's goal pass sends it on.
TEST_F(KeepFightingTest, AGuardAtItsPathsEndLooksAroundAndWalksOn) {
    Soldier* leader = Place(At(5, 5));
    Start();
    TeamBrain& brain = ai().brains[1];
    // An area within the leader's own navigation cell, so that it stands at every point it is sent to.
    ai().AddGoal(1, HoldAreaGoal, 1, 2.0f, At(5, 5), true, nullptr, {});
    brain.GoalPass();
    Squad& squad = *leader->squad;
    ASSERT_EQ(squad.order, HoldAreaOrder);
    ASSERT_NE(leader->bot.pathNode, nullptr);
    Tick();
    ASSERT_EQ(squad.lookAround, 3) << "it stands at its path's end";
    for (int think = 0; think < 3; ++think) {
        Think();
        Tick();
    }
    EXPECT_EQ(squad.lookAround, 0);
    const Vec3 before = squad.target;
    brain.GoalPass();
    EXPECT_GT(Vec3::DistanceSquared(squad.target, before), 0.0f) << "a new point of its area";
    EXPECT_NE(leader->bot.pathNode, nullptr) << "it has a new way to walk";
}

TEST_F(KeepFightingTest, ABotWithoutATargetWaitsForItsSquadToChooseOne) {
    Soldier* bot = Place(At(5, 5));
    Soldier* enemy = Place(At(5, 5) + Vec3{10.0f, 0.0f, 0.0f}, 2);
    Start();
    bot->body.facing = {1.0f, 0.0f, 0.0f};
    enemy->bot.sightMask |= BotState::SeenBit(1);
    Tick();
    EXPECT_EQ(bot->bot.target, nullptr) << "the 0.1 s step chooses no new target";
    Think();
    EXPECT_EQ(bot->bot.target, enemy) << "the squad's 1 s think does";
}

TEST_F(KeepFightingTest, ALeaderInCoverWithNobodyInRangeMovesTheSquadOn) {
    Soldier* leader = Place(At(2, 2));
    // Seen by the side, so the squad is in contact, but beyond sight range to choose.
    Soldier* enemy = Place(At(2, 2) + Vec3{80.0f, 0.0f, 0.0f}, 2);
    Start();
    ai().SetSkill(0.0f);
    enemy->bot.sightMask |= BotState::SeenBit(1);
    Squad& squad = *leader->squad;
    squad.order = HoldAreaOrder;
    squad.target = At(8, 2);
    ai().buckets.AddObstacle(At(3, 2).x, At(3, 2).y, 0.0f, 1.0f, 3.0f);
    leader->bot.cover = &ai().buckets.obstacleCells[0].back();
    Think();
    ASSERT_TRUE(squad.contact);
    EXPECT_EQ(leader->bot.cover, nullptr);
    ASSERT_FALSE(squad.path.empty());
    EXPECT_EQ(squad.path.back(), CellOf(At(8, 2)));
    EXPECT_TRUE(leader->bot.Has(BotState::HasWaypoint));
}

TEST_F(KeepFightingTest, ASquadJoiningAnotherOnTheGoalPassLeavesTheOthersStepping) {
    Soldier* joining = Place(At(5, 5));
    Soldier* host = Place(At(5, 5) + Vec3{5.0f, 0.0f, 0.0f});
    Start();
    ASSERT_NE(joining->squad, host->squad);
    Squad& squad = *joining->squad;
    squad.order = JoinSquadOrder;
    squad.link = host->squad;
    squad.target = host->squad->centre;
    TeamBrain& brain = ai().brains[1];
    brain.phase = 3;  // the goal pass
    brain.phaseTimer = 0.5f;
    ai().Update(0.0f);
    EXPECT_EQ(joining->squad, host->squad);
    EXPECT_EQ(brain.squads.size(), 1u);
}

// The squad on a goal falls to the last man: the goal counts only the living again and takes the
// next idle squad, rather than staying full of the fallen with later squads idle for good.
TEST_F(KeepFightingTest, AGoalWhoseSquadFellTakesTheNextIdleSquad) {
    Soldier* first = Place(At(2, 2));
    Soldier* second = Place(At(2, 2) + Vec3{1.0f, 0.0f, 0.0f});
    Start();
    TeamBrain& brain = ai().brains[1];
    ai().AddGoal(1, HoldAreaGoal, 2, 10.0f, At(10, 10), true, nullptr, {});
    brain.GoalPass();
    ASSERT_EQ(first->squad->goal, 0);
    Kill(first);
    Kill(second);
    Soldier* next = Place(At(15, 15));
    brain.GoalPass();
    ASSERT_NE(next->squad, nullptr);
    EXPECT_EQ(next->squad->goal, 0);
    EXPECT_EQ(next->squad->order, HoldAreaOrder);
    EXPECT_EQ(brain.goals[0]->assigned, 1);
}

}  // namespace
