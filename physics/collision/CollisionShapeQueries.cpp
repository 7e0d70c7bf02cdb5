/*
 * Answers segment, ray, line, sphere and shape-against-shape questions about collision shapes, and
 * ray and segment questions about terrain. A full shape query goes from cheap to costly: bounding
 * sphere, root box, then down the box tree to the triangles of its leaves, giving up at the first
 * step that fails. Boxes and hull parts are transformed just before they are read, so a query may
 * change the shape it is given. Descend holds the walk that the three query forms share; they
 * differ in their leaf test and in the key that orders the children.
 */
#include "physics/collision/ShapeQueries.h"

#include "core/BoxTests.h"
#include "core/SphereTests.h"
#include "core/TriangleListTests.h"
#include "physics/SoldierGround.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/CollisionShape.h"
#include "world/terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Serves as both factor and fixed margin in the reach of a terrain ray: a segment of length 10 is
// traced to 10 * 1.001 + 0.001 = 10.011.
constexpr float SegmentReachSlack = 1.001f;

struct BoxCandidate {
    BoxTreeNode* node;
    float key;
};

// A node's children that a query enters, without a heap allocation for the eight children at most
// of a tree built (split along three axes) or read.
class ChildList {
public:
    static constexpr std::size_t Capacity = 8;

    void Add(BoxCandidate candidate) {
        if (count < Capacity) {
            inlined[count] = candidate;
        } else {
            // The ninth candidate moves the first eight into the vector, which from then on holds
            // them all, so begin and end span one unbroken range.
            if (spilled.empty()) {
                spilled.assign(inlined, inlined + Capacity);
            }
            spilled.push_back(candidate);
        }
        ++count;
    }
    // By key, equal keys in child order.
    void Sort() {
        BoxCandidate* first = begin();
        for (std::size_t i = 1; i < count; ++i) {
            const BoxCandidate moving = first[i];
            std::size_t j = i;
            // The strict comparison stops at equal keys and so keeps their order: keys 9, 4, 4
            // become 4, 4, 9 with the two fours as they were.
            for (; j > 0 && moving.key < first[j - 1].key; --j) {
                first[j] = first[j - 1];
            }
            first[j] = moving;
        }
    }
    BoxCandidate* begin() { return count <= Capacity ? inlined : spilled.data(); }
    BoxCandidate* end() { return begin() + count; }

private:
    BoxCandidate inlined[Capacity];
    std::vector<BoxCandidate> spilled;
    std::size_t count = 0;
};

template <typename Key>
void ChildCandidates(CollisionShape& shape, BoxTreeNode* node, Key key, ChildList& candidates) {
    // The child boxes must be in world space before key tests them.
    shape.TransformChildren(node);
    for (BoxTreeNode* child : node->children) {
        float value = 0.0f;
        if (key(child->Box(), value)) {
            candidates.Add({child, value});
        }
    }
    candidates.Sort();
}

}  // namespace

bool EndInsideSphere(const Segment& segment, const Sphere& sphere) {
    return Vec3::DistanceSquared(segment.end, sphere.center) <= sphere.radius * sphere.radius;
}

bool SegmentSphereHit(const Segment& segment, const Sphere& sphere, RayHit& hit) {
    Vec3 point;
    if (IntersectSegmentSphere(segment, sphere, &point)) {
        hit.point = point;
    } else if (EndInsideSphere(segment, sphere)) {
        // No entry point was found, yet the end lies inside, so the end itself serves as the
        // contact.
        hit.point = segment.end;
    } else {
        return false;
    }
    hit.normal = OutwardNormal(sphere.center, hit.point);
    return true;
}

// Finishes a sphere test whose point has already been written to hit; a miss leaves the normal
// alone.
bool SphereEntryHit(bool found, Vec3 centre, RayHit& hit) {
    if (found) {
        hit.normal = OutwardNormal(centre, hit.point);
    }
    return found;
}

Vec3 OutwardNormal(Vec3 centre, Vec3 point) {
    const Vec3 d = point - centre;
    const float length = d.Length();
    // The check avoids a division by zero. Coinciding points give a zero vector, which is also the
    // direction SphereBoxContact gets for a sphere at rest.
    return length > 0.0f ? d * (1.0f / length) : Vec3{0.0f, 0.0f, 0.0f};
}

namespace {

// The triangle-level descent shared by the three query forms: a leaf tests its triangles with
// leafTest(list, point, triangle); an inner node tries its children ordered by childKey(box, key).
template <typename LeafTest, typename ChildKey>
bool Descend(CollisionShape& shape, BoxTreeNode* node, RayHit& hit, LeafTest leafTest, ChildKey childKey) {
    if (node->children.empty()) {
        // The leaf test reads the world hull, so this leaf's vertices and normals must be current
        // first.
        shape.TransformNodeHull(node);
        int triangle = 0;
        Vec3 point;
        if (!leafTest(node->triangles, point, triangle)) {
            return false;
        }
        hit.point = point;
        hit.normal = shape.hull.normals[static_cast<std::size_t>(triangle)];
        return true;
    }
    ChildList candidates;
    ChildCandidates(shape, node, childKey, candidates);
    for (const BoxCandidate& candidate : candidates) {
        // Candidates come nearest entry first, and the first one with a hit ends the search, so
        // the subtrees after it are not visited.
        if (Descend(shape, candidate.node, hit, leafTest, childKey)) {
            return true;
        }
    }
    return false;
}

// The key of a child box that a ray or line enters: squared distance from the origin to the entry.
template <typename BoxHit>
auto EntryKey(const Ray& ray, BoxHit boxHit) {
    return [&ray, boxHit](const OrientedBox& box, float& key) {
        Vec3 entry;
        if (!boxHit(ray, box, &entry, nullptr)) {
            return false;
        }
        key = Vec3::DistanceSquared(ray.origin, entry);
        return true;
    };
}

// Levels 0 to 2 of a ray or a line: the sphere, the root box, then the descent.
template <typename SphereHit, typename SphereTest, typename BoxHit, typename BoxTest, typename DescendFrom>
bool IntersectRayForm(const Ray& ray, CollisionShape& shape, RayHit& hit, int level, SphereHit sphereHit,
                      SphereTest sphereTest, BoxHit boxHit, BoxTest boxTest, DescendFrom descend) {
    if (!shape.valid) {
        return false;
    }
    const Sphere sphere = shape.GetSphere();
    if (level == 0) {
        return SphereEntryHit(sphereHit(ray, sphere, &hit.point, nullptr), sphere.center, hit);
    }
    // The sphere can be tested without an update, because SetTransform already keeps its centre in
    // world space.
    if (!sphereTest(ray, sphere)) {
        return false;
    }
    shape.UpdateBox();
    if (!shape.boxRoot) {
        return false;
    }
    const OrientedBox box = shape.boxRoot->Box();
    if (level == 1) {
        Vec3 point;
        if (!boxHit(ray, box, &point, nullptr)) {
            return false;
        }
        hit.point = point;
        hit.normal = OrientedBox::NearestFaceNormal(box, point);
        return true;
    }
    return boxTest(ray, box) && descend(shape.boxRoot);
}

}  // namespace

bool DescendSegment(const Segment& segment, CollisionShape& shape, BoxTreeNode* node, RayHit& hit) {
    return Descend(
        shape, node, hit,
        [&](const std::vector<int32_t>& list, Vec3& point, int& triangle) {
            return IntersectSegmentTriangleList(segment, shape.hull, &point, list, &triangle, true);
        },
        [&](const OrientedBox& box, float& key) {
            // A start inside the box gets key 0, so this child is tried before those the segment
            // has yet to reach.
            if (OrientedBox::ContainsPoint(box, segment.start)) {
                key = 0.0f;
                return true;
            }
            Vec3 entry;
            if (!IntersectSegmentBox(segment, box, &entry)) {
                return false;
            }
            key = Vec3::DistanceSquared(segment.start, entry);
            return true;
        });
}

bool DescendRay(const Ray& ray, CollisionShape& shape, BoxTreeNode* node, RayHit& hit, bool skipBackFaces) {
    return Descend(
        shape, node, hit,
        [&](const std::vector<int32_t>& list, Vec3& point, int& triangle) {
            return IntersectRayTriangleList(ray, shape.hull, &point, list, &triangle, skipBackFaces);
        },
        EntryKey(ray, IntersectRayBox));
}

bool DescendLine(const Ray& line, CollisionShape& shape, BoxTreeNode* node, RayHit& hit) {
    return Descend(
        shape, node, hit,
        [&](const std::vector<int32_t>& list, Vec3& point, int& triangle) {
            return IntersectLineTriangleList(line, shape.hull, &point, list, &triangle);
        },
        EntryKey(line, IntersectLineBox));
}

bool CollisionShape::IntersectSegment(const Segment& segment, CollisionShape& shape, RayHit& hit, int level) {
    if (!shape.valid) {
        return false;
    }
    const Sphere sphere = shape.GetSphere();
    if (level == 0) {
        return SegmentSphereHit(segment, sphere, hit);
    }
    if (!EndInsideSphere(segment, sphere) && !TestSegmentSphere(segment, sphere)) {
        return false;
    }
    shape.UpdateBox();
    if (!shape.boxRoot) {
        return false;
    }
    const OrientedBox box = shape.boxRoot->Box();
    if (level == 1) {
        Vec3 point;
        if (IntersectSegmentBox(segment, box, &point)) {
            hit.point = point;
        } else if (OrientedBox::ContainsPoint(box, segment.end)) {
            // As with the sphere, an end inside the box counts as the contact when no crossing is
            // found.
            hit.point = segment.end;
        } else {
            return false;
        }
        hit.normal = OrientedBox::NearestFaceNormal(box, hit.point);
        return true;
    }
    // A segment that starts inside goes straight to the tree, without having to cross a face.
    if (OrientedBox::ContainsPoint(box, segment.start) || TestSegmentBox(segment, box)) {
        return DescendSegment(segment, shape, shape.boxRoot, hit);
    }
    return false;
}

bool CollisionShape::IntersectRay(const Ray& ray, CollisionShape& shape, RayHit& hit, int level, bool skipBackFaces) {
    return IntersectRayForm(ray, shape, hit, level, IntersectRaySphere, TestRaySphere, IntersectRayBox, TestRayBox,
                            [&](BoxTreeNode* root) { return DescendRay(ray, shape, root, hit, skipBackFaces); });
}

bool CollisionShape::IntersectLine(const Ray& line, CollisionShape& shape, RayHit& hit, int level) {
    return IntersectRayForm(line, shape, hit, level, IntersectLineSphere, TestLineSphere, IntersectLineBox, TestLineBox,
                            [&](BoxTreeNode* root) { return DescendLine(line, shape, root, hit); });
}

// List order decides, not distance: the first shape with a triangle hit is reported. The pointers
// must not be null.
bool IntersectSegmentShapes(const Segment& segment, const std::vector<CollisionShape*>& shapes, RayHit& hit) {
    for (CollisionShape* shape : shapes) {
        if (CollisionShape::IntersectSegment(segment, *shape, hit, 2)) {
            return true;
        }
    }
    return false;
}

bool IntersectLineShapes(const Ray& line, const std::vector<CollisionShape*>& shapes, RayHit& hit) {
    for (CollisionShape* shape : shapes) {
        // Follows the steps of IntersectLine at level 2, but a failed step only moves on to the
        // next shape.
        if (!shape->valid || !TestLineSphere(line, shape->GetSphere())) {
            continue;
        }
        shape->UpdateBox();
        if (shape->boxRoot && TestLineBox(line, shape->boxRoot->Box()) &&
            DescendLine(line, *shape, shape->boxRoot, hit)) {
            return true;
        }
    }
    return false;
}

// The spheres must overlap first; without boxes that is the whole answer, otherwise the root boxes
// must overlap too. No contact is reported, and neither tree is descended.
bool TestShapeShape(CollisionShape& a, CollisionShape& b, bool withBoxes) {
    if (!a.valid || !b.valid || !TestSphereSphere(a.GetSphere(), b.GetSphere())) {
        return false;
    }
    if (!withBoxes) {
        return true;
    }
    a.UpdateBox();
    b.UpdateBox();
    return a.boxRoot && b.boxRoot && TestBoxBox(a.boxRoot->Box(), b.boxRoot->Box());
}

bool TestSphereShape(const Sphere& sphere, CollisionShape& shape, RayHit& hit) {
    if (!shape.valid || !TestSphereSphere(sphere, shape.GetSphere())) {
        return false;
    }
    shape.UpdateBox();
    if (!shape.boxRoot) {
        return false;
    }
    const OrientedBox box = shape.boxRoot->Box();
    if (!TestSphereBox(box, sphere)) {
        return false;
    }
    // The contact is coarse: the normal is that of the face nearest the sphere's centre, and the
    // point is the middle of the box, not a point on its surface.
    hit.normal = OrientedBox::NearestFaceNormal(box, sphere.center);
    hit.point = box.center;
    return true;
}

namespace {

// The point of the box's faces nearest to a point inside it, with that face's outward normal, of the
// faces that push a soldier out (a face turned up carries him instead).
void NearestPushingFace(const OrientedBox& box, Vec3 p, Vec3& point, Vec3& normal) {
    const Vec3 offset = p - box.center;
    float least = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        const float along = Vec3::Dot(box.axis[i], offset);
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 face = box.axis[i] * side;
            // How deep p lies below this face. With a half extent of 2 and along at 1.5, the
            // positive face gives 0.5 and the negative one 3.5, so the positive face is the
            // nearer.
            const float inside = box.halfExtent[i] - along * side;
            if (face.z <= FloorNormalZ && inside < least) {
                least = inside;
                normal = face;
            }
        }
    }
    point = p + normal * least;
}

}  // namespace

// Finds through which face, and how far, to push a sphere out of a box, from its previous and
// present centres. The contact is a place for the sphere's centre on the grown box, not a point on
// the box itself, and the outputs count only when the result is true.
bool SphereBoxContact(const OrientedBox& box, const Sphere& sphere, Vec3 previousCentre, Vec3& contact, Vec3& normal,
                      float& depth) {
    OrientedBox grown = box;
    for (float& half : grown.halfExtent) {
        // Growing the box by the radius lets the sphere be treated as a point: a half extent of 2
        // and a radius of 0.5 give 2.5, tested against the centre alone.
        half += sphere.radius;
    }
    if (!OrientedBox::ContainsPoint(grown, sphere.center)) {
        return false;
    }
    const Vec3 d = OutwardNormal(previousCentre, sphere.center);
    // The ray starts one radius behind the previous centre on the line of travel. For a move from
    // x = 4 to 2.3 with radius 0.5 it runs from 4.5 towards lower x and meets the grown face at
    // 2.5.
    const Ray ray = {previousCentre - d * sphere.radius, d};
    if (!IntersectRayBox(ray, grown, &contact)) {
        return false;
    }
    normal = OrientedBox::NearestFaceNormal(grown, contact);
    // A ray that starts within the box's reach (a sphere pushed onto a face and now moving along it, or
    // standing) meets the box only where it leaves it ahead: through any face but the pushing one
    // nearest the centre, that would throw the sphere through the box to its far side. It goes out by
    // that face.
    if (OrientedBox::ContainsPoint(grown, ray.origin)) {
        Vec3 nearestContact;
        Vec3 nearestNormal;
        NearestPushingFace(grown, sphere.center, nearestContact, nearestNormal);
        // With zero tolerance, the pushing face replaces the ray's result unless both name the
        // same normal.
        if (!Vec3::NearlyEqual(nearestNormal, normal, 0.0f)) {
            contact = nearestContact;
            normal = nearestNormal;
        }
    }
    // The distance along the normal from the centre to the contact's plane: with the contact at x
    // = 2.5 and the centre at 2.3 it is 0.2.
    depth = std::fabs(Vec3::Dot(normal, contact) - Vec3::Dot(normal, sphere.center));
    return true;
}

bool TerrainRayHit(const Ray& ray, const Terrain& terrain, RayHit& hit, int flag) {
    Vec3 point;
    Vec3 normal;
    if (!terrain.Raycast(ray, point, normal, false, flag != 0)) {
        return false;
    }
    hit.point = point;
    hit.normal = normal;
    return true;
}

bool TerrainSegmentHit(const Segment& segment, const Terrain& terrain, RayHit& hit) {
    const Vec3 delta = segment.end - segment.start;
    const float lengthSquared = Vec3::Dot(delta, delta);
    // Turns away a segment without length before that length is used as a divisor.
    if (lengthSquared <= 0.0f) {
        return false;
    }
    const float length = std::sqrt(lengthSquared);
    const Ray ray{segment.start, delta * (1.0f / length)};
    Vec3 point;
    Vec3 normal;
    // Past the end a hit is refused anyway; the slack keeps one at the very end.
    if (!terrain.Raycast(ray, point, normal, false, false, length * SegmentReachSlack + SegmentReachSlack - 1.0f)) {
        return false;
    }
    const Vec3 along = point - segment.start;
    // Squared lengths are compared, so no second root is needed. A hit at 10.005 on a segment of
    // length 10 is within the ray's reach but refused here.
    if (Vec3::Dot(along, along) > lengthSquared) {
        return false;
    }
    hit.point = point;
    hit.normal = normal;
    return true;
}
