#include "physics/PickupPull.h"

#include "world/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace {

struct Pull {
    float reach;  // times the soldier's collision radius
    float speed;
};

constexpr Pull kFarPull = {5.0f, 15.0f};
constexpr Pull kNearPull = {1.5f, 6.0f};
constexpr float kCurlShare = 0.33333334f;
// The longest move pulled at once: a frame of 20 a second or shorter is pulled in one.
constexpr float kLongestPullStep = 0.05f;
// A frame of exactly the longest step, as rounding leaves it, is pulled in one.
constexpr float kStepTolerance = 1e-4f;
// The game steps a frame of 0.25 s at most.
constexpr float kMostPullSteps = 5.0f;

Pull PullOf(int soldierType) { return soldierType == FarReachingSoldierType ? kFarPull : kNearPull; }

Vec3 PullVelocity(Vec3 target, const Pull& pull, Vec3 centre) {
    const Vec3 direction = (target - centre).Normalized();
    const Vec3 curl = {direction.y, -direction.x, 1.0f};
    return direction * pull.speed + curl * (pull.speed * kCurlShare);
}

}  // namespace

float PullReach(float soldierRadius, int soldierType) { return soldierRadius * PullOf(soldierType).reach; }

bool WithinPull(Vec3 target, float soldierRadius, int soldierType, const Sphere& item) {
    const float distance = (target - item.center).Length();
    // An item already at the target has no way to go and is within reach of the pickup pass.
    return !(distance > PullReach(soldierRadius, soldierType) + item.radius || distance == 0.0f);
}

void PullPickup(Vec3 target, float soldierRadius, int soldierType, const Sphere& item, RigidBody& body) {
    PullPickupOverStep(target, target, 0.0f, soldierRadius, soldierType, item, body);
}

void PullPickupOverStep(Vec3 from, Vec3 to, float seconds, float soldierRadius, int soldierType, const Sphere& item,
                        RigidBody& body) {
    if (!WithinPull(from, soldierRadius, soldierType, item)) {
        return;
    }
    const Pull pull = PullOf(soldierType);
    const float count = std::ceil(seconds / kLongestPullStep - kStepTolerance);
    const int steps = count > 1.0f ? static_cast<int>(std::min(count, kMostPullSteps)) : 1;
    const float share = 1.0f / static_cast<float>(steps);
    // The item's one move is the sum of the short pulls' moves; once out of reach it stands.
    Vec3 sum = PullVelocity(from, pull, item.center);
    Sphere moving = {item.center + sum * (seconds * share), item.radius};
    for (int step = 1; step < steps; ++step) {
        const Vec3 target = from + (to - from) * (static_cast<float>(step) * share);
        if (!WithinPull(target, soldierRadius, soldierType, moving)) {
            break;
        }
        const Vec3 velocity = PullVelocity(target, pull, moving.center);
        sum = sum + velocity;
        moving.center = moving.center + velocity * (seconds * share);
    }
    body.dampingDivisor = body.stopAfterStep ? body.dampingDivisor + 1.0f : 1.0f;
    body.velocity = sum * share;
    body.resting = 0;
    body.stopAfterStep = 1;
}
