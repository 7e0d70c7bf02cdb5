#pragma once

#include "core/Vec3.h"

#include <vector>

// An obstacle near the bot: a cylinder standing on z.
struct SteerObstacle {
    Vec3 position;
    float height;
    float radius;
};

// A soldier near the bot (never the bot itself nor its target).
struct SteerNeighbour {
    Vec3 position;
    bool sameSide;
    bool leadsBotsSquad;  // the leader of the bot's own squad
};

struct SteerVehicle {
    Vec3 position;
    float radius;
};

// A soldier nearer than this (squared) may stand in the bot's way.
constexpr float SteerLookAheadSq = 100.0f;
// Team mates nearer than this push the bot apart.
constexpr float SteerCrowdDistance = 4.0f;
// Soldiers this far (squared) or further never turn or push the bot; twice the look-ahead, so that
// no rounding of the distance leaves out one its steering would count.
constexpr float SteerNeighbourReachSq = 2.0f * SteerLookAheadSq;

// The bot that steers and what stands around it.
struct SteerScene {
    Vec3 position;
    Vec3 facing;
    Vec3 side;  // the side vector of its move direction
    bool movingOrAvoiding;
    bool leader;  // it leads its squad: nobody pushes it aside
    // A member standing where following its leader left it: how near it stands to the leader is
    // following's to say, so the leader does not push it, and mates too near make it step round the
    // leader rather than along its facing.
    bool standsByLeader = false;
    Vec3 leaderAt = {0.0f, 0.0f, 0.0f};  // where that leader stands
    std::vector<SteerObstacle> obstacles;
    std::vector<SteerNeighbour> neighbours;  // those nearer than the neighbour reach
    std::vector<SteerVehicle> vehicles;
};

// Bends direction (unit) around the nearest vehicle, obstacle or soldier in the way and pushes the
// bot away from team mates closer than the crowding distance. Returns true when it was pushed apart;
// pushedOut, when given, is then how far the nearest of those mates stands within that distance.
bool Steer(const SteerScene& scene, Vec3& direction, float* pushedOut = nullptr);
