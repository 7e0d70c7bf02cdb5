/*
 * Edits a four-corner area in place: moving, stretching and turning it. MoveTo and SetHeading work
 * relative to the centre, and SetHeading turns by the difference between the present heading and
 * the wanted one. StretchTo handles the two edge directions in turn, the second starting from
 * corners the first has moved.
 */
#include "core/Quad.h"

#include "core/Matrix3.h"

namespace {

// The part of p - origin along axis.
Vec3 AlongAxis(Vec3 p, Vec3 origin, Vec3 axis) { return axis * (Vec3::Dot(p - origin, axis) / Vec3::Dot(axis, axis)); }

}  // namespace

Vec3 Quad::Center(const Quad& quad) {
    return (quad.corner[0] + quad.corner[1] + quad.corner[2] + quad.corner[3]) * 0.25f;
}

void Quad::MoveTo(Quad& quad, Vec3 p) {
    const Vec3 shift = p - Center(quad);
    for (Vec3& c : quad.corner) {
        c += shift;
        c.z = p.z;
    }
}

void Quad::StretchTo(Quad& quad, Vec3 p) {
    Vec3* c = quad.corner;
    const Vec3 mid = (c[0] + c[1]) * 0.5f;
    // Corners 0 and 1 must differ, since AlongAxis divides by the squared length of this axis.
    const Vec3 delta = AlongAxis(p, mid, c[0] - mid);
    c[0] = mid + delta;
    // c[0] has already moved, so c[1] shifts half as far the other way: with mid at 0, corners at
    // 1 and -1 and p at 3 along the edge, c[0] becomes 3 and c[1] becomes (-1 + 3) / 2 - 3 = -2.
    c[1] = (c[1] + c[0]) * 0.5f - delta;
    c[3] = (c[2] + c[3]) * 0.5f + delta;
    c[2] = (c[2] + c[3]) * 0.5f - delta;

    const Vec3 mid2 = (c[3] + c[0]) * 0.5f;
    const Vec3 delta2 = AlongAxis(p, mid2, c[0] - mid2);
    c[0] = mid2 + delta2;
    c[1] = (c[2] + c[1]) * 0.5f + delta2;
    c[3] = (c[3] + c[0]) * 0.5f - delta2;
    c[2] = (c[2] + c[1]) * 0.5f - delta2;
}

float Quad::Heading(const Quad& quad) {
    const Vec3 edge = quad.corner[0] - quad.corner[1];
    const float h = Vec3::AngleBetween(edge, {1, 0, 0});
    if (h <= 0.001f) {
        return 0.0f;
    }
    return edge.y > 0.0f ? -h : h;
}

void Quad::SetHeading(Quad& quad, float angle) {
    const Vec3 center = Center(quad);
    // A heading is the negated counterclockwise angle, so turning by the current heading brings
    // the edge onto +x, and turning by -angle then gives the new heading. Both are read before the
    // loop changes the corners.
    const Matrix3 turn = Matrix3::Multiply(Matrix3::FromRotationZ(-angle), Matrix3::FromRotationZ(Heading(quad)));
    for (Vec3& c : quad.corner) {
        c = center + Matrix3::Transform(turn, c - center);
    }
}
