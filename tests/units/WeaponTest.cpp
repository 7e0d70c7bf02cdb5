/*
 * Checks how a weapon's ammunition, cooldown and muzzle light follow from its row in the global
 * table WeaponTypes. The fixture fills that table before a test body runs and empties it
 * afterwards, and a test that needs other counts overwrites a row before it constructs the weapon.
 * The weapons are then driven through Fire, Update, Reload and AddAmmo, with the ammo and cooldown
 * fields set directly to reach the state under test. Muzzle lights are read back from the
 * recording services that the fixture owns.
 */
#include "units/Weapon.h"
#include "tests/units/RecordingServices.h"
#include "units/WeaponType.h"

#include <gtest/gtest.h>

namespace {

// A weapon row with the counts given; the model is missing, which a weapon survives.
WeaponType Row(int clip, int start, int maxReserve, float interval = 0.1f) {
    WeaponType row;
    row.modelPath = "data\\models\\weapons\\missing.mbm";
    row.clipSize = clip;
    row.startAmmo = start;
    row.maxReserve = maxReserve;
    row.fireInterval = interval;
    row.mass = 5.0f;
    row.projectileSpeed = 100.0f;
    return row;
}

class WeaponTest : public testing::Test {
protected:
    // Seven rows make kinds 0 to 6 valid, so the kind 9 used below lies outside the table.
    WeaponTest() { WeaponTypes.assign(7, Row(30, 150, 240)); }
    ~WeaponTest() override { WeaponTypes.clear(); }

    RecordingServices services;
};

// The clip is filled first, then the rest goes to the reserve up to its maximum: 500 rounds give
// 30 loaded and leave 470, of which 100 are kept.
TEST_F(WeaponTest, StartsWithAFullClipAndTheRestInReserve) {
    const struct {
        int clip, start, maxReserve;
        unsigned loaded, reserve;
    } cases[] = {
        {30, 150, 240, 30, 120},
        {30, 10, 240, 10, 0},     // less than a clip
        {30, 500, 100, 30, 100},  // more than the reserve holds
        {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        WeaponTypes[1] = Row(c.clip, c.start, c.maxReserve);
        Weapon weapon(nullptr, 1, false);
        EXPECT_EQ(c.loaded, weapon.loadedAmmo) << c.start;
        EXPECT_EQ(c.reserve, weapon.reserveAmmo) << c.start;
        EXPECT_EQ(0.0f, weapon.cooldown);
        EXPECT_EQ(5.0f, weapon.body.mass);
        EXPECT_EQ(0.2f, weapon.body.restitution);
    }
    // A kind without a row still gives a usable object: it is empty, refuses to fire, and survives
    // Update without a model.
    Weapon unknown(nullptr, 9, true);
    EXPECT_EQ(0u, unknown.loadedAmmo);
    EXPECT_FALSE(unknown.Fire());
    unknown.Update(0.1f);
    EXPECT_EQ(nullptr, unknown.model.Root());
}

TEST_F(WeaponTest, FlameAmmunitionShowsInSixesRoundedUp) {
    Weapon flame(nullptr, Weapon::FlameKind, false);
    // Adding 5 before the integer division rounds up: 7 units give 12 / 6 = 2, 6 give 11 / 6 = 1,
    // and 0 stays 0. Passing true returns the raw units.
    for (unsigned units : {7u, 6u, 0u, 1u, 12u}) {
        flame.loadedAmmo = units;
        flame.reserveAmmo = units;
        EXPECT_EQ((units + 5) / 6, flame.LoadedAmmo(false)) << units;
        EXPECT_EQ((units + 5) / 6, flame.ReserveAmmo(false)) << units;
        EXPECT_EQ(units, flame.LoadedAmmo(true));
        EXPECT_EQ(units, flame.ReserveAmmo(true));
    }
    EXPECT_EQ(5u, flame.ClipSize(false));
    EXPECT_EQ(30u, flame.ClipSize(true));
    Weapon gun(nullptr, 1, false);
    gun.loadedAmmo = 7;
    EXPECT_EQ(7u, gun.LoadedAmmo(false));
}

// A reload moves the smaller of the clip's free room and the reserve: with 10 loaded and 100 in
// reserve, 20 move and 80 remain. A full clip reports true although nothing moves; the false
// result belongs to a clip with room and an empty reserve.
TEST_F(WeaponTest, ReloadMovesWhatTheReserveHas) {
    const struct {
        unsigned loaded, reserve;
        bool result;
        unsigned loadedAfter, reserveAfter;
    } cases[] = {
        {10, 5, true, 15, 0}, {10, 0, false, 10, 0}, {10, 100, true, 30, 80},
        {30, 0, true, 30, 0}, {30, 7, true, 30, 7},  {0, 30, true, 30, 0},
    };
    for (const auto& c : cases) {
        Weapon weapon(nullptr, 1, false);
        weapon.loadedAmmo = c.loaded;
        weapon.reserveAmmo = c.reserve;
        EXPECT_EQ(c.result, weapon.Reload()) << c.loaded << " " << c.reserve;
        EXPECT_EQ(c.loadedAfter, weapon.loadedAmmo) << c.loaded << " " << c.reserve;
        EXPECT_EQ(c.reserveAfter, weapon.reserveAmmo) << c.loaded << " " << c.reserve;
    }
}

// The return value is what was taken, not what was offered: 80 in reserve with a maximum of 100
// takes 20 of 50. A reserve already above the maximum takes nothing and is not trimmed, so the
// free room must not go negative or wrap.
TEST_F(WeaponTest, AddAmmoStopsAtTheMaximum) {
    WeaponTypes[1] = Row(30, 150, 100);
    const struct {
        unsigned reserve, added, taken, after;
    } cases[] = {{80, 50, 20, 100}, {0, 50, 50, 50}, {100, 5, 0, 100}, {150, 5, 0, 150}};
    for (const auto& c : cases) {
        Weapon weapon(nullptr, 1, false);
        weapon.reserveAmmo = c.reserve;
        EXPECT_EQ(c.taken, weapon.AddAmmo(c.added)) << c.reserve;
        EXPECT_EQ(c.after, weapon.reserveAmmo) << c.reserve;
    }
}

TEST_F(WeaponTest, FiringWaitsForTheCooldownAndUsesTheClip) {
    Weapon gun(nullptr, 1, false);
    gun.loadedAmmo = 2;
    EXPECT_TRUE(gun.Fire());
    EXPECT_FALSE(gun.Fire());  // the same frame
    EXPECT_EQ(1u, gun.loadedAmmo);
    EXPECT_FLOAT_EQ(0.1f, gun.cooldown);
    gun.Update(0.1f);
    EXPECT_TRUE(gun.Fire());
    // The cooldown has run out again here, so the refusal below can come only from the empty clip.
    gun.Update(0.1f);
    EXPECT_FALSE(gun.Fire());  // empty clip
    EXPECT_TRUE(gun.NeedsReload());
    // With nothing in reserve a reload would be pointless, so an empty clip alone does not ask for
    // one.
    gun.reserveAmmo = 0;
    EXPECT_FALSE(gun.NeedsReload());

    // A cooldown that ended below zero is first set to zero, then counts down again.
    gun.cooldown = -0.05f;
    gun.Update(0.1f);
    EXPECT_EQ(0.0f, gun.cooldown);
    gun.Update(0.1f);
    EXPECT_FLOAT_EQ(-0.1f, gun.cooldown);

    // Kinds without ammunition fire every interval forever.
    for (int kind : {0, 4}) {
        // The row is replaced before the weapon is built, with a clip of zero; the loaded count
        // must then stay at 0 through five shots instead of wrapping below it.
        WeaponTypes[kind] = Row(0, 0, 0, 0.5f);
        Weapon free(nullptr, kind, false);
        for (int shot = 0; shot < 5; ++shot) {
            EXPECT_TRUE(free.Fire()) << kind;
            EXPECT_FALSE(free.Fire()) << kind;
            free.Update(0.5f);
        }
        EXPECT_EQ(0u, free.loadedAmmo);
    }
}

TEST_F(WeaponTest, EachKindFiresItsOwnMuzzleLight) {
    const struct {
        int kind;
        bool lit;
        Vec3 colour;
        float life;
    } cases[] = {
        {0, false, {}, 0},
        {1, true, {0.3f, 0.3f, 0.15f}, 0.15f},
        {2, true, {0.36f, 0.0f, 0.6f}, 0.35f},
        {3, true, {0.4f, 0.08f, 0.08f}, 0.2f},
        {4, false, {}, 0},
        {5, true, {0.36f, 0.0f, 0.6f}, 0.35f},
        {6, true, {0.36f, 0.0f, 0.6f}, 0.35f},
    };
    for (const auto& c : cases) {
        // Cleared for each kind, so that the count below covers one shot.
        services.lights.clear();
        Weapon weapon(nullptr, c.kind, false);
        weapon.SetPosition({1, 2, 3});
        ASSERT_TRUE(weapon.Fire()) << c.kind;
        ASSERT_EQ(c.lit ? 1u : 0u, services.lights.size()) << c.kind;
        // An unlit kind has recorded nothing, so reading the first light would run past the end of
        // the list.
        if (!c.lit) continue;
        const RecordingServices::Light& light = services.lights[0];
        EXPECT_EQ(2.0f, light.position.y);
        EXPECT_FLOAT_EQ(c.colour.x, light.colour.x) << c.kind;
        EXPECT_FLOAT_EQ(c.colour.y, light.colour.y) << c.kind;
        EXPECT_FLOAT_EQ(c.colour.z, light.colour.z) << c.kind;
        EXPECT_FLOAT_EQ(c.life, light.life) << c.kind;
    }
}

}  // namespace
