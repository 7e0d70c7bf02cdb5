#pragma once

#include "core/OrientedBox.h"
#include "core/Vec3.h"
#include "model/Model.h"
#include "scene/Particle.h"

#include <deque>
#include <list>
#include <vector>

// The particle manager's simple timed records, which need no pooled particles.

// A translucent sphere where a thrown grenade hits.
class ExplosionSphere : public Particle {
public:
    Model model;
    float scale = 4.0f;
};

// A flat light spot on the ground, growing to its full size.
struct Glow {
    Vec3 position;
    float size;   // half the side of the square
    float timer;  // seconds
};

// A short electric ribbon over a damaged body part.
struct Bolt {
    std::vector<Vec3> points;
    std::vector<Vec3> drawPoints;  // each point moved towards the camera, twice: the two edges
    Vec3 side;                     // the ribbon's unscaled half-width
    float timer;                   // seconds
    int pointCount;
    Vec3 colour;
};

// A puff of dust or smoke that rises, spins and thins away.
struct SmokePuff {
    Vec3 position;
    Vec3 velocity;
    Vec3 colour;
    float size;
    float timer = SmokeTime;  // seconds
    float rotation = 0.0f;    // radians

    static constexpr float SmokeTime = 3.0f;
};

// Puffs in the order they were raised: the oldest, first to run out, leave from the front without
// moving the thousands behind them.
using SmokePuffs = std::deque<SmokePuff>;

// A bolt of count random points in the box, spread by spread times its half extents, facing the
// camera at cameraPosition; it lasts half its duration.
Bolt MakeBolt(const OrientedBox& box, int count, Vec3 colour, float duration, float spread, Vec3 cameraPosition);

// Orders the spheres far to near from the camera; equal distances keep their order, so a sphere
// at the camera itself goes last and never ahead of another.
void SortSpheresFarToNear(std::list<ExplosionSphere>& spheres, Vec3 cameraPosition);

// Ageing by dt; each removes the records whose time has run out.
void AgeSpheres(std::list<ExplosionSphere>& spheres, float dt);
void AgeGlows(std::vector<Glow>& glows, float dt);
void AgeBolts(std::vector<Bolt>& bolts, float dt);
void AgeSmoke(SmokePuffs& smoke, float dt);
