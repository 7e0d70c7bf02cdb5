// A .sph cache file read when a model's collision is attached, the sphere queried, and the land asked
// for the triangles within its radius as the physics does.
#include "fuzz/CollisionFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    CollisionFuzz::AttachReading("fuzzsphere.sph", "fuzzsphere", data, size, [](ModelCollision& collision) {
        RayHit hit;
        ModelCollision::IntersectSegment({{-5, 0.2f, 0.1f}, {5, 0.3f, -0.1f}}, collision, hit, 0);
        CollisionFuzz::QueryLand(collision.centre, collision.radius);
    });
    return 0;
}
