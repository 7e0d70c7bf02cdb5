/*
 * Tests a vehicle on its own, made with a null first argument and moved by calling its methods
 * directly. The fixture keeps a row with two seats in the global type list for as long as the
 * vehicle lives. Most tests set part of the drive state, make one call with a set of keys and
 * compare the state after it, so they pin down step sizes, limits and which key wins.
 */
#include "units/Vehicle.h"
#include "units/VehicleType.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float Frame = 0.05f;

// A two-seat vehicle type whose model is missing, which a vehicle survives; in the table while the
// test's vehicle is made.
struct TwoSeatType {
    TwoSeatType() {
        VehicleType row;
        row.modelPath = "data\\models\\vehicles\\missing.mbm";
        row.seatNames = {"Driver", "Gunner"};
        // Replaces whatever the list held, so that type 0 is this row.
        VehicleTypes.assign(1, row);
    }
    ~TwoSeatType() { VehicleTypes.clear(); }
};

class VehicleTest : public testing::Test {
protected:
    // Members are built in the order they are declared and destroyed in reverse. The row is
    // therefore in the list before the vehicle is made from type 0 and leaves it after the vehicle
    // is gone.
    TwoSeatType table;
    Vehicle vehicle{nullptr, 0};
};

TEST_F(VehicleTest, StartsWithTheCarsMeasures) {
    EXPECT_EQ(3000.0f, vehicle.body.mass);
    EXPECT_EQ(1, vehicle.drive.gear);
    EXPECT_EQ(3000.0f * 4.9f, vehicle.drive.rearAxleLoad);
    EXPECT_EQ(3000.0f * 4.9f, vehicle.drive.frontAxleLoad);
    EXPECT_EQ(0.55f, vehicle.drive.wheelRadius);
    EXPECT_EQ(3.35f, vehicle.drive.wheelbase);
    // Index 0 is the reverse gear, with a negative ratio; 1 to 5 go forward.
    const float ratios[] = {-3.5f, 3.5f, 2.2f, 1.5f, 1.1f, 0.94f};
    for (int gear = 0; gear < 6; ++gear) EXPECT_EQ(ratios[gear], vehicle.drive.gearRatios[gear]) << gear;
    EXPECT_EQ(3.6f, vehicle.drive.differentialRatio);
    EXPECT_EQ(0.9f, vehicle.drive.gearEfficiency);
    EXPECT_EQ((std::vector<unsigned char>{0, 0}), vehicle.seats);
    // Type 3 is past the end of the list, which holds one row. Such a vehicle has no seats but
    // must still take a step and answer for a seat it does not have.
    Vehicle unknown(nullptr, 3);
    EXPECT_TRUE(unknown.seats.empty());
    unknown.Simulate(Frame);
    EXPECT_EQ(0.0f, unknown.SeatPosition(0).x);
}

TEST(VehicleTorqueTest, FallsLinearlyFromFiveToSixThousand) {
    // Between the bounds the torque is 390 * (6000 - rpm) / 1000: 5500 gives 195 and 5999 gives
    // 0.39. Below them, negative rpm included, it stays at 390, and from 6000 on it is 0.
    const struct {
        int rpm;
        float torque;
    } cases[] = {{0, 390}, {4999, 390}, {5000, 390}, {5500, 195}, {5999, 0.39f}, {6000, 0}, {9000, 0}, {-100, 390}};
    for (const auto& c : cases) EXPECT_NEAR(c.torque, Vehicle::TorqueAtRpm(c.rpm), 1e-3f) << c.rpm;
}

TEST_F(VehicleTest, ThrottleFollowsTheKeysAndReturnsToZero) {
    DrivingKeys forward;
    forward.forward = true;
    // The throttle moves by the frame time, so 30 frames would add up to 1.5; it has to stop at 1.
    for (int frame = 0; frame < 30; ++frame) vehicle.Drive(Frame, forward);
    EXPECT_EQ(1.0f, vehicle.drive.throttle);
    vehicle.Drive(Frame, {});
    EXPECT_FLOAT_EQ(0.95f, vehicle.drive.throttle);
    // 19 frames would do from 0.95. The rest check that it stays at exactly 0 instead of passing
    // it.
    for (int frame = 0; frame < 30; ++frame) vehicle.Drive(Frame, {});
    EXPECT_EQ(0.0f, vehicle.drive.throttle);
    DrivingKeys both;
    both.forward = both.back = true;  // forward is tested first
    vehicle.Drive(Frame, both);
    EXPECT_FLOAT_EQ(Frame, vehicle.drive.throttle);
    DrivingKeys back;
    back.back = true;
    // From 0.05 down to -1 takes 21 frames; the others check the lower limit.
    for (int frame = 0; frame < 50; ++frame) vehicle.Drive(Frame, back);
    EXPECT_EQ(-1.0f, vehicle.drive.throttle);

    vehicle.SetThrottle(7.0f);
    EXPECT_EQ(1.0f, vehicle.drive.throttle);
    vehicle.SetThrottle(-7.0f);
    EXPECT_EQ(-1.0f, vehicle.drive.throttle);
}

TEST_F(VehicleTest, SteeringStepsPerFrameAndReturnsAtSixRadiansASecond) {
    DrivingKeys left;
    left.left = true;
    DrivingKeys right;
    right.right = true;
    DrivingKeys both = left;
    both.right = true;
    // A held key turns by 0.1 a call whatever the frame time, as the case with a whole second
    // shows, up to 0.7 either way, and left wins over right. Without a key the angle returns by 6
    // * 0.05 = 0.3 a frame: 0.5 becomes 0.2, and 0.1 stops at 0 instead of crossing to the other
    // side.
    const struct {
        float start;
        DrivingKeys keys;
        float dt;
        float after;
    } cases[] = {
        {0.0f, left, Frame, 0.1f},     {0.65f, left, Frame, 0.7f}, {0.0f, right, 1.0f, -0.1f},
        {-0.65f, right, Frame, -0.7f}, {0.0f, both, Frame, 0.1f},  {0.5f, {}, Frame, 0.2f},
        {-0.5f, {}, Frame, -0.2f},     {0.1f, {}, Frame, 0.0f},
    };
    for (const auto& c : cases) {
        vehicle.drive.steerAngle = c.start;
        vehicle.Drive(c.dt, c.keys);
        EXPECT_NEAR(c.after, vehicle.drive.steerAngle, 1e-6f) << c.start;
    }
}

TEST_F(VehicleTest, GearsShiftAtTheRpmBounds) {
    const struct {
        // Both bounds belong to the shift: 4000 goes up and 2000 goes down, while 3999 and 2001
        // hold the gear. One call shifts by one gear at most, never above 5 or from 1 into
        // reverse, and gear 0 is not left by rpm.
        int rpm, gear, after;
    } cases[] = {
        {4000, 1, 2}, {4000, 4, 5}, {4000, 5, 5}, {4500, 0, 0}, {3999, 2, 2},
        {2000, 1, 1}, {2000, 3, 2}, {2001, 3, 3}, {0, 0, 0},    {-500, 5, 4},
    };
    for (const auto& c : cases) {
        vehicle.drive.rpm = c.rpm;
        vehicle.drive.gear = c.gear;
        vehicle.Drive(Frame, {});
        EXPECT_EQ(c.after, vehicle.drive.gear) << c.rpm << " " << c.gear;
    }
}

TEST_F(VehicleTest, OnlyTheDrivenVehicleIsDrivenAndEachSeatHoldsOne) {
    EXPECT_FALSE(vehicle.IsDriven());
    std::vector<unsigned char> free;
    EXPECT_TRUE(vehicle.FreeSeats(free));
    EXPECT_EQ((std::vector<unsigned char>{0, 1}), free);
    EXPECT_TRUE(vehicle.TakeSeat(1));
    EXPECT_FALSE(vehicle.TakeSeat(1));
    EXPECT_FALSE(vehicle.TakeSeat(2));
    EXPECT_FALSE(vehicle.TakeSeat(-1));
    // Someone in seat 1 does not make the vehicle driven; only seat 0 does.
    EXPECT_FALSE(vehicle.IsDriven());
    EXPECT_TRUE(vehicle.TakeSeat(0));
    EXPECT_TRUE(vehicle.IsDriven());
    EXPECT_FALSE(vehicle.FreeSeats(free));
    // The list still held 0 and 1 from the first call, so it has to be emptied and not just added
    // to.
    EXPECT_TRUE(free.empty());
    vehicle.SetThrottle(1.0f);
    vehicle.LeaveSeat(0);
    // When the driver leaves, the throttle drops to 0 at once, without the gradual return that
    // Drive gives.
    EXPECT_EQ(0.0f, vehicle.drive.throttle);
    EXPECT_FALSE(vehicle.IsDriven());
}

TEST_F(VehicleTest, APlacedHeadingHoldsWhenTheBodyMovesTheModel) {
    vehicle.SetPosition({1, 2, 3});
    vehicle.SetHeading(0.5f);
    // The heading has to reach the body as well as the model: set on the matrix alone, it would be
    // lost when this step places the model by the body.
    vehicle.Simulate(Frame);
    const Matrix4 m = vehicle.GetMatrix();
    EXPECT_NEAR(std::cos(0.5f), m.m[0], 1e-6f);
    EXPECT_NEAR(std::sin(0.5f), m.m[1], 1e-6f);
    EXPECT_NEAR(0.5f, vehicle.GetHeading(), 1e-6f);
    EXPECT_EQ(2.0f, vehicle.GetPosition().y);
    // Element 11 is the z of the position; one step from rest leaves it at exactly 3.
    EXPECT_EQ(3.0f, m.m[11]);
}

TEST_F(VehicleTest, TheDebugTextListsTheDriveState) {
    vehicle.drive.rpm = 4321;
    vehicle.drive.gear = 3;
    vehicle.drive.throttle = 0.5f;
    const std::string text = vehicle.DebugText();
    // Most of the fragments run to the newline, so the number of decimals is checked too. The rear
    // load is 3000 * 4.9 = 14700, as set when the vehicle is made.
    for (const char* line : {"Accel: 0.500000\n", "RPM: 4321\n", "Gear: 3\n", "Mass: 3000.000000\n",
                             "GearRatio: -3.500000 3.500000 2.200000 1.500000 1.100000 0.940000\n",
                             "Pos: x=0.000000 y=0.000000 z=0.000000\n", "WRear: 14700.000000\n"}) {
        EXPECT_NE(std::string::npos, text.find(line)) << line;
    }
    EXPECT_EQ(0u, text.find("Accel: "));
    // The last character is a newline, so the final entry is a complete line as well.
    EXPECT_EQ(text.size() - 1, text.rfind('\n'));
    EXPECT_NE(std::string::npos, text.find("\nIntertia: "));
}

}  // namespace
