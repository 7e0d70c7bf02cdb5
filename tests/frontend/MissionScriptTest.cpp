/*
 * Drives the mission rules frame by frame against a fake world and a fake heads-up display. A test
 * binds the script to both, alters the world's plain fields, calls Update with a time step and
 * reads back what the script asked of the fakes or left in its own stage, hint and respawn fields.
 * Stage time passes through those steps, so limits are pinned by steps that fall just short of
 * them and just past them. The rest checks how a win changes a profile's soldier counts and
 * unlocked missions, directly and through the script.
 */
#include "frontend/MissionScript.h"
#include "app/Profile.h"
#include "app/Profiles.h"
#include "core/DataFault.h"
#include "frontend/MissionRecord.h"
#include "tests/frontend/FakeMission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <ostream>
#include <sstream>
#include <tuple>

namespace {

// The arguments of the latest campaign return and the number of calls so far. The starting values
// differ from the 4, 2 and 0 a tutorial win reports, so a call that never came cannot pass for
// one.
struct Returned {
    int page = -1;
    int profile = -2;
    int gameType = -1;
    int calls = 0;
};

class MissionRules : public testing::Test {
protected:
    void Start(int gameType, int missionIndex) {
        world.setup.gameType = gameType;
        world.setup.missionIndex = missionIndex;
        world.setup.profileIndex = 2;
        script.Bind(&world, &hud, [this] { return NextRandom(); });
        script.SetCampaignReturn([this](int page, int profile, int type) {
            returned = {page, profile, type, returned.calls + 1};
        });
    }
    // Deals out the prepared numbers in order and starts over at the end. With none prepared it
    // gives 0 and leaves drawn alone, so a list filled in after PlayToGoal is still read from its
    // first number.
    int NextRandom() { return randoms.empty() ? 0 : randoms[drawn++ % randoms.size()]; }
    // Plays a mission from its opening to the goal stage with the dialogue read out.
    void PlayToGoal() {
        script.Update(0.0f);
        script.Update(3.1f);
        world.dialogueActive = false;
        script.Update(1.1f);
        ASSERT_EQ(3, script.stage);
    }

    FakeMissionWorld world;
    FakeMissionHud hud;
    MissionScript script;
    Returned returned;
    std::vector<int> randoms;
    std::size_t drawn = 0;
};

// One tutorial mission: its index counted from 0, the dialogue file and number of hints expected
// of it, and the step that meets its goal. meetGoal calls Update itself and must leave the script
// at stage 4.
struct MissionCase {
    int index;
    const char* dialogue;
    std::size_t hints;
    std::function<void(FakeMissionWorld&, MissionScript&)> meetGoal;
};

// Named by its mission in test listings rather than by its bytes.
void PrintTo(const MissionCase& mission, std::ostream* out) { *out << "mission " << mission.index + 1; }

class EveryTutorial : public MissionRules, public testing::WithParamInterface<MissionCase> {};

TEST_P(EveryTutorial, WalksItsStagesFromFadeInToTheCampaign) {
    const MissionCase& mission = GetParam();
    Start(0, mission.index);
    struct Frame {
        float dt;
        // False clears the world's flag before the update; true leaves it as it stands, so the
        // script goes on waiting.
        bool dialogueActive;
        int stage;
        std::size_t fades;
        bool input;
    };
    // The steps add up around the limits: 2.9 seconds stay in stage 1 and 3.1 reach stage 2; after
    // the reading, 0.5 stays and 1.1 goes on.
    const Frame frames[] = {
        {0.0f, false, 1, 1, false},  // opening: fade in, input off
        {2.9f, false, 1, 1, false},  // the pause before the dialogue
        {0.2f, false, 2, 1, false},  // the dialogue starts
        {5.0f, true, 2, 1, false},   // waits while it is read
        {0.5f, false, 2, 1, false},  // then a second's pause
        {0.6f, false, 3, 1, true},   // goal: input back on
    };
    for (const Frame& frame : frames) {
        if (!frame.dialogueActive) world.dialogueActive = false;
        script.Update(frame.dt);
        EXPECT_EQ(frame.stage, script.stage) << frame.dt;
        EXPECT_EQ(frame.fades, hud.fades.size()) << frame.dt;
        EXPECT_EQ(frame.input, world.inputEnabled) << frame.dt;
    }
    EXPECT_EQ(mission.dialogue, world.dialogueFile);
    EXPECT_TRUE(hud.fades[0].fadeOut);
    EXPECT_FLOAT_EQ(2.0f, hud.fades[0].seconds);
    EXPECT_EQ(mission.hints, script.hintShown.size());
    EXPECT_EQ(1, world.controllerSteps);

    script.Update(0.1f);
    EXPECT_EQ(3, script.stage) << "goal not met yet";
    mission.meetGoal(world, script);
    EXPECT_EQ(4, script.stage);
    EXPECT_TRUE(hud.missionComplete);
    EXPECT_FALSE(hud.hudVisible);

    script.Update(4.9f);
    EXPECT_EQ(4, script.stage);
    script.Update(0.2f);
    ASSERT_EQ(5, script.stage);
    ASSERT_EQ(2u, hud.fades.size());
    EXPECT_FALSE(hud.fades[1].fadeOut);
    EXPECT_EQ(0xFF000000u, hud.fades[1].argb);
    // The return waits for the closing fade: 1.1 seconds into stage 5 nothing has been called, at
    // 1.3 the call is made.
    script.Update(1.1f);
    EXPECT_EQ(0, returned.calls);
    script.Update(0.2f);
    EXPECT_EQ(6, script.stage);
    EXPECT_EQ(1, returned.calls);
    EXPECT_EQ(std::make_tuple(4, 2, 0), std::make_tuple(returned.page, returned.profile, returned.gameType));
    script.Update(1.0f);
    EXPECT_EQ(1, returned.calls) << "done stays done";
}

void WipeOutEnemies(FakeMissionWorld& world, MissionScript& script) {
    world.alive[1] = 0;
    script.Update(0.1f);
}

INSTANTIATE_TEST_SUITE_P(Missions, EveryTutorial,
                         testing::Values(MissionCase{0, "data\\dialogue\\dialogue01.txt", 4, WipeOutEnemies},
                                         MissionCase{1, "data\\dialogue\\dialogue02.txt", 3,
                                                     [](FakeMissionWorld& world, MissionScript& script) {
                                                         world.alive[0] = 11;
                                                         script.Update(0.1f);
                                                     }},
                                         MissionCase{2, "data\\dialogue\\dialogue03.txt", 3, WipeOutEnemies},
                                         MissionCase{3, "data\\dialogue\\dialogue04.txt", 1,
                                                     [](FakeMissionWorld& world, MissionScript& script) {
                                                         // Reaching this point sets off a last line, so the
                                                         // goal takes two updates: the first stays at stage
                                                         // 3, and the second moves on because the line is
                                                         // over.
                                                         world.position = {70.58f, -90.36f, -10.0f};
                                                         script.Update(0.1f);
                                                         EXPECT_EQ(3, script.stage)
                                                             << "the hint's line is still being read";
                                                         world.dialogueActive = false;
                                                         script.Update(0.1f);
                                                     }}));

// Runs the opening with a soldier, whose weapons are discarded once, and then with none. The
// second script is also bound without a random source or a campaign return, and must reach stage 1
// touching neither weapons nor camera.
TEST_F(MissionRules, FirstMissionStartsUnarmedAndSurvivesWithoutASoldier) {
    Start(0, 0);
    script.Update(0.0f);
    EXPECT_EQ(1, world.weaponsDiscarded);

    FakeMissionWorld empty;
    empty.controlled = false;
    empty.setup.gameType = 0;
    MissionScript bare;
    bare.Bind(&empty, &hud);
    bare.Reset();
    bare.Update(0.0f);
    EXPECT_EQ(1, bare.stage);
    EXPECT_EQ(0, empty.weaponsDiscarded);
    EXPECT_EQ(0, empty.cameraMoves);
}

TEST_F(MissionRules, FirstMissionHintsShowOnceEach) {
    Start(0, 0);
    PlayToGoal();
    struct Step {
        std::function<void()> change;
        std::vector<std::string> newLines;
    };
    // The steps run on one script and their changes pile up: the soldier stays by the point and
    // the side stays at four while later steps run, so a hint that repeated would show as an extra
    // line.
    const Step steps[] = {
        {[] {}, {}},
        {[this] { world.kills = 1; }, {"Nice Kill Soldier.", "Pick up the pieces to create new soldiers."}},
        {[this] { world.grenades = 2; }, {"Hey you picked up some new grenades"}},
        {[this] { world.grenades = 1; }, {}},
        {[this] {
             // 7.1 away along y is still too far; 6.9, in the next step, is near enough.
             world.position = {144.4f, -40.01f + 7.1f, 11.09f};
         },
         {}},
        {[this] {
             world.position = {144.4f, -40.01f + 6.9f, 11.09f};
         },
         {"This is it! Flush them all out!"}},
        {[this] {
             world.playerSideTypes = {0, 1, 2};
         },
         {}},
        {[this] {
             world.playerSideTypes = {0, 1, 2, 3};
         },
         {"Keep building your soldiers. You will need the reinforcements"}},
        {[this] { world.kills = 2; }, {}},
    };
    for (const Step& step : steps) {
        const std::size_t before = world.messages.size();
        step.change();
        script.Update(0.1f);
        ASSERT_EQ(before + step.newLines.size(), world.messages.size());
        for (std::size_t i = 0; i < step.newLines.size(); ++i) {
            EXPECT_EQ(step.newLines[i], world.messages[before + i].second);
        }
        EXPECT_EQ(0, world.grenades) << "grenades never stay carried";
    }
}

TEST_F(MissionRules, SecondMissionCounterShowsTheSideLessThePlayerUpToTen) {
    Start(0, 1);
    // One is taken off for the player and the result kept within 0 and 10: 0 standing shows 0
    // rather than -1, 11 shows 10 and 40 still 10.
    const std::pair<int, int> aliveToShown[] = {{0, 0}, {1, 0}, {2, 1}, {11, 10}, {12, 10}, {40, 10}};
    for (const auto& [alive, shown] : aliveToShown) {
        world.alive[0] = alive;
        EXPECT_EQ(shown, script.SoldierCounter()) << alive;
    }
    world.alive[0] = 6;
    EXPECT_EQ("5 / 10", script.SoldierCounterText());
}

TEST_F(MissionRules, SecondMissionBringsThreeEnemiesOfTeamOneWhenFewerThanThreeStand) {
    Start(0, 1);
    PlayToGoal();
    // Per enemy: area, two for y, two for x, type.
    randoms = {1, 32767, 0, 0, 32767, 5, 2, 0, 32767, 32767, 0, 2, 3, 0, 0, 0, 0, 7};
    world.alive[1] = 2;
    script.Update(0.1f);
    ASSERT_EQ(3u, world.respawns.size());
    for (const auto& respawn : world.respawns) EXPECT_EQ(1, respawn.team);
    // Each offset is the first number less the second, scaled so that 32767 is worth 20. For the
    // first enemy y gets 32767 - 0, or +20, and x gets 0 - 32767, or -20. Areas 1 and 3 share the
    // centre 3.99, 55.15, and the third enemy, with equal numbers, stands right on it.
    const Vec3 expected[3] = {
        {3.99f - 20.0f, 55.15f + 20.0f, 100.0f}, {20.0f - 2.23f, -20.0f - 26.86f, 100.0f}, {3.99f, 55.15f, 100.0f}};
    const int types[3] = {4, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(expected[i].x, world.respawns[i].point.x, 1e-3f) << i;
        EXPECT_NEAR(expected[i].y, world.respawns[i].point.y, 1e-3f) << i;
        EXPECT_FLOAT_EQ(100.0f, world.respawns[i].point.z);
        EXPECT_EQ(types[i], world.respawns[i].type) << i;
    }
    script.Update(0.1f);
    EXPECT_EQ(3u, world.respawns.size()) << "five stand now";
}

TEST_F(MissionRules, FourthMissionWalksTheSoldierUnderAFollowingCamera) {
    Start(0, 3);
    world.position = {10.0f, 0.0f, 0.0f};
    script.Update(0.0f);
    EXPECT_TRUE(world.aiEnabled);
    script.Update(0.1f);
    // With the soldier at x = 10 the eye stands 6 behind him, at 4, and looks at a point 1000
    // further on.
    EXPECT_NEAR(10.0f - 6.0f, world.cameraEye.x, 1e-4f);
    EXPECT_NEAR(2.7f, world.cameraEye.z, 1e-4f);
    EXPECT_NEAR(1000.0f, world.cameraTarget.x - world.cameraEye.x, 1e-2f);
    script.Update(3.0f);
    EXPECT_FLOAT_EQ(1.0f, world.walk.x);
    world.dialogueActive = false;
    script.Update(1.1f);
    // Counted after the update that enters the goal stage, so that a camera move made during that
    // update is not held against the script.
    const int moves = world.cameraMoves;
    script.Update(0.1f);
    EXPECT_EQ(moves, world.cameraMoves) << "the player has the camera from the goal stage on";

    world.controlled = false;
    script.Reset();
    script.Update(0.0f);
    script.Update(3.1f);
    EXPECT_EQ(2, script.stage) << "a soldier killed in the dialogue leaves nothing to follow";
}

TEST_F(MissionRules, ResetRestartsFromTheOpeningLookingFromTheSoldier) {
    Start(0, 0);
    PlayToGoal();
    // With the soldier at 1, 2, 3 the eye has to be 5 above him, at 8, and the target 1000 ahead,
    // at 1001. Reset places the camera itself, with no update in between.
    world.position = {1.0f, 2.0f, 3.0f};
    script.Reset();
    EXPECT_EQ(0, script.stage);
    EXPECT_TRUE(script.hintShown.empty());
    EXPECT_NEAR(8.0f, world.cameraEye.z, 1e-5f);
    EXPECT_NEAR(1001.0f, world.cameraTarget.x, 1e-2f);
    script.Update(0.0f);
    EXPECT_EQ(1, script.stage);
    EXPECT_FALSE(world.inputEnabled);
}

TEST_F(MissionRules, OtherMissionIndicesAndFlagGamesRunNothing) {
    // Index 4 lies one past the last tutorial and -1 before the first; type 2 is the Flag game.
    // The passes share one display, so a fade started by one pair would also show in the next.
    for (const auto& [type, index] : {std::pair{0, 4}, std::pair{0, -1}, std::pair{2, 0}}) {
        Start(type, index);
        script.Reset();
        script.Update(1.0f);
        EXPECT_EQ(0, script.stage);
        EXPECT_TRUE(hud.fades.empty());
    }
}

class SlayerRules : public MissionRules {
protected:
    // Fields filled in after Start still count, because the script is bound to the world by
    // pointer. Each spawn record is a point and a delay in seconds; the points differ in x so that
    // a test can tell which record was drawn.
    void SetUp() override {
        Start(1, 0);
        world.setup.timeLimit = 100;
        world.spawns = {{{1.0f, 0.0f, 0.0f}, 2.0f}, {{2.0f, 0.0f, 0.0f}, 3.0f}, {{3.0f, 0.0f, 0.0f}, 4.0f}};
    }
};

TEST_F(SlayerRules, AWipedOutTeamComesBackAtASeededSpawnAfterItsDelay) {
    randoms = {5};  // 5 % 3 picks the last record
    world.alive = {0, 2};
    script.Update(0.1f);
    ASSERT_EQ(1u, script.respawnQueue.size());
    EXPECT_EQ(std::vector<float>{2.5f}, hud.scoreTableHolds);
    EXPECT_FLOAT_EQ(3.0f, script.respawnQueue.front().point.x);
    script.Update(3.8f);
    EXPECT_TRUE(world.respawns.empty());
    script.Update(0.2f);
    ASSERT_EQ(1u, world.respawns.size());
    EXPECT_EQ(0, world.respawns[0].team);
    EXPECT_EQ(0, world.respawns[0].type);
    EXPECT_TRUE(script.respawnQueue.empty());
    EXPECT_EQ(1u, hud.scoreTableHolds.size());
}

TEST_F(SlayerRules, TwoWipedOutTeamsEachQueueOneAndOnlyThePlayersShowsTheTable) {
    randoms = {0, 1};
    world.alive = {0, 0};
    script.Update(0.1f);
    // Both teams are still down here, and a team already waiting must not be queued again.
    script.Update(0.1f);
    ASSERT_EQ(2u, script.respawnQueue.size());
    EXPECT_EQ(1, script.respawnQueue.back().team);
    EXPECT_FLOAT_EQ(2.0f, script.respawnQueue.back().point.x);
    EXPECT_EQ(1u, hud.scoreTableHolds.size());
}

// A record is picked by the draw's remainder by the number of records, which has no meaning for an
// empty list; the teams stay unqueued and the table unshown.
TEST_F(SlayerRules, ALevelWithoutSpawnRecordsQueuesNobody) {
    world.spawns.clear();
    world.alive = {0, 0};
    script.Update(0.1f);
    EXPECT_TRUE(script.respawnQueue.empty());
    EXPECT_TRUE(hud.scoreTableHolds.empty());
}

TEST_F(SlayerRules, TheTimeLimitEndsTheGameOnlyFromPlayAndKeyHAlways) {
    struct Case {
        float clock;
        int modeBefore;
        int key;
        int modeAfter;
    };
    // The limit counts as reached at exactly 100. In mode 1, which is not play, 150 seconds change
    // nothing, while the key ends the game from either mode and long before the limit.
    const Case cases[] = {
        {99.0f, MissionHud::PlayMode, -1, MissionHud::PlayMode},
        {100.0f, MissionHud::PlayMode, -1, MissionHud::EndOfGameMode},
        {150.0f, 1, -1, 1},
        {10.0f, MissionHud::PlayMode, MissionScript::HKey, MissionHud::EndOfGameMode},
        {10.0f, 1, MissionScript::HKey, MissionHud::EndOfGameMode},
    };
    for (const Case& c : cases) {
        world.clock = c.clock;
        hud.mode = c.modeBefore;
        world.pressedKey = c.key;
        script.Update(0.1f);
        EXPECT_EQ(c.modeAfter, hud.mode) << c.clock << " " << c.modeBefore;
    }
}

TEST(MissionWin, ReplacesTheLastWinsSoldiersAndOpensTheNextMission) {
    Profile profile;
    profile.missions[0] = {{true, 0.0f}, {false, 0.0f}, {false, 0.0f}};
    const int totals[6] = {5, 3, 0, 1, 0, 2};
    const int lastWin[6] = {2, 1, 0, 1, 0, 0};
    std::copy(totals, totals + 6, profile.roster);
    std::copy(lastWin, lastWin + 6, profile.squad);

    RecordMissionWin(profile, {0, 0, 2, 5, 9, -1}, 0, 1);
    // Each total loses the soldiers of the last win and gains those of this one: type 1 goes 3 - 1
    // + 0 = 2 and type 5 goes 2 - 0 + 1 = 3. The types 9 and -1 lie outside the six and are
    // skipped.
    const int expectedTotals[6] = {5, 2, 1, 0, 0, 3};
    const int expectedSquad[6] = {2, 0, 1, 0, 0, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(expectedTotals[i], profile.roster[i]) << i;
        EXPECT_EQ(expectedSquad[i], profile.squad[i]) << i;
    }
    EXPECT_TRUE(profile.missions[0][2].unlocked);
    EXPECT_FALSE(profile.missions[0][1].unlocked);

    RecordMissionWin(profile, {}, 0, 2);
    EXPECT_EQ(3u, profile.missions[0].size()) << "the last mission opens nothing";
    EXPECT_EQ(0, profile.squad[0]);
    EXPECT_EQ(3, profile.roster[0]);
}

// 1 - 3 is held at 0 before the new soldier is added, giving 1 and not -1.
TEST(MissionWin, TotalsSpentBelowTheLastWinsSoldiersStayAtZero) {
    Profile profile;
    profile.roster[1] = 1;
    profile.squad[1] = 3;
    RecordMissionWin(profile, {1}, 0, 0);
    EXPECT_EQ(1, profile.roster[1]);
    EXPECT_EQ(1, profile.squad[1]);
}

// MissionWon works without the stages being played through: it records the side found in the
// world, two of type 3, and makes the campaign return as well.
TEST_F(MissionRules, AWonMissionIsRecordedInThePlayedProfile) {
    Profile profile;
    profile.missions[0] = {{true, 0.0f}, {false, 0.0f}};
    world.playerSideTypes = {3, 3};
    Start(0, 0);
    script.SetProfile(&profile);
    script.MissionWon();
    EXPECT_EQ(2, profile.roster[3]);
    EXPECT_TRUE(profile.missions[0][1].unlocked);
    EXPECT_EQ(1, returned.calls);
}

// Counts a hand-edited profile may hold at int's ends: the win is recorded without wrapping them and
// the profile writes back counts its reader takes.
TEST_F(MissionRules, AWinOverCountsAtIntsEndsHoldsThem) {
    struct Case {
        int squad;
        int roster;
        int expectedRoster;
    };
    // INT_MIN less INT_MAX does not fit an int, so the third row must come to 0 before the soldier
    // is added; in the fourth the difference is a true 0.
    const Case cases[] = {
        {0, INT_MAX, INT_MAX},  // the win's soldier cannot be added
        {1, INT_MIN, 1},        // spent below the last win: 0, then the win's soldier
        {INT_MAX, INT_MIN, 1},
        {INT_MAX, INT_MAX, 1},
    };
    for (const Case& c : cases) {
        std::ostringstream file;
        file << "1\nHeld\n0\n0\n0\n2 1 0 0 0\n0\n0\n";
        for (int type = 0; type < Profile::UnitTypeCount; ++type)
            file << (type == 3 ? c.squad : 0) << ' ' << (type == 3 ? c.roster : 0) << '\n';
        file << "shitty\n";
        std::vector<Profile> profiles;
        std::istringstream in(file.str());
        ASSERT_TRUE(Profiles::Parse(in, profiles));
        ASSERT_EQ(1u, profiles.size());
        world.playerSideTypes = {3};
        Start(0, 0);
        script.SetProfile(&profiles[0]);
        script.MissionWon();
        EXPECT_EQ(c.expectedRoster, profiles[0].roster[3]) << c.squad << " " << c.roster;
        EXPECT_EQ(1, profiles[0].squad[3]);

        std::ostringstream saved;
        Profiles::Write(saved, profiles);
        std::vector<Profile> reread;
        std::istringstream back(saved.str());
        ASSERT_TRUE(Profiles::Parse(back, reread));
        EXPECT_EQ(c.expectedRoster, reread[0].roster[3]);
    }
    // The report is searched for, not compared with the whole list, so other reported faults do
    // not matter. It belongs to the first row, whose count is already at the top.
    const std::vector<std::string> told = ReportedDataFaults();
    EXPECT_NE(told.end(),
              std::find(told.begin(), told.end(),
                        "profile Held: the count of soldier type 3 cannot grow and is held at 2147483647\n"));
}

}  // namespace
