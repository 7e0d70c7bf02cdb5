/*
 * Checks the objects a world holds and the data behind them: heading and position, damage,
 * inertia, the grenade table and the links between bodies. The models named here do not exist, so
 * the objects must work from their own matrix and body alone. The first tests build objects
 * without a world, while the later ones use the world fixture, whose folder holds the grenade
 * tables they write. The last test sets the standing links by hand and then removes what is stood
 * on.
 */
#include "core/MathConstants.h"
#include "model/Bone.h"
#include "physics/collision/ModelCollision.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "world/GenericObject.h"
#include "world/GrenadePickup.h"
#include "world/ModelObject.h"

#include <cmath>

namespace {

TEST(WorldObjectTest, HeadingRoundTripsAndReplacesTheRotation) {
    GenericObject object(nullptr);
    ModelObject unplaced;
    // The angles run close to both ends of the range, where a heading can come back as its equal
    // one full turn away.
    for (float a : {-Pi + 0.001f, -1.0f, 0.0f, 0.7f, 3.0f, Pi}) {
        Soldier soldier(nullptr, 0);
        soldier.SetPosition({1, 2, 3});
        soldier.SetMatrix(Matrix4::FromMatrix3(Matrix3::FromAxisAngle({1, 0, 0}, 0.5f)));  // a tilt, lost below
        // The matrix above carries a translation as well as the tilt, so the position is set again
        // before the heading.
        soldier.SetPosition({1, 2, 3});
        soldier.SetHeading(a);
        // The remainder takes out whole turns, so Pi read back as -Pi counts as no difference.
        EXPECT_NEAR(0.0f, std::remainder(a - soldier.GetHeading(), 2.0f * Pi), 1e-5f) << a;
        const Matrix4 m = soldier.GetMatrix();
        EXPECT_NEAR(std::cos(a), m.m[0], 1e-6f);
        // A positive heading turns the x axis towards negative y. For 0.7 the two elements are
        // about 0.765 and -0.644.
        EXPECT_NEAR(-std::sin(a), m.m[4], 1e-6f);
        EXPECT_EQ(1.0f, m.m[10]);
        EXPECT_EQ(3.0f, m.m[11]);
    }
    // A tilt about y leaves the horizontal direction of the x axis.
    Soldier tilted(nullptr, 0);
    tilted.model.CreateEmpty(false);
    // The tilt shortens the horizontal part of the x axis by cos 0.3 to about (0.880, -0.372).
    // Both parts shrink alike, so the angle is still 0.4. The turn is -0.4 because headings run
    // against the mathematical sense.
    tilted.SetMatrix(Matrix4::Multiply(Matrix4::FromMatrix3(Matrix3::FromRotationZ(-0.4f)),
                                       Matrix4::FromMatrix3(Matrix3::FromRotationY(0.3f))));
    EXPECT_NEAR(0.4f, tilted.GetHeading(), 1e-5f);
    tilted.Translate({1, 1, 1});
    EXPECT_EQ(1.0f, tilted.GetPosition().z);
    EXPECT_EQ(0.0f, unplaced.GetPosition().x);
    unplaced.SetPosition({5, 5, 5});
    // A ModelObject without a model has nowhere to keep a position, so the call changes nothing
    // and zero is read back.
    EXPECT_EQ(0.0f, unplaced.GetPosition().x);
    EXPECT_EQ(1.0f, unplaced.GetAlpha());
}

TEST(GenericObjectTest, DamageStopsAtZero) {
    GenericObject object(nullptr);
    EXPECT_EQ(1000.0f, object.health);
    EXPECT_EQ(10.0f, object.body.mass);
    EXPECT_EQ(0.2f, object.body.restitution);
    object.TakeDamage(400);
    EXPECT_EQ(600.0f, object.health);
    EXPECT_TRUE(object.IsAlive());
    object.TakeDamage(5000);
    // 600 less 5000 would be negative. Health is held at zero, which is also where the object
    // stops being alive.
    EXPECT_EQ(0.0f, object.health);
    EXPECT_FALSE(object.IsAlive());
    for (int kind : {0, 1, 2, 3}) {
        object.physicsKind = kind;
        // Kinds 1 and 2 move under physics, while 0 and 3 do not.
        EXPECT_EQ(kind == 1 || kind == 2, object.IsDynamic()) << kind;
    }
}

TEST(GenericObjectTest, AMissingModelLeavesAnInertObject) {
    for (const char* path : {"data\\nowhere\\mountain.mbm", "data\\nowhere\\Mountain.mbm", "mountain.mbm"}) {
        GenericObject object(nullptr);
        object.LoadModel(path, 5.0f);
        // The mountain flag comes from the path even though no file loads. The match is
        // case-sensitive and works with or without a folder.
        EXPECT_EQ(std::string(path) != "data\\nowhere\\Mountain.mbm", object.isMountain != 0) << path;
        EXPECT_FALSE(object.HasModel());
        // The second argument of LoadModel becomes the health, with or without a model.
        EXPECT_EQ(5.0f, object.health);
        object.SetPosition({1, 2, 3});
        object.SetHeading(1.0f);
        object.Update(0.1f);
        EXPECT_EQ(2.0f, object.GetMatrix().m[7]);
        EXPECT_EQ(nullptr, object.collision.root);
    }
}

TEST(RigidBodyTest, InertiaOfPointsAboutTheCentre) {
    CollisionNode node;
    node.centre = {1, 1, 1};
    // Relative to the centre the points are (1,0,0), (-1,0,0), (0,2,0) and (0,-2,0). Taken about
    // the origin instead, Ixx would be 16 rather than 8, so the test notices a forgotten centre.
    node.hull.vertices = {{2, 1, 1}, {0, 1, 1}, {1, 3, 1}, {1, -1, 1}};
    RigidBody body;
    body.mass = 4.0f;
    RigidBody::ComputeInertia(body, &node);
    // Each point weighs 1: Ixx = 4 + 4, Iyy = 1 + 1, Izz = 1 + 1 + 4 + 4; no products.
    EXPECT_EQ(8.0f, body.inertia.m[0]);
    EXPECT_EQ(2.0f, body.inertia.m[4]);
    EXPECT_EQ(10.0f, body.inertia.m[8]);
    EXPECT_EQ(0.0f, body.inertia.m[1]);
    // With no products the inverse is the reciprocal of each diagonal element: 1/8 and 1/10.
    EXPECT_NEAR(0.125f, body.inverseInertia.m[0], 1e-6f);
    EXPECT_NEAR(0.1f, body.inverseInertia.m[8], 1e-6f);

    // Points on the centre, and no points at all, keep everything finite.
    RigidBody still;
    // Points on the centre give a zero tensor, which has no inverse, and a hull without points
    // gives no count to share the mass by. Both must end in zeros rather than infinities or NaN.
    CollisionNode centred;
    centred.hull.vertices = {{0, 0, 0}, {0, 0, 0}};
    RigidBody::ComputeInertia(still, &centred);
    CollisionNode empty;
    RigidBody::ComputeInertia(still, &empty);
    RigidBody::ComputeInertia(still, nullptr);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(0.0f, still.inertia.m[i]);
        EXPECT_EQ(0.0f, still.inverseInertia.m[i]);
    }
}

// A copied body takes its pending impulses and timed torques along. StopMotion then clears the
// velocity and the impulses but leaves the timed torques running.
TEST(RigidBodyTest, CopiesCarryThePendingLists) {
    RigidBody body;
    body.impulses.push_back({1, 0, 0});
    body.timedTorques.push_back({{0, 0, 1}, 0.5f});
    body.velocity = {1, 2, 3};
    RigidBody copy;
    copy = body;
    EXPECT_EQ(1u, copy.impulses.size());
    EXPECT_EQ(0.5f, copy.timedTorques.front().secondsLeft);
    copy.StopMotion();
    EXPECT_TRUE(copy.impulses.empty());
    EXPECT_EQ(1u, copy.timedTorques.size());
    EXPECT_EQ(0.0f, copy.velocity.y);
}

TEST_F(WorldTest, GrenadeTableReadsItsRows) {
    // A file that cannot be opened is reported as a failure and leaves the table empty.
    EXPECT_FALSE(LoadGrenadeStats(folder + "/none.txt"));
    EXPECT_TRUE(GrenadeTypes.empty());
    EXPECT_EQ(nullptr, GetGrenadeType(0));

    // Three rows announced, two present, the second short: the table ends before it.
    ASSERT_TRUE(LoadGrenadeStats(Write("grenades.txt", "grenades\t3\n"
                                                       "name\ticon\tmodel\tstart\tmax\tx\tdamage\tspeed\tfuse\n"
                                                       "frag\tgrenade_pic.png\tgrenade.mbm\t2\t4\t1.5\t80\t12.5\t3\n"
                                                       "dud\tdud.png\n")));
    ASSERT_EQ(1u, GrenadeTypes.size());
    const GrenadeType* frag = GetGrenadeType(0);
    EXPECT_EQ("frag", frag->name);
    // The file holds bare names, and the loader puts the folder in front of them.
    EXPECT_EQ("data\\ui\\grenade_pic.png", frag->icon);
    EXPECT_EQ("data\\models\\projectiles\\grenade.mbm", frag->model);
    EXPECT_EQ(2, frag->startCount);
    EXPECT_EQ(4, frag->maxCount);
    // The column before the damage is skipped: 80 is read here, not the 1.5 that stands ahead of
    // it.
    EXPECT_EQ(80.0f, frag->explosionDamage);
    EXPECT_EQ(12.5f, frag->throwSpeed);
    EXPECT_EQ(3.0f, frag->fuseTime);
    EXPECT_EQ(nullptr, GetGrenadeType(1));
    EXPECT_EQ(nullptr, GetGrenadeType(-1));

    for (const char* count : {"0", "-3"}) {
        // A count of zero or less still loads successfully. The frag row from the load above must
        // be gone, so a load replaces the table instead of adding to it.
        ASSERT_TRUE(LoadGrenadeStats(Write("grenades.txt", std::string("grenades\t") + count + "\nheader\nfrag\n")));
        EXPECT_TRUE(GrenadeTypes.empty()) << count;
    }
}

TEST_F(WorldTest, SoldiersAreSetUpWithOrWithoutTheGrenadeTable) {
    EXPECT_EQ(0u, world.CreateSoldier(0, 0, {0, 0, 0}, 0.0f)->grenades.size());
    ASSERT_TRUE(
        LoadGrenadeStats(Write("grenades.txt", "grenades\t1\nheader\nfrag\ticon\tnone.mbm\t3\t5\t0\t60\t14\t3\n")));
    // A soldier gets the row's start count of 3 when created, not the maximum of 5. The missing
    // grenade model does not prevent that.
    EXPECT_EQ(3u, world.CreateSoldier(0, 0, {0, 0, 0}, 0.0f)->grenades.size());
}

TEST_F(WorldTest, APickupWithoutItsModelLiesInert) {
    GrenadePickup* pickup = world.CreateGrenadePickup();  // no grenade table at all
    EXPECT_EQ(7, pickup->ItemId());
    EXPECT_EQ(0, pickup->shown);
    // Dropping must clear the resting flag, or a pickup that lay still before would not start to
    // fall.
    pickup->body.resting = 1;
    world.AddDroppedGrenade(pickup);
    EXPECT_EQ(1, pickup->shown);
    EXPECT_EQ(0, pickup->body.resting);
    pickup->SetPosition({0, 0, 4});
    pickup->SetMatrix(Matrix4::Identity());
    pickup->Update(0.1f);
    // The identity matrix has a zero translation, yet the pickup is still at height 4 after the
    // update.
    EXPECT_EQ(4.0f, pickup->GetMatrix().m[11]);
    GrenadePickup copy(*pickup);
    EXPECT_EQ(&world, copy.world);
    EXPECT_EQ(4.0f, copy.GetPosition().z);
}

TEST_F(WorldTest, SoldiersStandingOnWhatIsRemovedStandOnNothing) {
    Soldier* onCrate = world.CreateSoldier(0, 0, {0, 0, 0}, 0.0f);
    Soldier* onSoldier = world.CreateSoldier(0, 0, {0, 0, 2}, 0.0f);
    GenericObject* crate = world.CreateGeneric("data\\models\\objects\\missing_crate.mbm", {0, 0, 0}, 0.0f);
    // The links are written by hand in place of a physics step. The flag and the pointer belong
    // together, and removal has to clear both.
    onCrate->body.onGenericObject = 1;
    onCrate->body.genericBelow = crate;
    onSoldier->body.onSoldier = 1;
    onSoldier->body.soldierBelow = onCrate;
    world.RemoveGeneric(crate);
    EXPECT_EQ(0, onCrate->body.onGenericObject);
    EXPECT_EQ(nullptr, onCrate->body.genericBelow) << "no step may read the freed crate";
    // This soldier was both standing on something and stood upon. Its pointer must not be used
    // after this call.
    world.RemoveSoldier(onCrate);
    EXPECT_EQ(0, onSoldier->body.onSoldier);
    EXPECT_EQ(nullptr, onSoldier->body.soldierBelow);
}

}  // namespace
