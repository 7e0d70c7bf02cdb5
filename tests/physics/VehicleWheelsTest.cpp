#include "physics/DriveTrain.h"
#include "physics/PhysicsSystem.h"
#include "physics/UnitSteps.h"
#include "tests/physics/PhysicsWorldFixture.h"
#include "tests/world/terrain/SyntheticTerrain.h"
#include "units/Vehicle.h"

#include <cmath>

TEST(DriveTrainTest, MatchesTheCarModelWorkedByHand) {
    // Half throttle in first gear, steered 0.1 left, turning left at 0.2 a second, going 2 ahead and
    // 0.5 to the left, the body facing +y.
    VehicleBody body;
    body.mass = 3000.0f;
    body.orientation = Matrix3::FromRotationZ(1.5707964f);
    body.velocity = Matrix3::Transform(body.orientation, {2.0f, 0.5f, 0.0f});
    body.angularVelocity = {0, 0, 0.2f};
    body.rearSpin = 5.0f;
    body.frontOnLand = body.rearOnLand = true;
    VehicleDrive drive;
    drive.throttle = 0.5f;
    drive.steerAngle = 0.1f;
    drive.rearAxleLoad = drive.frontAxleLoad = 14700.0f;
    DriveTrain(body.orientation, body, drive);

    // slip (2.75 - 2) / 2.75; rpm 3.5 x 3.6 x 5 x 60 / 2 pi = 601.6; traction 14700 x slip x 2.
    EXPECT_EQ(drive.rpm, 601);
    EXPECT_NEAR(drive.tractionForce, 8018.1818f, 0.01f);
    EXPECT_NEAR(body.frontSpin, 3.6363636f, 1e-5f);
    // (601 x -0.05 + 390 x 3.5 x 0.9 x 3.6 x 0.5 - traction x 0.55) / 34
    EXPECT_NEAR(body.rearSpinRate, -65.55147f, 0.001f);
    ASSERT_EQ(body.forces.size(), 1u);
    ASSERT_EQ(body.torques.size(), 1u);
    // Front 14700 x 0.179019 keeps its sign; the rear 14700 x 1.2 x 0.410939 turns against the
    // sideways motion; drag and rolling resistance on both.
    const Vec3 local = Matrix3::Transform(Matrix3::Transpose(body.orientation), body.forces.front());
    EXPECT_NEAR(local.x, 7956.6338f, 0.05f);
    EXPECT_NEAR(local.y, -4645.6073f, 0.05f);
    EXPECT_NEAR(local.z, 0.0f, 1e-3f);
    EXPECT_NEAR(body.torques.front().z, -15972.718f, 0.1f);
}

TEST(DriveTrainTest, StandingStillTakesOutTheSidewaysSpeedAndReverseTurnsTheRpm) {
    VehicleBody body;
    body.mass = 3000.0f;
    body.velocity = {0.005f, 0.3f, 0.0f};
    body.angularVelocity = {0, 0, 0.05f};
    body.rearSpin = 10.0f;
    body.frontOnLand = body.rearOnLand = true;
    VehicleDrive drive;
    drive.gear = VehicleDrive::ReverseGear;
    drive.rearAxleLoad = drive.frontAxleLoad = 14700.0f;
    ApplyDriveTrain(body, drive, 0.003f);
    EXPECT_EQ(drive.rpm, -1203);
    ASSERT_EQ(body.forces.size(), 2u);
    EXPECT_FLOAT_EQ(body.forces.front().y, -900.0f);
    EXPECT_FLOAT_EQ(body.torques.front().z, -0.05f);
    EXPECT_FLOAT_EQ(body.forces.back().z, -0.8f * 3000.0f);
}

// A flat land at z = 0 over [-16, 16] by [-16, 16], and a box car whose wheel bones stand 0.5
// below its centre at the corners of a 3 by 2 rectangle.
class VehicleWheelsTest : public PhysicsWorldTest {
protected:
    VehicleWheelsTest() {
        FillTerrain(world.terrain, GridLand(
                                       8, -16.0f, -16.0f, 32.0f, [](float, float) { return 0.0f; },
                                       [](float, float) { return 0.0f; }));
    }

    Vehicle* AddCar(Vec3 at) {
        Vehicle* car = new Vehicle(&world, -1);
        world.vehicles.push_back(car);
        car->model.CreateEmpty(false);
        car->model.Data()->RandomID = 0.5f;
        FillBox(car->model.Root()->mesh, "car", {0, 0, 0}, {2.0f, 1.0f, 0.5f});
        const char* names[] = {"FLWheel", "FRWheel", "BLWheel", "BRWheel"};
        for (int i = 0; i < Vehicle::WheelCount; ++i) {
            Bone* wheel = NewBone();
            wheel->name = names[i];
            FillBox(wheel->mesh, "wheel", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
            wheel->SetPosition({i < 2 ? 1.5f : -1.5f, i % 2 ? -1.0f : 1.0f, -0.5f}, false);
            car->model.Root()->AddChild(wheel);
        }
        car->body.position = at;
        car->SetMatrix(Matrix4::FromRotationAndTranslation(Matrix3::Identity(), at));
        EXPECT_TRUE(car->collision.Attach(car->model, "car"));
        car->collision.UpdateTransforms();
        car->collision.UpdateSphere();
        car->collision.UpdateBoxes();
        // A solid box of 4 by 2 by 1.
        body(car).inverseInertia = {
            {12.0f / (3000.0f * 5.0f), 0, 0, 0, 12.0f / (3000.0f * 17.0f), 0, 0, 0, 12.0f / (3000.0f * 20.0f)}};
        body(car).worldInverseInertia = body(car).inverseInertia;
        return car;
    }

    static VehicleBody& body(Vehicle* car) { return car->body; }

    void Run(float seconds) {
        world.physics.dt = 1.0f / 60.0f;
        for (float t = 0.0f; t < seconds; t += world.physics.dt) {
            world.physics.StepVehicles();
        }
    }
};

TEST_F(VehicleWheelsTest, ADroppedCarSettlesOnItsWheels) {
    Vehicle* car = AddCar({0.3f, -0.2f, 1.5f});
    Run(8.0f);
    // Every contact lifts the wheel a little clear of the land, so the car keeps a small hop, and
    // each hop meets the land at one wheel and rocks it by a hundredth of a radian; over the last two
    // seconds it stays on its wheels, upright and in place.
    for (int frame = 0; frame < 120; ++frame) {
        Run(1.0f / 60.0f);
        const VehicleBody& b = car->body;
        ASSERT_TRUE(std::isfinite(b.position.x) && std::isfinite(b.position.y) && std::isfinite(b.position.z));
        for (int i = 0; i < Vehicle::WheelCount; ++i) {
            EXPECT_NEAR(car->WheelPosition(i).z, 0.55f, 0.1f) << frame << " " << i;
        }
        EXPECT_LT(std::hypot(b.velocity.x, b.velocity.y), 0.05f);
        EXPECT_LT(std::fabs(b.velocity.z), 0.5f);
        EXPECT_LT(b.angularVelocity.Length(), 0.3f);
        EXPECT_GT(b.orientation.m[8], 0.999f);
        EXPECT_LT(std::hypot(b.position.x - 0.3f, b.position.y + 0.2f), 0.1f);
    }
}

TEST_F(VehicleWheelsTest, ACarDrivenForwardMovesForward) {
    // At the land's back edge, so that five seconds of driving stay on it.
    Vehicle* car = AddCar({-14.0f, 0, 1.0f});
    Run(2.0f);
    const Vec3 start = car->body.position;
    car->drive.throttle = 1.0f;
    Run(5.0f);
    EXPECT_GT(car->body.position.x, start.x + 5.0f);
    EXPECT_GT(car->body.velocity.x, 5.0f);
    EXPECT_NEAR(car->body.position.y, start.y, 0.1f);
    EXPECT_NEAR(car->body.position.z, start.z, 0.1f);
}

TEST_F(VehicleWheelsTest, AWheelThatDidNotMoveIsLiftedAlongTheLandsNormal) {
    // Wheels 0.3 above the land reach into it; a step of no time moves nothing, so the contact has
    // no crossing and lifts the car by the clearance alone.
    Vehicle* car = AddCar({0.3f, -0.2f, 0.8f});
    StepVehicleWheels(world.physics, *car, 0.0f);
    EXPECT_FLOAT_EQ(car->body.position.z, 0.85f);
    EXPECT_FLOAT_EQ(car->body.position.x, 0.3f);
    EXPECT_FLOAT_EQ(car->WheelPosition(0).z, 0.35f);
}
