/*
 * Solves a bone chain on copies of its matrices and returns limited turns toward the solution.
 * SolveChainRotations fills a Working, then calls StepJoint for one joint after another until the
 * end point hardly moves or the step limit is reached. A last pass turns each joint's applied
 * rotation toward the solved one. Local rotations are kept transposed throughout, which is why new
 * turns are multiplied on the left, and are transposed back for world matrices and results.
 */
#include "core/BoneChainSolver.h"

#include "core/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace {

// A vector this short has no dependable direction, so a fixed one is used instead of dividing by a
// length near zero.
Vec3 UnitOrDefault(Vec3 v) { return v.Length() > 0.01f ? v.Normalized() : Vec3{1, 0, 0}; }

Vec3 EndPoint(const Matrix4& world, Vec3 offset) {
    return world.Translation() + Matrix3::Transform(Matrix3::FromMatrix4(world), offset);
}

// The joint's local matrix from its working (transposed) rotation and its bone's position.
Matrix4 LocalMatrix(const Matrix3& transposedRotation, Vec3 position) {
    return Matrix4::FromRotationAndTranslation(Matrix3::Transpose(transposedRotation), position);
}

// Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. Neither vector
// may be zero; both callers check this first.
float ClampedAngle(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(Vec3::Dot(a, b) / (a.Length() * b.Length()), -1.0f, 1.0f));
}

// The three lists are indexed like the joints. The solving steps change world and turned, while
// applied keeps the starting rotations until the final pass.
struct Working {
    std::vector<Matrix4> world;    // W
    std::vector<Matrix3> turned;   // L: the local rotation transposed, as solved
    std::vector<Matrix3> applied;  // O: the local rotation transposed, as applied this call
};

const Matrix4& ParentWorld(const Working& w, const Matrix4& base, size_t j) { return j == 0 ? base : w.world[j - 1]; }

// Compares each of the joint's axes with the same axis of its parent, both in world space, and
// reports whether the angle or the bending side breaks a rule.
bool ViolatesLimits(const ChainJoint& joint, const Matrix4& parent, const Matrix4& world) {
    const Matrix3 jointAxes = Matrix3::FromMatrix4(world);
    const Matrix3 parentAxes = Matrix3::FromMatrix4(parent);
    for (int k = 0; k < 3; ++k) {
        Vec3 minusAxis = {0, 0, 0};
        minusAxis.Component(k) = -1.0f;
        const Vec3 c = Matrix3::Transform(jointAxes, minusAxis);
        const Vec3 p = Matrix3::Transform(parentAxes, minusAxis);
        if (c.Length() != 0.0f && p.Length() != 0.0f && ClampedAngle(c, p) > joint.limit[k]) {
            return true;
        }
        if (joint.direction[k] != 0) {
            const float sign = static_cast<float>(-joint.direction[k]);
            const Vec3 s = k == 2 ? Vec3{sign, 0, 0} : Vec3{0, 0, sign};
            const Vec3 r = Matrix3::Transform(parentAxes, s);
            // The cross product is the axis about which the joint has bent away from its parent,
            // and it must lie within 90 degrees of r. For an unturned parent, k = 0 and direction
            // 1, p is (-1,0,0) and r is (0,0,-1): c leaning to +y gives a product along -z and
            // passes, c leaning to -y is refused.
            if (Vec3::AngleBetween(r, Vec3::Cross(p, c)) > HalfPi) {
                return true;
            }
        }
    }
    return false;
}

// Turns joint j so that its end-point direction lines up with its target direction, unless that
// breaks its limits; then rebuilds the world matrices from j to the end of the chain.
void StepJoint(const std::vector<ChainJoint>& joints, Working& w, const Matrix4& base, size_t j, Vec3 endPoint,
               Vec3 target) {
    const ChainJoint& joint = joints[j];
    const Vec3 position = w.world[j].Translation();
    const Matrix3 toJoint = Matrix3::Inverse(Matrix3::FromMatrix4(w.world[j]));
    // Both directions are taken into the joint's own frame, because the hinge axis and the turn
    // applied below are local.
    Vec3 e = Matrix3::Transform(toJoint, UnitOrDefault(endPoint - position));
    Vec3 t = Matrix3::Transform(toJoint, UnitOrDefault(target - position));
    // Dropping the part along the hinge axis leaves only what a turn about that axis can change.
    if (joint.mode < 3) {
        e.Component(joint.mode) = 0.0f;
        t.Component(joint.mode) = 0.0f;
        if (e.Length() > 0.01f) {
            e.Normalize();
        }
        if (t.Length() > 0.01f) {
            t.Normalize();
        }
    }
    if (e.Length() == 0.0f || t.Length() == 0.0f) {
        return;
    }
    const float angle = ClampedAngle(e, t);
    if (angle <= 0.01f) {
        return;
    }
    // The order is t, then e, because the turn goes onto the transposed rotation, where it works
    // in the opposite sense.
    Vec3 axis = Vec3::Cross(t, e);
    if (axis.Length() < 0.1f) {
        axis = {1, 0, 0};
    }
    const Matrix3 before = w.turned[j];
    w.turned[j] = Matrix3::Multiply(Matrix3::FromAxisAngle(axis, angle), w.turned[j]);
    const Matrix4& parent = ParentWorld(w, base, j);
    // The world matrix is set before the limits are known, since the check needs it. A refused
    // turn is undone in turned only; the loop below then rebuilds world[j] too, so it must start
    // at j.
    w.world[j] = Matrix4::Multiply(parent, LocalMatrix(w.turned[j], joint.localPosition));
    if (ViolatesLimits(joint, parent, w.world[j])) {
        w.turned[j] = before;
    }
    for (size_t i = j; i < joints.size(); ++i) {
        w.world[i] = Matrix4::Multiply(ParentWorld(w, base, i), LocalMatrix(w.turned[i], joints[i].localPosition));
    }
}

// The direction the joint's rotation gives to -x, without its hinge component. A direction that
// the hinge removes entirely stays zero, so the joint is left alone rather than turned by NaN.
Vec3 PointingDirection(const Matrix3& transposedRotation, int32_t mode) {
    Vec3 v = Matrix3::Transform(transposedRotation, {-1, 0, 0});
    if (mode < 3) {
        v.Component(mode) = 0.0f;
    }
    return v.Length() > 0.0f ? v.Normalized() : v;
}

}  // namespace

std::vector<ChainRotation> SolveChainRotations(float step, const std::vector<ChainJoint>& joints, const Matrix4& base,
                                               Vec3 target, const std::vector<int32_t>* order, Vec3 offset) {
    std::vector<int32_t> visits;
    if (order) {
        visits = *order;
    } else {
        for (size_t i = 0; i < joints.size(); ++i) {
            visits.push_back(static_cast<int32_t>(i));
        }
    }
    Working w;
    for (const ChainJoint& joint : joints) {
        w.world.push_back(joint.world);
        w.turned.push_back(Matrix3::Transpose(joint.localRotation));
    }
    w.applied = w.turned;

    Vec3 endPoint = EndPoint(w.world.back(), offset);
    size_t steps = 0;
    // Goes round the visiting order again and again, each step aiming with the end point the
    // previous one left.
    for (size_t position = 0;; position = (position + 1) % visits.size()) {
        StepJoint(joints, w, base, static_cast<size_t>(visits[position]), endPoint, target);
        const Vec3 newEndPoint = EndPoint(w.world.back(), offset);
        // A joint that did not turn leaves the end point in place and so ends the solving as well.
        // The other limit allows two steps more than there are visits: with three, the fifth step
        // is the last.
        if (Vec3::Distance(newEndPoint, endPoint) < 0.002f || steps > visits.size()) {
            break;
        }
        ++steps;
        endPoint = newEndPoint;
    }

    std::vector<ChainRotation> rotations;
    for (int32_t j : visits) {
        const Vec3 solved = PointingDirection(w.turned[j], joints[j].mode);
        const Vec3 current = PointingDirection(w.applied[j], joints[j].mode);
        const float angle = Vec3::AngleBetween(solved, current);
        if (angle <= 0.0001f) {
            continue;
        }
        // With step 0.02 the limit is 0.24 radians: a difference of 0.5 is turned by 0.24 in this
        // call, one of 0.1 is closed at once.
        const float turn = std::min(angle, 12.0f * step);
        w.applied[j] = Matrix3::Multiply(Matrix3::FromAxisAngle(Vec3::Cross(current, solved), turn), w.applied[j]);
        rotations.push_back({j, Matrix3::Transpose(w.applied[j])});
    }
    return rotations;
}
