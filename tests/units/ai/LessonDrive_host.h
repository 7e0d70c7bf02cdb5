#pragma once

#include "app/StateStack.h"
#include "tests/units/ai/LessonFrames_host.h"
#include "units/Vehicle.h"
#include "units/VehicleType.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

// Keys held for a while.
struct Leg {
    std::initializer_list<int> keys;
    float seconds;
};

// The weapons lesson's vehicles under the player's keys: the player takes a vehicle's wheel by the
// use key and drives it over the lesson's land at a frame rate of his machine.
class LessonDriveTest : public LessonFramesTest {
protected:
    static constexpr int Buggy = 0;
    static constexpr int Jeep = 1;

    LessonDriveTest() { EXPECT_TRUE(LoadVehicleStats(battle_game::SourceData + "stats/vehicles.txt")); }
    ~LessonDriveTest() override { VehicleTypes.clear(); }

    // What a stretch of frames did to the vehicle.
    struct Ride {
        float largestTilt = 0.0f;  // degrees between the vehicle's up and the sky
        bool flipped = false;      // its up pointed below the horizon at some frame
    };

    static Vehicle* VehicleOfType(World& world, int type) {
        for (Vehicle* vehicle : world.vehicles) {
            if (vehicle->typeIndex == type) return vehicle;
        }
        return nullptr;
    }
    static Vec3 Up(const Vehicle& vehicle) { return Matrix3::Transform(vehicle.body.orientation, {0.0f, 0.0f, 1.0f}); }
    static Vec3 Ahead(const Vehicle& vehicle) {
        return Matrix3::Transform(vehicle.body.orientation, {1.0f, 0.0f, 0.0f});
    }
    static float Tilt(const Vehicle& vehicle) {
        return std::acos(std::clamp(Up(vehicle).z, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    }

    // A frame of the machine's frame time; the game's state stack holds its step at 0.25 s.
    void DriveFrame(std::initializer_list<int> keys, float frame) {
        OneFrame(keys, std::min(frame, StateStack::MaximumFrameTime));
    }
    // The soldier steps beside the vehicle's driver's door and takes the wheel with the use key, at
    // the frame time; the vehicle, or null when he did not get in.
    Vehicle* TakeTheWheel(Soldier& soldier, int type, float frame) {
        Vehicle* vehicle = VehicleOfType(world, type);
        if (!vehicle) return nullptr;
        const Vec3 ahead = Ahead(*vehicle);
        const Vec3 left = {-ahead.y, ahead.x, 0.0f};
        soldier.body.position = vehicle->body.position + left * 2.2f + Vec3{0.0f, 0.0f, 1.0f};
        soldier.body.velocity = {0.0f, 0.0f, 0.0f};
        for (float t = 0.0f; t < 0.5f; t += frame) DriveFrame({}, frame);

        DriveFrame({DikLeftShift}, frame);
        for (float t = 0.0f; t < 3.0f && !(soldier.vehicleRole == Driver && soldier.actionState == ActionStateIdle);
             t += frame) {
            DriveFrame({}, frame);
        }
        return soldier.vehicleRole == Driver && soldier.vehicle == vehicle ? vehicle : nullptr;
    }
    // The player at the wheel of the vehicle, which is then thrown 30 units above its land, as a car
    // flies off a crest; null when he did not get in.
    Vehicle* AtTheWheelHighUp(Soldier& soldier, int type, float frame) {
        Vehicle* vehicle = TakeTheWheel(soldier, type, frame);
        if (vehicle) vehicle->body.position.z += 30.0f;
        return vehicle;
    }
    // Runs the case from a freshly loaded lesson for each vehicle at each frame rate a player meets,
    // and at two frames a second (held at 0.25 s): with the player's soldier, the vehicle type and
    // the frames a second.
    template <typename Case>
    void ForEveryVehicleAndRate(const std::string& name, Case run) {
        for (const int type : {Buggy, Jeep}) {
            for (const float fps : {2.0f, 4.0f, 5.0f, 8.0f, 10.0f, 15.0f, 20.0f, 30.0f, 60.0f}) {
                SCOPED_TRACE(name + ", " + VehicleName(type) + " at " + std::to_string(fps) + " fps");
                Soldier* soldier = StandInLesson(5);
                ASSERT_NE(soldier, nullptr);
                run(*soldier, type, fps);
                ClearLesson();
            }
        }
    }
    static const char* VehicleName(int type) { return type == Buggy ? "buggy" : "jeep"; }
    // The legs driven one after the other at the frame time.
    Ride Drive(const Vehicle& vehicle, std::initializer_list<Leg> legs, float frame) {
        Ride ride;
        for (const Leg& leg : legs) {
            for (float t = 0.0f; t < leg.seconds; t += frame) {
                DriveFrame(leg.keys, frame);
                ride.largestTilt = std::max(ride.largestTilt, Tilt(vehicle));
                ride.flipped = ride.flipped || Up(vehicle).z < 0.0f;
            }
        }
        return ride;
    }
};
