#pragma once

#include "core/Vec3.h"

#include <vector>

// A point mass of the lattice.
struct LatticeMass {
    int interior = 0;  // -1 with neighbours on all sides, else 0
    Vec3 position = {0.0f, 0.0f, 0.0f};
    Vec3 velocity = {0.0f, 0.0f, 0.0f};
    Vec3 baseAcceleration = {0.0f, 0.0f, 0.0f};  // added every step
    Vec3 force = {0.0f, 0.0f, 0.0f};             // gathered in a step, then the acceleration
    float mass = 0.0f;
    unsigned char fixed = 0;  // neither moves nor takes forces
};

struct LatticeSpring {
    int a;
    int b;
    float stiffness;
    float damping;
    float restLength;
};

// A soft body of point masses in a rectangular lattice joined by damped springs, with gravity and
// a ground plane. Its own frame has y up: gravity acts along -y and the ground is y = 0.
class SpringLattice {
public:
    // Appends the masses (index x + nx (y + ny z)) about centre and their springs; always true.
    bool Build(unsigned nx, unsigned ny, unsigned nz, float sx, float sy, float sz, float totalMass, Vec3 centre,
               float stiffness, float damping, float bounce);
    void Step(float h);
    void Clear();

    std::vector<LatticeSpring> springs;
    std::vector<LatticeMass> masses;
    unsigned nx = 0, ny = 0, nz = 0;
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    float bounce = 0.0f;

private:
    void AddSpringsFrom(int x, int y, int z, float stiffness, float damping);
};
