#pragma once

#include "core/Quad.h"
#include "core/Vec3.h"
#include "world/RigidBody.h"

#include <list>
#include <vector>

class Bone;
class Soldier;
struct CollisionNode;

// The rules of the running game: 0 Missions (one kill counter), 1 Slayer (team statistics), 2 Flag.
enum GameType { GameMissions = 0, GameSlayer = 1, GameFlag = 2 };

// The model of a control point's flag base, by which the level's generic rows and the editor know one.
constexpr const char* ControlPointModel = "data\\models\\objects\\flag_base.mbm";

// Loose items and scrap below this height have fallen out of the world.
constexpr float FallenOutHeight = -100.0f;

// Render-pool categories by object kind.
enum PoolCategory {
    PoolSoldiers = 1,  // and loose scrap
    PoolVehicles = 2,  // and vehicle debris
    PoolWeapons = 4,
    PoolGeneric = 8,  // and generic debris
    PoolGrenades = 16,
    PoolTrees = 32,
    PoolAll = 63
};

// The six level sections that a load reads only when their bit is in its mask; the others are
// always read.
enum LevelSectionMask {
    LevelTerrain = 1,
    LevelSoldiers = 2,
    LevelGeneric = 4,
    LevelDroppedItems = 8,
    LevelVehicles = 16,
    LevelSpawns = 32,
    LevelAll = 255
};

// A grass or tree area: a quad with a density.
struct DensityQuad {
    Quad quad;
    float density;
};

// Side statistics of a Slayer game, one entry per team row.
struct TeamStats {
    std::vector<int> kills;
    std::vector<int> deaths;
    std::vector<int> suicides;
};

// Where dead soldiers of a team come back after a delay.
struct SpawnPoint {
    struct Waiting {
        float secondsLeft;
        Soldier* soldier;
    };
    std::vector<Vec3> points;  // never empty
    int team;
    float delay;
    int count;  // revivals left, never below 0
    float timer;
    std::list<Waiting> queue;
};

// A body part a destroyed soldier fell apart into (or a piece of vehicle or object debris).
struct ScrapPiece {
    Bone* bone;
    RigidBody body;
    CollisionNode* collision;
    int kind;     // the soldier type whose colour the smoke takes
    float timer;  // seconds of smoke left
};
