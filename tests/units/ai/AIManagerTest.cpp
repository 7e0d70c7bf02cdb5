/*
 * Exercises the bots' team layer: how soldiers are grouped into squads, how squads get, hold and
 * lose goals, and how danger events and flags reach the team brains. Tests place soldiers first
 * and then call Init, which builds the brains and squads from the soldiers present; soldiers,
 * squads, goals and flag records refer to one another by pointer afterwards. Several tests
 * therefore check that both ends of such a link are undone when a soldier, a goal or the whole
 * world goes away. Others set squad or brain fields by hand and call a single pass directly
 * instead of running whole updates.
 */
#include "units/ai/AIManager.h"

#include "tests/world/WorldFixture.h"
#include "units/Projectile.h"
#include "units/Soldier.h"
#include "units/UnitServices.h"
#include "units/Weapon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(BotSkill, FollowsTheDifficulty) {
    struct Case {
        unsigned difficulty;
        float sightRange;
        float gunDelay;
        float aimSettle;
    };
    const Case cases[] = {
        {0, 77.75f, 0.17f, 0.96875f},
        {1, 90.5f, 0.14f, 0.935f},
        {2, 124.5f, 0.06f, 0.735f},
        {5, 150.0f, 0.0f, 0.48f},
    };
    for (const Case& c : cases) {
        const BotSkill skill = BotSkill::FromSkill(BotSkill::ForDifficulty(c.difficulty));
        // The skill stores the range squared, so the root is taken to compare it with plain
        // distances.
        EXPECT_NEAR(std::sqrt(skill.sightRangeSq), c.sightRange, 1e-3f) << c.difficulty;
        EXPECT_NEAR(skill.gunDelay, c.gunDelay, 1e-6f) << c.difficulty;
        EXPECT_NEAR(skill.aimSettle, c.aimSettle, 1e-6f) << c.difficulty;
    }
    EXPECT_EQ(BotSkill::FromSkill(3.0f).skill, 1.0f);
    EXPECT_EQ(BotSkill::FromSkill(-1.0f).rocketDelay, 3.0f);
}

// The values are squares: 4.5, 6 and 7.5 units for the first three places, a step of 1.5 for each,
// and 8 units for joining in second place.
TEST(SquadSpacing, GrowsWithTheFollowersPlace) {
    EXPECT_FLOAT_EQ(Squad::ChosenSpacing(1), 20.25f);
    EXPECT_FLOAT_EQ(Squad::ChosenSpacing(2), 36.0f);
    EXPECT_FLOAT_EQ(Squad::ChosenSpacing(3), 56.25f);
    EXPECT_FLOAT_EQ(Squad::JoinSpacing(2), 64.0f);
}

class AIManagerTest : public WorldTest {
protected:
    // A soldier of the team at the point; the bots take it in at the next Init.
    Soldier* Place(Vec3 at, int team = 0) { return world.CreateSoldier(0, team, at, 0.0f); }
    AIManager& ai() { return world.ai; }
    // Needs a brain for the team, so it may be called only after Init has made one.
    std::size_t SquadCount(int team) { return ai().brains[static_cast<std::size_t>(team)].squads.size(); }
};

TEST_F(AIManagerTest, ABotJoinsASquadStrictlyWithinTheJoinRange) {
    struct Case {
        Vec3 at;
        Vec3 offset;
        bool joins;
    };
    const Case cases[] = {
        {{10.0f, 10.0f, 0.0f}, {1.7f, 0.0f, 0.0f}, true},     // squared distance 2.89
        {{100.0f, 100.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, false},  // exactly 3
    };
    std::vector<std::pair<Soldier*, Soldier*>> pairs;
    for (const Case& c : cases) {
        // The two soldiers of a pair may be created in either order; the check below only compares
        // their squads, so the order does not matter.
        pairs.emplace_back(Place(c.at), Place(c.at + c.offset));
    }
    ai().Init(&world);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [first, second] = pairs[i];
        ASSERT_NE(first->squad, nullptr);
        EXPECT_EQ(first->squad == second->squad, cases[i].joins) << i;
    }
}

// Five members fill a squad, so the sixth soldier on the same spot opens a second one, while the
// brain counts all six.
TEST_F(AIManagerTest, AFullSquadTakesNoMoreBots) {
    for (int i = 0; i < 6; ++i) {
        Place({0.0f, 0.0f, 0.0f});
    }
    ai().Init(&world);
    ASSERT_EQ(SquadCount(0), 2u);
    EXPECT_EQ(ai().brains[0].squads.front().MemberCount(), 5);
    EXPECT_EQ(ai().brains[0].squads.front().order, FollowPlayerOrder);
    EXPECT_EQ(ai().brains[0].botCount, 6);
}

TEST_F(AIManagerTest, ASoldierOfASideWithoutABrainStaysOutOfSquads) {
    Soldier* early = Place({0.0f, 0.0f, 0.0f}, 0);
    ai().Init(&world);
    // Side 1 had no soldier when Init ran and so has no brain; this soldier stands on the same
    // spot as the other but still gets no squad.
    Soldier* late = Place({0.0f, 0.0f, 0.0f}, 1);
    EXPECT_NE(early->squad, nullptr);
    EXPECT_EQ(late->squad, nullptr);
}

// A danger of radius 100 alerts a squad 140 away but not one 150 away, so its reach is longer than
// the radius itself. The brain named as the source is left out, which keeps its own soldier calm
// at a distance of only 5.
TEST_F(AIManagerTest, DangerAlertsSquadsWithinReachOfOtherBrains) {
    const float radius = 100.0f;
    Soldier* near = Place({140.0f, 0.0f, 0.0f}, 0);
    Soldier* far = Place({-150.0f, 0.0f, 0.0f}, 0);
    Soldier* source = Place({0.0f, 5.0f, 0.0f}, 1);
    ai().Init(&world);
    // Squads start their tick clocks at random; a bot stepping in this update may already look around.
    for (TeamBrain& brain : ai().brains) {
        for (Squad& squad : brain.squads) {
            squad.tickTimer = 0.0f;
        }
    }
    ai().AddDangerEvent({0.0f, 0.0f, 0.0f}, radius, &ai().brains[1]);
    ai().Update(0.01f);
    EXPECT_TRUE(near->alerted);
    // The direction points from the bot to the danger: from x = 140 towards 0 is -1.
    EXPECT_NEAR(near->dangerDirection.x, -1.0f, 1e-6f);
    EXPECT_FALSE(far->alerted);
    EXPECT_FALSE(source->alerted);
    EXPECT_TRUE(ai().dangerEvents.empty());

    // This event lies on the other side of the near soldier, at 200 against 140, so taking it in
    // would turn the direction to +1. The null source exempts no brain.
    ai().AddDangerEvent({200.0f, 0.0f, 0.0f}, radius, nullptr);
    ai().Update(0.01f);
    EXPECT_NEAR(near->dangerDirection.x, -1.0f, 1e-6f) << "an alerted bot keeps its first direction";
}

// Player control outranks health in the choice of leader: with 10 health the player still leads.
// Once the control flag is cleared, the healthier soldier takes over and the former leader gets
// the spacing of the first follower.
TEST_F(AIManagerTest, ThePlayersSoldierStaysLeader) {
    Soldier* player = Place({0.0f, 0.0f, 0.0f});
    Soldier* healthy = Place({0.5f, 0.0f, 0.0f});
    player->playerControlled = 1;
    player->health = 10.0f;
    ai().Init(&world);
    ASSERT_EQ(player->squad, healthy->squad);
    player->squad->ChooseLeader();
    EXPECT_EQ(player->squad->leader, player);
    player->playerControlled = 0;
    player->squad->ChooseLeader();
    EXPECT_EQ(player->squad->leader, healthy);
    EXPECT_FLOAT_EQ(player->spacing, Squad::ChosenSpacing(1));
}

TEST_F(AIManagerTest, ASmallSquadMergesIntoAReachableNeighbour) {
    Soldier* a = Place({20.0f, 20.0f, 0.0f});
    Soldier* b = Place({20.5f, 20.0f, 0.0f});
    Soldier* c = Place({40.0f, 20.0f, 0.0f});
    ai().Init(&world);
    ai().nav = NavGrid(20, 20, 5);
    ASSERT_NE(a->squad, c->squad);
    ASSERT_EQ(SquadCount(0), 2u);
    // Kept from before the merge and used after it, so dropping the merged squad from the brain
    // must not move or delete the other squads.
    Squad* target = c->squad;
    a->squad->brain->MergeSmallSquad(a->squad);
    EXPECT_EQ(a->squad, target);
    EXPECT_EQ(b->squad, target);
    EXPECT_EQ(target->MemberCount(), 3);
    EXPECT_EQ(SquadCount(0), 1u);
}

TEST_F(AIManagerTest, ClearingAGoalReleasesItsSquads) {
    Place({0.0f, 0.0f, 0.0f}, 1);
    Place({0.5f, 0.0f, 0.0f}, 1);
    ai().Init(&world);
    AIGoal* goal = ai().AddGoal(1, HoldAreaGoal, 2, 10.0f, {}, true, nullptr, {});
    Squad& squad = ai().brains[1].squads.front();
    // The link between squad and goal is made by hand from both ends, the index in the squad and
    // the pointer and head count in the goal. Disabling the goal must undo both, or one side would
    // keep pointing at the other.
    squad.goal = 0;
    squad.order = HoldAreaOrder;
    goal->squads.push_back(&squad);
    goal->assigned = 2;
    ai().SetGoalEnabled(1, 0, false);
    EXPECT_EQ(squad.goal, -1);
    EXPECT_EQ(squad.order, IdleOrder);
    EXPECT_EQ(goal->assigned, 0);
    EXPECT_TRUE(goal->squads.empty());
}

// The goal asks for two. Five members are split into 2 and 3, while four stay together; in a flag
// game even three are split, into 2 and 1. The remainder shows up as a second squad in the brain.
TEST_F(AIManagerTest, ASquadFarLargerThanItsGoalNeedsIsSplitFirst) {
    struct Case {
        int members;
        bool flagGame;
        int keptOnGoal;
    };
    const Case cases[] = {{5, false, 2}, {4, false, 4}, {3, true, 2}};
    for (const Case& c : cases) {
        // Drops the soldiers and brains of the previous case, which would otherwise be counted in
        // this one.
        world.Clear();
        for (int i = 0; i < c.members; ++i) {
            Place({50.0f, 50.0f, 0.0f}, 1);
        }
        ai().Init(&world);
        TeamBrain& brain = ai().brains[1];
        brain.flags = c.flagGame ? 8 : 0;
        ai().AddGoal(1, HoldAreaGoal, 2, 10.0f, {60.0f, 50.0f, 0.0f}, true, nullptr, {});
        if (c.flagGame) {
            brain.StaffGoals();
        } else {
            brain.AssignIdleSquads();
        }
        const AIGoal& goal = *brain.goals[0];
        ASSERT_EQ(goal.squads.size(), 1u) << c.members;
        EXPECT_EQ(goal.assigned, c.keptOnGoal) << c.members;
        EXPECT_EQ(goal.squads[0]->order, HoldAreaOrder);
        EXPECT_EQ(brain.squads.size(), c.keptOnGoal == c.members ? 1u : 2u) << c.members;
    }
}

TEST_F(AIManagerTest, ARemovedSoldierLeavesItsSquad) {
    Soldier* leaving = Place({0.0f, 0.0f, 0.0f});
    Soldier* staying = Place({0.5f, 0.0f, 0.0f});
    ai().Init(&world);
    Squad* squad = staying->squad;
    ASSERT_EQ(leaving->squad, squad);
    world.RemoveSoldier(leaving);
    EXPECT_EQ(squad->members, std::vector<Soldier*>{staying});
    EXPECT_EQ(squad->leader, staying);
    // The squad goes with its last member, so the pointer taken above must not be used after this
    // call.
    world.RemoveSoldier(staying);
    EXPECT_TRUE(ai().brains[0].squads.empty());
}

TEST_F(AIManagerTest, ARemovedSoldierIsNobodysTargetOrKnownEnemy) {
    Soldier* hunter = Place({0.0f, 0.0f, 0.0f}, 0);
    Soldier* prey = Place({10.0f, 0.0f, 0.0f}, 1);
    ai().Init(&world);
    // The prey is entered in three places: as a target, in the enemy list of side 0, and in its
    // own sight bits for that side. Its removal must clear the two pointers before anyone follows
    // them.
    hunter->bot.target = prey;
    TeamBrain& hunters = ai().brains[0];
    hunters.enemies.push_back({prey, prey->body.position});
    prey->bot.sightMask |= BotState::SeenBit(0) | BotState::KnownBit(0);
    world.RemoveSoldier(prey);
    EXPECT_EQ(hunter->bot.target, nullptr);
    EXPECT_TRUE(hunters.enemies.empty());
}

TEST_F(AIManagerTest, ASquadHoldsAGoalTooSmallToSpreadOverAtItsPosition) {
    Place({0.0f, 0.0f, 0.0f}, 1);
    ai().Init(&world);
    ai().AddGoal(1, HoldAreaGoal, 1, 0.01f, {20.0f, 30.0f, 0.0f}, true, nullptr, {});
    TeamBrain& brain = ai().brains[1];
    // Two passes are needed: the first gives the squad goal 0, and the second, after the leader's
    // bot flags are cleared, yields the position to hold. With a radius of 0.01 that is exactly
    // the goal's own position.
    brain.GoalPass();
    ASSERT_EQ(brain.squads.front().goal, 0);
    brain.squads.front().leader->bot.flags = 0;
    brain.GoalPass();
    EXPECT_EQ(brain.squads.front().target.x, 20.0f);
    EXPECT_EQ(brain.squads.front().target.y, 30.0f);
}

TEST_F(AIManagerTest, AFlagGivesEveryBrainAGoalToDefendOrTakeIt) {
    Place({0.0f, 0.0f, 0.0f}, 0);
    Place({50.0f, 0.0f, 0.0f}, 1);
    ai().Init(&world);
    // Comes after Init because the goals are added to brains that already exist. The flag's own
    // side gets an area to hold with radius 15, the other side a flag to take with radius 1, and
    // both goals point at the same flag record.
    ai().AddFlag(0, {5.0f, 6.0f, 0.0f}, true);
    ASSERT_EQ(ai().flags.size(), 1u);
    Weapon* flag = ai().flags[0]->flag;
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->kind, Weapon::FlagKind);
    EXPECT_TRUE(flag->dropped);
    EXPECT_TRUE(ai().flags[0]->AtHome());
    for (const TeamBrain& brain : ai().brains) {
        EXPECT_TRUE(brain.flags & TeamBrain::PlaysFlagGame);
        ASSERT_EQ(brain.goals.size(), 1u);
        const AIGoal& goal = *brain.goals[0];
        EXPECT_EQ(goal.kind, brain.side == 0 ? HoldAreaGoal : TakeFlagGoal);
        EXPECT_EQ(goal.radius, brain.side == 0 ? 15.0f : 1.0f);
        EXPECT_EQ(goal.object, ai().flags[0].get());
    }
}

TEST_F(AIManagerTest, ClearingTheWorldLeavesNoFlagOrSquadOfTheLastLevel) {
    Place({0.0f, 0.0f, 0.0f}, 0);
    Place({50.0f, 0.0f, 0.0f}, 1);
    ai().Init(&world);
    ai().AddFlag(0, {5.0f, 6.0f, 0.0f}, true);
    world.Clear();
    EXPECT_TRUE(ai().flags.empty()) << "a flag record would point at a deleted weapon";
    EXPECT_TRUE(ai().brains.empty());
    // The next level's soldiers are made before its brains: they join no squad of the last level.
    world.AddTeam();
    const Soldier* next = Place({0.0f, 0.0f, 0.0f}, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->squad, nullptr);
}

// The unit code reaches the bots through the global services, which must pass each call on to the
// manager of the world given. An event reported this way carries no source brain.
TEST_F(AIManagerTest, TheUnitsBotCallsReachTheManager) {
    ai().Init(&world);
    Projectile projectile;
    Projectile* rocket = &projectile;
    GetUnitServices().WatchProjectile(&world, rocket);
    EXPECT_EQ(ai().watchList, std::vector<Projectile*>{rocket});
    // The watch list holds bare pointers, so a projectile must be taken off it before it is
    // destroyed.
    GetUnitServices().UnwatchProjectile(&world, rocket);
    EXPECT_TRUE(ai().watchList.empty());
    GetUnitServices().AddDangerEvent(&world, {1.0f, 2.0f, 3.0f}, 100.0f);
    ASSERT_EQ(ai().dangerEvents.size(), 1u);
    EXPECT_EQ(ai().dangerEvents[0].radius, 100.0f);
    EXPECT_EQ(ai().dangerEvents[0].source, nullptr);
}

}  // namespace
