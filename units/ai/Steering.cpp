#include "units/ai/Steering.h"

#include "units/ai/GroundPlane.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float StepOver = 2.0f;
constexpr float ObstacleMargin = 2.0f;
constexpr float FarAwaySq = 100000.0f;
constexpr float LaneMargin = 1.0f;
constexpr float CrowdSq = SteerCrowdDistance * SteerCrowdDistance;
constexpr float LeaderRoomSq = 6.0f;
constexpr float DetourMargin = 10.0f;
// Crowded from straight behind or ahead, as seen from the leader, the member steps round it on the
// side it leans to: below this share of the push across the line, the push gives no side.
constexpr float InLineShare = 0.2f;

float Lateral(Vec3 direction, Vec3 offset) { return std::fabs(Cross2D(direction, offset)); }

// Walk past a round thing on the side of it the bot already leans to.
Vec3 AroundCircle(const SteerScene& s, Vec3 centre, Vec3 side) {
    if (Vec3::Dot(s.position - centre, side) < 0.0f) {
        side = -side;
    }
    return centre + side - s.position;
}

const SteerObstacle* BlockingObstacle(const SteerScene& s, Vec3 d, float& distanceSq) {
    const SteerObstacle* blocking = nullptr;
    distanceSq = FarAwaySq;
    if (!s.movingOrAvoiding) {
        return nullptr;
    }
    for (const SteerObstacle& o : s.obstacles) {
        const Vec3 offset = Flat(o.position - s.position);
        const float reach = o.radius + ObstacleMargin;
        const float sq = Vec3::Dot(offset, offset);
        if (o.position.z + o.height < s.position.z || o.position.z > s.position.z + StepOver ||
            Vec3::Dot(offset, d) <= 0.0f || sq > reach * reach) {
            continue;
        }
        if (sq < distanceSq && Lateral(d, offset) < o.radius + LaneMargin) {
            distanceSq = sq;
            blocking = &o;
        }
    }
    return blocking;
}

const SteerVehicle* BlockingVehicle(const SteerScene& s, Vec3 d, float nearerThanSq) {
    const SteerVehicle* blocking = nullptr;
    for (const SteerVehicle& v : s.vehicles) {
        const Vec3 offset = Flat(v.position - s.position);
        const float sq = Vec3::Dot(offset, offset);
        if (sq <= v.radius * v.radius && sq < nearerThanSq && Lateral(d, offset) < v.radius + LaneMargin) {
            nearerThanSq = sq;
            blocking = &v;
        }
    }
    return blocking;
}

// The way a member standing by its leader steps out of its mates' way: round the leader, keeping
// its distance, so that it neither passes the leader nor leaves its spacing and runs back.
Vec3 RoundLeader(const SteerScene& s, Vec3 push) {
    const Vec3 toLeader = Flat(s.leaderAt - s.position);
    const float apart = toLeader.Length();
    if (apart < 0.001f) {
        return push.Normalized();
    }
    const Vec3 along = toLeader * (1.0f / apart);
    Vec3 round = push - along * Vec3::Dot(push, along);
    if (round.Length() < InLineShare * push.Length()) {
        round = {-along.y, along.x, 0.0f};
        if (Vec3::Dot(round, s.side) < 0.0f) {
            round = -round;
        }
    }
    return round.Normalized();
}

}  // namespace

bool Steer(const SteerScene& s, Vec3& d, float* pushedOut) {
    float obstacleSq = 0.0f;
    const SteerObstacle* obstacle = BlockingObstacle(s, d, obstacleSq);
    Vec3 push = {0.0f, 0.0f, 0.0f};
    const SteerNeighbour* soldier = nullptr;
    float nearestPusherSq = CrowdSq;
    if (!obstacle) {
        float nearestSq = SteerLookAheadSq;
        for (const SteerNeighbour& n : s.neighbours) {
            const Vec3 m = n.position - s.position;
            const float sq = Vec3::Dot(m, m);
            if (sq < CrowdSq && n.sameSide && !s.leader && !(s.standsByLeader && n.leadsBotsSquad)) {
                push -= sq < 0.001f ? s.facing : m * (1.0f / std::sqrt(sq));
                nearestPusherSq = std::min(nearestPusherSq, sq);
            }
            if (Vec3::Dot(m, d) > 0.0f && sq < nearestSq &&
                std::fabs(Vec3::Dot(s.position - n.position, s.side)) < 1.0f) {
                nearestSq = sq;
                soldier = &n;
            }
        }
    }
    if (const SteerVehicle* vehicle = BlockingVehicle(s, d, obstacle ? obstacleSq : FarAwaySq)) {
        d = AroundCircle(s, vehicle->position, s.side * (vehicle->radius + DetourMargin));
    } else if (obstacle) {
        d = AroundCircle(s, obstacle->position, s.side * (obstacle->radius + DetourMargin));
    } else if (soldier &&
               !(soldier->leadsBotsSquad && Vec3::DistanceSquared(soldier->position, s.position) > LeaderRoomSq)) {
        d = AroundCircle(s, soldier->position, s.side);
    }
    if (push.x == 0.0f && push.y == 0.0f) {
        return false;
    }
    if (pushedOut) {
        *pushedOut = SteerCrowdDistance - std::sqrt(nearestPusherSq);
    }
    d = s.standsByLeader ? RoundLeader(s, push) : d * 3.0f + push.Normalized();
    return true;
}
