/*
 * Tests the bone pool, the bone tree built from its nodes, and the lookups that Model and the name
 * table offer on top. Bones come from NewBone and go back through FreeBone, and a parent takes
 * along the children it owns but only lets go of those it borrows. The pool is one shared
 * instance, so the tests compare its counts with values read beforehand and never with fixed
 * totals. Several tests set a cached answer, such as a world matrix or a found bone, against one
 * worked out afresh after each change.
 */
#include "model/Bone.h"

#include "core/PoisonedMemory.h"
#include "model/BoneNames.h"
#include "model/BonePool.h"
#include "model/Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

namespace {

// The tolerance leaves room for rounding where a matrix was undone and rebuilt, as on detaching.
// WorldMatchesChain compares exactly instead.
void ExpectSameMatrix(const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], 1e-5f) << "element " << i;
    }
}

// The bone belongs to the caller until a parent takes it as an owned child; one that stays free or
// borrowed needs its own FreeBone.
Bone* Named(const char* name) {
    Bone* bone = NewBone();
    bone->name = name;
    return bone;
}

TEST(BonePoolDeathTest, AFreedBoneIsReportedWhenStillUsed) {
#ifdef KEXO_POISON_FREE_BLOCKS
    Bone* bone = Named("Kept");
    FreeBone(bone);
    // EXPECT_DEATH runs the read in a child process, so this one survives it. The volatile access
    // keeps the compiler from dropping a read whose value goes unused.
    EXPECT_DEATH(static_cast<void>(*static_cast<volatile std::uint8_t*>(&bone->hidden)), "use-after-poison");
    // A slot handed out again must be writable, so NewBone has to lift the mark that FreeBone
    // left.
    Bone* again = NewBone();
    again->hidden = 1;
    FreeBone(again);
#else
    GTEST_SKIP() << "freed bones are watched under AddressSanitizer only";
#endif
}

TEST(BonePool, OpensBlocksAsNeededAndReusesTheLowestFreeSlot) {
    BonePool& pool = BonePool::Instance();
    std::vector<Bone*> bones = {NewBone()};
    // Counted after the first NewBone, so a block opened for that bone is already included.
    const std::size_t blocks = pool.BlockCount();
    while (pool.TotalFree() > 0) {
        bones.push_back(NewBone());
    }
    // The pool is full at this point, so this bone opens exactly one block and leaves all but one
    // of its slots free.
    bones.push_back(NewBone());
    EXPECT_EQ(blocks + 1, pool.BlockCount());
    EXPECT_EQ(BonePool::nodesPerBlock - 1, pool.TotalFree());

    // The last bone taken before the new block opened. Its slot lies in an earlier block, so it
    // must be preferred over the many free slots of the newest one.
    Bone* const reused = bones[bones.size() - 2];
    FreeBone(reused);
    EXPECT_EQ(reused, NewBone());

    // Addresses that are not live nodes change nothing.
    const int free = pool.TotalFree();
    Bone outside;
    FreeBone(&outside);
    // An address 8 bytes into a live node lies inside a block but is not the start of a slot.
    FreeBone(reinterpret_cast<Bone*>(reinterpret_cast<char*>(bones[0]) + 8));
    // Of the four calls only this one frees anything; the second on the same bone must be ignored,
    // which gives free + 1.
    FreeBone(bones.back());
    FreeBone(bones.back());
    EXPECT_EQ(free + 1, pool.TotalFree());
    bones.pop_back();
    for (Bone* bone : bones) {
        FreeBone(bone);
    }
}

// Bones freed at random over several blocks come back as a plain walk of the blocks would hand them
// out: the lowest free slot of the first block with room.
TEST(BonePool, TakesTheLowestFreeSlotOfTheFirstBlockWithRoomAsAPlainWalkWould) {
    // Several blocks are needed to tell the lowest slot of the first block with room from the most
    // recently freed one.
    constexpr int Blocks = 4;
    constexpr int Slots = BonePool::nodesPerBlock * Blocks;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // With every slot already open taken, the next bones fill fresh blocks in slot order.
        std::vector<Bone*> filler;
        while (BonePool::Instance().TotalFree() > 0) {
            filler.push_back(NewBone());
        }
        std::vector<Bone*> slots(Slots);
        for (Bone*& bone : slots) {
            bone = NewBone();
        }
        // The plain model of the pool: element i says whether slots[i] is in use, so its first
        // false entry is the slot the pool must hand out next.
        std::vector<bool> taken(Slots, true);
        std::mt19937 random(seed);
        for (int round = 0; round < 6; ++round) {
            int freed = 0;
            for (int i = 0; i < Slots; ++i) {
                // About a third of the bones in use are freed each round. The fixed seeds give the
                // same sequence on every run, so a failure can be repeated.
                if (taken[static_cast<std::size_t>(i)] && random() % 3 == 0) {
                    FreeBone(slots[static_cast<std::size_t>(i)]);
                    taken[static_cast<std::size_t>(i)] = false;
                    ++freed;
                }
            }
            // The bound is drawn anew at each pass, so between freed / 2 and freed / 2 + 3 bones
            // are taken: 50 to 53 after 100 were freed. Gaps therefore carry over into later
            // rounds.
            for (int i = 0; i < freed / 2 + static_cast<int>(random() % 4); ++i) {
                const auto plain = std::find(taken.begin(), taken.end(), false);
                ASSERT_NE(plain, taken.end());
                *plain = true;
                EXPECT_EQ(slots[static_cast<std::size_t>(plain - taken.begin())], NewBone()) << "round " << round;
            }
        }
        for (int i = 0; i < Slots; ++i) {
            if (taken[static_cast<std::size_t>(i)]) {
                FreeBone(slots[static_cast<std::size_t>(i)]);
            }
        }
        // The filler is held until now so that the older blocks stay full and cannot serve any of
        // the requests above.
        for (Bone* bone : filler) {
            FreeBone(bone);
        }
    }
}

TEST(Bone, FreeingAParentFreesOwnedChildrenAndUnparentsBorrowedOnes) {
    BonePool& pool = BonePool::Instance();
    Bone* parent = Named("Parent");
    // Read when the parent already has its slot. Three more bones are taken and three are given
    // back, the parent's slot making up for the one the weapon keeps.
    const int free = pool.TotalFree();
    Bone* owned = Named("Owned");
    parent->AddChild(owned);
    owned->AddChild(Named("Grandchild"));
    Bone* weapon = Named("Weapon");
    weapon->Attach(parent, false, false, false);
    FreeBone(parent);
    EXPECT_EQ(free, pool.TotalFree());  // parent, owned and grandchild freed; the weapon lives
    // A borrowed child outlives its parent, so its link must be cleared or it would point at a
    // freed bone.
    EXPECT_EQ(nullptr, weapon->parent);
    EXPECT_EQ("Weapon", weapon->name);
    FreeBone(weapon);
}

TEST(Bone, WorldMatricesFollowTheParentsLazily) {
    Bone* root = Named("Root");
    Bone* child = Named("Child");
    root->AddChild(child);
    // A quarter turn about z carries the child's offset (1, 0, 0) to (0, 1, 0).
    root->SetRotation(Matrix3::FromRotationZ(1.5707964f), true);
    child->SetPosition({1, 0, 0}, true);
    const Vec3 p = child->WorldMatrix().Translation();
    EXPECT_NEAR(0.0f, p.x, 1e-6f);
    EXPECT_NEAR(1.0f, p.y, 1e-6f);
    // Only the root moves here, after the child's matrix has been read, so the child must notice
    // that its cached one is out of date. Element 11 is the z part of the translation.
    root->SetPosition({0, 0, 5}, false);
    EXPECT_NEAR(5.0f, child->WorldMatrix().m[11], 1e-6f);
    FreeBone(root);
}

// The world matrix as the chain of local ones gives it, built afresh.
Matrix4 ChainedWorld(const Bone& bone) {
    const Matrix4 local = bone.LocalMatrix();
    // The parent's matrix goes on the left, and the product is grouped from the root down. The
    // exact comparison below relies on WorldMatrix using the same order and grouping, as float
    // products round differently otherwise.
    return bone.parent ? Matrix4::Multiply(ChainedWorld(*bone.parent), local) : local;
}

// Calling this is itself a read that brings the bone's cached matrix up to date, which the steps
// below count on.
bool WorldMatchesChain(Bone& bone) {
    const Matrix4 cached = bone.WorldMatrix(), chained = ChainedWorld(bone);
    return std::equal(std::begin(cached.m), std::end(cached.m), std::begin(chained.m));
}

// Moves at any depth, mixed with reads that clean part of the tree and with links and unlinks,
// never leave a cached world matrix behind its chain.
TEST(Bone, CachedWorldMatricesNeverGoStale) {
    enum Op { Turn, Shift, ReadWorld, Unlink, LinkUnderRoot };
    struct Step {
        Op op;
        int bone;  // index into the chain Root, Hip, Chest, Arm, Hand
    };
    // The order matters. After Hip turns, reading Chest refreshes the upper part of the chain and
    // leaves Arm and Hand out of date; the shift of Arm must not hide that from the next read of
    // Hand. Later Arm is cut loose with Hand, Chest turns without them, and once Arm hangs under
    // Root a shift of Root must reach both.
    const Step steps[] = {{ReadWorld, 4}, {Turn, 1},  {ReadWorld, 2}, {Shift, 3},         {ReadWorld, 4},
                          {Turn, 2},      {Shift, 2}, {ReadWorld, 1}, {Turn, 0},          {ReadWorld, 3},
                          {Unlink, 3},    {Turn, 2},  {ReadWorld, 4}, {LinkUnderRoot, 3}, {Shift, 0},
                          {ReadWorld, 0}, {Turn, 3},  {ReadWorld, 4}, {Shift, 1},         {ReadWorld, 2}};
    Bone* bones[5] = {Named("Root"), Named("Hip"), Named("Chest"), Named("Arm"), Named("Hand")};
    for (int i = 1; i < 5; ++i) bones[i - 1]->AddChild(bones[i]);
    float angle = 0.2f;
    for (std::size_t s = 0; s < std::size(steps); ++s) {
        Bone& bone = *bones[steps[s].bone];
        // Each step gets a new angle, since setting an unchanged pose would let a stale matrix
        // pass.
        angle += 0.37f;
        switch (steps[s].op) {
        case Turn: bone.SetRotation(Matrix3::FromRotationZ(angle), false); break;
        case Shift: bone.SetPosition({angle, 1.0f, -angle}, false); break;
        case ReadWorld: ASSERT_TRUE(WorldMatchesChain(bone)) << "step " << s; break;
        case Unlink: bone.Detach(false); break;
        case LinkUnderRoot: bone.Attach(bones[0], true, false, false); break;
        }
    }
    for (Bone* each : bones) EXPECT_TRUE(WorldMatchesChain(*each)) << each->name;
    // Arm was linked again as an owned child, so freeing Root frees all five bones.
    FreeBone(bones[0]);
}

TEST(Bone, DetachKeepingWorldAndAttachingAtRest) {
    Bone* root = Named("Root");
    Bone* arm = Named("Arm");
    root->AddChild(arm);
    root->SetTransform(Matrix4::FromDirection(Vec3{1, 1, 0}.Normalized()), true);
    root->SetPosition({3, 0, 1}, true);
    arm->SetPosition({0, 2, 0}, true);
    arm->SetRotation(Matrix3::FromRotationY(0.5f), true);
    // A copy taken while the arm still hangs under the moved and turned root; detaching with true
    // must rewrite the local transform so that this matrix stays the same.
    const Matrix4 world = arm->WorldMatrix();
    EXPECT_EQ(arm, arm->Detach(true));
    EXPECT_TRUE(root->children.empty());
    ExpectSameMatrix(world, arm->WorldMatrix());

    Bone* hand = Named("Hand");
    hand->SetPosition({7, 8, 9}, true);
    hand->SetRotation(Matrix3::FromRotationZ(0.3f), true);
    hand->SetPosition({0, 0, 0}, false);
    // With the last argument true, the hand's world matrix must come out as its rest matrix, even
    // though the root is neither at the origin nor unturned.
    hand->Attach(root, true, false, true);
    ExpectSameMatrix(hand->RestMatrix(), hand->WorldMatrix());
    FreeBone(root);
    // The detached arm is no longer the root's to free, unlike the hand, which was attached as
    // owned.
    FreeBone(arm);
}

TEST(Bone, CopiesOwnedChildrenOnlyAndDropsTheOldOnes) {
    Bone* source = Named("Root");
    source->AddChild(Named("Leg"));
    source->children[0]->AddChild(Named("Foot"));
    Bone* borrowed = Named("Gun");
    borrowed->Attach(source, false, false, false);

    Bone* copy = Named("Old");
    Bone* keptBorrowed = Named("Kept");
    keptBorrowed->Attach(copy, false, false, false);
    copy->CopyFrom(*source);
    EXPECT_EQ(nullptr, keptBorrowed->parent);  // dropped from the list, so unparented
    EXPECT_EQ("Root", copy->name);
    ASSERT_EQ(1u, copy->children.size());
    // The child is a new bone with the copy as its parent, so either tree can be freed without
    // harming the other.
    EXPECT_NE(source->children[0], copy->children[0]);
    EXPECT_EQ(copy, copy->children[0]->parent);
    EXPECT_TRUE(copy->FindChild("Foot"));
    EXPECT_FALSE(copy->FindChild("Gun"));
    EXPECT_EQ(source->children[0]->mesh.Data(), copy->children[0]->mesh.Data());  // meshes are shared
    // Copy and source each free their own Leg and Foot; the two borrowed bones are left for
    // separate calls.
    FreeBone(copy);
    FreeBone(keptBorrowed);
    FreeBone(source);
    FreeBone(borrowed);
}

TEST(Bone, DescendantsComeAfterTheirSubtrees) {
    Bone* root = Named("R");
    Bone* a = Named("A");
    root->AddChild(a);
    a->AddChild(Named("A1"));
    root->AddChild(Named("B"));
    std::vector<Bone*> all;
    // The root itself is not listed. A1 precedes its parent A, and B follows as the later sibling,
    // so walking the list meets children before parents.
    root->CollectDescendants(all);
    std::vector<std::string> names;
    for (Bone* bone : all) {
        names.push_back(bone->name);
    }
    EXPECT_EQ((std::vector<std::string>{"A1", "A", "B"}), names);
    FreeBone(root);
}

// Lookups by name stay those of a fresh search of the tree while limbs and weapons come and go at
// any depth, in trees of their own that are linked in and out, and while bones are renamed.
TEST(Model, FoundBonesFollowTheTreeAsItChanges) {
    Model model;
    model.CreateEmpty(false);
    Bone* root = model.Root();
    root->name = "Root";
    Bone* hip = Named("Hip");
    root->AddChild(hip);
    Bone* chest = Named("Chest");
    hip->AddChild(chest);
    Bone* arm = Named("Arm");
    chest->AddChild(arm);
    Bone* hand = Named("Hand");
    arm->AddChild(hand);
    Bone* gun = Named("Gun");
    gun->AddChild(Named("Muzzle"));
    Bone* otherHand = Named("Hand");

    // The changes run in this order on one tree and build on each other: the fifth hangs Flash
    // below Muzzle, and the sixth frees Muzzle and so must take Flash with it. The first does
    // nothing, so the starting tree is checked too.
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { hand->Detach(false); },
        [&] { hand->Attach(arm, true, false, false); },
        [&] { gun->Attach(hand, false, false, false); },
        [&] { gun->children.front()->AddChild(Named("Flash")); },  // below a borrowed child
        [&] { FreeBone(gun->children.front()); },
        [&] { otherHand->Attach(hip, true, false, false); },  // a second hand, after the arm's
        [&] { hand->name = "Spare"; },                        // the one found so far goes by another name
        [&] { gun->Detach(false); },
        [&] { FreeBone(arm); },
        [&] {
            // The gun becomes a copy of the hip, name and owned children included, so several
            // names now occur twice in the tree and the first match must win.
            gun->CopyFrom(*hip);
            gun->Attach(root, false, false, false);
        },
    };
    // Names absent at the time are asked for as well, because a remembered miss can go stale just
    // like a remembered bone. "Chest " differs from a real name by its trailing space alone.
    const char* names[] = {"Root", "Hip", "Chest", "Arm", "Hand", "Gun", "Muzzle", "Flash", "Spare", "Chest "};
    for (std::size_t c = 0; c < changes.size(); ++c) {
        changes[c]();
        for (int pass = 0; pass < 2; ++pass) {  // a search, then what was found
            for (const char* name : names) {
                // FindChild is used for the bones below the root, so the root's own name is
                // compared first.
                Bone* fresh = root->name == name ? root : root->FindChild(name);
                ASSERT_EQ(fresh, model.FindBone(name)) << "change " << c << " " << name;
            }
        }
    }
    // The root only borrowed the gun, so the model would not free it.
    FreeBone(gun);
}

TEST(Model, FindsBonesByExactNameAndKnowsHiddenOnes) {
    Model model;
    model.CreateEmpty(false);
    model.Root()->name = "Hip";
    Bone* chest = Named("Chest");
    model.Root()->AddChild(chest);
    EXPECT_EQ(model.Root(), model.FindBone("Hip"));
    EXPECT_EQ(chest, model.FindBone("Chest"));
    // Case counts: a bone named Chest is not found as chest.
    EXPECT_EQ(nullptr, model.FindBone("chest"));
    EXPECT_FALSE(model.HasHiddenBone());
    chest->hidden = 1;
    EXPECT_TRUE(model.HasHiddenBone());
    const int free = BonePool::Instance().TotalFree();
    model.Release();
    // Releasing gives back two slots, the root's and that of the chest it owned.
    EXPECT_EQ(free + 2, BonePool::Instance().TotalFree());
    EXPECT_EQ(nullptr, model.Root());
    // Hip was found before the release, so a remembered result would now lead to a freed bone.
    EXPECT_EQ(nullptr, model.FindBone("Hip"));
}

TEST(BoneNames, SoldierSkeleton) {
    EXPECT_EQ(1, BoneIndexFromName("Chest"));
    // A name the table does not hold, here because of its case, gives 0 and no error value.
    EXPECT_EQ(0, BoneIndexFromName("chest"));
    EXPECT_EQ(10, BoneIndexFromName("LLowerLeg"));
    EXPECT_STREQ("RUpperArm", BoneNameFromIndex(3));
    EXPECT_STREQ("Head", BoneNameFromIndex(11));
    // An index outside the table falls back to Head, the name that 11 also gives.
    EXPECT_STREQ("Head", BoneNameFromIndex(-1));
}

}  // namespace
