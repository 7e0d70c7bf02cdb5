#include "app/DirectInputKeys.h"
#include "core/MathConstants.h"
#include "tests/frontend/VehicleLesson_host.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/VehicleType.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kDriverSeat = 0;
constexpr int kPadUseButton = 3;
constexpr int32_t kStickFull = 1024;

// Where the player stands around a vehicle, in the vehicle's own frame (x ahead, y to its left,
// the driver's side).
struct Spot {
    const char* name;
    float ahead;
    float left;
};

// Just clear of the hull, all round each vehicle.
const Spot kSpots[] = {
    {"in front", 3.3f, 0.0f},
    {"in front, driver's side", 3.3f, 2.2f},
    {"beside the driver", 0.0f, 2.2f},
    {"behind, driver's side", -3.3f, 2.2f},
    {"behind", -3.3f, 0.0f},
    {"behind, other side", -3.3f, -2.2f},
    {"beside, other side", 0.0f, -2.2f},
    {"in front, other side", 3.3f, -2.2f},
};

// The lesson on the flat land with each shipped vehicle standing apart, the player between them; the
// second stands aside of the line the first is driven on, which it rolls on along once left.
class DriveVehicle : public VehicleLesson {
protected:
    std::string MoreLevelSections() const override {
        return "Vehicles\ncnt: 2\ntype\tpos\t\trot\n0\t(30.00,0.00,2.00)\t0.00\n1\t(-30.00,-40.00,2.00)\t0.00\n\n";
    }

    static Vehicle& VehicleOfType(int type) {
        for (Vehicle* vehicle : Controller().world->vehicles) {
            if (vehicle->typeIndex == type) return *vehicle;
        }
        throw std::runtime_error("no vehicle of type " + std::to_string(type));
    }
    static Vec3 Ahead(Vehicle& vehicle) {
        const Matrix4 m = vehicle.GetMatrix();
        return Vec3{m.m[0], m.m[4], 0.0f}.Normalized();
    }
    static float Heading(Vehicle& vehicle) {
        const Vec3 ahead = Ahead(vehicle);
        return std::atan2(ahead.y, ahead.x);
    }
    // The soldier steps to the spot by the vehicle and stands there as the land and hull let him.
    static void StandAt(Vehicle& vehicle, const Spot& spot) {
        const Vec3 ahead = Ahead(vehicle);
        const Vec3 left = {-ahead.y, ahead.x, 0.0f};
        const Vec3 middle = vehicle.GetMatrix().Translation();
        Player().body.position = middle + ahead * spot.ahead + left * spot.left + Vec3{0.0f, 0.0f, 1.0f};
        Player().body.velocity = {0.0f, 0.0f, 0.0f};
        Frames(kFramesPerSecond / 2);
    }
    // The free seat nearest the soldier where he stands, of all the world's vehicles; -1 when none is
    // within the reach of 4.
    static int NearestSeat(Vehicle& vehicle) {
        int nearest = -1;
        float best = 4.0f;
        for (int seat = 0; seat < static_cast<int>(vehicle.seats.size()); ++seat) {
            const float distance = Vec3::Distance(vehicle.SeatPosition(seat), Player().body.position);
            if (distance < best) {
                best = distance;
                nearest = seat;
            }
        }
        return nearest;
    }
    void Use() const {
        if (Scheme() == ControlScheme::Gamepad) {
            PushButton(kPadUseButton);
        } else {
            Work({"Left Shift", DikLeftShift, 0, Arrival::KeyFirst});
        }
    }
    // Holds the controls for a while: ahead (+1) or back (-1), steering left (+1) or right (-1).
    void Hold(int throttle, int steer, int frames) const {
        unsigned char* keys = ScriptedInput::Keyboard().keys;
        JoyState& stick = ScriptedInput::Joystick().state;
        if (Scheme() == ControlScheme::Gamepad) {
            stick.lY = -throttle * kStickFull;
            stick.lX = -steer * kStickFull;
        } else {
            keys[DikW] = throttle > 0 ? 0x80 : 0;
            keys[DikS] = throttle < 0 ? 0x80 : 0;
            keys[DikA] = steer > 0 ? 0x80 : 0;
            keys[DikD] = steer < 0 ? 0x80 : 0;
        }
        Frames(frames);
        stick.lX = stick.lY = 0;
        keys[DikW] = keys[DikS] = keys[DikA] = keys[DikD] = 0;
    }
    // Lets go of the controls for a while.
    static void Coast() { Frames(3 * kFramesPerSecond); }

    // From every spot round both vehicles the nearest free seat is offered; beside the driver's
    // door it is the driver's. There the soldier gets in, drives ahead, turns, backs and gets out.
    void OfferNearestSeatAndDrive() {
        ASSERT_NO_FATAL_FAILURE(ReadTheBriefing());
        for (int type = 0; type < static_cast<int>(VehicleTypes.size()); ++type) {
            Vehicle& vehicle = VehicleOfType(type);
            const std::string name = VehicleTypes[static_cast<std::size_t>(type)].name;
            SCOPED_TRACE(name);
            std::vector<std::string> driverSpots;
            for (const Spot& spot : kSpots) {
                SCOPED_TRACE(spot.name);
                StandAt(vehicle, spot);
                const int nearest = NearestSeat(vehicle);
                EXPECT_EQ(nearest >= 0 ? &vehicle : nullptr, Player().vehicle);
                if (nearest < 0 || !Player().vehicle) continue;
                EXPECT_EQ(nearest, Player().seat);
                if (Player().seat == kDriverSeat) {
                    driverSpots.push_back(spot.name);
                    EXPECT_NE(std::string::npos, Prompt().find("as driver")) << Prompt();
                }
            }
            EXPECT_FALSE(driverSpots.empty()) << "the driver's seat is offered somewhere";

            StandAt(vehicle, kSpots[2]);
            ASSERT_EQ(&vehicle, Player().vehicle);
            ASSERT_EQ(kDriverSeat, Player().seat) << "beside the driver's door";
            Use();
            Frames(2 * kFramesPerSecond);
            ASSERT_EQ(Driver, Player().vehicleRole) << "the soldier takes the wheel";

            const Vec3 start = vehicle.GetMatrix().Translation();
            const Vec3 ahead = Ahead(vehicle);
            Hold(1, 0, 3 * kFramesPerSecond);
            const Vec3 driven = vehicle.GetMatrix().Translation() - start;
            EXPECT_GT(Vec3::Dot(driven, ahead), 3.0f) << "ahead by metres";
            EXPECT_LT(std::fabs(Heading(vehicle) - std::atan2(ahead.y, ahead.x)), 0.1f) << "straight on";

            for (const int steer : {1, -1}) {
                SCOPED_TRACE(steer > 0 ? "turning left" : "turning right");
                const float before = Heading(vehicle);
                Hold(1, steer, 2 * kFramesPerSecond);
                float turned = Heading(vehicle) - before;
                turned = std::remainder(turned, TwoPi);
                EXPECT_GT(turned * static_cast<float>(steer), 0.3f) << "the vehicle turns its way";
            }
            Coast();

            const Vec3 braking = vehicle.GetMatrix().Translation();
            const Vec3 facing = Ahead(vehicle);
            // The brake first stops what still rolls on, then the wheels turn back.
            Hold(-1, 0, 8 * kFramesPerSecond);
            EXPECT_LT(Vec3::Dot(vehicle.GetMatrix().Translation() - braking, facing), -3.0f) << "backs by metres";
            EXPECT_LT(Vec3::Dot(vehicle.body.velocity, facing), -2.0f) << "still backing";
            Coast();

            Use();
            Frames(2 * kFramesPerSecond);
            EXPECT_EQ(OnFoot, Player().vehicleRole) << "the soldier gets out";
            // The next vehicle's test starts from the flat land's middle, away from this one.
            Player().body.position = {0.0f, 0.0f, 2.0f};
            Frames(kFramesPerSecond / 2);
            std::string spots;
            for (const std::string& spot : driverSpots) spots += " [" + spot + "]";
            RecordProperty(name + " driver's seat offered", spots);
        }
    }
};

TEST_F(DriveVehicle, TheNearestSeatIsOfferedAndTheKeysDrive) { OfferNearestSeatAndDrive(); }

// The velocity a driven vehicle keeps is what the sound, the camera and the hits read: over each
// second of driving it carries the vehicle as far as the vehicle goes over the land, on the gas and
// coasting.
TEST_F(DriveVehicle, TheKeptVelocityIsTheVehiclesTravel) {
    ASSERT_NO_FATAL_FAILURE(ReadTheBriefing());
    for (int type = 0; type < static_cast<int>(VehicleTypes.size()); ++type) {
        Vehicle& vehicle = VehicleOfType(type);
        SCOPED_TRACE(VehicleTypes[static_cast<std::size_t>(type)].name);
        StandAt(vehicle, kSpots[2]);
        Use();
        Frames(2 * kFramesPerSecond);
        ASSERT_EQ(Driver, Player().vehicleRole);
        ScriptedInput::Keyboard().keys[DikW] = 0x80;
        for (int second = 0; second < 6; ++second) {
            if (second == 4) ScriptedInput::Keyboard().keys[DikW] = 0;
            SCOPED_TRACE("second " + std::to_string(second) + (second < 4 ? " on the gas" : " coasting"));
            const Vec3 start = vehicle.body.position;
            Vec3 carried = {0.0f, 0.0f, 0.0f};
            for (int frame = 0; frame < kFramesPerSecond; ++frame) {
                const Vec3 before = vehicle.body.velocity;
                Frame();
                carried += (before + vehicle.body.velocity) * (0.5f * kFrameSeconds);
            }
            // Along the flat land: the wheels' contact lifts the body by what its velocity sinks.
            Vec3 travel = vehicle.body.position - start;
            travel.z = carried.z = 0.0f;
            EXPECT_GT(travel.Length(), 0.5f) << "the vehicle goes";
            EXPECT_LT((carried - travel).Length(), 0.1f * carried.Length())
                << "carried " << carried.Length() << " m, travelled " << travel.Length() << " m";
        }
        Use();
        Frames(2 * kFramesPerSecond);
        ASSERT_EQ(OnFoot, Player().vehicleRole);
        Player().body.position = {0.0f, 0.0f, 2.0f};
        Frames(kFramesPerSecond / 2);
    }
}

class PadDriveVehicle : public DriveVehicle {
protected:
    ControlScheme Scheme() const override { return ControlScheme::Gamepad; }
};

TEST_F(PadDriveVehicle, TheNearestSeatIsOfferedAndTheSticksDrive) { OfferNearestSeatAndDrive(); }

}  // namespace
