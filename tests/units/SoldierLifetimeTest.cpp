/*
 * Checks that pointers between objects of a running world are let go when their object ends:
 * seats, weapons, grenades, scrap, shots, squads and flags. A typical test sets up a hold, ends
 * the object by a kill, a removal or a cleared alive mark, and looks at the holder, in most cases
 * after a world.Update. Some tests finish with an update that has no check after it; it gives the
 * world a frame in which a leftover pointer would be used. The fixture adds one vehicle type with
 * two seats and the helpers that count who holds or lists an object.
 */
#include "model/BoneNames.h"
#include "tests/units/SoldierFixture.h"
#include "units/Projectile.h"
#include "units/Vehicle.h"
#include "units/VehicleType.h"
#include "units/Weapon.h"
#include "units/ai/AIFlag.h"
#include "world/GrenadePickup.h"

#include <algorithm>

// Objects that come and go while the world runs: every hold on them ends with them, frame by frame.
namespace {

// Longer than the 0.01 build timer set below, so that a build ends within a single update.
constexpr float Frame = 0.05f;

class SoldierLifetimeTest : public SoldierTest {
protected:
    SoldierLifetimeTest() {
        // Two seat names give a car two entries in seats, which the seat test compares with {0,
        // 0}.
        VehicleType row;
        row.modelPath = "data\\models\\vehicles\\missing.mbm";
        row.seatNames = {"Driver", "Gunner"};
        VehicleTypes.assign(1, row);
    }
    // The table is global, so a row left behind would reach later tests.
    ~SoldierLifetimeTest() override { VehicleTypes.clear(); }

    // A soldier seated in the vehicle by the command the player and the bots use.
    static void Seat(Soldier& soldier, Vehicle& vehicle, int seat) {
        // EnterVehicle takes no arguments and works from these two fields, so they have to be set
        // first.
        soldier.vehicle = &vehicle;
        soldier.seat = seat;
        soldier.EnterVehicle();
        // Seat 0 is the driver's. A failed assertion here returns from this helper but does not
        // end the calling test.
        ASSERT_EQ(seat == 0 ? Driver : Passenger, soldier.vehicleRole);
    }

    // Counts soldiers, not entries: one that listed the weapon twice would still count as one.
    int Holders(const Weapon* weapon) const {
        return static_cast<int>(std::count_if(world.soldiers.begin(), world.soldiers.end(), [&](const Soldier* s) {
            return std::find(s->weapons.begin(), s->weapons.end(), weapon) != s->weapons.end();
        }));
    }

    // Counts entries over the squads of both brains and any others, so 1 means a single listing
    // anywhere; a repeat within one squad would give 2.
    int SquadsListing(const Soldier* soldier) const {
        int listing = 0;
        for (const TeamBrain& brain : world.ai.brains) {
            for (const Squad& squad : brain.squads) {
                listing += static_cast<int>(std::count(squad.members.begin(), squad.members.end(), soldier));
            }
        }
        return listing;
    }

    // Weapons and grenades of the world's lists that nobody holds and that do not lie in the world.
    int Orphans() const {
        int orphans = 0;
        for (const Weapon* weapon : world.weapons) {
            const bool lying = std::find(world.droppedWeapons.begin(), world.droppedWeapons.end(), weapon) !=
                               world.droppedWeapons.end();
            // The condition adds 0 or 1. A weapon counts as an orphan when it is neither in the
            // dropped list nor in a soldier's weapons.
            orphans += !lying && Holders(weapon) == 0;
        }
        for (const GrenadePickup* pickup : world.grenadePickups) {
            const bool lying = std::find(world.droppedGrenades.begin(), world.droppedGrenades.end(), pickup) !=
                               world.droppedGrenades.end();
            const bool carried = std::any_of(world.soldiers.begin(), world.soldiers.end(), [&](const Soldier* s) {
                return std::find(s->grenades.begin(), s->grenades.end(), pickup) != s->grenades.end();
            });
            orphans += !lying && !carried;
        }
        return orphans;
    }

    // Goes through TakeDamage instead of zeroing health, so that the soldier's belongings are
    // scattered as in a real death.
    void Kill(Soldier& soldier) { soldier.TakeDamage(soldier.GetPosition(), 1000.0f, nullptr, "All"); }
};

TEST_F(SoldierLifetimeTest, ABuildInTheFrameListsTheBuiltSoldierOnceInOneSquad) {
    enum Body { NoBody, BodyQueuedAtASpawn, FreeBody };
    // The build has three outcomes to choose from: with no body it makes a new soldier, a body
    // queued at a spawn point is left alone and a new soldier is made as well, and a free body is
    // revived in place.
    for (Body body : {NoBody, BodyQueuedAtASpawn, FreeBody}) {
        SCOPED_TRACE(body);
        world.Clear();
        Soldier* builder = Make(0, 1);
        Make(0, 1);  // thinks after the builder in the same frame
        Soldier* dead = body == NoBody ? nullptr : Make(1, 0);
        world.ai.Init(&world);
        if (dead) {
            Kill(*dead);
        }
        if (body == BodyQueuedAtASpawn) {
            world.AddSpawnPoint({0, 0, 0}, 0, 100.0f, 1);
            // A step of zero time is enough to queue the body. Without the assertion below, this
            // case could silently turn into the free body case.
            world.UpdateSpawns(0.0f);
            ASSERT_TRUE(world.IsQueuedAtSpawn(dead));
        }
        for (int bone = 0; bone < Soldier::BoneSlots; ++bone) {
            // Pieces go straight into the slots, which skips the collecting pass. They are of one
            // kind, 2, and that decides the type expected of the built soldier.
            builder->scrapSlots[static_cast<std::size_t>(bone)] =
                world.TakeScrap(LoosePiece(BoneNameFromIndex(bone), 2));
        }
        builder->SetBuildTimer(0.01f);
        // A full list, as on a level that made exactly its soldiers: the build must make it grow.
        world.soldiers.shrink_to_fit();
        // Taken after the kill, so that the differences below come from the build frame alone.
        const std::size_t soldiersBefore = world.soldiers.size();
        const int botsBefore = world.ai.brains[1].botCount;

        world.Update(Frame);

        // A revived body keeps its place in the list, while a new soldier is appended at the end.
        Soldier* built = body == FreeBody ? dead : world.soldiers.back();
        EXPECT_EQ(soldiersBefore + (body == FreeBody ? 0 : 1), world.soldiers.size());
        EXPECT_GT(built->health, 0.0f);
        EXPECT_EQ(2, built->type);
        EXPECT_EQ(1, std::count(world.teams[1].begin(), world.teams[1].end(), built));
        // The body used to be on team 0, so reviving it for team 1 has to remove the old entry
        // too.
        EXPECT_EQ(0, std::count(world.teams[0].begin(), world.teams[0].end(), built));
        EXPECT_EQ(1, SquadsListing(built));
        EXPECT_EQ(botsBefore + 1, world.ai.brains[1].botCount);
        EXPECT_EQ(0, Orphans());
        if (body == BodyQueuedAtASpawn) {
            EXPECT_EQ(0.0f, dead->health) << "the spawn point still waits for it";
            EXPECT_EQ(0, dead->team);
        }
    }
}

TEST_F(SoldierLifetimeTest, ASeatIsFreeAgainWhenItsSoldierDiesIsRevivedOrIsRemoved) {
    enum Leaving { Dies, IsRevived, IsRemoved };
    for (Leaving leaving : {Dies, IsRevived, IsRemoved}) {
        SCOPED_TRACE(leaving);
        world.Clear();
        Vehicle* car = world.CreateVehicle(0, {0, 0, 0}, 0.0f);
        Soldier* driver = Make(0);
        Seat(*driver, *car, 0);
        switch (leaving) {
        case Dies: Kill(*driver); break;
        case IsRevived:
            // Zeroing health directly skips the work of a death, so the seat is still taken and
            // the revival itself has to free it.
            driver->health = 0.0f;
            world.RespawnSoldier({5, 5, 0}, 0, 0);
            // Shows that the respawn reused this driver rather than making another soldier.
            EXPECT_GT(driver->health, 0.0f);
            break;
        case IsRemoved: world.RemoveSoldier(driver); break;
        }
        world.Update(Frame);
        EXPECT_FALSE(car->IsDriven()) << "nobody drives it";
        // The cleared entries matter beside IsDriven, because a seat left marked would stay
        // blocked for the next soldier.
        EXPECT_EQ((std::vector<unsigned char>{0, 0}), car->seats);
        Soldier* next = Make(0);
        // Seat asserts the Driver role, which proves that the place can really be used again.
        Seat(*next, *car, 0);
    }
}

TEST_F(SoldierLifetimeTest, SoldiersSeatedInARemovedVehicleStandOnFoot) {
    Vehicle* car = world.CreateVehicle(0, {0, 0, 0}, 0.0f);
    Soldier* driver = Make(0);
    Soldier* gunner = Make(0);
    Seat(*driver, *car, 0);
    // A passenger is seated as well, because the removal has to reach both roles.
    Seat(*gunner, *car, 1);
    world.RemoveVehicle(car);
    world.Update(Frame);
    for (const Soldier* soldier : {driver, gunner}) {
        EXPECT_EQ(nullptr, soldier->vehicle);
        EXPECT_EQ(OnFoot, soldier->vehicleRole);
    }
}

TEST_F(SoldierLifetimeTest, AWeaponTwoSoldiersHadInReachGoesToTheFirstWhoTakesIt) {
    Soldier* bot = Make(1, 1);
    Soldier* player = Make(1, 0);
    // Kind 5 is new to both soldiers, who start with kind 2; a weapon of a carried kind would give
    // ammunition instead of coming into reach.
    Weapon* lying = world.CreateWeapon(5, 1);
    lying->SetPosition({0, 1, 0});
    world.AddDroppedWeapon(lying);
    Reach(*bot, 2.0f);
    Reach(*player, 2.0f);
    world.Update(Frame);
    ASSERT_EQ(lying, bot->weaponInReach);
    ASSERT_EQ(lying, player->weaponInReach);
    // The bots take it in the frame; the player's controller acts before the next one.
    bot->PickUpWeapon();
    // The player's weaponInReach was set in the same frame as the bot's, so this call has to
    // notice that the weapon is already taken.
    player->PickUpWeapon();
    EXPECT_EQ(1, Holders(lying));
    EXPECT_EQ(lying, bot->CurrentWeapon());
    EXPECT_NE(lying, player->CurrentWeapon());
    Kill(*bot);
    // The bot's death has put the weapon back in the world. Once it is removed, the player's death
    // and the last frame must not touch it through an old pointer.
    world.RemoveWeapon(lying);
    Kill(*player);
    world.Update(Frame);
}

TEST_F(SoldierLifetimeTest, AShotWhoseWeaponWasDroppedBeforeTheLaunchLeavesFromNoOtherWeapon) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier);
    Weapon* launcher = world.CreateWeapon(2, 0);
    // Added behind the first gun, which stays current and is the one fired below.
    soldier->weapons.push_back(launcher);
    // The shot is only prepared here and would leave during a later update, which gives the drop
    // time to come between.
    ASSERT_TRUE(soldier->FireWeapon());
    const unsigned launcherRounds = launcher->loadedAmmo;
    soldier->DropWeapon({0, 0, 0});
    // Dropping the gun moves the launcher into the current place, so a launch that simply asked
    // for the current weapon would use the wrong one.
    ASSERT_EQ(launcher, soldier->CurrentWeapon());
    world.Update(Frame);
    EXPECT_TRUE(world.projectiles.projectiles.empty());
    EXPECT_EQ(launcherRounds, launcher->loadedAmmo);
}

TEST_F(SoldierLifetimeTest, AShellThatEndsIsNoLongerStuckInItsSoldier) {
    Soldier* soldier = Make(0);
    Projectile* shell = world.projectiles.Fire(ShellKind, {0, 0, 50}, {0, 0, 0}, 0.0f, nullptr);
    ASSERT_NE(nullptr, shell);
    soldier->stuckShell = shell;
    // Ends the shell by hand; the update then has to clear the soldier's pointer to it.
    shell->alive = false;
    world.Update(Frame);
    EXPECT_EQ(nullptr, soldier->stuckShell);
}

// The list may build the next shot where the ended one was: a bot still holding the old address would
// take the new shot for the one it was dodging, and the outcome of a battle would hang on the memory.
TEST_F(SoldierLifetimeTest, AShotABotWatchesIsLetGoWhenItEnds) {
    Soldier* bot = Make(0);
    ASSERT_NE(nullptr, bot->squad);
    Projectile* rocket = world.projectiles.Fire(RocketKind, {0, 50, 50}, {0, -10, 0}, 0.0f, nullptr);
    ASSERT_NE(nullptr, rocket);
    bot->bot.watched = rocket;
    // Puts the bot in the middle of dodging this rocket, the state in which it holds on to the
    // shot.
    bot->bot.flags |= BotState::Avoiding;
    rocket->alive = false;
    world.Update(Frame);
    EXPECT_EQ(nullptr, bot->bot.watched);
}

TEST_F(SoldierLifetimeTest, ASquadMergedAwayInTheGoalPassIsNotSteppedAfterwards) {
    // Two squads within one cell of the bots' walking grid, so that each can walk to the other.
    Soldier* leader = Make(0, 1);
    leader->SetPosition({0.2f, 0.2f, 0});
    Soldier* follower = Make(0, 1);
    follower->SetPosition({1.2f, 0.2f, 0});
    Soldier* other = Make(0, 1);
    other->SetPosition({4.5f, 4.5f, 0});
    world.ai.Init(&world);
    // Erasing from a std::list leaves the other elements where they are, so the surviving squad
    // keeps its address while a pointer to the merged one would dangle.
    std::list<Squad>& squads = world.ai.brains[1].squads;
    ASSERT_EQ(2u, squads.size());
    // The follower's squad of one is told to join the nearest squad, and does so on the goal pass.
    Kill(*leader);
    ASSERT_NE(nullptr, follower->squad);
    ASSERT_EQ(JoinSquadOrder, follower->squad->order);
    // With no land below, the bots stand where they are rather than fall.
    follower->frozen = other->frozen = 1;
    // At most 50 frames of 0.05, or 2.5 s, since the goal pass need not come in the first one. The
    // loop stops as soon as the squads have merged.
    for (int frame = 0; frame < 50 && squads.size() > 1; ++frame) {
        world.Update(Frame);
    }
    ASSERT_EQ(1u, squads.size());
    EXPECT_EQ(&squads.front(), follower->squad);
    EXPECT_EQ(&squads.front(), other->squad);
}

TEST_F(SoldierLifetimeTest, TheBotsForgetAFlagThatLeavesTheWorld) {
    enum Leaving { FallsBelowTheWorld, CarrierRemoved };
    for (Leaving leaving : {FallsBelowTheWorld, CarrierRemoved}) {
        SCOPED_TRACE(leaving);
        world.Clear();
        Make(0, 0);
        Soldier* carrier = Make(0, 1);
        world.ai.Init(&world);
        world.ai.AddFlag(0, {0, 0, 0}, true);
        Weapon* flag = world.ai.flags[0]->flag;
        ASSERT_NE(nullptr, flag);
        if (leaving == FallsBelowTheWorld) {
            flag->SetPosition({0, 0, -101});
            flag->body.resting = 1;
        } else {
            // Set by hand, so no collecting pass is needed before the pickup.
            carrier->weaponInReach = flag;
            carrier->PickUpWeapon();
            ASSERT_EQ(flag, carrier->CurrentWeapon());
            world.RemoveSoldier(carrier);
        }
        world.Update(Frame);
        // The entry itself stays in the list with a null flag and then counts as being at home.
        EXPECT_EQ(nullptr, world.ai.flags[0]->flag);
        EXPECT_TRUE(world.ai.flags[0]->AtHome());
        // The bots go through another frame with the null flag in place.
        world.Update(Frame);
    }
}

// The world's removal of each kind: every soldier lets go of what it held.
TEST_F(SoldierLifetimeTest, ARemovedItemIsLetGoByItsHolder) {
    Soldier* holder = Make(0);
    GiveSkeleton(*holder);
    Weapon* gun = holder->CurrentWeapon();
    Weapon* spare = world.CreateWeapon(2, 0);
    holder->weapons.push_back(spare);
    // Leaves a shot pending, so that removing the gun has something to cancel.
    ASSERT_TRUE(holder->FireWeapon());
    world.RemoveWeapon(gun);
    EXPECT_EQ(std::vector<Weapon*>{spare}, holder->weapons);
    EXPECT_EQ(spare, holder->CurrentWeapon());
    EXPECT_FALSE(holder->fired) << "the shot went with its weapon";

    ASSERT_EQ(2u, holder->grenades.size());
    GrenadePickup* grenade = holder->grenades.front();
    world.RemoveGrenadePickup(grenade);
    EXPECT_EQ(1u, holder->grenades.size());
    EXPECT_EQ(0, std::count(holder->grenades.begin(), holder->grenades.end(), grenade));

    ScrapPiece* stored = world.TakeScrap(LoosePiece("Head", 0));
    // One piece is held in a slot and the other as the carried piece, two separate fields that
    // destroying scrap has to clear.
    holder->scrapSlots[0] = stored;
    ScrapPiece* carried = LoosePiece("Chest", 0);
    holder->SetCarriedPiece(carried);
    world.DestroyScrap(stored);
    world.DestroyScrap(carried);
    EXPECT_EQ(nullptr, holder->scrapSlots[0]);
    EXPECT_EQ(nullptr, holder->carriedPiece);
    world.Update(Frame);
}

}  // namespace
