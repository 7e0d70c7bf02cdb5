/*
 * Cuts triangles by planes and by axis-aligned boxes. The plane cut sorts the vertices by their
 * signed distance and rebuilds the front part as at most two triangles. The box cut feeds a
 * growing list of pieces through six such cuts, one per box face, after trying cheap vertex checks
 * first.
 */
#include "core/TriangleClip.h"

namespace {

float Side(const Plane& plane, Vec3 v) { return Vec3::Dot(plane.normal, v) + plane.d; }

// Where the edge from a (in front) to b (not in front) crosses the plane. The two distances have
// opposite signs, so the division is always defined and the crossing always lies on the edge.
Vec3 PlaneCrossing(const Plane& plane, Vec3 a, Vec3 b) {
    // With distances 3 and -1 the crossing lies 3 / (3 + 1) = 0.75 of the way from a to b; a b
    // exactly on the plane gives a factor of 1.
    const float da = Side(plane, a);
    const float db = Side(plane, b);
    return a + (b - a) * (da / (da - db));
}

bool Inside(const Aabb& box, Vec3 v) {
    return box.min.x <= v.x && v.x <= box.max.x && box.min.y <= v.y && v.y <= box.max.y && box.min.z <= v.z &&
           v.z <= box.max.z;
}

}  // namespace

int ClipTriangleByPlane(const Triangle& triangle, const Plane& plane, Triangle out[2]) {
    const Vec3* v = triangle.vertex;
    bool front[3];
    int inFront = 0;
    for (int i = 0; i < 3; ++i) {
        front[i] = Side(plane, v[i]) > 0.0f;
        inFront += front[i] ? 1 : 0;
    }
    if (inFront == 0) {
        return 0;
    }
    if (inFront == 3) {
        out[0] = triangle;
        return 1;
    }
    // Rotate (winding kept) so that p is in front and, with two in front, q is the other one.
    int first = 0;
    // With front = {true, false, true} the loop settles on 2, so p = V2, q = V0 and r = V1, the
    // only one behind.
    for (int i = 0; i < 3; ++i) {
        const bool next = front[(i + 1) % 3];
        if (front[i] && (inFront == 1 || next)) {
            first = i;
            break;
        }
    }
    const Vec3 p = v[first];
    const Vec3 q = v[(first + 1) % 3];
    const Vec3 r = v[(first + 2) % 3];
    if (inFront == 1) {
        out[0] = {{p, PlaneCrossing(plane, p, q), PlaneCrossing(plane, p, r)}, triangle.normal};
        return 1;
    }
    // The front part is a quadrilateral p, q, qr, rp; it is split along the diagonal from q to rp,
    // and both halves keep the winding.
    const Vec3 rp = PlaneCrossing(plane, p, r);
    out[0] = {{p, q, rp}, triangle.normal};
    out[1] = {{rp, q, PlaneCrossing(plane, q, r)}, triangle.normal};
    return 2;
}

bool ClipTriangleToBox(const Triangle& triangle, const Aabb& box, std::vector<Triangle>* pieces) {
    if (pieces) {
        pieces->clear();
    }
    const Vec3* v = triangle.vertex;
    const bool inside[3] = {Inside(box, v[0]), Inside(box, v[1]), Inside(box, v[2])};
    if (inside[0] && inside[1] && inside[2]) {
        return true;
    }
    if (!pieces) {
        if (inside[0] || inside[1] || inside[2]) {
            return true;
        }
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose max or min per axis: 5 (binary 101) is max x, min y,
            // max z.
            const Vec3 c = {(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                            (corner & 4) ? box.max.z : box.min.z};
            if (Triangle::ContainsProjection(triangle, c)) {
                return true;
            }
        }
        return false;
    }
    // The normals point into the box, so in front means inside: with min.x = 2, a vertex at x = 5
    // has distance 3.
    const Plane planes[6] = {{{1, 0, 0}, -box.min.x}, {{-1, 0, 0}, box.max.x}, {{0, 1, 0}, -box.min.y},
                             {{0, -1, 0}, box.max.y}, {{0, 0, 1}, -box.min.z}, {{0, 0, -1}, box.max.z}};
    pieces->push_back(triangle);
    std::vector<Triangle> next;
    for (int i = 0; i < 6; ++i) {
        next.clear();
        for (const Triangle& piece : *pieces) {
            Triangle clipped[2];
            const int count = ClipTriangleByPlane(piece, Plane::Normalize(planes[i]), clipped);
            next.insert(next.end(), clipped, clipped + count);
        }
        pieces->swap(next);
        // Checked after both faces of an axis; an empty list just passes through the second face.
        // The last check follows the sixth plane, so reaching the end means that pieces remain.
        if (i % 2 == 1 && pieces->empty()) {
            return false;
        }
    }
    return true;
}
