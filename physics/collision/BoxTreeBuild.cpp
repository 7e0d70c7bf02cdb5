#include "physics/collision/BoxTreeBuild.h"

#include "core/Plane.h"
#include "core/TriangleShapeTests.h"
#include "physics/collision/BlockPool.h"
#include "physics/collision/BoxTreeNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

enum class Side { Behind, Front, Cut };

Side SideOf(const IndexedTriangles& hull, int32_t offset, const Plane& plane) {
    const auto at = [&](int corner) {
        return hull.vertices[static_cast<std::size_t>(hull.indices[static_cast<std::size_t>(offset + corner)])];
    };
    bool allInFront = false;
    if (TestTrianglePlane(at(0), at(1), at(2), plane, &allInFront)) {
        return Side::Cut;
    }
    return allInFront ? Side::Front : Side::Behind;
}

float HalfLength(const BoxTreeNode& node, int axis) {
    return axis == 0 ? node.halfLengths.x : axis == 1 ? node.halfLengths.y : node.halfLengths.z;
}

void SetHalfLength(BoxTreeNode& node, int axis, float value) {
    (axis == 0 ? node.halfLengths.x : axis == 1 ? node.halfLengths.y : node.halfLengths.z) = value;
}

Plane CandidatePlane(const BoxTreeNode& node, int axis, int k) {
    const Vec3 a = node.axes[axis];
    const float h = HalfLength(node, axis);
    const float step = 2.0f * h / static_cast<float>(SplitSteps);
    const Vec3 point = node.centre - a * h + a * (step * static_cast<float>(k + 5));
    return {a, -Vec3::Dot(a, point)};
}

// Axes by half-length: the longest (lowest index on a tie), the longer of the other two (lower
// index on a tie), then the last.
void RankAxes(const BoxTreeNode& node, int order[3]) {
    int first = 0;
    for (int i = 1; i < 3; ++i) {
        if (HalfLength(node, i) > HalfLength(node, first)) {
            first = i;
        }
    }
    const int a = first == 0 ? 1 : 0;
    const int b = first == 2 ? 1 : 2;
    const bool aFirst = HalfLength(node, a) >= HalfLength(node, b);
    order[0] = first;
    order[1] = aFirst ? a : b;
    order[2] = aFirst ? b : a;
}

// A point is in front of a candidate plane when normal.p + d > 0, written as TestTrianglePlane
// writes it, so that both give the same answer for the same floats.
bool InFront(float alongNormal, float d) { return alongNormal + d > 0.0f; }

// The candidates' d values fall as k rises, since every rounding step on the way is monotonic; a
// box whose values do not (NaN or infinite sizes) is counted plane by plane.
bool FallingPlanes(const float (&d)[SplitCandidates]) {
    for (int k = 0; k < SplitCandidates; ++k) {
        if (std::isnan(d[k]) || (k > 0 && d[k] > d[k - 1])) {
            return false;
        }
    }
    return true;
}

// The number of candidates that have the point in front: with falling planes, exactly those below it.
int CandidatesInFront(float alongNormal, const float (&d)[SplitCandidates]) {
    int low = 0;
    int high = SplitCandidates;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (InFront(alongNormal, d[middle])) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

void CountPlaneByPlane(const IndexedTriangles& hull, const BoxTreeNode& node, int axis, SplitCounts& counts) {
    for (int k = 0; k < SplitCandidates; ++k) {
        const Plane plane = CandidatePlane(node, axis, k);
        for (int32_t offset : node.triangles) {
            const Side side = SideOf(hull, offset, plane);
            counts.front[k] += side != Side::Behind ? 1 : 0;
            counts.behind[k] += side != Side::Front ? 1 : 0;
        }
    }
}

void AppendChild(BoxTreeNode* node, BoxTreeNode* child) {
    child->parent = node;
    node->children.push_back(child);
}

// Splits the node itself when it has no children, else each child present now, replacing it by
// its halves at the end of the list.
void SplitAlong(const IndexedTriangles& hull, BoxTreeNode* node, int axis) {
    BoxTreeNode* lower = nullptr;
    BoxTreeNode* upper = nullptr;
    if (node->children.empty()) {
        if (SplitBoxNode(hull, node, axis, lower, upper)) {
            AppendChild(node, lower);
            AppendChild(node, upper);
        }
        return;
    }
    const std::vector<BoxTreeNode*> before = node->children;
    for (BoxTreeNode* child : before) {
        if (!SplitBoxNode(hull, child, axis, lower, upper)) {
            continue;
        }
        node->children.erase(std::find(node->children.begin(), node->children.end(), child));
        FreeBoxNode(child);
        AppendChild(node, lower);
        AppendChild(node, upper);
    }
}

}  // namespace

// Each triangle is in front of the candidates below its vertices' highest count and behind those
// from its lowest count on (cut in between), so two tallies over the counts give every candidate's
// sides at once: the same figures as testing each triangle against each plane.
void CountSides(const IndexedTriangles& hull, const BoxTreeNode& node, int axis, SplitCounts& counts) {
    counts = SplitCounts{};
    float d[SplitCandidates];
    for (int k = 0; k < SplitCandidates; ++k) {
        d[k] = CandidatePlane(node, axis, k).d;
    }
    if (!FallingPlanes(d)) {
        CountPlaneByPlane(hull, node, axis, counts);
        return;
    }
    const Vec3 normal = node.axes[axis];
    int frontEnds[SplitCandidates + 1] = {};
    int behindStarts[SplitCandidates + 1] = {};
    for (int32_t offset : node.triangles) {
        int lowest = SplitCandidates;
        int highest = 0;
        for (int corner = 0; corner < 3; ++corner) {
            const Vec3 v =
                hull.vertices[static_cast<std::size_t>(hull.indices[static_cast<std::size_t>(offset + corner)])];
            const int inFront = CandidatesInFront(Vec3::Dot(normal, v), d);
            lowest = std::min(lowest, inFront);
            highest = std::max(highest, inFront);
        }
        ++frontEnds[highest];
        ++behindStarts[lowest];
    }
    int front = static_cast<int>(node.triangles.size());
    int behind = 0;
    for (int k = 0; k < SplitCandidates; ++k) {
        front -= frontEnds[k];
        behind += behindStarts[k];
        counts.front[k] = front;
        counts.behind[k] = behind;
    }
}

void FitBox(const IndexedTriangles& hull, OrientedBox& box) {
    Vec3 low = hull.vertices.empty() ? Vec3{0, 0, 0} : hull.vertices[0];
    Vec3 high = low;
    for (Vec3 v : hull.vertices) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    box.center = (low + high) * 0.5f;
    box.axis[0] = {1, 0, 0};
    box.axis[1] = {0, 1, 0};
    box.axis[2] = {0, 0, 1};
    box.halfExtent[0] = (high.x - low.x) * 0.5f;
    box.halfExtent[1] = (high.y - low.y) * 0.5f;
    box.halfExtent[2] = (high.z - low.z) * 0.5f;
}

float SplitCost(int entries, int front, int behind) {
    const float s = static_cast<float>(entries);
    const float imbalance = 3.0f * static_cast<float>(std::abs(front - behind)) / s;
    const float doubled = 4.0f * static_cast<float>(front + behind - entries) / s;
    return (imbalance + doubled) / 7.0f;
}

bool SplitBoxNode(const IndexedTriangles& hull, BoxTreeNode* node, int axis, BoxTreeNode*& lower, BoxTreeNode*& upper) {
    const int entries = static_cast<int>(node->triangles.size());
    if (entries < MinSplitEntries) {
        return false;
    }
    SplitCounts counts;
    CountSides(hull, *node, axis, counts);
    float bestCost = 1.0f;
    int best = -1;
    for (int k = 0; k < SplitCandidates; ++k) {
        const int front = counts.front[k];
        const int behind = counts.behind[k];
        const float cost = SplitCost(entries, front, behind);
        if (front > 0 && behind > 0 && cost < bestCost) {
            bestCost = cost;
            best = k;
        }
    }
    if (best < 0 || bestCost > MaxSplitCost) {
        return false;
    }

    const Plane plane = CandidatePlane(*node, axis, best);
    const Vec3 a = node->axes[axis];
    const float h = HalfLength(*node, axis);
    const float lowerHalf = h * static_cast<float>(best + 5) / static_cast<float>(SplitSteps);
    const float upperHalf = h - lowerHalf;
    lower = AllocBoxNode();
    upper = AllocBoxNode();
    for (BoxTreeNode* half : {lower, upper}) {
        for (int i = 0; i < 3; ++i) {
            half->axes[i] = node->axes[i];
        }
        half->halfLengths = node->halfLengths;
        half->parent = node;
    }
    SetHalfLength(*lower, axis, lowerHalf);
    SetHalfLength(*upper, axis, upperHalf);
    lower->centre = node->centre - a * upperHalf;
    upper->centre = node->centre + a * lowerHalf;
    for (int32_t offset : node->triangles) {
        const Side side = SideOf(hull, offset, plane);
        if (side != Side::Front) {
            lower->triangles.push_back(offset);
        }
        if (side != Side::Behind) {
            upper->triangles.push_back(offset);
        }
    }
    lower->BuildVertexList(hull);
    upper->BuildVertexList(hull);
    return true;
}

void BuildBoxTree(const IndexedTriangles& hull, BoxTreeNode* node) {
    if (static_cast<int>(node->triangles.size()) < MinSplitEntries) {
        return;
    }
    int order[3];
    RankAxes(*node, order);
    for (int axis : order) {
        SplitAlong(hull, node, axis);
    }
    for (BoxTreeNode* child : node->children) {
        BuildBoxTree(hull, child);
    }
}
