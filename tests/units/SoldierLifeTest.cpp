/*
 * Follows a soldier from set-up to death: what it starts with, how a hit is split between health,
 * limb and flash, what death scatters into the world, and how a heading steers facing and aim.
 * Soldiers mostly come from the fixture's Make, after which the tests call TakeDamage, Die or
 * SetHeading directly and read the public fields without running a world frame. The console
 * switches and the player controller are shared objects that outlive a soldier, so the test that
 * uses them switches the live state off again and zeroes the flash.
 */
#include "core/ConsoleSwitches.h"
#include "core/MathConstants.h"
#include "tests/units/SoldierFixture.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"

#include <cmath>

namespace {

TEST_F(SoldierTest, SetupGivesEachTypeItsWeaponHealthLimbsAndGrenades) {
    const struct {
        int type;
        int weaponKind;  // -1: none
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, -1}, {4, 5}};
    for (const auto& c : cases) {
        Soldier* soldier = Make(c.type);
        // Must end the test on a mismatch, because the branch below dereferences the current
        // weapon.
        ASSERT_EQ(c.weaponKind < 0 ? 0u : 1u, soldier->weapons.size()) << c.type;
        if (c.weaponKind >= 0) {
            EXPECT_EQ(c.weaponKind, soldier->CurrentWeapon()->kind);
        } else {
            EXPECT_EQ(nullptr, soldier->CurrentWeapon());
        }
        EXPECT_EQ(MaxHealth, soldier->health);
        // The order is that of limbHealth, where 0 is the head, 2 the right lower arm and 3 the
        // left upper arm.
        const float limbs[] = {50.0f, 50.0f, 25.0f, 50.0f, 25.0f};
        for (int i = 0; i < Soldier::LimbCount; ++i) {
            EXPECT_EQ(limbs[i], soldier->limbHealth[i]) << c.type << " limb " << i;
        }
        EXPECT_EQ(2u, soldier->grenades.size());
        EXPECT_EQ(OnFoot, soldier->vehicleRole);
        EXPECT_EQ(ActionStateIdle, soldier->actionState);
        EXPECT_EQ(11u, soldier->scrapSlots.size());
        EXPECT_EQ(2.0f, soldier->body.gravityScale);
        EXPECT_TRUE(soldier->aiEnabled);
    }
}

TEST_F(SoldierTest, AFreshSoldierWaitsForItsSetup) {
    // Built directly rather than through Make, so the values are those of the constructor alone.
    Soldier soldier(&world, 0);
    EXPECT_EQ(NotSetUp, soldier.vehicleRole);
    EXPECT_EQ(0.0f, soldier.health);
    // About -0.577, a component of a unit vector whose three components are equal in size.
    EXPECT_NEAR(-1.0f / std::sqrt(3.0f), soldier.aimTarget.x, 1e-6f);
    EXPECT_EQ(1.0f, soldier.aimDistance);
    EXPECT_EQ(nullptr, soldier.CurrentWeapon());
}

TEST_F(SoldierTest, DamageFallsOnHealthAndTheLimbHit) {
    const struct {
        const char* bone;
        float damage;
        float health;
        // Limbs and flashes are numbered differently: the right lower arm is limb 2 but flash bone
        // 4. Health loses the full amount even when the limb runs out, so 60 on the head takes
        // health from 100 to 40 and the limb from 50 to 0.
        int limb;  // -1: no limb
        float limbLeft;
        int flash;  // -1: no flash anywhere
    } cases[] = {
        {"Chest", 30.0f, 70.0f, -1, 0.0f, 1},     {"Head", 60.0f, 40.0f, 0, 0.0f, 0},  // a limb never goes below 0
        {"RLowerArm", 10.0f, 90.0f, 2, 15.0f, 4}, {"LUpperArm", 20.0f, 80.0f, 3, 30.0f, 5},
        {"All", 20.0f, 80.0f, -1, 0.0f, -1},  // area damage flashes nothing
    };
    for (const auto& c : cases) {
        // A fresh soldier for each row, so that losses do not add up.
        Soldier* soldier = Make(0, 1);
        soldier->TakeDamage({0, 0, 0}, c.damage, nullptr, c.bone);
        EXPECT_EQ(c.health, soldier->health) << c.bone;
        if (c.limb >= 0) {
            EXPECT_EQ(c.limbLeft, soldier->limbHealth[c.limb]) << c.bone;
        } else {
            EXPECT_EQ(Soldier::NotALimbHealth, soldier->LimbHealth(c.bone)) << c.bone;
        }
        // Walking the whole range also catches a flash on the wrong bone; with -1 no index matches
        // and each must be 0.
        for (int bone = 0; bone < Soldier::BoneSlots; ++bone) {
            EXPECT_EQ(bone == c.flash ? 1.0f : 0.0f, soldier->hitFlash[bone]) << c.bone << " bone " << bone;
        }
        EXPECT_EQ(Soldier::RegenDelay, soldier->regenDelay);
        EXPECT_FALSE(soldier->regenerating);
    }
}

TEST_F(SoldierTest, NoDamageChangesNothing) {
    Soldier* soldier = Make(0, 1);
    // Set beforehand, since a counted hit would clear it.
    soldier->regenerating = true;
    soldier->TakeDamage({0, 0, 0}, 0.0f, nullptr, "Head");
    // Subtracting -5 blindly would leave the limb at 55.
    soldier->TakeDamage({0, 0, 0}, -5.0f, nullptr, "Head");
    EXPECT_EQ(MaxHealth, soldier->health);
    EXPECT_EQ(50.0f, soldier->limbHealth[0]);
    EXPECT_TRUE(soldier->regenerating);
    EXPECT_EQ(0.0f, soldier->hitFlash[0]);
}

TEST_F(SoldierTest, AKillingHitScattersTheBelongingsOnceAndAFurtherHitChangesNothing) {
    Soldier* soldier = Make(0, 1);
    soldier->health = 10.0f;
    soldier->TakeDamage({0, 0, 0}, 15.0f, nullptr, "Chest");
    EXPECT_EQ(0.0f, soldier->health);
    EXPECT_TRUE(soldier->weapons.empty());
    EXPECT_TRUE(soldier->grenades.empty());
    ASSERT_EQ(1u, world.droppedWeapons.size());
    EXPECT_EQ(1, world.droppedWeapons[0]->dropped);
    EXPECT_EQ(2u, world.droppedGrenades.size());

    // A second scattering would show as longer lists, and a counted hit as a head limb below 50.
    soldier->TakeDamage({0, 0, 0}, 15.0f, nullptr, "Head");
    EXPECT_EQ(0.0f, soldier->health);
    EXPECT_EQ(50.0f, soldier->limbHealth[0]);
    EXPECT_EQ(1u, world.droppedWeapons.size());
    EXPECT_EQ(2u, world.droppedGrenades.size());
}

TEST_F(SoldierTest, ASoldierWithoutBoundsScattersToFinitePlaces) {
    Soldier* soldier = Make(0, 1);
    soldier->SetPosition({4, 5, 6});
    soldier->scrapSlots[3] = LoosePiece("RUpperArm", 2);
    // Takes the piece off the loose list, so the one found there after the death was put back by
    // Die.
    world.TakeScrap(soldier->scrapSlots[3]);
    ASSERT_EQ(0.0f, soldier->collision.radius);
    soldier->Die();
    ASSERT_EQ(2u, world.droppedGrenades.size());
    for (GrenadePickup* pickup : world.droppedGrenades) {
        const Vec3 p = pickup->GetPosition();
        const Vec3 v = pickup->GetVelocity();
        // One NaN or infinity among the six terms makes the sum non-finite, so a single check
        // covers them.
        EXPECT_TRUE(std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z));
        // One unit above the soldier's own height of 6.
        EXPECT_EQ(7.0f, p.z);
        EXPECT_EQ(1.0f, v.z);
    }
    // A stored piece goes back to the loose scrap with its own kind and a 3 s wait.
    ASSERT_EQ(1u, world.looseScrap.size());
    EXPECT_EQ(2, world.looseScrap[0]->kind);
    EXPECT_EQ(3.0f, world.looseScrap[0]->timer);
    EXPECT_EQ(nullptr, soldier->scrapSlots[3]);
}

TEST_F(SoldierTest, TheUnkillableSwitchSparesOnlyThePlayer) {
    Soldier* player = Make(0);
    Soldier* bot = Make(0, 1);
    SetPlayerSoldier(player);
    PlayerController& controller = PlayerController::Instance();
    controller.hurtFlash = 0.0f;
    ConsoleSwitches::SetLive(true);
    ConsoleSwitches::Set(DebugPaneState::Unkillable, true);
    player->TakeDamage({0, 0, 0}, 30.0f, nullptr, "Chest");
    bot->TakeDamage({0, 0, 0}, 30.0f, nullptr, "Chest");
    // Without the live state the switch no longer protects the player, although it stays set, so
    // the hits below count.
    ConsoleSwitches::SetLive(false);
    EXPECT_EQ(MaxHealth, player->health);
    EXPECT_EQ(0.0f, controller.hurtFlash);
    EXPECT_EQ(70.0f, bot->health);

    // Hurt feedback: at least 15 damage's worth, 0.008 a point.
    player->TakeDamage({0, 0, 0}, 5.0f, nullptr, "Chest");
    // 5 is raised to 15, and 15 * 0.008 = 0.12.
    EXPECT_NEAR(0.12f, controller.hurtFlash, 1e-6f);
    player->TakeDamage({0, 0, 0}, 50.9f, nullptr, "Chest");
    // The flash adds up and counts whole points: 50.9 gives 50 * 0.008 = 0.4, on top of 0.12.
    EXPECT_NEAR(0.52f, controller.hurtFlash, 1e-6f);
    controller.hurtFlash = 0.0f;
}

TEST_F(SoldierTest, HeadingTurnsFacingAndAim) {
    Soldier* soldier = Make(0);
    soldier->SetHeading(HalfPi);
    EXPECT_NEAR(0.0f, soldier->body.facing.x, 1e-6f);
    EXPECT_NEAR(-1.0f, soldier->body.facing.y, 1e-6f);
    EXPECT_TRUE(Vec3::NearlyEqual(soldier->body.facing, soldier->aimTarget, 1e-6f));
    EXPECT_EQ(1000.0f, soldier->aimDistance);
    EXPECT_NEAR(HalfPi, soldier->GetHeading(), 1e-5f);

    // Height is dropped before normalising, so {0, 3, 4} becomes {0, 1, 0}. With false the body
    // keeps facing along -y; with true it turns at once.
    soldier->SetFacingTarget({0.0f, 3.0f, 4.0f}, false);
    EXPECT_TRUE(Vec3::NearlyEqual({0.0f, 1.0f, 0.0f}, soldier->facingTarget, 1e-6f));
    EXPECT_NEAR(-1.0f, soldier->body.facing.y, 1e-6f);
    soldier->SetFacingTarget({0.0f, 3.0f, 4.0f}, true);
    EXPECT_NEAR(1.0f, soldier->body.facing.y, 1e-6f);
}

}  // namespace
