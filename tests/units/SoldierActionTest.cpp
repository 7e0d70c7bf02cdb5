/*
 * Drives single soldiers through movement, jumps, timed actions, shots, vehicle seats, healing and
 * posing by calling their methods directly with hand-picked time steps. An action sets actionState
 * and actionTimer; one UpdateAction call runs the timer down and a later call, finding it empty,
 * completes the action. That is why a call with the full duration is so often followed by one with
 * 0. Expected ammunition, damage, speeds and times come from the stats rows that the fixture
 * loads, and limbs count as present only after GiveSkeleton has built the bones.
 */
#include "model/BonePool.h"
#include "tests/units/RecordingServices.h"
#include "tests/units/SoldierFixture.h"
#include "units/Projectile.h"
#include "units/Vehicle.h"
#include "units/Weapon.h"

#include <cmath>

namespace {

TEST_F(SoldierTest, TheMoveDirectionChoosesTheLegClipAndItsShare) {
    const struct {
        Vec3 move;
        const char* clip;
        float share;
        float rate;
    } cases[] = {
        {{0, 0, 0}, "", 0.0f, -100.0f},
        {{1, 0, 0}, "run_f", 1.0f, 100.0f},
        {{-1, 0, 0}, "run_b", 0.5f, 100.0f},
        {{0, 1, 0}, "strafe_l", 0.5f, 100.0f},
        {{0, -1, 0}, "strafe_r", 0.5f, 100.0f},
        {{0.7071f, -0.7071f, 0}, "run_f", 0.75f, 100.0f},
        {{-0.7071f, 0.7071f, 0}, "run_b", 0.5f, 100.0f},
    };
    for (const auto& c : cases) {
        // A new soldier for each row, because a clip carried over from the row before would keep
        // its old rate.
        Soldier* soldier = Make(0);
        soldier->body.onTerrain = 1;
        soldier->SetMoveVelocity(c.move);
        EXPECT_EQ(c.clip, soldier->legClip) << c.move.x << ", " << c.move.y;
        EXPECT_TRUE(Vec3::NearlyEqual(c.move * c.share, soldier->body.moveDirection, 1e-6f)) << c.clip;
        EXPECT_EQ(c.rate, soldier->body.moveRate) << c.clip;
    }
}

TEST_F(SoldierTest, KeepingTheLegClipScalesTheMoveAgainWithoutRestartingIt) {
    Soldier* soldier = Make(0);
    soldier->body.onTerrain = 1;
    soldier->SetMoveVelocity({-1, 0, 0});
    // A marker that a restart would overwrite with 100, so finding 7 again proves that the clip
    // was left running.
    soldier->body.moveRate = 7.0f;
    soldier->SetMoveVelocity({-1, 0, 0});
    EXPECT_EQ("run_b", soldier->legClip);
    EXPECT_EQ(7.0f, soldier->body.moveRate);
    // The share applies to the move passed in, not to the stored direction: -1 x 0.5 stays -0.5
    // and does not shrink to -0.25 on the second call.
    EXPECT_EQ(-0.5f, soldier->body.moveDirection.x);
    // In the air the running clip stops and starts again.
    soldier->body.onTerrain = 0;
    soldier->SetMoveVelocity({-1, 0, 0});
    EXPECT_EQ("run_b", soldier->legClip);
    EXPECT_EQ(100.0f, soldier->body.moveRate);
}

TEST_F(SoldierTest, AJumpNeedsGround) {
    Soldier* soldier = Make(0);
    // No contact flag has been set yet, so the jump is refused and the vertical speed stays 0.
    soldier->Jump();
    EXPECT_EQ(0.0f, soldier->body.velocity.z);
    soldier->body.onSoldier = 1;
    soldier->body.onTerrain = 1;
    soldier->Jump();
    // sqrt(2 x 9.8 x gravity scale 2 x height 1.25)
    EXPECT_NEAR(7.0f, soldier->body.velocity.z, 1e-5f);
    EXPECT_EQ(0, soldier->body.onTerrain);
}

TEST_F(SoldierTest, AJumpOrARevivalLeavesAVehicleRoofOrATreeToo) {
    Soldier* soldier = Make(0);
    // Needed before both halves, since the jump has already cleared the flags and the check after
    // Setup would otherwise prove nothing.
    const auto standOnRoofAndTree = [&] {
        soldier->body.onVehicle = 1;
        soldier->body.onTree = 1;
    };
    standOnRoofAndTree();
    soldier->body.onTerrain = 1;
    soldier->Jump();
    EXPECT_FALSE(soldier->body.onVehicle || soldier->body.onTree) << "held up by nothing, the jump comes down again";
    standOnRoofAndTree();
    soldier->Setup(0, 0, 0, 0);
    EXPECT_FALSE(soldier->body.onVehicle || soldier->body.onTree)
        << "a revived soldier starts in the air, under gravity";
}

TEST_F(SoldierTest, ActionsStartOnlyFromIdleAndEndWhenTheirTimeRunsOut) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier);
    soldier->Melee();
    EXPECT_EQ(ActionStateMelee, soldier->actionState);
    EXPECT_EQ(1.0f, soldier->actionTimer);
    EXPECT_TRUE(soldier->meleeActive);
    EXPECT_FALSE(soldier->ThrowGrenade()) << "busy";
    // The timer goes from 1.0 to 0.4 and then runs out in the second call, which still leaves the
    // melee state in place; the call with 0 is the one that ends it.
    soldier->UpdateAction(0.6f);
    soldier->UpdateAction(0.6f);
    EXPECT_EQ(ActionStateMelee, soldier->actionState) << "the frame that empties the timer does nothing else";
    soldier->UpdateAction(0.0f);
    EXPECT_EQ(ActionStateIdle, soldier->actionState);
    EXPECT_FALSE(soldier->meleeActive);

    // A grenade winds up (no clip loaded: no wait), flies, and the thrower recovers for 0.5 s.
    ASSERT_TRUE(soldier->ThrowGrenade());
    EXPECT_EQ(ActionStateGrenadeWindUp, soldier->actionState);
    soldier->UpdateAction(0.1f);
    EXPECT_EQ(ActionStateRecovery, soldier->actionState);
    EXPECT_EQ(0.5f, soldier->actionTimer);
    // The fixture hands out 2 grenades, and the release has used one.
    EXPECT_EQ(1u, soldier->grenades.size());
    soldier->UpdateAction(0.5f);
    soldier->UpdateAction(0.0f);
    EXPECT_EQ(ActionStateIdle, soldier->actionState);
}

TEST_F(SoldierTest, MissingLimbsAndAHeldPieceRefuseActions) {
    Soldier* noLeftArm = Make(0);
    // Leaving out the upper arm also leaves out LLowerArm, because GiveSkeleton skips a bone whose
    // parent is absent. Both the melee and the grenade are then refused without a change of state.
    GiveSkeleton(*noLeftArm, {"LUpperArm"});
    noLeftArm->Melee();
    EXPECT_FALSE(noLeftArm->ThrowGrenade());
    EXPECT_EQ(ActionStateIdle, noLeftArm->actionState);

    Soldier* holding = Make(0);
    GiveSkeleton(*holding);
    holding->SetCarriedPiece(LoosePiece("Head", 0));
    holding->Melee();
    EXPECT_EQ(ActionStateIdle, holding->actionState);
    EXPECT_TRUE(holding->ThrowCarriedPiece());
    EXPECT_EQ(ActionStatePieceWindUp, holding->actionState);
    // Taken before the update, because the release sets carriedPiece to null and the piece must
    // still be inspected.
    ScrapPiece* piece = holding->carriedPiece;
    // With no clip to wait for, one call of zero length is enough to release the piece, as with
    // the grenade. The recovery is longer here, 2 s against 0.5 s.
    holding->UpdateAction(0.0f);
    EXPECT_EQ(nullptr, holding->carriedPiece);
    EXPECT_EQ(5.0f, piece->body.mass);
    EXPECT_NEAR(20.0f, piece->body.velocity.Length(), 1e-4f);
    EXPECT_EQ(ActionStateRecovery, holding->actionState);
    EXPECT_EQ(2.0f, holding->actionTimer);
}

TEST_F(SoldierTest, WeaponSwitchStepsAndWraps) {
    Soldier* soldier = Make(0);
    soldier->SwitchWeapon(true);
    EXPECT_EQ(ActionStateIdle, soldier->actionState) << "one weapon: nothing to switch to";
    soldier->weapons.push_back(world.CreateWeapon(2, 0));
    soldier->weapons.push_back(world.CreateWeapon(3, 0));
    // The rows run in sequence on one soldier with three weapons, starting at index 0: back from 0
    // wraps to 2, forward from 2 wraps to 0, and forward again gives 1. Reordering them changes
    // the expected indices.
    const struct {
        bool next;
        int state;
        int current;
    } steps[] = {
        {false, ActionStatePreviousWeapon, 2}, {true, ActionStateNextWeapon, 0}, {true, ActionStateNextWeapon, 1}};
    for (const auto& s : steps) {
        soldier->SwitchWeapon(s.next);
        EXPECT_EQ(s.state, soldier->actionState);
        EXPECT_EQ(0.05f, soldier->actionTimer);
        // The first call uses up the 0.05 s and the second makes the switch and returns to idle.
        soldier->UpdateAction(0.05f);
        soldier->UpdateAction(0.0f);
        EXPECT_EQ(s.current, soldier->currentWeapon);
        EXPECT_EQ(ActionStateIdle, soldier->actionState);
    }
}

TEST_F(SoldierTest, SwitchingAwayFromTheFlagDropsIt) {
    Soldier* soldier = Make(3);
    Weapon* flag = world.CreateWeapon(Weapon::FlagKind, 0);
    Weapon* gun = world.CreateWeapon(1, 0);
    soldier->weapons = {flag, gun};
    // Dropping the flag replaces the timed switch: the state remains idle and the gun is in hand
    // at once, with no UpdateAction needed. The flag leaves with an upward speed of 1.
    soldier->SwitchWeapon(true);
    EXPECT_EQ(ActionStateIdle, soldier->actionState);
    EXPECT_EQ(gun, soldier->CurrentWeapon());
    ASSERT_EQ(1u, world.droppedWeapons.size());
    EXPECT_EQ(flag, world.droppedWeapons[0]);
    EXPECT_EQ(1.0f, flag->GetVelocity().z);
}

TEST_F(SoldierTest, FiringTheLastRoundStartsAReloadThatRefillsTheClip) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier);
    Weapon* gun = soldier->CurrentWeapon();
    gun->loadedAmmo = 1;
    gun->reserveAmmo = 25;
    EXPECT_TRUE(soldier->FireWeapon());
    EXPECT_TRUE(soldier->fired);
    EXPECT_EQ(FireInterval, soldier->firePoseTimer);
    EXPECT_EQ(ActionStateReload, soldier->actionState);
    EXPECT_EQ(ReloadTime, soldier->actionTimer);
    EXPECT_FALSE(soldier->FireWeapon()) << "reloading";
    // The reload time has passed but the rounds have not moved yet. The next call completes the
    // reload: 10 of the 25 in reserve go into the empty clip and 15 remain.
    soldier->UpdateAction(ReloadTime);
    EXPECT_EQ(0u, gun->loadedAmmo);
    soldier->UpdateAction(0.0f);
    EXPECT_EQ(10u, gun->loadedAmmo);
    EXPECT_EQ(15u, gun->reserveAmmo);
    EXPECT_EQ(ActionStateIdle, soldier->actionState);

    // A reload by command moves the rounds at once; its completion finds nothing missing.
    gun->loadedAmmo = 4;
    // The clip lacks 10 - 4 = 6 rounds, so the reserve falls from 15 to 9 immediately and must
    // still be 9 after the timer has run out.
    EXPECT_TRUE(soldier->Reload());
    EXPECT_EQ(10u, gun->loadedAmmo);
    EXPECT_EQ(9u, gun->reserveAmmo);
    soldier->UpdateAction(ReloadTime);
    soldier->UpdateAction(0.0f);
    EXPECT_EQ(9u, gun->reserveAmmo);
}

TEST_F(SoldierTest, AShotWhoseWeaponWasDroppedMeanwhileIsNotLaunched) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier);
    // FireWeapon only marks the shot through fired; the launch belongs to Animate, so the weapon
    // can disappear between the two.
    ASSERT_TRUE(soldier->FireWeapon());
    soldier->DropWeapon({0, 0, 0});
    soldier->Animate(0.1f);
    // The mark is cleared even though there is no weapon to fire, so it cannot carry over to a
    // weapon picked up later, and the body is still posed.
    EXPECT_FALSE(soldier->fired);
    EXPECT_EQ(1, soldier->body.posed);
}

TEST_F(SoldierTest, AMarkedShotLeavesTheMuzzleTowardTheAimPoint) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier);
    soldier->SetAimTarget({0, 1, 0}, 50.0f, true);
    ASSERT_TRUE(soldier->FireWeapon());
    soldier->Animate(0.1f);
    EXPECT_FALSE(soldier->fired);
    ASSERT_EQ(1u, world.projectiles.projectiles.size());
    const Projectile& shot = world.projectiles.projectiles.front();
    EXPECT_EQ(1, shot.kind);
    EXPECT_EQ(10.0f, shot.damage);
    EXPECT_EQ(soldier, shot.owner);
    EXPECT_NEAR(100.0f, shot.speed, 1e-3f);
    // Measured from the projectile's own starting position, because the muzzle lies away from the
    // line of sight and a shot merely parallel to the aim would miss the aim point.
    const Vec3 toAim = (soldier->AimPoint() - shot.position).Normalized();
    EXPECT_TRUE(Vec3::NearlyEqual(toAim, shot.direction, 1e-4f));
}

TEST_F(SoldierTest, AGrenadeReleasedWithoutTheLeftForearmLeavesTheBodyAlongTheAim) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier);
    soldier->SetPosition({1, 2, 3});
    soldier->SetAimTarget({0, 1, 0}, 10.0f, true);
    ASSERT_TRUE(soldier->ThrowGrenade());
    // Removed after the throw has been accepted, so the wind-up is already running and the release
    // has to fall back on the body's position.
    FreeBone(soldier->model.FindBone("LLowerArm"));
    soldier->UpdateAction(0.0f);
    ASSERT_EQ(1u, world.projectiles.projectiles.size());
    const Projectile& grenade = world.projectiles.projectiles.front();
    EXPECT_EQ(7, grenade.kind);
    EXPECT_EQ(80.0f, grenade.damage);
    EXPECT_TRUE(Vec3::NearlyEqual({1, 2, 3}, grenade.position, 1e-5f));
    // The aim (0, 1, 0) times the throw speed of 20 gives (0, 20, 0), and the release adds 3
    // upward. Direction times speed restores that velocity, whose length is about 20.2 rather than
    // 20.
    EXPECT_TRUE(Vec3::NearlyEqual({0, 20, 3}, grenade.direction * grenade.speed, 1e-4f));
    EXPECT_EQ(1u, soldier->grenades.size());
}

TEST_F(SoldierTest, ASeatTakesOneSoldierAndOnlyTheDriverSetsTheThrottle) {
    Vehicle* car = world.CreateVehicle(0, {0, 0, 0}, 0.0f);
    // Two seats, where 0 means free and 1 means taken.
    car->seats = {0, 0};
    Soldier* driver = Make(0);
    // CollectPickups only notes a vehicle and seat within reach; EnterVehicle is what claims the
    // seat.
    driver->CollectPickups();
    EXPECT_EQ(car, driver->vehicle);
    EXPECT_EQ(0, driver->seat) << "of free seats at equal distances, the lower";
    driver->EnterVehicle();
    EXPECT_EQ(Driver, driver->vehicleRole);
    EXPECT_EQ(ActionStateGetIn, driver->actionState);
    EXPECT_EQ(2.0f, driver->actionTimer);

    Soldier* passenger = Make(0);
    passenger->CollectPickups();
    EXPECT_EQ(1, passenger->seat);
    Soldier* late = Make(0);
    // Run before the passenger gets in, so both soldiers have noted seat 1. EnterVehicle has to
    // look at the seat again, and the second one to try stays on foot.
    late->CollectPickups();
    passenger->EnterVehicle();
    late->EnterVehicle();
    EXPECT_EQ(Passenger, passenger->vehicleRole);
    EXPECT_EQ(OnFoot, late->vehicleRole) << "the seat was taken after the pass found it";
    late->CollectPickups();
    EXPECT_EQ(nullptr, late->vehicle);

    // Both finish the 2 s of getting in first, so that the passenger's throttle is ignored because
    // of the role and not because of an unfinished action.
    passenger->UpdateAction(2.0f);
    passenger->UpdateAction(0.0f);
    driver->UpdateAction(2.0f);
    driver->UpdateAction(0.0f);
    passenger->SetVehicleThrottle(1.0f);
    EXPECT_EQ(0.0f, car->drive.throttle);
    driver->SetVehicleThrottle(1.0f);
    EXPECT_EQ(1.0f, car->drive.throttle);
    // The role, the throttle and the seat are given up at once, while the getting-out action is
    // still running. The passenger's seat stays taken.
    driver->LeaveVehicle();
    EXPECT_EQ(0.0f, car->drive.throttle);
    EXPECT_EQ(OnFoot, driver->vehicleRole);
    EXPECT_EQ(ActionStateGetOut, driver->actionState);
    EXPECT_EQ((std::vector<unsigned char>{0, 1}), car->seats);
}

TEST_F(SoldierTest, WithoutARightUpperArmTheWeaponsRestAndNoShotLeaves) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier, {"RUpperArm"});
    soldier->CurrentWeapon()->cooldown = 1.0f;
    // Set by hand, because FireWeapon refuses to mark a shot when the right forearm is missing,
    // and it is missing here along with the upper arm.
    soldier->fired = true;
    soldier->Animate(0.5f);
    // Half a second has passed without lowering the cooldown, and the mark stays set, unlike the
    // case of a dropped weapon, where Animate clears it.
    EXPECT_EQ(1.0f, soldier->CurrentWeapon()->cooldown);
    EXPECT_TRUE(soldier->fired);
    EXPECT_TRUE(world.projectiles.projectiles.empty());
    EXPECT_EQ(1, soldier->body.posed);
}

TEST_F(SoldierTest, AShotWithoutARightForearmIsNotMarked) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier, {"RLowerArm"});
    EXPECT_FALSE(soldier->FireWeapon());
    EXPECT_FALSE(soldier->fired);
}

TEST_F(SoldierTest, HealthComesBackAfterTheDelayOnlyWithAHead) {
    for (bool head : {true, false}) {
        Soldier* soldier = Make(0, 1);
        GiveSkeleton(*soldier,
                     head ? std::initializer_list<const char*>{} : std::initializer_list<const char*>{"Head"});
        // Takes health from 100 to 40 and empties the limb at index 1.
        soldier->TakeDamage({0, 0, 0}, 60.0f, nullptr, "RUpperArm");
        soldier->UpdateHealth(5.0f);
        EXPECT_FALSE(soldier->regenerating) << "the delay has only just run out";
        // This step turns regeneration on but heals nothing yet, so health is still 40; healing
        // begins with the next call.
        soldier->UpdateHealth(0.5f);
        EXPECT_TRUE(soldier->regenerating);
        EXPECT_EQ(40.0f, soldier->health);
        soldier->UpdateHealth(0.5f);
        // Healing runs at 50 a second, so half a second gives 40 + 25 = 65. Without a head the
        // flag is on but nothing is added.
        EXPECT_EQ(head ? 65.0f : 40.0f, soldier->health);
        EXPECT_EQ(head ? 25.0f : 0.0f, soldier->limbHealth[1]);
        EXPECT_EQ(25.0f, soldier->limbHealth[2]) << "capped at the type's value";
        soldier->UpdateHealth(1.0f);
        // Another second would bring 65 + 50 = 115, so health stops at MaxHealth and regeneration
        // switches off. The limb likewise stops at 50 instead of 75. The headless soldier never
        // fills up, so its flag stays on.
        EXPECT_EQ(head ? MaxHealth : 40.0f, soldier->health);
        EXPECT_EQ(!head, soldier->regenerating);
        EXPECT_EQ(head ? 50.0f : 0.0f, soldier->limbHealth[1]);
    }
}

TEST_F(SoldierTest, HitFlashesRunDown) {
    Soldier* soldier = Make(0, 1);
    soldier->TakeDamage({0, 0, 0}, 1.0f, nullptr, "LLowerLeg");
    soldier->UpdateHealth(0.25f);
    EXPECT_EQ(0.75f, soldier->hitFlash[10]);
    // A flash starts at 1 and loses the elapsed seconds. Taking 1.0 from the remaining 0.75 would
    // go below zero, so it is held at 0.
    soldier->UpdateHealth(1.0f);
    EXPECT_EQ(0.0f, soldier->hitFlash[10]);
}

TEST_F(SoldierTest, BotsOutOfViewKeepTheirPoseWhileThePlayersSoldierAnimates) {
    // Must exist before Think runs, since its sphereInView answer decides whether a bot is
    // animated.
    RecordingServices services;
    AnimationClip clip;
    clip.length = 10.0f;
    const struct {
        int playerControlled;
        bool inView;
        // The clip starts with 5 s left and Think advances 0.5 s: 4.5 means the animation ran, 5.0
        // that it was skipped. The last row shows that a player's soldier ignores the view test.
        float timeLeft;
    } cases[] = {{0, true, 4.5f}, {0, false, 5.0f}, {1, false, 4.5f}};
    for (const auto& c : cases) {
        // inView stays true throughout, so a frozen pose can only come from the sphere query.
        services.sphereInView = c.inView;
        Soldier* soldier = Make(0, 1);
        GiveSkeleton(*soldier);
        soldier->playerControlled = c.playerControlled;
        soldier->animator.PlayClip(clip, 2, 5.0f);
        soldier->Think(0.5f);
        std::vector<AnimationLayer*> layers;
        soldier->animator.CollectLayers(layers);
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(c.timeLeft, layers.front()->time) << c.playerControlled << " " << c.inView;
    }
}

}  // namespace
