/*
 * Keeps a soldier's feet on the land and its sphere out of steep land, by changing the
 * SoldierMotion handed in. SampleLand comes first: the LandSample it fills is what StickToLand,
 * for a soldier already on the land, and LandOnLand, for one in the air, compare the feet with.
 * SlideAlongWalls needs no sample: it gathers the steep triangles once, then pushes sphere and
 * position out of them one by one, testing the rest again after each push.
 */
#include "physics/SoldierGround.h"

#include "core/TriangleShapeTests.h"
#include "physics/Integrators.h"
#include "physics/LandNear.h"
#include "physics/SoldierMotion.h"
#include "world/terrain/Terrain.h"
#include "world/terrain/TerrainCollision.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float NearGroundHeight = 0.5f;

struct WallContact {
    int32_t triangle;
    float depth;
    float planeDistance;
};

Vec3 Flat(Vec3 v) { return {v.x, v.y, 0.0f}; }

bool TouchTriangle(const IndexedTriangles& land, const Sphere& sphere, int32_t triangle, float& depth) {
    return IntersectSphereTriangle(sphere, land.Vertex(triangle, 0), land.Vertex(triangle, 1), land.Vertex(triangle, 2),
                                   land.normals[static_cast<std::size_t>(triangle)], &depth);
}

std::vector<WallContact> CollectWalls(LandNear& near, const TerrainCollision& land, const Sphere& sphere, Vec3 position,
                                      Vec3 direction) {
    std::vector<WallContact> contacts;
    for (const CellEntry& entry : near.Triangles(land, position.x, position.y, sphere.radius)) {
        const Vec3 n = land.land.normals[static_cast<std::size_t>(entry.triangle)];
        float depth = 0.0f;
        // Without motion the direction is zero and so is the dot product: every steep triangle
        // touched is kept. A moving soldier skips the walls it moves away from.
        if (n.z > FloorNormalZ || Vec3::Dot(n, direction) > 0.0f ||
            !TouchTriangle(land.land, sphere, entry.triangle, depth)) {
            continue;
        }
        const float planeDistance = Vec3::Dot(n, sphere.center) - Vec3::Dot(n, land.land.Vertex(entry.triangle, 0));
        contacts.push_back({entry.triangle, depth, planeDistance});
    }
    return contacts;
}

// The push direction for a wall, bent along every wall met before it that it would push back into.
// Two walls facing each other leave nothing to slide along: the push is then zero.
Vec3 BendAlongWalls(Vec3 push, const std::vector<Vec3>& walls) {
    for (const Vec3& wall : walls) {
        if (Vec3::Dot(push, wall) >= -SoldierContactTiny) {
            continue;
        }
        const Vec3 along = Vec3::Cross(push, Vec3::Cross(wall, push));
        // Between unit vectors this length is the sine of their angle. Walls facing the same way
        // were skipped above, so almost none means opposite ones.
        if (Vec3::Dot(along, along) < SoldierContactTiny * SoldierContactTiny) {
            return {0.0f, 0.0f, 0.0f};
        }
        push = along.Normalized();
    }
    return push;
}

}  // namespace

bool SampleLand(const Terrain& terrain, SoldierMotion& motion, LandSample& land) {
    // A copy, so that a failed search leaves the last triangle found in place.
    int32_t triangle = motion.groundTriangle;
    if (!terrain.GroundAt(motion.position.x, motion.position.y, land.height, &land.normal, &triangle)) {
        motion.onTerrain = 0;
        motion.onGenericObject = 0;
        return false;
    }
    motion.groundTriangle = triangle;
    motion.nearGround = motion.position.z - land.height < NearGroundHeight;
    return true;
}

void StickToLand(float dt, const LandSample& land, SoldierMotion& motion) {
    // Feet below the land pass too and are lifted. The gap allowed grows with the square of the
    // frame time: twice the time, four times the gap.
    if (motion.position.z - land.height <= motion.gravityScale * Gravity * dt * dt) {
        motion.groundNormal = land.normal;
        motion.position.z = land.height;
    } else {
        motion.onTerrain = 0;
    }
}

void LandOnLand(const LandSample& land, SoldierMotion& motion) {
    if (land.height > motion.position.z) {
        motion.position.z = land.height;
        motion.velocity = {0.0f, 0.0f, 0.0f};
        motion.groundNormal = land.normal;
        motion.onTerrain = 1;
    }
}

void SlideAlongWalls(LandNear& near, const TerrainCollision& land, Sphere sphere, SoldierMotion& motion) {
    const Vec3 moved = motion.position - motion.previousPosition;
    sphere.center = sphere.center + moved;
    const Vec3 direction = Vec3::Dot(moved, moved) > 0.0f ? moved.Normalized() : Vec3{0.0f, 0.0f, 0.0f};
    std::vector<WallContact> contacts = CollectWalls(near, land, sphere, motion.position, direction);
    std::vector<Vec3> walls;
    while (!contacts.empty()) {
        // The wall whose plane the centre is farthest in front of goes first, 0.3 before -0.1.
        // These distances stay as collected; only the depths are renewed.
        std::stable_sort(contacts.begin(), contacts.end(),
                         [](const WallContact& a, const WallContact& b) { return a.planeDistance > b.planeDistance; });
        const WallContact contact = contacts.front();
        contacts.erase(contacts.begin());
        Vec3 wall = Flat(land.land.normals[static_cast<std::size_t>(contact.triangle)]);
        // An overhang facing almost straight down has no sideways direction to normalize or push
        // along.
        if (Vec3::Dot(wall, wall) < SoldierContactTiny) {
            continue;
        }
        wall = wall.Normalized();
        walls.push_back(wall);
        const Vec3 push = BendAlongWalls(wall, walls);
        const float cosine = std::clamp(Vec3::Dot(push, wall), -1.0f, 1.0f);
        const float sine = std::sqrt(1.0f - cosine * cosine);
        // An unbent push has sine 0 and goes just the depth; at sine 1 it goes about 1.41 times as
        // far.
        const float length = std::sqrt(sine * contact.depth * sine * contact.depth + contact.depth * contact.depth);
        sphere.center = sphere.center + push * length;
        motion.position = motion.position + push * length;
        std::vector<WallContact> still;
        for (WallContact& other : contacts) {
            if (TouchTriangle(land.land, sphere, other.triangle, other.depth)) {
                if (other.depth < 0.0f) {
                    // With a radius of 0.5, a depth of -0.2 becomes 0.7.
                    other.depth = -other.depth + sphere.radius;
                }
                still.push_back(other);
            }
        }
        // Walls no longer touched are dropped for good, and each pass takes one out, so the loop
        // ends.
        contacts = std::move(still);
    }
}
