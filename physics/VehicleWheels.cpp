#include "core/TriangleShapeTests.h"
#include "core/TriangleTests.h"
#include "model/Bone.h"
#include "physics/DriveTrain.h"
#include "physics/Integrators.h"
#include "physics/PhysicsSystem.h"
#include "physics/UnitSteps.h"
#include "units/Vehicle.h"
#include "world/Placement.h"
#include "world/World.h"
#include "world/terrain/TerrainCollision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The wheels meet the land as spheres of this radius.
constexpr float WheelReach = 0.5f;
constexpr float StillMove = 0.0001f;
// A wheel is lifted this much clear of the land it crossed.
constexpr float Clearance = 0.05f;
// A wheel grips the land while its lowest point lies within this of it: each contact lifts the
// wheel clear by the clearance, and the car's light gravity brings it back only slowly.
constexpr float GripReach = 0.15f;
constexpr float ContactRestitution = 0.4f;
// The share of its roll and pitch spin that a vehicle loses in a second, and of all its spin while no
// wheel touches the land: the air and its wheels' springs take it out, so that a car thrown off a
// crest neither keeps turning over nor whirls round through its flight.
constexpr float SpinLoss = 1.5f;

struct WheelContact {
    Vec3 normal;
    float time = 0.0f;  // along the wheel's move; 0 when no crossing was found
    Vec3 crossing;      // where the wheel's lowest point crossed the triangle's plane
    Vec3 deepest;       // the wheel's lowest point after the move
};

// The wheel centres; a wheel whose bone the model lacks has none.
using WheelCentres = std::array<Bone*, Vehicle::WheelCount>;

WheelCentres FindWheels(Vehicle& vehicle) {
    WheelCentres wheels{};
    for (int i = 0; i < Vehicle::WheelCount; ++i) {
        wheels[static_cast<std::size_t>(i)] = vehicle.model.FindBone(Vehicle::WheelBones[i]);
    }
    return wheels;
}

std::array<Vec3, Vehicle::WheelCount> WheelPositions(const WheelCentres& wheels) {
    std::array<Vec3, Vehicle::WheelCount> positions{};
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i]) {
            positions[i] = wheels[i]->WorldMatrix().Translation();
        }
    }
    return positions;
}

void PlaceVehicle(Vehicle& vehicle) {
    vehicle.SetMatrix(PlacedMatrix(vehicle.body.orientation, vehicle.body.position));
    vehicle.collision.UpdateTransforms();
    vehicle.collision.UpdateBoxes();
}

WheelContact Cross(const IndexedTriangles& land, int32_t triangle, Vec3 from, Vec3 to) {
    const Vec3 n = land.normals[static_cast<std::size_t>(triangle)];
    WheelContact contact;
    contact.normal = n;
    contact.crossing = from;
    contact.deepest = from;
    const Vec3 move = to - from;
    const float length = move.Length();
    if (length <= StillMove) {
        return contact;
    }
    const Ray lowest = {from - n * WheelReach, move * (1.0f / length)};
    Vec3 point;
    float t = 0.0f;
    if (IntersectRayTriangle(lowest, land.Vertex(triangle, 0), land.Vertex(triangle, 1), land.Vertex(triangle, 2),
                             &point, &t)) {
        contact.crossing = point;
        contact.deepest = to - n * WheelReach;
        contact.time = t;
    }
    return contact;
}

// On the land, spin about the upright is the steering's; spin about the level axes tips the car.
void SlowSpin(VehicleBody& body, float h) {
    const bool onLand = body.frontOnLand || body.rearOnLand;
    const Vec3 kept = {0.0f, 0.0f, onLand ? body.angularVelocity.z : 0.0f};
    body.angularVelocity = kept + (body.angularVelocity - kept) * std::max(0.0f, 1.0f - SpinLoss * h);
}

}  // namespace

void StepVehicleWheels(PhysicsSystem& physics, Vehicle& vehicle, float h) {
    VehicleBody& body = vehicle.body;
    const WheelCentres wheels = FindWheels(vehicle);
    const auto before = WheelPositions(wheels);
    ApplyDriveTrain(body, vehicle.drive, h);
    IntegrateVehicle(body, h);
    SlowSpin(body, h);
    PlaceVehicle(vehicle);
    const auto after = WheelPositions(wheels);

    const TerrainCollision& land = physics.world->terrain.collision;
    const CellList& near = physics.landNear.Triangles(land, body.position.x, body.position.y, vehicle.collision.radius);
    std::vector<WheelContact> contacts;
    std::array<bool, Vehicle::WheelCount> gripping{};
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!wheels[i]) {
            continue;
        }
        const Sphere wheel = {after[i], WheelReach};
        const Sphere grip = {after[i], WheelReach + GripReach};
        for (const CellEntry& entry : near) {
            const int32_t t = entry.triangle;
            const Vec3 a = land.land.Vertex(t, 0), b = land.land.Vertex(t, 1), c = land.land.Vertex(t, 2);
            const Vec3 n = land.land.normals[static_cast<std::size_t>(t)];
            if (!IntersectSphereTriangle(grip, a, b, c, n)) {
                continue;
            }
            gripping[i] = true;
            if (IntersectSphereTriangle(wheel, a, b, c, n)) {
                contacts.push_back(Cross(land.land, t, before[i], after[i]));
            }
        }
    }
    body.frontOnLand = gripping[0] || gripping[1];
    body.rearOnLand = gripping[2] || gripping[3];
    if (contacts.empty()) {
        return;
    }
    // The earliest crossing is resolved; one without a crossing counts as the earliest of all.
    const WheelContact* first = &contacts.front();
    for (const WheelContact& contact : contacts) {
        if (contact.time < first->time) {
            first = &contact;
        }
    }
    const Vec3 out = first->crossing - first->deepest;
    const float depth = out.Length();
    const Vec3 direction = depth <= StillMove ? first->normal : out * (1.0f / depth);
    // Only the part across the land: the path back to the crossing runs mostly along the land, and a
    // car sinking a little as it rolls would be set back by more than each step's travel while its
    // velocity still carried it on.
    const Vec3 push = direction * (depth + Clearance);
    body.position += first->normal * Vec3::Dot(push, first->normal);
    PlaceVehicle(vehicle);
    Bone* root = vehicle.model.Root();
    const Vec3 centre = root ? root->WorldMatrix().Translation() : body.position;
    ApplyWheelContactImpulse(first->crossing, first->normal, ContactRestitution, centre, body);
    vehicle.collision.UpdateTransforms();
    vehicle.collision.UpdateBoxes();
}
