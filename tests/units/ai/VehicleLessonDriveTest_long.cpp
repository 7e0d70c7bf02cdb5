#include "tests/units/ai/LessonDrive_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

// How a player drives the lesson from the vehicles' start: the land ahead rises to a crest.
struct Course {
    const char* name;
    std::initializer_list<Leg> legs;
};

const Course Courses[] = {
    {"up the ramp, turning, backing", {{{DikW}, 5.0f}, {{DikW, DikA}, 3.0f}, {{DikS}, 3.0f}}},
    {"across the ramp", {{{DikW}, 3.5f}, {{DikW, DikA}, 1.0f}, {{DikW}, 4.0f}, {{DikW, DikD}, 2.0f}}},
    {"into the trees, turning at full speed",
     {{{DikW, DikD}, 1.5f}, {{DikW}, 4.0f}, {{DikW, DikA}, 2.0f}, {{DikW, DikD}, 2.0f}, {{DikS}, 3.0f}}},
};

}  // namespace

TEST_F(LessonDriveTest, ACarDrivenOverTheLessonsLandStaysOnItsWheels) {
    for (const Course& course : Courses) {
        ForEveryVehicleAndRate(course.name, [&](Soldier& soldier, int type, float fps) {
            Vehicle* vehicle = TakeTheWheel(soldier, type, 1.0f / fps);
            ASSERT_NE(vehicle, nullptr);
            const Vec3 start = vehicle->body.position;
            const Ride ride = Drive(*vehicle, course.legs, 1.0f / fps);
            const Vec3 end = vehicle->body.position;
            std::printf("| %s | %s | %.0f | %.1f | %s | (%.0f, %.0f, %.0f) |\n", course.name, VehicleName(type), fps,
                        ride.largestTilt, ride.flipped ? "flipped" : "on its wheels", end.x - start.x, end.y - start.y,
                        end.z - start.z);
            EXPECT_FALSE(ride.flipped);
            EXPECT_LT(ride.largestTilt, 60.0f);
        });
    }
}

// Thrown high above the land, the driver holding the gas and steering: the car neither speeds up
// nor turns until its wheels meet the land again.
TEST_F(LessonDriveTest, ACarInTheAirIsNotDriven) {
    ForEveryVehicleAndRate("in the air", [&](Soldier& soldier, int type, float fps) {
        Vehicle* vehicle = AtTheWheelHighUp(soldier, type, 1.0f / fps);
        ASSERT_NE(vehicle, nullptr);
        vehicle->body.velocity = {0.0f, 0.0f, 0.0f};
        const float heading = vehicle->body.heading;
        Drive(*vehicle, {{{DikW, DikA}, 3.0f}}, 1.0f / fps);
        const Vec3 v = vehicle->body.velocity;
        EXPECT_LT(std::hypot(v.x, v.y), 0.1f) << "the wheels push on nothing";
        EXPECT_NEAR(vehicle->body.heading, heading, 0.05f) << "the steered wheels turn nothing";
        EXPECT_GT(vehicle->body.position.z - world.terrain.HeightAt(vehicle->body.position.x, vehicle->body.position.y),
                  5.0f)
            << "still in the air";
    });
}

// Thrown off a crest turning and tumbling, the driver steering on: the car's spin dies away in the
// air instead of whirling it round through its long flight.
TEST_F(LessonDriveTest, ACarInTheAirStopsSpinning) {
    ForEveryVehicleAndRate("spinning in the air", [&](Soldier& soldier, int type, float fps) {
        const float frame = 1.0f / fps;
        Vehicle* vehicle = AtTheWheelHighUp(soldier, type, frame);
        ASSERT_NE(vehicle, nullptr);
        vehicle->body.angularVelocity = {0.5f, -0.5f, 1.5f};
        // Four seconds of the vehicles' step, which takes 0.1 s at most from a frame.
        Drive(*vehicle, {{{DikW, DikA}, 4.0f * frame / std::min(frame, 0.1f)}}, frame);
        EXPECT_LT(vehicle->body.angularVelocity.Length(), 0.1f) << "radians a second";
    });
}

// The driver gets out while the car rolls, on the flat ground of the start (8 units on) or up on the
// ramp (tilted by 15 degrees): the empty car stops within a few seconds and stays where it stopped, on
// its wheels.
TEST_F(LessonDriveTest, AnEmptyCarStopsAndRests) {
    const struct {
        const char* name;
        float travel;
        float tilt;
    } Places[] = {
        {"on the flat ground", 8.0f, 90.0f},
        {"on the ramp", 1000.0f, 15.0f},
    };
    for (const auto& place : Places) {
        ForEveryVehicleAndRate(place.name, [&](Soldier& soldier, int type, float fps) {
            const float frame = 1.0f / fps;
            Vehicle* vehicle = TakeTheWheel(soldier, type, frame);
            ASSERT_NE(vehicle, nullptr);
            const Vec3 start = vehicle->body.position;
            for (float t = 0.0f; t < 40.0f && Vec3::Distance(vehicle->body.position, start) < place.travel &&
                                 Tilt(*vehicle) < place.tilt;
                 t += frame) {
                DriveFrame({DikW}, frame);
            }
            const float speed = vehicle->body.velocity.Length();
            DriveFrame({DikLeftShift}, frame);
            Drive(*vehicle, {{{}, 5.0f}}, frame);
            const Vec3 stopped = vehicle->body.position;
            const Ride rest = Drive(*vehicle, {{{}, 10.0f}}, frame);
            const Vec3 at = vehicle->body.position - start;
            std::printf("| %s | %s | %.0f | left at %.1f m/s | rests at (%.1f, %.1f, %.1f) tilt %.1f | moved %.2f |\n",
                        place.name, VehicleName(type), fps, speed, at.x, at.y, at.z, Tilt(*vehicle),
                        Vec3::Distance(stopped, vehicle->body.position));
            EXPECT_GT(speed, 4.0f) << "left while it rolled";
            EXPECT_EQ(OnFoot, soldier.vehicleRole);
            EXPECT_LT(Vec3::Distance(stopped, vehicle->body.position), 0.2f) << "at rest";
            EXPECT_FALSE(rest.flipped);
        });
    }
}

// An empty car thrown over and spinning on the flat ground stops turning over within a few seconds:
// after that it only settles, at the pace of its light gravity.
TEST_F(LessonDriveTest, AFlippedCarDoesNotKeepSpinning) {
    ForEveryVehicleAndRate("flipped", [&](Soldier&, int type, float fps) {
        const float frame = 1.0f / fps;
        Vehicle* vehicle = VehicleOfType(world, type);
        ASSERT_NE(vehicle, nullptr);
        vehicle->body.orientation = Matrix3::FromAxisAngle({1.0f, 0.0f, 0.0f}, 3.0f);
        vehicle->body.position.z += 2.0f;
        vehicle->body.angularVelocity = {1.0f, 2.0f, 0.5f};
        Drive(*vehicle, {{{}, 4.0f}}, frame);
        // The contacts' hops rock it a little; its turning over the seconds is what counts.
        float turn = 0.0f;
        int frames = 0;
        for (float t = 0.0f; t < 6.0f; t += frame, ++frames) {
            DriveFrame({}, frame);
            turn += vehicle->body.angularVelocity.Length();
        }
        const float meanTurn = turn / static_cast<float>(frames);
        std::printf("| flipped | %s | %.0f | mean turn %.2f rad/s |\n", VehicleName(type), fps, meanTurn);
        EXPECT_LT(meanTurn, 0.3f) << "radians a second";
    });
}
