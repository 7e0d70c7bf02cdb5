#include "world/RigidBody.h"

#include "physics/collision/ModelCollision.h"

void RigidBody::ComputeInertia(RigidBody& body, CollisionNode* node) {
    if (!node) {
        return;
    }
    node->BringHullCurrent();
    if (node->hull.vertices.empty()) {
        return;
    }
    const float m = body.mass / static_cast<float>(node->hull.vertices.size());
    float* I = body.inertia.m;
    for (Vec3 p : node->hull.vertices) {
        const Vec3 d = Vec3::Sub(p, node->centre);
        I[0] += (d.y * d.y + d.z * d.z) * m;
        I[4] += (d.x * d.x + d.z * d.z) * m;
        I[8] += (d.x * d.x + d.y * d.y) * m;
        I[1] -= d.x * d.y * m;
        I[2] -= d.x * d.z * m;
        I[5] -= d.y * d.z * m;
    }
    I[3] = I[1];
    I[6] = I[2];
    I[7] = I[5];
    // A tensor without rotational extent (every point on the centre) has no inverse; a zero inverse
    // keeps the integrator finite instead of spreading infinities.
    body.inverseInertia = Matrix3::Determinant(body.inertia) == 0.0f ? Matrix3{{0, 0, 0, 0, 0, 0, 0, 0, 0}}
                                                                     : Matrix3::Inverse(body.inertia);
}

void RigidBody::StopMotion() {
    velocity = {0.0f, 0.0f, 0.0f};
    angularVelocity = {0.0f, 0.0f, 0.0f};
    impulses.clear();
    timedForces.clear();
}
