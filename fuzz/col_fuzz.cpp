// A .col cache file read for a mesh, a segment and a ray sent down the box tree it describes, and the
// land asked for the triangles within the shape's radius as the physics does.
#include "fuzz/CollisionFuzz.h"
#include "physics/collision/CollisionData.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    CollisionFuzz::AttachReading("fuzz_lid.col", "fuzz", data, size, [](ModelCollision& collision) {
        RayHit hit;
        ModelCollision::IntersectSegment({{-5, 0.2f, 0.1f}, {5, 0.3f, -0.1f}}, collision, hit, 3);
        ModelCollision::IntersectRay({{0.2f, 0.2f, 5}, {0, 0, -1}}, collision, hit, 3, true);
        collision.UpdateHulls();
        const Sphere sphere = collision.GetSphere();
        CollisionFuzz::QueryLand(sphere.center, sphere.radius);
        for (CollisionNode* node : collision.root->children) {
            if (node->data) CollisionFuzz::QueryLand(node->data->centre, node->data->radius);
        }
    });
    return 0;
}
