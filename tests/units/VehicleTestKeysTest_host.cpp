#include "app/AppGlobals.h"
#include "app/InputMap.h"
#include "app/Joystick.h"
#include "app/Keyboard.h"
#include "app/ScriptedInput.h"
#include "tests/model/ModelFolder_host.h"
#include "units/Vehicle.h"
#include "units/VehicleType.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr float Frame = 0.05f;
constexpr int KeyW = 0x11, KeyA = 0x1E, KeyY = 0x15, KeyU = 0x16, KeyI = 0x17;

// A hull on the root's first child, one unit up, and the two front wheels one unit to either side
// at the front, lower down.
const char* const kCar = "RandomID { 0.5 }\nMesh { Name { Hull } Chunk { Indices { 3 0 1 2 } Vertices { PNT2 3  "
                         "-1 -1 0 0 0 1 0 0  1 -1 0 0 0 1 1 0  0 1 0 0 0 1 0 1 } } }\n"
                         "Bone { Name { Root } Child { Body } Child { FLWheel } Child { FRWheel } }\n"
                         "Bone { Name { Body } Mesh { Hull } ConnectPos { 0 0 1 } }\n"
                         "Bone { Name { FLWheel } ConnectPos { 2 1 0.4 } }\n"
                         "Bone { Name { FRWheel } ConnectPos { 2 -1 0.4 } }\n";

// Every vehicle reads the test keys from the keyboard, driven or not.
class VehicleTestKeysTest : public ModelFolderTest {
protected:
    void SetUp() override {
        ModelFolderTest::SetUp();
        ScriptedInput::Reset();
        AppActive = true;
        ASSERT_TRUE(Keyboard::Start(nullptr, nullptr, false));
        ASSERT_EQ(0, std::system("mkdir -p data/models/vehicles"));
        WriteText("data\\models\\vehicles\\car.mbm", kCar);
        VehicleType row;
        row.modelPath = "data\\models\\vehicles\\car.mbm";
        row.seatNames = {"Driver"};
        VehicleType missing = row;
        missing.modelPath = "data\\models\\vehicles\\missing.mbm";
        VehicleTypes = {row, missing};
    }
    void TearDown() override {
        VehicleTypes.clear();
        Keyboard::Release();
        AppActive = false;
        ModelFolderTest::TearDown();
    }
    static void Hold(std::initializer_list<int> keys) {
        for (unsigned char& key : ScriptedInput::Keyboard().keys) key = 0;
        for (int key : keys) ScriptedInput::Keyboard().keys[key] = 0x80;
        Keyboard::Poll();
    }
};

// Only the driven vehicle answers the driving keys: while the keyboard holds W and A, a parked one
// coasts back to rest controls and the driven one speeds up and turns.
TEST_F(VehicleTestKeysTest, AParkedVehicleCoastsWhateverTheKeyboardHolds) {
    Vehicle parked{nullptr, 1}, driven{nullptr, 1};
    ASSERT_TRUE(driven.TakeSeat(0));
    for (Vehicle* vehicle : {&parked, &driven}) {
        vehicle->drive.throttle = 0.5f;
        vehicle->drive.steerAngle = 0.2f;
    }
    Hold({KeyW, KeyA});
    parked.Simulate(0.1f);
    driven.Simulate(0.1f);
    EXPECT_FLOAT_EQ(0.4f, parked.drive.throttle);
    EXPECT_NEAR(0.0f, parked.drive.steerAngle, 1e-6f);
    EXPECT_FLOAT_EQ(0.6f, driven.drive.throttle);
    EXPECT_FLOAT_EQ(0.3f, driven.drive.steerAngle);
}

// A controller alone steers: in gamepad mode the left stick pushed past half the screen's width
// turns the driven vehicle a step a frame, as A and D do; the keyboard programs steer by keys only.
TEST_F(VehicleTestKeysTest, TheLeftStickSteersInGamepadMode) {
    ScriptedInput::Joystick().attached = true;
    Joystick::Start();
    InputMap& input = InputMap::Get();
    struct Case {
        const char* name;
        ControlScheme scheme;
        int32_t stickX;
        float steerAfter;
    };
    const Case cases[] = {
        {"stick left", ControlScheme::Gamepad, -600, 0.3f},
        {"stick right", ControlScheme::Gamepad, 600, 0.1f},
        {"stick left, keyboard programs", ControlScheme::KeyboardMouse, -600, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.UseControlScheme(c.scheme);
        Vehicle driven{nullptr, 1};
        ASSERT_TRUE(driven.TakeSeat(0));
        driven.drive.steerAngle = 0.2f;
        ScriptedInput::Joystick().state.lX = c.stickX;
        Hold({});
        input.Poll(Frame);
        driven.Simulate(Frame);
        EXPECT_NEAR(c.steerAfter, driven.drive.steerAngle, 1e-6f);
    }
    ScriptedInput::Joystick().state = {};
    input.Poll(Frame);
    input.UseControlScheme(ControlScheme::KeyboardMouse);
    Joystick::Release();
}

TEST_F(VehicleTestKeysTest, YPushesSidewaysAndIAddsAPitchingTorque) {
    Vehicle car{nullptr, 0};
    car.body.velocity = {3.0f, -2.0f, 1.0f};
    Hold({KeyY});
    car.Simulate(Frame);
    EXPECT_EQ(3.0f, car.body.velocity.x);
    EXPECT_EQ(1.0f, car.body.velocity.y);
    EXPECT_EQ(1.0f, car.body.velocity.z);
    EXPECT_TRUE(car.body.torques.empty());

    Hold({KeyI});
    car.Simulate(Frame);
    car.Simulate(Frame);
    ASSERT_EQ(2u, car.body.torques.size());
    EXPECT_EQ(23000.0f, car.body.torques.back().y);
    EXPECT_EQ(0.0f, car.body.torques.back().x);
    EXPECT_EQ(0.0f, car.body.torques.back().z);
    EXPECT_EQ(1.0f, car.body.velocity.y);

    Hold({});
    car.body.torques.clear();
    car.Simulate(Frame);
    EXPECT_TRUE(car.body.torques.empty());
    EXPECT_TRUE(car.body.timedForces.empty());
}

// U strikes the body along the line from the right front wheel to the left one, against its motion
// along that line, as a contact of full restitution spread over a tenth of a millisecond.
TEST_F(VehicleTestKeysTest, UStrikesAlongTheFrontAxle) {
    struct Case {
        const char* name;
        float heading;
        Vec3 velocity;
        Vec3 axle;  // from the right front wheel to the left one
    };
    const Case cases[] = {
        {"as placed, moving right", 0.0f, {0.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {"turned a quarter", 1.5707964f, {0.5f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vehicle car{nullptr, 0};
        car.SetHeading(c.heading);
        car.body.velocity = c.velocity;
        Hold({KeyU});
        car.Simulate(Frame);
        ASSERT_EQ(1u, car.body.timedForces.size());
        const TimedVector& force = car.body.timedForces.front();
        EXPECT_FLOAT_EQ(0.0001f, force.secondsLeft);
        const Vec3 direction = force.value.Normalized();
        EXPECT_NEAR(c.axle.x, direction.x, 1e-4f);
        EXPECT_NEAR(c.axle.y, direction.y, 1e-4f);
        EXPECT_NEAR(c.axle.z, direction.z, 1e-4f);
        EXPECT_EQ(1u, car.body.timedTorques.size());
    }
}

// Without a model there is no axle to strike along: the body keeps finite, unchanged motion.
TEST_F(VehicleTestKeysTest, UWithoutWheelsLeavesTheBodyAlone) {
    Vehicle bare{nullptr, 1};
    bare.body.velocity = {0.0f, -1.0f, 0.0f};
    Hold({KeyU});
    bare.Simulate(Frame);
    EXPECT_TRUE(bare.body.timedForces.empty());
    EXPECT_TRUE(bare.body.timedTorques.empty());
    EXPECT_EQ(-1.0f, bare.body.velocity.y);
}

}  // namespace
