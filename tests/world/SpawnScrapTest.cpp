/*
 * Drives a game world through small scenarios and reads its public lists and fields back: spawn
 * points reviving dead soldiers, loose scrap smoking and being recycled, trees scattered on
 * terrain, dialogue from code and from files, and what is released on removal and on Clear. The
 * tests get `world` and helpers such as `Write` from the WorldTest fixture, set up state by
 * writing fields directly, and pass the elapsed seconds to the update calls themselves, so timing
 * does not depend on a real clock. The bone pool, the data fault reports and the player soldier
 * are reached through global functions instead of the world. Tests therefore compare the pool's
 * free count before and after, and pick out reports by file path.
 */
#include "core/DataFault.h"
#include "core/Random.h"
#include "model/Bone.h"
#include "model/BonePool.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/ModelCollision.h"
#include "tests/SourceRoot.h"
#include "tests/world/WorldFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/Soldier.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"
#include "world/Tree.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Two dead soldiers of team 0 compete for a point with a 2.5 second delay and a single revival.
// Both are dead before the first update, so the one created first is expected at the front of the
// queue.
TEST_F(WorldTest, SpawnQueueRevivesAfterTheDelay) {
    Soldier* first = world.CreateSoldier(2, 0, {0, 0, 0}, 0.0f);
    Soldier* second = world.CreateSoldier(2, 0, {0, 0, 0}, 0.0f);
    SpawnPoint* spawn = world.AddSpawnPoint({10, 20, 30}, 0, 2.5f, 1);
    spawn->points.push_back({10, 20, 30});
    first->health = 0.0f;
    second->health = 0.0f;

    // One revival left: one soldier is queued and the count stops at 0.
    world.UpdateSpawns(1.0f);
    ASSERT_EQ(1u, spawn->queue.size());
    EXPECT_EQ(first, spawn->queue.front().soldier);
    EXPECT_EQ(0, spawn->count);
    // The update that queues the soldier already counts towards the delay: after two calls 2.5 - 2
    // leaves 0.5, so nobody is revived and no rebuild is requested yet.
    world.UpdateSpawns(1.0f);
    EXPECT_EQ(0.0f, first->health);
    EXPECT_TRUE(renderer.rebuilds.empty());
    world.UpdateSpawns(1.0f);  // 2.5 - 3 < 0
    EXPECT_GT(first->health, 0.0f);
    // The soldier was created at z = 0, so 30 shows that it was moved to the spawn point and not
    // merely healed where it fell.
    EXPECT_EQ(30.0f, first->GetPosition().z);
    EXPECT_EQ(2, first->type);
    // Exactly one rebuild, covering PoolAll, comes from the revival; the list was still empty one
    // update earlier.
    EXPECT_EQ((std::vector<int>{PoolAll}), renderer.rebuilds);

    // Nothing left to give: the point goes, the other soldier stays dead.
    world.UpdateSpawns(1.0f);
    // `spawn` points to a removed object from here on and must not be read again.
    EXPECT_TRUE(world.spawnPoints.empty());
    EXPECT_EQ(0.0f, second->health);
    world.UpdateSpawns(100.0f);
    EXPECT_EQ(0.0f, second->health);
}

TEST_F(WorldTest, ARevivedSoldierIsNotQueuedAgainWhileAlive) {
    Soldier* soldier = world.CreateSoldier(0, 0, {0, 0, 0}, 0.0f);
    SpawnPoint* spawn = world.AddSpawnPoint({0, 0, 0}, 0, 0.5f, 3);
    soldier->health = 0.0f;
    // A zero-length update queues the soldier without using up any of the 0.5 second delay.
    // Queueing takes one of the three revivals, and the count must then stay at 2 because the
    // living soldier is not queued again.
    world.UpdateSpawns(0.0f);
    world.UpdateSpawns(1.0f);
    EXPECT_GT(soldier->health, 0.0f);
    world.UpdateSpawns(1.0f);
    EXPECT_TRUE(spawn->queue.empty());
    EXPECT_EQ(2, spawn->count);
}

TEST_F(WorldTest, ASoldierRemovedWhileQueuedIsForgotten) {
    Soldier* soldier = world.CreateSoldier(0, 0, {0, 0, 0}, 0.0f);
    SpawnPoint* spawn = world.AddSpawnPoint({0, 0, 0}, 0, 1.0f, 2);
    soldier->health = 0.0f;
    world.UpdateSpawns(0.0f);
    // The queue holds plain soldier pointers, so removal has to take the entry out. The long
    // update that follows would otherwise reach the delay and revive a soldier that no longer
    // exists.
    world.RemoveSoldier(soldier);
    EXPECT_TRUE(spawn->queue.empty());
    world.UpdateSpawns(5.0f);
}

// Spawns a piece of scrap of soldier type 1 at height z that smokes for `timer` seconds. The bone
// starts hidden so that a test can see SpawnScrap show it, and the hull gets two vertices away
// from the origin so that the inertia can come out above zero.
ScrapPiece* LoosePiece(World& world, float z, float timer) {
    RigidBody body;
    body.position = {0, 0, z};
    CollisionNode* node = AllocCollisionNode();
    node->hull.vertices = {{1, 0, 0}, {-1, 0, 0}};
    Bone* bone = NewBone();
    bone->hidden = 1;
    return world.SpawnScrap(bone, body, node, 1, timer);
}

TEST_F(WorldTest, ScrapSmokesOnTicks) {
    ScrapPiece* piece = LoosePiece(world, 0.0f, 100.0f);
    EXPECT_EQ(0, piece->bone->hidden);
    EXPECT_GT(piece->body.inertia.m[4], 0.0f);
    EXPECT_EQ((std::vector<ScrapPiece*>{piece}), world.scrap);

    // Smoke follows elapsed time, with a puff for each of these 0.06 second steps. The twelve
    // steps of 0.01 below add up to 0.12 seconds and give two puffs, not twelve.
    for (int i = 0; i < 3; ++i) world.UpdateScrap(0.06f);
    EXPECT_EQ(3u, world.particles.smoke.size());
    world.particles.smoke.clear();
    for (int i = 0; i < 12; ++i) world.UpdateScrap(0.01f);
    EXPECT_EQ(2u, world.particles.smoke.size());
    // This reference is valid only until the smoke list is cleared below.
    const SmokePuff& puff = world.particles.smoke.back();
    EXPECT_TRUE(puff.colour.x == 1.0f && puff.colour.y == 0.1f);  // soldier type 1
    EXPECT_LE(puff.size, 0.2f);

    world.particles.smoke.clear();
    // With the shared smoke timer at 0, two updates of no length still give two puffs. The piece's
    // own timer must not move, since no time has passed.
    world.scrapSmokeTimer = 0.0f;
    const float timer = piece->timer;
    world.UpdateScrap(0.0f);
    world.UpdateScrap(0.0f);
    EXPECT_EQ(2u, world.particles.smoke.size());
    EXPECT_EQ(timer, piece->timer);

    // A piece whose smoke runs out this call still smokes once; then no more.
    piece->timer = 0.03f;
    world.particles.smoke.clear();
    world.UpdateScrap(0.06f);
    world.UpdateScrap(0.06f);
    EXPECT_EQ(1u, world.particles.smoke.size());
    // The piece's timer stops at 0 and does not go on to 0.03 - 0.06 = -0.03.
    EXPECT_EQ(0.0f, piece->timer);
}

TEST_F(WorldTest, ScrapBelowTheWorldGoesBackToThePool) {
    LoosePiece(world, 0.0f, 0.0f);
    // Counted after the first piece has taken its bone, so the count matches again only if the
    // second piece's bone comes back. The first piece, at height 0, must survive the same update.
    const int freeBefore = BonePool::Instance().TotalFree();
    LoosePiece(world, -100.5f, 0.0f);
    world.UpdateScrap(0.01f);
    EXPECT_EQ(1u, world.looseScrap.size());
    EXPECT_EQ(1u, world.scrap.size());
    EXPECT_EQ(freeBefore, BonePool::Instance().TotalFree());
}

TEST_F(WorldTest, ScatteredTreesStandOnTreeGround) {
    const auto flat = [](float, float) { return 2.0f; };
    // The land spans x from -50 to 50 and y from 0 to 100 at a constant height of 2. The last
    // function decides whether the ground bears trees: 0.6 gives none, 0.4 takes them everywhere.
    FillTerrain(world.terrain, GridLand(10, -50.0f, 0.0f, 100.0f, flat, [](float, float) { return 0.6f; }));
    EXPECT_EQ(0, world.ScatterTrees(0.01f));
    FillTerrain(world.terrain, GridLand(10, -50.0f, 0.0f, 100.0f, flat, [](float, float) { return 0.4f; }));
    // Every one of the 100 tries over tree ground plants a tree, also a try drawn on the land's far
    // edge: seed 26 draws one at y = 100, seed 374 one at x = 50.
    int planted = 0;
    // ScatterTrees returns the running total and not the number just added, so the expected values
    // are 100, 200 and 300. An area of 100 by 100 at a density of 0.01 makes 100 tries per call.
    // Seeding before each call fixes the positions drawn.
    for (const unsigned seed : {1u, 26u, 374u}) {
        SeedGameRandom(seed);
        planted += 100;
        EXPECT_EQ(planted, world.ScatterTrees(0.01f)) << "seed " << seed;
    }
    for (Tree* tree : world.trees) {
        // Trees are sunk 0.1 into the ground, which lies at height 2.
        EXPECT_NEAR(1.9f, tree->GetPosition().z, 1e-6f);
        EXPECT_TRUE(tree->GetPosition().x >= -50.0f && tree->GetPosition().x <= 50.0f);
    }
    // A density of 0 adds nothing and returns the 300 already standing. Loading another terrain
    // then drops them, as they were placed for the old ground.
    EXPECT_EQ(planted, world.ScatterTrees(0.0f));
    world.LoadTerrain("data\\models\\land\\land03.mbm");
    EXPECT_TRUE(world.trees.empty());
}

TEST_F(WorldTest, MessagesQueueAndStart) {
    // Dialogue is stopped first, so that `active` being true below can only come from ShowMessage.
    world.dialogue.Stop();
    world.ShowMessage(4.0f, "Hello %s", "Kivi");
    ASSERT_EQ(1u, world.dialogue.lines.size());
    const DialogueLine& line = world.dialogue.lines.front();
    EXPECT_EQ("data\\ui\\avatar.png", line.avatar);
    EXPECT_EQ("Rurorevar", line.speaker);
    EXPECT_EQ(420.0f, line.text.width);
    EXPECT_EQ(24, line.text.size);
    // The text is kept as its format, with the placeholder still in it, and is not expanded when
    // the message is queued.
    EXPECT_EQ("Hello %s", line.text.format);
    EXPECT_TRUE(world.dialogue.active);
    EXPECT_EQ(4.0f, world.dialogue.remaining);
    world.SkipMessage();
    EXPECT_EQ(0.0f, world.dialogue.remaining);
}

TEST_F(WorldTest, DialogueFilesReplaceTheQueue) {
    world.ShowMessage(1.0f, "old", "");
    // A file that cannot be opened leaves the queued line in place; only the readable file below
    // replaces it.
    world.LoadDialogue(folder + "/none.txt");
    EXPECT_EQ(1u, world.dialogue.lines.size());

    // The count announces more lines than the file holds.
    const std::string path = Write("dialogue.txt", "lines\t9\n"
                                                   "seconds\tavatar\tname\ttext\n"
                                                   "5.5\ta\tb\t\"Press %i to jump\" 7\n"
                                                   "120 x y \"Well done\"\n");
    // Loading only fills the queue. Dialogue stopped beforehand must still be inactive at the end.
    world.dialogue.Stop();
    world.LoadDialogue(path);
    ASSERT_EQ(2u, world.dialogue.lines.size());
    const DialogueLine& first = world.dialogue.lines.front();
    EXPECT_EQ(5.5f, first.seconds);
    EXPECT_EQ("Press %i to jump", first.text.format);
    // The 7 after the quoted text becomes the argument for %i. Fields may be parted by tabs, as in
    // this line, or by spaces, as in the next one.
    EXPECT_EQ(std::vector<int>{7}, first.text.integers);
    // The speaker stays the fixed one, although the file's name column says "b".
    EXPECT_EQ("Rurorevar", first.speaker);
    EXPECT_EQ(120.0f, world.dialogue.lines.back().seconds);
    EXPECT_EQ("Well done", world.dialogue.lines.back().text.format);
    EXPECT_FALSE(world.dialogue.active);
}

// A line of "inf" seconds would wait for ever and "nan" would never count down: both are bounded,
// and what the file could not give is reported with its line. The world's update then plays the
// lines through.
TEST_F(WorldTest, DialogueTimesAreBoundedAndFaultsReported) {
    const std::string path = Write("dialogue.txt", "lines\t5\n"
                                                   "seconds\tavatar\tname\ttext\n"
                                                   "inf\ta\tb\t\"Forever\"\n"
                                                   "nan\ta\tb\t\"Never\"\n"
                                                   "abc\ta\tb\t\"No number\"\n"
                                                   "1e999\ta\tb\t\"Huge\"\n");
    world.LoadDialogue(path);
    ASSERT_EQ(world.dialogue.lines.size(), 4u);
    std::vector<float> seconds;
    for (const DialogueLine& line : world.dialogue.lines) seconds.push_back(line.seconds);
    // Infinite and overflowing times are cut to 3600 seconds, while nan and text that is no number
    // become 0. The four lines are kept in file order.
    EXPECT_EQ(seconds, (std::vector<float>{3600.0f, 0.0f, 0.0f, 3600.0f}));
    const std::vector<std::string> reported = ReportedDataFaults();
    for (const std::string& start :
         {path + ":3: the seconds inf", path + ":4: the seconds \"nan\"", path + ":5: the seconds \"abc\"",
          path + ":6: the seconds 1e999", path + ":7: the file ends before the line; 5 lines were counted, 4 read"}) {
        EXPECT_EQ(1, std::count_if(reported.begin(), reported.end(),
                                   [&](const std::string& text) { return text.rfind(start, 0) == 0; }))
            << start;
    }
    world.dialogue.Start();
    // Two lines of 3600 seconds at four updates a second need 28800 updates; the 8 extra leave
    // room for the zero-second lines and the changes between lines. The bound keeps a line that
    // never ends from hanging the test.
    for (int frame = 0; frame < 2 * 3600 * 4 + 8 && world.dialogue.active; ++frame) world.Update(0.25f);
    EXPECT_FALSE(world.dialogue.active) << "every line has ended";

    // The shipped lessons' lines read without a fault.
    for (const char* name : {"dialogue01.txt", "dialogue01_pad.txt", "dialogue02.txt", "dialogue03.txt",
                             "dialogue03_pad.txt", "dialogue04.txt"}) {
        const std::string shipped = std::string(SourceRoot) + "/data/dialogue/" + name;
        world.LoadDialogue(shipped);
        EXPECT_FALSE(world.dialogue.lines.empty()) << name;
        // Only reports that begin with this file's path count as a failure, so the faults provoked
        // above do not matter here.
        for (const std::string& text : ReportedDataFaults()) EXPECT_NE(0u, text.rfind(shipped, 0)) << text;
    }

    const std::string missing = folder + "/none.txt";
    world.LoadDialogue(missing);
    const std::vector<std::string> after = ReportedDataFaults();
    EXPECT_EQ(1, std::count(after.begin(), after.end(),
                            missing + ": the file cannot be opened; the dialogue stays as it was\n"));
}

// A line count beyond int or below 0 would wrap or read as 0 and lose lines without a word: it is
// told with its line, and the lines the file holds are read up to its empty line.
TEST_F(WorldTest, ADialogueCountThatIsNoWholeNumberIsToldAndTheLinesAreRead) {
    // The first value is 2^32 + 2 and would wrap to 2 in 32 bits, the second is one more than the
    // largest 32-bit int, and the third does not fit 64 bits either. The last two are a negative
    // count and text with a digit in it.
    const char* const counts[] = {"4294967298", "2147483648", "99999999999999999999", "-1", "x5"};
    for (std::size_t i = 0; i < std::size(counts); ++i) {
        SCOPED_TRACE(counts[i]);
        std::string text = std::string("lines\t") + counts[i] + "\nseconds\tavatar\tname\ttext\n";
        for (int line = 1; line <= 5; ++line)
            text += std::to_string(line) + "\ta\tb\t\"Line " + std::to_string(line) + "\"\n";
        // Each count gets a file of its own, so its reports can be told apart by path. The added
        // newline makes the empty line that ends the reading when the count is of no use.
        const std::string path = Write("count" + std::to_string(i) + ".txt", text + "\n");
        world.LoadDialogue(path);
        ASSERT_EQ(world.dialogue.lines.size(), 5u);
        EXPECT_EQ(world.dialogue.lines.back().text.format, "Line 5");
        std::vector<std::string> told;
        for (const std::string& reported : ReportedDataFaults())
            if (reported.rfind(path + ":", 0) == 0) told.push_back(reported);
        // Comparing the whole list also proves that the bad count is the only thing reported for
        // this file.
        EXPECT_EQ(told,
                  std::vector<std::string>{path + ":1: the line count \"" + counts[i] +
                                           "\" is no whole number of lines; the lines the file holds are read\n"});
    }
}

// What the soldier carries leaves the world's lists together with it, while a weapon already lying
// on the ground stays in both lists. The player soldier must become null, or it would point to the
// removed soldier.
TEST_F(WorldTest, RemovingASoldierTakesWhatItDroppedAlong) {
    Soldier* soldier = world.CreateSoldier(0, 0, {0, 0, 0}, 0.0f);
    Weapon* lying = world.CreateWeapon(1, 1);
    world.AddDroppedWeapon(lying);
    soldier->weapons.push_back(world.CreateWeapon(2, 1));
    soldier->grenades.push_back(world.CreateGrenadePickup());
    SetPlayerSoldier(soldier);
    world.RemoveSoldier(soldier);
    EXPECT_EQ((std::vector<Weapon*>{lying}), world.weapons);
    EXPECT_EQ((std::vector<Weapon*>{lying}), world.droppedWeapons);
    EXPECT_TRUE(world.grenadePickups.empty());
    EXPECT_TRUE(world.soldiers.empty());
    EXPECT_TRUE(world.teams[0].empty());
    EXPECT_EQ(nullptr, GetPlayerSoldier());
}

// Puts entries in the world's lists, some through its methods and some by pushing straight into
// them, then expects Clear to empty the lists and return the bones of the scrap the world still
// holds.
TEST_F(WorldTest, ClearLeavesNothingBehind) {
    Soldier* soldier = world.CreateSoldier(0, 1, {0, 0, 0}, 0.0f);
    soldier->weapons.push_back(world.CreateWeapon(2, 1));
    world.AddDroppedWeapon(world.CreateWeapon(Weapon::FlagKind, 1));
    world.AddDroppedGrenade(world.CreateGrenadePickup());
    world.CreateVehicle(0, {0, 0, 0}, 0.0f);
    world.CreateGeneric("data\\models\\objects\\flag_base.mbm", {0, 0, 0}, 0.0f);
    world.AddSpawnPoint({0, 0, 0}, 1, 1.0f, 1);
    world.AddWater({}, {}, {}, {});
    world.AddGrass({}, {}, {}, {}, 1.0f);
    world.AddTreeArea({}, {}, {}, {}, 1.0f);
    world.trees.push_back(new Tree);
    LoosePiece(world, 0.0f, 1.0f);
    // A piece taken up: its bone stays its holder's.
    Bone* heldBone = NewBone();
    world.TakeScrap(world.SpawnScrap(heldBone, {}, nullptr, 0, 0.0f));
    world.vehicleDebris.push_back(new ScrapPiece{NewBone(), {}, AllocCollisionNode(), 0, 0.0f});
    // This piece has no collision node, unlike the vehicle debris above, so Clear has to cope with
    // both cases.
    world.genericDebris.push_back(new ScrapPiece{NewBone(), {}, nullptr, 0, 0.0f});
    // Counted once every bone is taken, the held one included. Clear may give back three but not
    // the held bone, which would make it four; the test frees that one itself, after the
    // comparison.
    const int freeBones = BonePool::Instance().TotalFree();

    world.Clear();
    EXPECT_EQ(0, world.TeamCount());
    EXPECT_TRUE(world.soldiers.empty() && world.vehicles.empty() && world.genericObjects.empty() &&
                world.controlPoints.empty() && world.weapons.empty() && world.droppedWeapons.empty() &&
                world.flags.empty() && world.grenadePickups.empty() && world.droppedGrenades.empty() &&
                world.spawnPoints.empty() && world.waters.empty() && world.grasses.empty() && world.treeAreas.empty() &&
                world.trees.empty() && world.scrap.empty() && world.looseScrap.empty() && world.vehicleDebris.empty() &&
                world.genericDebris.empty());
    EXPECT_EQ(freeBones + 3, BonePool::Instance().TotalFree());  // the loose piece's and both debris bones
    FreeBone(heldBone);
}

}  // namespace
