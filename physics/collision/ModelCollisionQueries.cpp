/*
 * Answers segment, ray, shape, sphere and model queries by narrowing from coarse volumes to fine
 * ones. A query tests the model's sphere first, then refreshes the node transforms, gathers the
 * nodes whose spheres pass, and updates the boxes of those candidates alone before reading them.
 * The model's sphere is used as UpdateSphere last left it, so callers must keep it current or the
 * first test rejects against an old position. Only the segment and ray queries go on to triangles;
 * the overlap queries end at the nodes' root boxes.
 */
#include "core/BoxTests.h"
#include "core/SphereTests.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/ModelCollision.h"
#include "physics/collision/ShapeQueries.h"

#include <algorithm>

namespace {

// The key orders candidates, and its meaning depends on who filled the list: a squared distance to
// the sphere's centre for segments and spheres, the ray parameter for rays. Keys from different
// collectors must not be compared.
struct NodeHit {
    CollisionNode* node;
    float key;
};

// The key is the squared distance between the two nodes' sphere centres, so sorted pairs start
// with the closest centres.
struct NodePair {
    CollisionNode* a;
    CollisionNode* b;
    float key;
};

bool NodeHitLess(const NodeHit& a, const NodeHit& b) { return a.key < b.key; }
bool NodePairLess(const NodePair& a, const NodePair& b) { return a.key < b.key; }

// Children before their parent, as the candidate lists are filled.
template <typename Visit>
void VisitChildrenFirst(CollisionNode* node, Visit visit) {
    if (!node) {
        return;
    }
    for (CollisionNode* child : node->children) {
        VisitChildrenFirst(child, visit);
    }
    visit(node);
}

std::vector<NodeHit> CollectSegmentNodes(ModelCollision& model, const Segment& segment) {
    std::vector<NodeHit> nodes;
    VisitChildrenFirst(model.root, [&](CollisionNode* node) {
        const Sphere sphere = node->GetSphere();
        // A segment that starts inside the sphere is taken without asking TestSegmentSphere. With
        // radius 5 and a start 3 from the centre, 9 <= 25 passes, and the same 9 becomes the sort
        // key.
        const bool startInside = Vec3::DistanceSquared(segment.start, sphere.center) <= sphere.radius * sphere.radius;
        if (node->valid && (startInside || TestSegmentSphere(segment, sphere))) {
            nodes.push_back({node, Vec3::DistanceSquared(segment.start, sphere.center)});
        }
    });
    // Equal keys keep the order of collection, so a child is tried before its parent when both
    // centres are equally far away.
    std::stable_sort(nodes.begin(), nodes.end(), NodeHitLess);
    return nodes;
}

std::vector<NodeHit> CollectRayNodes(ModelCollision& model, const Ray& ray) {
    std::vector<NodeHit> nodes;
    VisitChildrenFirst(model.root, [&](CollisionNode* node) {
        Vec3 point;
        float t = 0.0f;
        if (node->valid && IntersectRaySphere(ray, node->GetSphere(), &point, &t)) {
            // The key is the ray parameter t, not a squared distance, because IntersectRay at
            // level 1 turns it back into a point as origin + direction * t.
            nodes.push_back({node, t});
        }
    });
    std::stable_sort(nodes.begin(), nodes.end(), NodeHitLess);
    return nodes;
}

std::vector<NodeHit> CollectSphereNodes(ModelCollision& model, const Sphere& sphere) {
    std::vector<NodeHit> nodes;
    VisitChildrenFirst(model.root, [&](CollisionNode* node) {
        if (node->valid && TestSphereSphere(sphere, node->GetSphere())) {
            nodes.push_back({node, Vec3::DistanceSquared(sphere.center, node->centre)});
        }
    });
    std::stable_sort(nodes.begin(), nodes.end(), NodeHitLess);
    return nodes;
}

// Tests every node of one model against every node of the other, so trees of 20 and 30 nodes cost
// 600 sphere tests. The comparison is strict: radii 2 and 3 with centres 5 apart give 25 > 25, and
// spheres that only touch are left out. The list is returned unsorted, since level 1 asks only
// whether it is empty.
std::vector<NodePair> CollectAllNodePairs(ModelCollision& a, ModelCollision& b) {
    std::vector<NodePair> pairs;
    VisitChildrenFirst(a.root, [&](CollisionNode* nodeA) {
        VisitChildrenFirst(b.root, [&](CollisionNode* nodeB) {
            const float reach = nodeA->radius + nodeB->radius;
            const float distanceSquared = Vec3::DistanceSquared(nodeA->centre, nodeB->centre);
            if (nodeA->valid && nodeB->valid && reach * reach > distanceSquared) {
                pairs.push_back({nodeA, nodeB, distanceSquared});
            }
        });
    });
    return pairs;
}

// Must run after UpdateTransforms and before a candidate's boxRoot is read. Nodes rejected by
// their spheres are spared the work, and their boxes may stay out of date.
void UpdateCandidateBoxes(const std::vector<NodeHit>& nodes) {
    for (const NodeHit& candidate : nodes) {
        candidate.node->UpdateBox();
    }
}

void MarkNodeHit(RayHit& hit, const CollisionNode* node) {
    hit.part = node->frame;
    hit.partKind = NodeHitKind;
}

// Appends a hit for every candidate node whose root box the sphere overlaps (only the first with
// firstOnly): the box's centre, its nearest face normal at the sphere's centre, the node's frame.
bool CollectSphereBoxHits(const Sphere& sphere, ModelCollision& model, std::vector<RayHit>& hits, bool firstOnly) {
    if (!model.attached || !TestSphereSphere(sphere, model.GetSphere())) {
        return false;
    }
    model.UpdateTransforms();
    const std::vector<NodeHit> nodes = CollectSphereNodes(model, sphere);
    UpdateCandidateBoxes(nodes);
    bool any = false;
    for (const NodeHit& candidate : nodes) {
        const OrientedBox box = candidate.node->boxRoot->Box();
        if (!TestSphereBox(box, sphere)) {
            continue;
        }
        RayHit hit;
        hit.point = box.center;
        hit.normal = OrientedBox::NearestFaceNormal(box, sphere.center);
        MarkNodeHit(hit, candidate.node);
        // Hits are appended nearest sphere centre first and what the list already held is kept, so
        // the return value, not the list's size, tells whether this model was hit.
        hits.push_back(hit);
        any = true;
        if (firstOnly) {
            break;
        }
    }
    return any;
}

}  // namespace

bool ModelCollision::IntersectSegment(const Segment& segment, ModelCollision& model, RayHit& hit, int level) {
    if (!model.attached) {
        return false;
    }
    const Sphere sphere = model.GetSphere();
    if (level == 0) {
        return SegmentSphereHit(segment, sphere, hit);
    }
    if (!EndInsideSphere(segment, sphere) && !TestSegmentSphere(segment, sphere)) {
        return false;
    }
    model.UpdateTransforms();
    const std::vector<NodeHit> nodes = CollectSegmentNodes(model, segment);
    if (nodes.empty()) {
        return false;
    }
    if (level == 1) {
        // The nearest sphere centre's squared distance taken as a distance along the segment.
        const CollisionNode* first = nodes.front().node;
        hit.point = segment.start + OutwardNormal(segment.start, segment.end) * nodes.front().key;
        hit.normal = OutwardNormal(first->centre, hit.point);
        return true;
    }
    UpdateCandidateBoxes(nodes);
    // Candidates are tried in order of the distance to their sphere centres, and the first to pass
    // ends the query.
    for (const NodeHit& candidate : nodes) {
        CollisionNode* node = candidate.node;
        const OrientedBox box = node->boxRoot->Box();
        if (!OrientedBox::ContainsPoint(box, segment.start) && !TestSegmentBox(segment, box)) {
            continue;
        }
        if (level == 2) {
            Vec3 point;
            // A segment that ends inside the box may cross no face, so its end serves as the hit
            // point; otherwise the point comes from the crossing with the box.
            if (OrientedBox::ContainsPoint(box, segment.end)) {
                hit.point = segment.end;
            } else if (IntersectSegmentBox(segment, box, &point)) {
                hit.point = point;
            }
            hit.normal = OrientedBox::NearestFaceNormal(box, hit.point);
            MarkNodeHit(hit, node);
            return true;
        }
        // Crossing the root box is not yet a hit at this level: when the descent finds nothing in
        // this node, the next candidate is tried.
        if (DescendSegment(segment, *node, node->boxRoot, hit)) {
            MarkNodeHit(hit, node);
            return true;
        }
    }
    return false;
}

bool ModelCollision::IntersectRay(const Ray& ray, ModelCollision& model, RayHit& hit, int level, bool skipBackFaces) {
    if (!model.attached) {
        return false;
    }
    const Sphere sphere = model.GetSphere();
    if (level == 0) {
        return SphereEntryHit(IntersectRaySphere(ray, sphere, &hit.point), sphere.center, hit);
    }
    if (!TestRaySphere(ray, sphere)) {
        return false;
    }
    model.UpdateTransforms();
    const std::vector<NodeHit> nodes = CollectRayNodes(model, ray);
    if (nodes.empty()) {
        return false;
    }
    if (level == 1) {
        hit.point = ray.origin + ray.direction * nodes.front().key;
        hit.normal = OutwardNormal(nodes.front().node->centre, hit.point);
        return true;
    }
    UpdateCandidateBoxes(nodes);
    std::vector<NodeHit> boxes;
    for (const NodeHit& candidate : nodes) {
        Vec3 point;
        float t = 0.0f;
        if (IntersectRayBox(ray, candidate.node->boxRoot->Box(), &point, &t)) {
            // The key now holds t at the box instead of t at the sphere, so level 2 gets its point
            // on the box from it. The candidates keep their order.
            boxes.push_back({candidate.node, t});
        }
    }
    if (boxes.empty()) {
        return false;
    }
    if (level == 2) {
        hit.point = ray.origin + ray.direction * boxes.front().key;
        hit.normal = OrientedBox::NearestFaceNormal(boxes.front().node->boxRoot->Box(), hit.point);
        return true;
    }
    for (const NodeHit& candidate : boxes) {
        if (DescendRay(ray, *candidate.node, candidate.node->boxRoot, hit, skipBackFaces)) {
            return true;
        }
    }
    return false;
}

bool ModelCollision::OverlapShape(CollisionShape& shape, ModelCollision& model, RayHit& hit, int level) {
    if (!model.attached || !shape.valid || !TestSphereSphere(shape.GetSphere(), model.GetSphere())) {
        return false;
    }
    // At this level only the return value tells of the overlap; the hit record is left as the
    // caller passed it.
    if (level == 0) {
        return true;
    }
    model.UpdateTransforms();
    const std::vector<NodeHit> nodes = CollectSphereNodes(model, shape.GetSphere());
    if (nodes.empty()) {
        return false;
    }
    if (level == 1) {
        MarkNodeHit(hit, nodes.front().node);
        return true;
    }
    // The shape's own box is updated once, after the cheap sphere tests have passed, because each
    // candidate is compared with it. A shape without a boxRoot overlaps nothing from here on.
    shape.UpdateBox();
    UpdateCandidateBoxes(nodes);
    for (const NodeHit& candidate : nodes) {
        if (shape.boxRoot && TestBoxBox(candidate.node->boxRoot->Box(), shape.boxRoot->Box())) {
            MarkNodeHit(hit, candidate.node);
            return true;
        }
    }
    return false;
}

bool ModelCollision::OverlapModel(ModelCollision& a, ModelCollision& b, RayHit& hit, int level) {
    if (!a.attached || !b.attached || !TestSphereSphere(a.GetSphere(), b.GetSphere())) {
        return false;
    }
    if (level == 0) {
        return true;
    }
    a.UpdateTransforms();
    b.UpdateTransforms();
    std::vector<NodePair> pairs = CollectAllNodePairs(a, b);
    if (pairs.empty()) {
        return false;
    }
    if (level == 1) {
        return true;
    }
    // Sorting waits until here because the lower levels need no order; the box tests do, as the
    // first overlapping pair is the one reported.
    std::stable_sort(pairs.begin(), pairs.end(), NodePairLess);
    for (const NodePair& pair : pairs) {
        pair.a->UpdateBox();
        pair.b->UpdateBox();
    }
    for (const NodePair& pair : pairs) {
        if (TestBoxBox(pair.a->boxRoot->Box(), pair.b->boxRoot->Box())) {
            // The node of a goes into part and the node of b into object, so swapping the two
            // models swaps these fields. Point and normal are not written.
            MarkNodeHit(hit, pair.a);
            hit.object = pair.b->frame;
            hit.kind = NodeHitKind;
            return true;
        }
    }
    return false;
}

bool ModelCollision::OverlapSphere(const Sphere& sphere, ModelCollision& model, RayHit& hit) {
    std::vector<RayHit> hits;
    if (!CollectSphereBoxHits(sphere, model, hits, true)) {
        return false;
    }
    // Copies field by field so that object and kind in the caller's record keep their values.
    hit.point = hits[0].point;
    hit.normal = hits[0].normal;
    hit.part = hits[0].part;
    hit.partKind = NodeHitKind;
    return true;
}

bool ModelCollision::OverlapSphereAll(const Sphere& sphere, ModelCollision& model, std::vector<RayHit>& hits) {
    return CollectSphereBoxHits(sphere, model, hits, false);
}
