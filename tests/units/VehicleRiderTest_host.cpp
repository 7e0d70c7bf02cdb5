/*
 * Steps a world with a driver seated in a moving, turning car and checks after each step that his
 * root bone is at the car's seat and that he faces the car's way. The fixture writes both models
 * as text and puts one row for each into the global type lists, which must happen before the test
 * creates units of type 0. On the way out the world goes first and the lists are emptied after it.
 */
#include "model/Bone.h"
#include "tests/model/ModelFolder_host.h"
#include "tests/world/WorldFixture.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "units/VehicleType.h"

#include <cmath>

namespace {

constexpr float Frame = 1.0f / 30.0f;

// A hull and a driver's seat one unit up and half a unit behind the vehicle's middle.
const char* const kCar = "RandomID { 0.5 }\nMesh { Name { Hull } Chunk { Indices { 3 0 1 2 } Vertices { PNT2 3  "
                         "-1 -1 0 0 0 1 0 0  1 -1 0 0 0 1 1 0  0 1 0 0 0 1 0 1 } } }\n"
                         "Bone { Name { Root } Child { Body } Child { Driver } }\n"
                         "Bone { Name { Body } Mesh { Hull } ConnectPos { 0 0 1 } }\n"
                         "Bone { Name { Driver } ConnectPos { -0.5 0 1 } }\n";
// A soldier of one bone: where the renderer draws him.
const char* const kRider = "RandomID { 0.6 }\nMesh { Name { Body } Chunk { Indices { 3 0 1 2 } Vertices { PNT2 3  "
                           "0 0 0 0 0 1 0 0  0.2 0 0 0 0 1 1 0  0 0 1.8 0 0 1 0 1 } } }\n"
                           "Bone { Name { Root } Mesh { Body } }\n";

// A soldier seated in a moving, turning vehicle of a world stepped as the game steps it.
class VehicleRiderTest : public ModelFolderTest {
protected:
    void SetUp() override {
        ModelFolderTest::SetUp();
        ASSERT_EQ(0, std::system("mkdir -p data/models/vehicles"));
        WriteText("data\\models\\vehicles\\car.mbm", kCar);
        ASSERT_EQ(0, std::system("mkdir -p data/models/characters"));
        WriteText("data\\models\\characters\\rider.mbm", kRider);
        VehicleType row;
        row.modelPath = "data\\models\\vehicles\\car.mbm";
        row.seatNames = {"Driver"};
        VehicleTypes = {row};
        SoldierType soldierRow;
        soldierRow.modelPath = "data\\models\\characters\\rider.mbm";
        soldierRow.maxHealth = 100.0f;
        SoldierTypes = {soldierRow};
        world = std::make_unique<World>(&renderer);
        world->ai.Init(world.get());
    }
    void TearDown() override {
        // The units are removed while the type rows they were made from still exist.
        world->Clear();
        world.reset();
        VehicleTypes.clear();
        SoldierTypes.clear();
        ModelFolderTest::TearDown();
    }

    // Declared before the world, which is given its address, so that it is destroyed after it.
    RecordingRenderer renderer;
    std::unique_ptr<World> world;
};

TEST_F(VehicleRiderTest, TheRiderSitsInTheSeatOfTheFrameAndFacesTheVehiclesWay) {
    Vehicle* car = world->CreateVehicle(0, {10.0f, 0.0f, 20.0f}, 0.0f);
    Soldier* rider = world->CreateSoldier(0, 0, {10.0f, 2.0f, 20.0f}, 0.0f);
    // EnterVehicle takes no arguments, so the vehicle and the seat have to be set on the rider
    // before the call.
    rider->vehicle = car;
    rider->seat = 0;
    rider->EnterVehicle();
    ASSERT_EQ(Driver, rider->vehicleRole);
    // Moving ahead while it turns left, and falling, as there is no land under it.
    car->body.velocity = {6.0f, 2.0f, 0.0f};
    car->body.angularVelocity = {0.0f, 0.0f, 1.5f};
    for (int frame = 0; frame < 10; ++frame) {
        world->Update(Frame);
        SCOPED_TRACE(frame);
        const Vec3 seat = car->SeatPosition(0);
        ASSERT_NE(nullptr, rider->model.Root());
        const Vec3 drawnAt = rider->model.Root()->WorldMatrix().Translation();
        // At about 6.3 units a second, a rider one frame late would be some 0.2 units off, far
        // beyond this bound.
        EXPECT_LT(Vec3::Distance(seat, drawnAt), 1e-4f) << "the rider is drawn where the seat was a frame ago";
        const Matrix4 carMatrix = car->GetMatrix();
        // The car's forward axis, flattened to the ground and brought back to length 1 so that the
        // dot product is the cosine of the angle between the two.
        const Vec3 ahead = Vec3{carMatrix.m[0], carMatrix.m[4], 0.0f}.Normalized();
        // One frame turns the car by 1.5 / 30 = 0.05 radians, whose cosine is about 0.9988, so a
        // facing one frame late fails.
        EXPECT_GT(Vec3::Dot(rider->body.facing, ahead), 0.9999f) << "the rider does not turn with his vehicle";
    }
    // A car that stood still would pass the checks in the loop without proving anything.
    EXPECT_GT(Vec3::Distance(car->GetMatrix().Translation(), {10.0f, 0.0f, 20.0f}), 1.0f) << "the vehicle moved";
    EXPECT_LT(car->GetMatrix().m[0], 0.99f) << "the vehicle turned";
}

}  // namespace
