#pragma once

#include "core/Sphere.h"

#include <cmath>
#include <vector>

class ModelCollision;
class World;

// The world's objects as one flat list of spheres, taken at the first ray of a stretch of play in
// which none of them moves, comes or goes (a side's sight pass), so that each of its rays reads that
// list instead of every object in memory. Only rays that test spheres alone use it.
class RayPass {
public:
    struct Entry {
        Sphere sphere;
        void* object;
        ModelCollision* collision;
        unsigned listBit;  // the object's QueryMask bit
        int kind;          // the HitKind its hits get
    };

    // Opens the pass for the scope's life.
    class Scope {
    public:
        explicit Scope(RayPass& pass) : pass(pass) { pass.open = true; }
        ~Scope() {
            pass.open = false;
            pass.taken = false;
            pass.spheresBounded = false;
            pass.entries.clear();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RayPass& pass;
    };

    bool IsOpen() const { return open; }
    // The world's objects in the order of the lists that the casts walk, trees last (the land comes
    // between); taken from the world at the pass's first call.
    const std::vector<Entry>& Entries(World& world);
    // Whether every sphere taken is made of numbers of a size whose ray tests cannot overflow; only
    // then are the distances of their hits numbers that order the same way whatever their order.
    bool SpheresBounded() const { return spheresBounded; }

    // No coordinate of a bounded ray or sphere reaches this far.
    static constexpr float Bound = 1e15f;
    static bool Bounded(Vec3 v) { return std::fabs(v.x) < Bound && std::fabs(v.y) < Bound && std::fabs(v.z) < Bound; }
    static bool Bounded(const Sphere& sphere) {
        return Bounded(sphere.center) && sphere.radius >= 0.0f && sphere.radius < Bound;
    }

    // How far the land is cast behind the nearest object hit: a little beyond it, so that rounding
    // never leaves out a land hit at the same distance.
    static float LandReach(float nearestDistanceSquared) {
        constexpr float ReachMargin = 1.001f;
        return std::sqrt(nearestDistanceSquared) * ReachMargin + 0.001f;
    }

private:
    bool open = false;
    bool taken = false;
    bool spheresBounded = false;
    std::vector<Entry> entries;
};
