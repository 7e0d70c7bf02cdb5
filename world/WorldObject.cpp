/*
 * Builds translation and heading on the position and matrix accessors that a subclass supplies.
 */
#include "world/WorldObject.h"

#include "world/Placement.h"

#include <cmath>

void WorldObject::Translate(Vec3 delta) { SetPosition(Vec3::Add(GetPosition(), delta)); }

float WorldObject::GetHeading() {
    const Matrix4 m = GetMatrix();
    // An x axis along (0, -1) gives atan2(-1, 0) = -pi/2, hence a heading of pi/2.
    return -std::atan2(m.m[4], m.m[0]);
}

void WorldObject::SetHeading(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Matrix3 turn = {{c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f}};
    SetMatrix(PlacedMatrix(turn, GetPosition()));
}
