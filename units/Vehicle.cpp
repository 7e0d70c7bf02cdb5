#include "units/Vehicle.h"

Vehicle::Vehicle(World* owner, int type) : world(owner), vehicleType(type) {}

void Vehicle::SetPosition(Vec3 position) {
    matrix.m[3] = position.x;
    matrix.m[7] = position.y;
    matrix.m[11] = position.z;
}

void Vehicle::Simulate(float /*dt*/) {}
