/*
 * Checks the team side of a world: rows, statistics, colours, names, soldiers, goals and the
 * render pool requests. A team is an index into rows that grow when a soldier is created for a
 * higher one, and the statistics have to grow with them. Kills and deaths are counted only once a
 * statistics object exists, so tests of scores create it first. Requests to the renderer are
 * gathered as dirty categories and read back from the recording renderer.
 */
#include "app/Profiles.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"

namespace {

// Slayer statistics for a world whose team rows exist already.
void StartSlayer(World& world) {
    world.teamStats = new TeamStats;
    // The three lists run parallel to the team rows and are indexed by team, so each needs one
    // entry per row.
    for (int team = 0; team < world.TeamCount(); ++team) {
        world.teamStats->kills.push_back(0);
        world.teamStats->deaths.push_back(0);
        world.teamStats->suicides.push_back(0);
    }
}

TEST_F(WorldTest, NewWorldHasOneRowAndNoStatistics) {
    EXPECT_EQ(1, world.TeamCount());
    // There is no statistics object yet, so the kill is dropped and the count reads zero.
    world.AddKill(0);
    EXPECT_EQ(0, world.GetKills(0));
    EXPECT_EQ(0, world.GetScore(0));
    const Vec3 colour = world.TeamColour(0);
    EXPECT_TRUE(colour.x == 1 && colour.y == 1 && colour.z == 1);
    EXPECT_EQ("", world.GetTeamName(0));
    EXPECT_EQ(0.3f, world.timeOfDay);
    EXPECT_EQ(1, world.messagesOn);
    EXPECT_TRUE(world.dialogue.active);
}

TEST_F(WorldTest, StatisticsScoreAndScoreboardOrder) {
    world.AddTeam();
    world.AddTeam();
    StartSlayer(world);
    world.AddKill(0);
    world.AddKill(1);
    world.AddKill(1);
    world.AddKill(1);
    world.AddKill(2);
    world.AddKill(2);
    EXPECT_EQ(3, world.GetScore(1));
    std::vector<int> order;
    world.SortScoreboard(order);
    // The scores are 1, 3 and 2, and the list holds team numbers from the highest score down.
    EXPECT_EQ((std::vector<int>{1, 2, 0}), order);

    world.AddSuicide(0);
    world.AddSuicide(0);
    world.AddDeath(2);
    EXPECT_EQ(2, world.GetSuicides(0));
    // Each suicide and each death takes a point off: 1 kill less 2 suicides is -1, and 2 kills
    // less 1 death is 1.
    EXPECT_EQ(-1, world.GetScore(0));
    EXPECT_EQ(1, world.GetScore(2));
    world.AddKill(7);  // invalid teams count nowhere
    world.AddDeath(-1);
    EXPECT_EQ(0, world.GetKills(7));

    // Equal scores keep their order: 3, 1, 1.
    world.AddKill(0);
    world.AddKill(0);
    // The list still holds 1, 2, 0 from the first sort. Team 0 must now come before team 2, so
    // ties follow the team number and not the old contents.
    world.SortScoreboard(order);
    EXPECT_EQ((std::vector<int>{1, 0, 2}), order);
}

TEST_F(WorldTest, TeamRowsAddedAfterTheLoadGetStatistics) {
    StartSlayer(world);
    // The world starts with one row and one entry in each list. A soldier for team 2 adds rows 1
    // and 2, and the lists must reach three entries, or counting for team 2 would run past their
    // end.
    ASSERT_TRUE(world.CreateSoldier(0, 2, {0, 0, 0}, 0.0f));
    world.AddKill(2);
    world.AddDeath(2);
    world.AddSuicide(1);
    EXPECT_EQ(1, world.GetKills(2));
    EXPECT_EQ(1, world.GetDeaths(2));
    EXPECT_EQ(1, world.GetSuicides(1));
    EXPECT_EQ(3u, world.teamStats->kills.size());
}

TEST_F(WorldTest, TeamColoursAndNames) {
    // The first row exists already, so ten more make rows 0 to 10, and 11 is the first index
    // outside.
    for (int i = 0; i < 10; ++i) world.AddTeam();
    StartSlayer(world);
    const Vec3 red = world.TeamColour(1);
    EXPECT_TRUE(red.x == 1 && red.y == 0 && red.z == 0);
    const Vec3 black = world.TeamColour(9);
    EXPECT_TRUE(black.x == 0 && black.y == 0 && black.z == 0);
    const Vec3 white = world.TeamColour(10);
    EXPECT_TRUE(white.x == 1 && white.y == 1 && white.z == 1);
    EXPECT_EQ("VodEda3", world.GetTeamName(3));
    EXPECT_EQ("", world.GetTeamName(11));

    Profiles::List().clear();
    EXPECT_EQ("", world.GetTeamName(0));  // no profile to name the player's side
    Profiles::List().push_back(Profile{});
    Profiles::List().back().name = "Kivi";
    EXPECT_EQ("Kivi", world.GetTeamName(0));
    // Only one profile is in the list, so index 1 points past its end and the name must be empty
    // rather than read from there.
    world.setup.profileIndex = 1;
    EXPECT_EQ("", world.GetTeamName(0));
    // The profile list is global, so it is emptied for the tests that follow.
    Profiles::List().clear();
}

TEST_F(WorldTest, SoldiersGrowTheTableAndOutOfRangeTeamsAreRefused) {
    Soldier* soldier = world.CreateSoldier(2, 3, {1, 2, 3}, 0.5f);
    ASSERT_TRUE(soldier);
    // Team 3 needs rows 0 to 3, so the rows between are made as well.
    EXPECT_EQ(4, world.TeamCount());
    EXPECT_EQ((std::vector<Soldier*>{soldier}), world.teams[3]);
    EXPECT_EQ(3, soldier->team);
    EXPECT_NEAR(0.5f, soldier->GetHeading(), 1e-6f);
    EXPECT_EQ(3.0f, soldier->GetPosition().z);
    EXPECT_EQ(1, world.dirty[0]);

    // The row limit itself is the first refused index. A refusal must come before the table grows,
    // as two billion rows could not be made, and it leaves neither a row nor a soldier behind.
    for (int team : {-1, World::MaxTeamRows, 2000000000}) {
        EXPECT_FALSE(world.CreateSoldier(0, team, {0, 0, 0}, 0.0f)) << team;
    }
    EXPECT_EQ(4, world.TeamCount());
    EXPECT_EQ(1u, world.soldiers.size());
    EXPECT_TRUE(world.CreateSoldier(0, World::MaxTeamRows - 1, {0, 0, 0}, 0.0f));
    EXPECT_EQ(World::MaxTeamRows, world.TeamCount());
}

TEST_F(WorldTest, RespawnRevivesOnlyASoldierOfTheAskedTeam) {
    Soldier* enemy = world.CreateSoldier(1, 1, {0, 0, 0}, 0.0f);
    enemy->health = 0.0f;
    EXPECT_EQ(enemy, world.FindDeadSoldier());

    // The enemy's body stays where it lies; team 0 gets a new soldier.
    EXPECT_FALSE(world.RespawnSoldier({5, 5, 0}, 0, 2));
    EXPECT_EQ((std::vector<Soldier*>{enemy}), world.teams[1]);
    ASSERT_EQ(1u, world.teams[0].size());
    EXPECT_EQ(0.0f, enemy->health);

    // This time the dead soldier belongs to the asked team, so the same object is reused with a
    // new place and type.
    EXPECT_TRUE(world.RespawnSoldier({7, 8, 9}, 1, 3));
    EXPECT_GT(enemy->health, 0.0f);
    EXPECT_EQ(3, enemy->type);
    EXPECT_EQ(7.0f, enemy->GetPosition().x);
    EXPECT_EQ(nullptr, world.FindDeadSoldier());
    EXPECT_EQ(2u, world.soldiers.size());
}

TEST_F(WorldTest, SetAiEnabledFreezesEverySoldier) {
    Soldier* a = world.CreateSoldier(0, 0, {0, 0, 0}, 0.0f);
    Soldier* b = world.CreateSoldier(0, 1, {0, 0, 0}, 0.0f);
    world.SetAiEnabled(false);
    EXPECT_TRUE(a->frozen && b->frozen && !a->aiEnabled && !b->aiEnabled);
    world.SetAiEnabled(true);
    EXPECT_TRUE(!a->frozen && !b->frozen && a->aiEnabled);
}

TEST_F(WorldTest, GoalsStayPutWhileOthersComeAndGo) {
    world.AddTeam();
    world.ai.Init(&world);
    EXPECT_EQ(nullptr, world.AddGoal(2, {0, 0, 0}, 1.0f, 1));
    EXPECT_EQ(nullptr, world.AddGoal(-1, {0, 0, 0}, 1.0f, 1));
    AIGoal* first = world.AddGoal(1, {1, 2, 3}, 4.0f, 5);
    ASSERT_TRUE(first);
    std::vector<AIGoal*> later;
    // Forty additions would move goals stored by value in a growing vector. The teams hold them
    // through owning pointers, so the address in first stays valid.
    for (int i = 0; i < 40; ++i) later.push_back(world.AddGoal(1, {float(i), 0, 0}, 1.0f, 1));
    EXPECT_EQ(3.0f, first->position.z);
    EXPECT_EQ(4.0f, first->radius);
    EXPECT_EQ(5, first->wanted);
    EXPECT_EQ(2, first->kind);
    EXPECT_EQ(41, world.GoalCount());
    world.RemoveGoal(later[0]);
    EXPECT_EQ(40, world.GoalCount());
    EXPECT_EQ(first, world.GetTeamGoals(1)[0].get());
    // Removing the first of the later goals closes the gap, so index 1 now holds the one made with
    // x = 1.
    EXPECT_EQ(1.0f, world.GetTeamGoals(1)[1]->position.x);
}

TEST_F(WorldTest, DirtyCategoriesAreSentInTheirOrder) {
    // This value comes back from MarkDirty but never reaches the renderer.
    EXPECT_EQ(32, world.MarkDirty(32));
    // Marked out of order on purpose: the flush has a fixed order of its own.
    for (int category : {2, 16, 4, 8, 1}) world.MarkDirty(category);
    world.FlushDirty();
    EXPECT_EQ((std::vector<int>{1, 8, 4, 16, 2}), renderer.requests);
    world.FlushDirty();
    // A flush clears the marks, so a second one sends nothing.
    EXPECT_EQ(5u, renderer.requests.size());
    world.NotifyRenderPool(32);
    world.NotifyRenderPool(4);
    EXPECT_EQ(4, renderer.requests.back());
    EXPECT_EQ(6u, renderer.requests.size());
}

}  // namespace
