#include "physics/PickupPull.h"

#include "world/RigidBody.h"

namespace {

struct Pull {
    float reach;  // times the soldier's collision radius
    float speed;
};

constexpr Pull kFarPull = {5.0f, 15.0f};
constexpr Pull kNearPull = {1.5f, 6.0f};
constexpr float kCurlShare = 0.33333334f;

Pull PullOf(int soldierType) { return soldierType == FarReachingSoldierType ? kFarPull : kNearPull; }

}  // namespace

float PullReach(float soldierRadius, int soldierType) { return soldierRadius * PullOf(soldierType).reach; }

bool WithinPull(Vec3 target, float soldierRadius, int soldierType, const Sphere& item) {
    const float distance = (target - item.center).Length();
    // An item already at the target has no way to go and is within reach of the pickup pass.
    return !(distance > PullReach(soldierRadius, soldierType) + item.radius || distance == 0.0f);
}

void PullPickup(Vec3 target, float soldierRadius, int soldierType, const Sphere& item, RigidBody& body) {
    if (!WithinPull(target, soldierRadius, soldierType, item)) {
        return;
    }
    const Pull pull = PullOf(soldierType);
    const Vec3 direction = (target - item.center).Normalized();
    body.dampingDivisor = body.stopAfterStep ? body.dampingDivisor + 1.0f : 1.0f;
    const Vec3 curl = {direction.y, -direction.x, 1.0f};
    body.velocity = direction * pull.speed + curl * (pull.speed * kCurlShare);
    body.resting = 0;
    body.stopAfterStep = 1;
}
