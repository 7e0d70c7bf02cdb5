/*
 * Ties a vehicle's rigid body, its model and its driver's controls together. The body's pose is
 * what the model follows: Simulate writes it to the model root, refreshes the collision sphere,
 * applies the test keys and then hands the frame's keys to Drive, which changes the throttle,
 * steering and gear in the drive state. Taking seat 0 is what turns the driving keys on, and
 * leaving it zeroes the throttle. Draw poses the wheel bones after drawing the model, so a new
 * wheel angle shows one drawing later.
 */
#include "units/Vehicle.h"

#include "app/DirectInputKeys.h"
#include "app/InputMap.h"
#include "app/Keyboard.h"
#include "app/ScreenSize.h"
#include "core/FileUtil.h"
#include "model/Bone.h"
#include "physics/Integrators.h"
#include "physics/collision/CollisionNode.h"
#include "render/PrintText.h"
#include "units/VehicleType.h"
#include "world/Placement.h"
#include "world/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

// The test keys Y, U and I: a sideways push, an impulse at the body and a pitching torque.
constexpr float TestPushSpeed = 1.0f;
constexpr float TestImpulseRestitution = 1.0f;
constexpr float TestImpulseSpread = 0.0001f;
constexpr Vec3 TestTorque = {0.0f, 23000.0f, 0.0f};

// Inverse inertia entries this small are noise of the hull's shape.
constexpr float InverseInertiaFloor = 0.0001f;

// Each axle carries half the weight at rest: mass times half of 9.8.
constexpr float HalfGravity = 4.9f;

// Where the level editor's dump of the drive state stands, from the right edge of the screen.
constexpr float DumpFromRight = 250.0f;
constexpr float DumpTop = 150.0f;
constexpr float DumpTextSize = 16.0f;

void AppendFormat(std::string& text, const char* format, ...) {
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    // A line longer than 255 characters is cut there and still ends with a zero, so it loses its
    // tail instead of overrunning the buffer.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    text += line;
}

DrivingKeys ReadDrivingKeys() {
    DrivingKeys keys;
    keys.forward = Keyboard::IsDown(DikW);
    keys.back = Keyboard::IsDown(DikS);
    keys.left = Keyboard::IsDown(DikA);
    keys.right = Keyboard::IsDown(DikD);
    // A controller alone steers with the left stick's sideways push, as it throttles with the other.
    const InputMap& input = InputMap::Get();
    if (input.IsGamepad()) {
        keys.left = keys.left || input.Held(ActionLeft);
        keys.right = keys.right || input.Held(ActionRight);
    }
    return keys;
}

// Stops at 0 instead of crossing it: 0.05 with a step of 0.1 gives max(0, -0.05) = 0, so a
// released control does not swing about its rest position. The step must not be negative.
float TowardZero(float value, float step) {
    return value > 0.0f ? std::max(0.0f, value - step) : std::min(0.0f, value + step);
}

}  // namespace

Vehicle::Vehicle(World* owner, int type) : typeIndex(type), world(owner) {
    body.mass = Mass;
    const VehicleType* row = GetVehicleType(type);
    if (row) {
        // The seats come from the row alone, so they exist, all free, even if the model then fails
        // to load.
        seats.assign(row->seatNames.size(), 0);
        if (model.Load(row->modelPath, true, false, true)) collision.Attach(model, GetFileName(row->modelPath));
    }
    // Has to follow the collision's attachment, because the hull it measures is taken from the
    // collision tree.
    ComputeInertia();
    // At rest each axle starts with 3000 * 4.9 = 14700.
    drive.rearAxleLoad = Mass * HalfGravity;
    drive.frontAxleLoad = Mass * HalfGravity;
}

Vehicle::~Vehicle() {
    // The collision was attached to the model, so it lets go while the model is still loaded.
    collision.Detach();
    model.Release();
}

void Vehicle::ComputeInertia() {
    RigidBody hull;
    hull.mass = Mass;
    // The model's root frame may carry no mesh: the hull is that of the first node down that has one.
    CollisionNode* node = collision.root;
    // The comma expression brings the hull up to date before its vertices are tested. The walk
    // follows first children only and ends at a node with vertices or one without children; node
    // stays null when there is no collision tree.
    while (node && !node->children.empty() && (node->BringHullCurrent(), node->hull.vertices.empty())) {
        node = node->children.front();
    }
    RigidBody::ComputeInertia(hull, node);
    drive.inertia = hull.inertia;
    body.inverseInertia = hull.inverseInertia;
    // Only the cross terms: a long hull's own turning term is as small, and it must still turn.
    for (int entry = 0; entry < 9; ++entry) {
        float& value = body.inverseInertia.m[entry];
        // Entries 0, 4 and 8, the multiples of 4, are the diagonal of the 3x3 matrix and are kept
        // however small they are.
        if (entry % 4 != 0 && std::fabs(value) < InverseInertiaFloor) value = 0.0f;
    }
    body.worldInverseInertia = body.inverseInertia;  // the orientation starts as the identity
}

// Replaces the whole orientation with a turn about z, so any pitch or roll is lost while the
// position is kept.
void Vehicle::SetHeading(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    SetMatrix(PlacedMatrix(Matrix3{{c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f}}, body.position));
}

// SetPosition changes only the body, so with a model loaded this still gives the old place until
// Simulate or SetMatrix writes the root. Without a model the body's own pose is returned.
Matrix4 Vehicle::GetMatrix() {
    Bone* root = model.Root();
    return root ? root->WorldMatrix() : PlacedMatrix(body.orientation, body.position);
}

void Vehicle::SetMatrix(const Matrix4& m) {
    SetRootTransform(model, m);
    body.position = m.Translation();
    body.orientation = Matrix3::FromMatrix4(m);
}

void Vehicle::Simulate(float dt) {
    // Comes first so that the wheel and frame positions the U key reads below belong to this
    // frame's body pose and not the last one.
    SetMatrix(PlacedMatrix(body.orientation, body.position));
    collision.UpdateSphere();
    ApplyTestKeys();
    // Only the driven vehicle answers the driving keys; the others coast back to rest controls and
    // stand on held wheels.
    drive.braked = !IsDriven();
    Drive(dt, IsDriven() ? ReadDrivingKeys() : DrivingKeys{});
}

void Vehicle::ApplyTestKeys() {
    if (Keyboard::IsDown(DikY)) {
        // Sets the speed instead of adding to it, so holding the key does not build it up.
        body.velocity.y = TestPushSpeed;
    }
    if (Keyboard::IsDown(DikU)) {
        const Bone* root = model.Root();
        const Vec3 at =
            root && !root->children.empty() ? root->children[0]->WorldMatrix().Translation() : Vec3{0.0f, 0.0f, 0.0f};
        Vec3 frontRight = BonePosition("FRWheel"), frontLeft = BonePosition("FLWheel");
        // Both wheel points take the struck frame's height, which makes the axle direction level
        // even when the vehicle leans.
        frontRight.z = frontLeft.z = at.z;
        const Vec3 axle = frontLeft - frontRight;
        // Without its wheel bones the vehicle has no axle to strike along (no direction at all).
        if (axle.Length() > 0.0f) {
            ApplyCollisionImpulse(at + Vec3{0.0f, 1.0f, 0.0f}, axle.Normalized(), TestImpulseRestitution, at,
                                  TestImpulseSpread, body);
        }
    }
    if (Keyboard::IsDown(DikI)) {
        // One more torque is queued for each frame the key is held.
        body.torques.push_back(TestTorque);
    }
}

void Vehicle::Drive(float dt, const DrivingKeys& keys) {
    if (keys.forward) {
        drive.throttle += dt;
    } else if (keys.back) {
        drive.throttle -= dt;
    } else {
        drive.throttle = TowardZero(drive.throttle, dt);
    }
    // The keys may have carried the throttle past its range, so it is limited here. From 0, one
    // second of a held key reaches full throttle, and going from full forward to full back takes
    // two.
    SetThrottle(drive.throttle);

    // Steering moves a step a frame, not scaled by the frame time.
    if (keys.left) {
        // Left is positive. From straight, seven frames of 0.1 reach the limit of 0.7; after
        // release, 6 radians a second bring it back in about 0.12 seconds.
        drive.steerAngle = std::min(drive.steerAngle + SteerStep, VehicleDrive::MaxSteer);
    } else if (keys.right) {
        drive.steerAngle = std::max(drive.steerAngle - SteerStep, -VehicleDrive::MaxSteer);
    } else {
        drive.steerAngle = TowardZero(drive.steerAngle, SteerReturn * dt);
    }

    // Reverse is never chosen here: in first gear a negative throttle drives backwards.
    if (drive.rpm >= ShiftUpRpm && drive.gear > VehicleDrive::ReverseGear && drive.gear < VehicleDrive::TopGear) {
        ++drive.gear;
    }
    // At most one shift happens in a frame, since the rpm cannot be at or above 4000 and at or
    // below 2000 at once. The gap between the two limits also keeps a steady rpm from shifting
    // back and forth. First gear is the lowest this reaches.
    if (drive.rpm <= ShiftDownRpm && drive.gear > 1) --drive.gear;
}

void Vehicle::SetThrottle(float value) { drive.throttle = std::clamp(value, -1.0f, 1.0f); }

// Flat at 390 below 5000 rpm, then falling in a straight line: 5000 gives (2340000 - 1950000) *
// 0.001 = 390, 5500 gives 195 and 5999 gives 0.39, so the curve joins both flat parts without a
// visible jump.
float Vehicle::TorqueAtRpm(int rpm) {
    if (rpm < 5000) return 390.0f;
    if (rpm > 5999) return 0.0f;
    return (2340000.0f - 390.0f * static_cast<float>(rpm)) * 0.001f;
}

// A missing bone gives the world origin, which a caller cannot tell from a bone standing there.
// ApplyTestKeys relies on this: two missing wheels make an axle of length 0, which it skips.
Vec3 Vehicle::BonePosition(const char* name) {
    Bone* bone = model.FindBone(name);
    return bone ? bone->WorldMatrix().Translation() : Vec3{0.0f, 0.0f, 0.0f};
}

Vec3 Vehicle::SeatPosition(int seat) {
    const VehicleType* row = GetVehicleType(typeIndex);
    if (!row || seat < 0 || static_cast<std::size_t>(seat) >= row->seatNames.size()) return {0.0f, 0.0f, 0.0f};
    return BonePosition(row->seatNames[static_cast<std::size_t>(seat)].c_str());
}

bool Vehicle::FreeSeats(std::vector<unsigned char>& out) const {
    out.clear();
    // Seats {1, 0, 0} give the numbers 1 and 2, which are the indexes TakeSeat expects.
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (seats[i] == 0) out.push_back(static_cast<unsigned char>(i));
    }
    return !out.empty();
}

bool Vehicle::TakeSeat(int seat) {
    if (seat < 0 || static_cast<std::size_t>(seat) >= seats.size() || seats[static_cast<std::size_t>(seat)]) {
        return false;
    }
    seats[static_cast<std::size_t>(seat)] = 1;
    return true;
}

void Vehicle::LeaveSeat(int seat) {
    if (seat < 0 || static_cast<std::size_t>(seat) >= seats.size()) return;
    seats[static_cast<std::size_t>(seat)] = 0;
    // The driver's leaving cuts the throttle at once instead of letting Drive ease it down; the
    // steering still returns to straight there over the next frames.
    if (seat == DriverSeat) SetThrottle(0.0f);
}

Vec3 Vehicle::WheelPosition(int wheel) {
    return wheel >= 0 && wheel < WheelCount ? BonePosition(WheelBones[wheel]) : Vec3{0.0f, 0.0f, 0.0f};
}

void Vehicle::Draw() {
    model.Draw(false);
    PoseWheels();
}

void Vehicle::PoseWheels() {
    const Matrix3 frontSpin = Matrix3::FromAxisAngle({0.0f, 1.0f, 0.0f}, body.frontWheelAngle);
    const Matrix3 steered = Matrix3::Multiply(Matrix3::FromAxisAngle({0.0f, 0.0f, 1.0f}, -drive.steerAngle), frontSpin);
    const Matrix3 rearSpin = Matrix3::FromAxisAngle({0.0f, 1.0f, 0.0f}, body.rearWheelAngle);
    for (int wheel = 0; wheel < WheelCount; ++wheel) {
        // WheelBones lists the front pair first, so wheels 0 and 1 get steering and spin together,
        // while 2 and 3 only spin. A wheel whose bone is missing is passed over.
        if (Bone* bone = model.FindBone(WheelBones[wheel])) bone->SetRotation(wheel < 2 ? steered : rearSpin, false);
    }
}

// Each format must match its field's type, since variadic arguments are not converted to fit:
// gearCount is a float and needs %f, while rpm and gear are ints and take %i.
std::string Vehicle::DebugText() const {
    std::string text;
    AppendFormat(text, "Accel: %f\n", drive.throttle);
    AppendFormat(text, "Vel: x=%f y=%f z=%f\n", body.velocity.x, body.velocity.y, body.velocity.z);
    AppendFormat(text, "Pos: x=%f y=%f z=%f\n", body.position.x, body.position.y, body.position.z);
    AppendFormat(text, "Wheel Radius: %f\n", drive.wheelRadius);
    AppendFormat(text, "Angle: %f\n", body.heading);
    AppendFormat(text, "FWheel Angle: %f\n", body.frontWheelAngle);
    AppendFormat(text, "RWheel Angle: %f\n", body.rearWheelAngle);
    AppendFormat(text, "Steer Angle: %f\n", drive.steerAngle);
    AppendFormat(text, "RWheel AV: %f\n", body.rearSpin);
    AppendFormat(text, "FWheel AV: %f\n", body.frontSpin);
    AppendFormat(text, "Mass: %f\n", body.mass);
    AppendFormat(text, "RPM: %i\n", drive.rpm);
    AppendFormat(text, "Num Gears: %f\n", drive.gearCount);
    const float* r = drive.gearRatios;
    AppendFormat(text, "GearRatio: %f %f %f %f %f %f\n", r[0], r[1], r[2], r[3], r[4], r[5]);
    AppendFormat(text, "DifferentialRatio: %f\n", drive.differentialRatio);
    AppendFormat(text, "GearEfficiency: %f\n", drive.gearEfficiency);
    AppendFormat(text, "Gear: %i\n", drive.gear);
    AppendFormat(text, "TractionForce: %f\n", drive.tractionForce);
    AppendFormat(text, "WRear: %f\n", drive.rearAxleLoad);
    AppendFormat(text, "WFront: %f\n", drive.frontAxleLoad);
    AppendFormat(text, "L: %f\n", drive.wheelbase);
    AppendFormat(text, "B: %f\n", drive.cgToFrontAxle);
    AppendFormat(text, "C: %f\n", drive.cgToRearAxle);
    AppendFormat(text, "H: %f\n", drive.cgHeight);
    AppendFormat(text, "Angular Velocity: %f\n", body.angularVelocity.z);
    AppendFormat(text, "Intertia: %f\n", drive.inertia.m[8]);
    return text;
}

void Vehicle::DebugDump() const {
    PrintText(DebugText(), static_cast<float>(ScreenWidth()) - DumpFromRight, DumpTop, 0xFFFFFFFF, DumpTextSize, "");
}
