#include "physics/SoldierObjects.h"

#include "core/BoxTests.h"
#include "core/SphereTests.h"
#include "core/TriangleShapeTests.h"
#include "physics/PhysicsSystem.h"
#include "physics/SoldierGround.h"
#include "physics/collision/BoxTreeNode.h"
#include "physics/collision/ModelCollision.h"
#include "physics/collision/ShapeQueries.h"
#include "units/Soldier.h"
#include "units/Vehicle.h"
#include "world/GenericObject.h"
#include "world/Tree.h"
#include "world/World.h"

#include <cmath>

namespace {

// Bots and trees push with a sphere this much smaller than the soldier's, so that the box's corners
// do not catch it.
constexpr float BoxPushShare = 0.71428573f;
// The ray that finds the surface under the feet starts this far above them.
constexpr float SurfaceRayLift = 1.0f;
// Test levels: a node's root box, or its triangles.
constexpr int SoldierBoxLevel = 2;
constexpr int SoldierTriangleLevel = 3;

int GroundLevel(bool isPlayer) { return isPlayer ? SoldierTriangleLevel : SoldierBoxLevel; }

bool Moved(const SoldierMotion& body) {
    return !Vec3::NearlyEqual(body.position, body.previousPosition, SoldierContactTiny);
}

Vec3 FrameMotion(const SoldierMotion& body) { return body.position - body.previousPosition; }

// A sphere about the whole of this frame's move of the soldier's collision sphere.
Sphere SweptSphere(const Sphere& before, const SoldierMotion& body) {
    const Vec3 motion = FrameMotion(body);
    return {before.center + motion * 0.5f, before.radius + motion.Length() * 0.5f};
}

// Triangle tests answer the first triangle hit in the tree's order, not the nearest: rays skip the
// faces they see from behind, or a box's underside could answer for its top.
constexpr bool SkipBackFaces = true;

bool SurfaceBelow(ModelCollision& collision, Vec3 feet, int level, RayHit& hit) {
    const Ray down = {feet + Vec3{0.0f, 0.0f, SurfaceRayLift}, {0.0f, 0.0f, -1.0f}};
    return ModelCollision::IntersectRay(down, collision, hit, level, SkipBackFaces);
}

// Stands on the surface found under the feet, or leaves the object (clearing its flag).
void StandOnSurface(ModelCollision& collision, int level, unsigned char& standsOn, SoldierMotion& body) {
    RayHit hit;
    if (!SurfaceBelow(collision, body.position, level, hit)) {
        standsOn = 0;
        return;
    }
    body.position = hit.point;
    body.groundNormal = hit.normal;
}

// Where a sphere's move from its start, which ends clear of the box, ends instead when it would pass
// through a wall of the box: a step longer than the box is thick (a long frame's run) must not carry
// it to the far side. It stops its radius short of the wall (or where it began, when it began that
// close) and runs the rest of its move along the wall, as short steps pressing against it would. False
// when the move does not enter the box through a wall.
bool EndShortOfCrossedWall(const OrientedBox& box, const Sphere& sphere, Vec3 from, Vec3& end) {
    const Segment move = {from, sphere.center};
    Vec3 entry;
    if (OrientedBox::ContainsPoint(box, from) || !IntersectSegmentBox(move, box, &entry)) {
        return false;
    }
    const Vec3 wall = OrientedBox::NearestFaceNormal(box, entry);
    if (wall.z > FloorNormalZ) {
        return false;
    }
    OrientedBox reach = box;
    for (float& half : reach.halfExtent) {
        half += sphere.radius;
    }
    Vec3 stop = from;
    if (!OrientedBox::ContainsPoint(reach, from) && !IntersectSegmentBox(move, reach, &stop)) {
        return false;
    }
    const Vec3 rest = sphere.center - stop;
    end = stop + rest - wall * Vec3::Dot(rest, wall);
    return true;
}

// The shrunken sphere, moved by this frame's motion, out of the faces of the root box it moved into,
// or kept on its side of a wall it passed through. The push itself only for a soldier whose collision
// sphere met the object's before the move.
void PushOutOfRootBox(ModelCollision& collision, Soldier& soldier, bool metBeforeTheMove) {
    CollisionNode* root = collision.root;
    if (!root || !root->valid) {
        return;
    }
    root->UpdateBox();
    if (!root->boxRoot) {
        return;
    }
    SoldierBody& body = soldier.body;
    const OrientedBox box = root->boxRoot->Box();
    const Sphere sphere = {soldier.collision.centre + FrameMotion(body), soldier.collision.radius * BoxPushShare};
    // A soldier that did not move is taken to come from behind its facing.
    const Vec3 from = Moved(body) ? soldier.collision.centre : soldier.collision.centre - body.facing;
    Vec3 contact;
    Vec3 normal;
    float depth = 0.0f;
    if (metBeforeTheMove && SphereBoxContact(box, sphere, from, contact, normal, depth)) {
        if (normal.z <= FloorNormalZ) {
            body.position += normal * depth;
        }
        return;
    }
    Vec3 end;
    if (Moved(body) && EndShortOfCrossedWall(box, sphere, from, end)) {
        body.position += end - sphere.center;
    }
}

// A floor-like triangle carries a soldier that is not moving up or down: it stands on the object
// where a ray finds its top, unless the land there is higher. False when the ray finds nothing.
bool StandOnHull(const Terrain& terrain, GenericObject& object, SoldierMotion& body) {
    body.onGenericObject = 1;
    body.genericBelow = &object;
    RayHit hit;
    if (!SurfaceBelow(object.collision, body.position, SoldierTriangleLevel, hit)) {
        body.onGenericObject = 0;
        return false;
    }
    body.position = hit.point;
    body.groundNormal = hit.normal;
    float height = 0.0f;
    Vec3 normal = {0.0f, 0.0f, 1.0f};
    if (terrain.GroundAt(hit.point.x, hit.point.y, height, &normal, nullptr) && height > hit.point.z) {
        body.position.z = height;
        body.groundNormal = normal;
    }
    return true;
}

// The player's soldier against the triangles of the object's root shape, in order: walls push it
// sideways out of them, floors may carry it.
void PushOutOfHull(const Terrain& terrain, GenericObject& object, Soldier& soldier) {
    CollisionNode* root = object.collision.root;
    if (!root || !root->valid) {
        return;
    }
    root->UpdateHull();
    SoldierBody& body = soldier.body;
    Sphere sphere = {soldier.collision.centre + FrameMotion(body), soldier.collision.radius};
    const IndexedTriangles& hull = root->hull;
    for (int triangle = 0; triangle < hull.TriangleCount(); ++triangle) {
        const Vec3 n = hull.normals[static_cast<std::size_t>(triangle)];
        float depth = 0.0f;
        if (!IntersectSphereTriangle(sphere, hull.Vertex(triangle, 0), hull.Vertex(triangle, 1),
                                     hull.Vertex(triangle, 2), n, &depth)) {
            continue;
        }
        if (n.z > FloorNormalZ && std::fabs(body.velocity.z) < SoldierContactTiny &&
            StandOnHull(terrain, object, body)) {
            continue;
        }
        if (depth < 0.0f) {
            depth = -depth + sphere.radius;
        }
        const Vec3 push = {n.x * depth, n.y * depth, 0.0f};
        sphere.center += push;
        body.position += push;
    }
}

// The player's soldier is pushed only where a ray along its motion (straight down while it stands on
// an object) meets a wall of the object.
bool RayMeetsWall(GenericObject& object, const SoldierMotion& body) {
    Ray ray;
    if (body.onGenericObject) {
        ray = {body.position + Vec3{0.0f, 0.0f, SurfaceRayLift}, {0.0f, 0.0f, -1.0f}};
    } else if (Moved(body)) {
        ray = {body.previousPosition, FrameMotion(body).Normalized()};
    } else {
        return false;
    }
    RayHit hit;
    return ModelCollision::IntersectRay(ray, object.collision, hit, SoldierTriangleLevel, SkipBackFaces) &&
           hit.normal.z < FloorNormalZ;
}

// A falling soldier lands on the first generic object, vehicle or tree its move crosses, each cast
// starting again from where the previous one put it.
void LandOnObjects(PhysicsSystem& physics, Soldier& soldier, int level) {
    SoldierBody& body = soldier.body;
    for (const unsigned mask : {QueryGeneric, QueryVehicles, QueryTrees}) {
        RayHit hit;
        if (!physics.CastSegment({body.previousPosition, body.position}, mask, hit, &soldier, level, 0)) {
            continue;
        }
        body.position = hit.point;
        body.groundNormal = hit.normal;
        body.velocity = {0.0f, 0.0f, 0.0f};
        ModelCollision* carrier = nullptr;
        if (mask == QueryGeneric) {
            body.onGenericObject = 1;
            body.genericBelow = static_cast<GenericObject*>(hit.part);
            carrier = &body.genericBelow->collision;
        } else if (mask == QueryVehicles) {
            body.onVehicle = 1;
            body.vehicleBelow = static_cast<Vehicle*>(hit.part);
            carrier = &body.vehicleBelow->collision;
        } else {
            body.onTree = 1;
            body.treeBelow = static_cast<Tree*>(hit.part);
            carrier = &body.treeBelow->collision;
        }
        // A box-level cast whose end lies inside the box answers that end: the feet would stay sunk
        // into the box, and the push-out would throw the soldier off it. They go up to its top.
        RayHit top;
        if (SurfaceBelow(*carrier, body.position, level, top)) {
            body.position = top.point;
            body.groundNormal = top.normal;
        }
    }
}

}  // namespace

void PushOutOfObjects(World& world, Soldier& soldier, bool isPlayer) {
    const Sphere before = soldier.collision.GetSphere();
    const Sphere swept = SweptSphere(before, soldier.body);
    for (GenericObject* object : world.genericObjects) {
        if (isPlayer && !RayMeetsWall(*object, soldier.body)) {
            continue;
        }
        const Sphere bounds = object->collision.GetSphere();
        if (isPlayer) {
            if (TestSphereSphere(bounds, before)) {
                PushOutOfHull(world.terrain, *object, soldier);
            }
        } else if (TestSphereSphere(bounds, swept)) {
            PushOutOfRootBox(object->collision, soldier, TestSphereSphere(bounds, before));
        }
    }
    for (Tree* tree : world.trees) {
        const Sphere bounds = tree->collision.GetSphere();
        if (TestSphereSphere(bounds, swept)) {
            PushOutOfRootBox(tree->collision, soldier, TestSphereSphere(bounds, before));
        }
    }
}

bool FollowGround(PhysicsSystem& physics, float dt, Soldier& soldier, bool isPlayer) {
    SoldierBody& body = soldier.body;
    LandSample land;
    if (!SampleLand(physics.world->terrain, body, land)) {
        return false;
    }
    if (body.onTerrain) {
        StickToLand(dt, land, body);
    } else if (body.onSoldier) {
        return true;
    } else if (body.onGenericObject) {
        StandOnSurface(body.genericBelow->collision, GroundLevel(isPlayer), body.onGenericObject, body);
    } else if (body.onVehicle) {
        StandOnSurface(body.vehicleBelow->collision, SoldierBoxLevel, body.onVehicle, body);
    } else if (body.onTree) {
        StandOnSurface(body.treeBelow->collision, SoldierBoxLevel, body.onTree, body);
    } else {
        if (body.velocity.z <= 0.0f && Moved(body)) {
            LandOnObjects(physics, soldier, GroundLevel(isPlayer));
        }
        LandOnLand(land, body);
    }
    return true;
}
