#pragma once

#include "core/Sphere.h"

#include <vector>

class ModelCollision;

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
            pass.entries.clear();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RayPass& pass;
    };

    bool IsOpen() const { return open; }
    bool IsTaken() const { return taken; }
    // The objects in the order of the lists that the casts walk; marks the list taken.
    std::vector<Entry>& Take() {
        taken = true;
        return entries;
    }
    const std::vector<Entry>& Entries() const { return entries; }

private:
    bool open = false;
    bool taken = false;
    std::vector<Entry> entries;
};
