/*
 * Tests what a soldier collects and what becomes of it: pieces fitted to the body, stored or built
 * into another soldier, grenades and ammunition taken up to a limit, weapons brought into reach,
 * picked up and dropped. CollectPickups makes one pass over what lies within reach, leaves that
 * pass's messages and sets weaponInReach, on which PickUpWeapon then acts. Scrap stands in two
 * lists: storing a piece takes it off looseScrap but keeps it in scrap, while fitting or building
 * takes it off both.
 */
#include "model/BoneNames.h"
#include "tests/units/SoldierFixture.h"
#include "units/Weapon.h"
#include "world/GrenadePickup.h"

#include <algorithm>

namespace {

bool Listed(const std::vector<ScrapPiece*>& list, const ScrapPiece* piece) {
    return std::find(list.begin(), list.end(), piece) != list.end();
}

TEST_F(SoldierTest, LimbStatusTellsFittableMissingAndStored) {
    const struct {
        std::initializer_list<const char*> missing;
        const char* bone;
        bool slotFilled;
        // 1 means the piece can be fitted now; otherwise the slot decides, with 0 for a stored
        // piece and 2 for an empty slot.
        int status;
    } cases[] = {
        {{"Head"}, "Head", false, 1},
        {{"RUpperArm"}, "RUpperArm", true, 1},   // fitted whatever the slot holds
        {{"RLowerArm"}, "RLowerArm", false, 1},  // its upper arm is there
        {{"RUpperArm"}, "RLowerArm", false, 2},  // both gone: the slot rule
        {{"LUpperArm"}, "LLowerArm", true, 0},
        {{}, "Head", false, 2},
        {{}, "Head", true, 0},
        {{"RUpperLeg"}, "RUpperLeg", false, 2},  // legs are never fitted
    };
    for (const auto& c : cases) {
        Soldier* soldier = Make(0);
        GiveSkeleton(*soldier, c.missing);
        if (c.slotFilled) {
            // The slot is the bone's own index, so a piece stored for another bone would not
            // count.
            soldier->scrapSlots[static_cast<std::size_t>(BoneIndexFromName(c.bone))] =
                world.TakeScrap(LoosePiece(c.bone, 0));
        }
        EXPECT_EQ(c.status, soldier->LimbStatus(c.bone)) << c.bone << (c.slotFilled ? " filled" : "");
    }
}

TEST_F(SoldierTest, ALostArmIsStoredThenFittedWithItsUpperArmInOnePass) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier, {"RUpperArm"});
    Reach(*soldier, 1.0f);
    ScrapPiece* lower = LoosePiece("RLowerArm", 1);
    // With no upper arm to hang from, the lower arm cannot be fitted and goes into slot 4.
    soldier->CollectPickups();
    EXPECT_EQ(lower, soldier->scrapSlots[4]);
    // The stored piece still exists in the world's scrap, so it is hidden rather than destroyed.
    EXPECT_EQ(1, lower->bone->hidden);
    EXPECT_FALSE(Listed(world.looseScrap, lower));
    EXPECT_TRUE(Listed(world.scrap, lower));
    EXPECT_EQ((std::vector<int>{4}), soldier->pieceMessages);

    ScrapPiece* upper = LoosePiece("RUpperArm", 1);
    // Fitting the upper arm makes room for the stored lower arm, which follows in the same pass
    // and empties its slot.
    soldier->CollectPickups();
    ASSERT_NE(nullptr, soldier->model.FindBone("RUpperArm"));
    ASSERT_NE(nullptr, soldier->model.FindBone("RLowerArm"));
    EXPECT_EQ(soldier->model.FindBone("RUpperArm"), soldier->model.FindBone("RLowerArm")->parent);
    EXPECT_EQ(nullptr, soldier->scrapSlots[4]);
    EXPECT_FALSE(Listed(world.scrap, upper));
    EXPECT_TRUE(world.scrap.empty());
    // The 4 of the first pass is gone, so messages cover one pass. The lower arm that came along
    // adds none of its own.
    EXPECT_EQ((std::vector<int>{3}), soldier->pieceMessages);
}

TEST_F(SoldierTest, APieceStoredAndFittedInTheSamePassLeavesTheOtherPiecesListed) {
    Soldier* soldier = Make(0);
    GiveSkeleton(*soldier, {"LUpperArm"});
    Reach(*soldier, 1.0f);
    // The order of these pieces matters: the lower arm is stored first and then fitted with the
    // upper one, so entries leave the lists while the pass is still under way.
    LoosePiece("LLowerArm", 2);
    LoosePiece("LUpperArm", 2);
    ScrapPiece* leg = LoosePiece("RUpperLeg", 2);
    // 50 units away with a reach of 1, so it has to remain in both lists.
    ScrapPiece* farAway = LoosePiece("Head", 2, {50, 0, 0});
    soldier->CollectPickups();
    ASSERT_NE(nullptr, soldier->model.FindBone("LLowerArm"));
    EXPECT_EQ(leg, soldier->scrapSlots[7]);
    EXPECT_EQ((std::vector<ScrapPiece*>{farAway}), world.looseScrap);
    EXPECT_EQ((std::vector<ScrapPiece*>{leg, farAway}), world.scrap);
    // Lower arm 6, upper arm 5, leg 7: the order in which the pieces were laid out.
    EXPECT_EQ((std::vector<int>{6, 5, 7}), soldier->pieceMessages);
}

TEST_F(SoldierTest, GrenadesAreTakenUpToTheMaximum) {
    Soldier* soldier = Make(0);
    Reach(*soldier, 1.0f);
    GrenadePickup* first = world.CreateGrenadePickup();
    GrenadePickup* second = world.CreateGrenadePickup();
    world.AddDroppedGrenade(first);
    world.AddDroppedGrenade(second);
    EXPECT_TRUE(soldier->CanTakeGrenade());
    soldier->CollectPickups();
    // A soldier starts with 2 and may hold 3, so the first grenade is taken and the second stays
    // on the ground.
    EXPECT_EQ(3u, soldier->grenades.size());
    EXPECT_EQ(first, soldier->grenades.back());
    EXPECT_EQ((std::vector<GrenadePickup*>{second}), world.droppedGrenades);
    ASSERT_EQ(1u, soldier->ammoMessages.size());
    EXPECT_EQ(1, soldier->ammoMessages[0].amount);
    EXPECT_EQ(7, soldier->ammoMessages[0].itemId);
    EXPECT_FALSE(soldier->CanTakeGrenade());
    soldier->CollectPickups();
    EXPECT_EQ(3u, soldier->grenades.size());
    // A pass that takes nothing still clears the message of the pass before.
    EXPECT_TRUE(soldier->ammoMessages.empty());
}

TEST_F(SoldierTest, ADroppedWeaponOfACarriedKindGivesItsAmmunition) {
    const struct {
        int kind;
        unsigned droppedReserve;
        unsigned carriedReserve;
        unsigned taken;
        unsigned carriedAfter;
    } cases[] = {
        {3, 13, 0, 3, 3},                        // flame units are offered in sixes, as shown
        {1, 13, 0, 13, 13}, {1, 13, 35, 5, 40},  // up to the most the reserve holds
        {1, 13, 40, 0, 40},                      // full: nothing offered
        {1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Type 3 starts unarmed, so the weapon added below is the only one it carries.
        Soldier* soldier = Make(3);
        Reach(*soldier, 1.0f);
        soldier->weapons.push_back(world.CreateWeapon(c.kind, 0));
        Weapon* carried = soldier->weapons.back();
        carried->reserveAmmo = c.carriedReserve;
        Weapon* dropped = world.CreateWeapon(c.kind, 1);
        dropped->reserveAmmo = c.droppedReserve;
        world.AddDroppedWeapon(dropped);
        soldier->CollectPickups();
        EXPECT_EQ(c.carriedAfter, carried->reserveAmmo) << c.kind << " " << c.droppedReserve;
        // What one weapon gains the other loses: with 35 carried and 13 on offer, 5 are taken to
        // reach 40 and 8 stay behind.
        EXPECT_EQ(c.droppedReserve - c.taken, dropped->reserveAmmo);
        EXPECT_EQ(c.taken > 0 ? 1u : 0u, soldier->ammoMessages.size());
        // A weapon of a kind already carried gives ammunition and is not offered for pickup.
        EXPECT_EQ(nullptr, soldier->weaponInReach);
        // Otherwise the next row's soldier would find this weapon as well.
        world.RemoveWeapon(dropped);
    }
}

TEST_F(SoldierTest, TheNearerOfTwoNewWeaponsIsInReach) {
    Soldier* soldier = Make(3);
    Reach(*soldier, 5.0f);
    Weapon* far = world.CreateWeapon(2, 1);
    Weapon* near = world.CreateWeapon(5, 1);
    far->SetPosition({3, 0, 0});
    near->SetPosition({0, 1, 0});
    // The farther weapon is listed first, so taking the first one found would fail.
    world.AddDroppedWeapon(far);
    world.AddDroppedWeapon(near);
    soldier->CollectPickups();
    EXPECT_EQ(near, soldier->weaponInReach);

    soldier->PickUpWeapon();
    EXPECT_EQ(near, soldier->CurrentWeapon());
    EXPECT_EQ(0, near->dropped);
    // The picked weapon leaves the dropped list, or it could be taken a second time.
    EXPECT_EQ((std::vector<Weapon*>{far}), world.droppedWeapons);
    EXPECT_EQ(ActionStatePickUp, soldier->actionState);
    EXPECT_EQ(2.0f, soldier->actionTimer);
}

TEST_F(SoldierTest, NothingPointsAtAWeaponOrSoldierThatLeftTheWorld) {
    Soldier* soldier = Make(3);
    Weapon* lying = world.CreateWeapon(2, 1);
    world.AddDroppedWeapon(lying);
    soldier->SetWeaponInReach(lying);
    world.RemoveWeapon(lying);
    EXPECT_EQ(nullptr, soldier->weaponInReach);

    Soldier* mate = Make(0);
    // The controller outlives the soldier, so the removal has to clear this pointer as well.
    PlayerController::Instance().targetSoldier = mate;
    world.RemoveSoldier(mate);
    EXPECT_EQ(nullptr, PlayerController::Instance().targetSoldier);
}

TEST_F(SoldierTest, ASeatedSoldierCollectsNothing) {
    Soldier* soldier = Make(0);
    Reach(*soldier, 1.0f);
    // There is room for a third grenade, so the seat is what keeps the soldier from taking it.
    soldier->vehicleRole = Driver;
    world.AddDroppedGrenade(world.CreateGrenadePickup());
    soldier->CollectPickups();
    EXPECT_EQ(2u, soldier->grenades.size());
    EXPECT_EQ(1u, world.droppedGrenades.size());
}

TEST_F(SoldierTest, DroppingTheLastOfThreeWeaponsMakesTheFirstCurrent) {
    Soldier* soldier = Make(0);
    Weapon* first = soldier->CurrentWeapon();
    soldier->weapons.push_back(world.CreateWeapon(2, 0));
    Weapon* last = world.CreateWeapon(3, 0);
    soldier->weapons.push_back(last);
    // After the drop, index 2 would lie past the end of the two remaining weapons, so it has to go
    // back to 0.
    soldier->currentWeapon = 2;
    EXPECT_EQ(last, soldier->DropWeapon({1, 2, 3}));
    EXPECT_EQ(first, soldier->CurrentWeapon());
    EXPECT_EQ(1, last->dropped);
    // The argument is the velocity given to the dropped weapon.
    EXPECT_EQ(2.0f, last->GetVelocity().y);
    EXPECT_EQ((std::vector<Weapon*>{last}), world.droppedWeapons);
    Soldier* unarmed = Make(3);
    EXPECT_EQ(nullptr, unarmed->DropWeapon({0, 0, 0}));
}

TEST_F(SoldierTest, AFullSetOfScrapBuildsASoldierOfTheCommonestKind) {
    const struct {
        int kinds[Soldier::BoneSlots];
        // Six pieces of kind 2 beat five of kind 1. In the second row kinds 3 and 1 have five
        // pieces each, and 1 wins as the lower.
        int type;
    } cases[] = {
        {{2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1}, 2}, {{3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 4}, 1},  // a tie goes to the lower kind
    };
    for (const auto& c : cases) {
        Soldier* builder = Make(0, 1);
        // With the whole body in place, the head and arm pieces are stored instead of being fitted
        // to the builder.
        GiveSkeleton(*builder);
        builder->SetPosition({100, 100, 0});
        Reach(*builder, 1.0f);
        for (int bone = 0; bone < Soldier::BoneSlots; ++bone) {
            LoosePiece(BoneNameFromIndex(bone), c.kinds[bone], {100, 100, 0});
        }
        const std::size_t soldiersBefore = world.soldiers.size();
        builder->CollectPickups();
        EXPECT_TRUE(builder->HasAllScrap());
        // Completing the set starts the 3 s countdown.
        EXPECT_EQ(3.0f, builder->buildTimer);
        // Two steps of 1.5 add up to 3: the first must not build yet, the second must.
        builder->TryBuildFromScrap(1.5f);
        EXPECT_EQ(soldiersBefore, world.soldiers.size());
        builder->TryBuildFromScrap(1.5f);
        ASSERT_EQ(soldiersBefore + 1, world.soldiers.size());
        Soldier* built = world.soldiers.back();
        EXPECT_EQ(c.type, built->type);
        EXPECT_EQ(1, built->team);
        EXPECT_EQ(MaxHealth, built->health);
        // Bone 6 flashes at 3 on a newly built soldier, against 1 after a hit.
        EXPECT_EQ(3.0f, built->hitFlash[6]);
        EXPECT_EQ(1, std::count(world.teams[1].begin(), world.teams[1].end(), built));
        EXPECT_FALSE(builder->HasAllScrap());
        // The pieces are used up, not merely taken out of the slots.
        EXPECT_TRUE(world.scrap.empty());
    }
}

// The build finishes inside the world's update, while the update walks the soldier list.
TEST_F(SoldierTest, ASoldierBuiltDuringTheWorldUpdateJoinsTheListSafely) {
    Soldier* builder = Make(0, 1);
    for (int bone = 0; bone < Soldier::BoneSlots; ++bone) {
        builder->scrapSlots[static_cast<std::size_t>(bone)] = world.TakeScrap(LoosePiece(BoneNameFromIndex(bone), 0));
    }
    // Shorter than the step of 0.1, so the build falls within this one update.
    builder->buildTimer = 0.01f;
    Make(0, 2);                      // thinks after the builder
    world.soldiers.shrink_to_fit();  // the new soldier moves the list
    world.Update(0.1f);
    // The two soldiers made above and the built one.
    ASSERT_EQ(3u, world.soldiers.size());
    EXPECT_EQ(1, world.soldiers.back()->team);
}

TEST_F(SoldierTest, ABuildRevivesADeadSoldierForTheBuildersSide) {
    Soldier* dead = Make(4, 2);
    // Makes a body that can be revived without going through a death.
    dead->health = 0.0f;
    Soldier* builder = Make(0, 1);
    for (int bone = 0; bone < Soldier::BoneSlots; ++bone) {
        builder->scrapSlots[static_cast<std::size_t>(bone)] = world.TakeScrap(LoosePiece(BoneNameFromIndex(bone), 0));
    }
    // Called directly, so no timer or world frame is involved.
    builder->BuildFromScrap();
    // The body is reused, so the list does not grow.
    EXPECT_EQ(2u, world.soldiers.size());
    EXPECT_EQ(0, dead->type);
    EXPECT_EQ(1, dead->team);
    // The revived soldier has to leave its old team's list as well as join the builder's.
    EXPECT_TRUE(world.teams[2].empty());
    EXPECT_EQ(1, std::count(world.teams[1].begin(), world.teams[1].end(), dead));
}

}  // namespace
