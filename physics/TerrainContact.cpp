#include "physics/TerrainContact.h"

#include "core/TriangleShapeTests.h"
#include "physics/Integrators.h"
#include "physics/LandNear.h"
#include "physics/Reflect.h"
#include "world/RigidBody.h"
#include "world/terrain/TerrainCollision.h"

void BoxTerrainContact(LandNear& near, const TerrainCollision& land, const Sphere& sphere, OrientedBox box, float h,
                       RigidBody& body) {
    const IndexedTriangles& mesh = land.land;
    for (const CellEntry& pair : near.Triangles(land, sphere.center.x, sphere.center.y, sphere.radius)) {
        const Vec3 normal = mesh.normals[static_cast<size_t>(pair.triangle)];
        float depth = 0.0f;
        if (!TestBoxTriangle(box, mesh.Vertex(pair.triangle, 0), mesh.Vertex(pair.triangle, 1),
                             mesh.Vertex(pair.triangle, 2), normal, &depth)) {
            continue;
        }
        // The box moves with the body, so the triangles of one flat patch push it out only once.
        body.position = body.position + normal * depth;
        box.center = box.center + normal * depth;
        const float rebound = body.restitution * body.velocity.Length();
        const float fall = Gravity * h;
        if (rebound * rebound > fall * fall || body.stopAfterStep || body.supported) {
            // Only a velocity heading into the triangle is turned, or a second triangle of the same
            // ground would turn it back into the land.
            if (Vec3::Dot(body.velocity, normal) < 0.0f) {
                body.velocity = Reflect(body.velocity, normal) * body.restitution;
            }
        } else {
            body.resting = 1;
            body.velocity = {0.0f, 0.0f, 0.0f};
            body.angularVelocity = {0.0f, 0.0f, 0.0f};
        }
    }
}
