/*
 * Builds the masses and springs of a lattice and advances them one step at a time. Build lays out
 * all the masses first and then has AddSpringsFrom link them, since springs refer to masses by
 * index. Step gathers weight and spring forces in each free mass, turns the sum into an
 * acceleration, then moves the mass and bounces it off the ground. Spring indices count from zero,
 * so the lattice must be empty when Build is called; Clear empties it.
 */
#include "physics/SpringLattice.h"

#include <cmath>

namespace {

constexpr float kGravity = 9.8f;
// Accelerations are held below this over h squared, so stiff springs cannot explode a large step.
constexpr float kMaxAccelerationStep = 10.0f;

// One neighbour to link to, as steps along the axes. lengthKind indexes the lengths array in
// AddSpringsFrom, so the two must keep the same order. No offset in the table is the reverse of
// another, so a pair of masses is never joined twice.
struct SpringOffset {
    int dx, dy, dz;
    int lengthKind;  // 0 sx, 1 sy, 2 sz, 3 dxyz, 4 dxy, 5 dxz, 6 dyz
    float scale;
};

// The springs from each mass, in order.
constexpr SpringOffset kOffsets[] = {
    {1, 0, 0, 0, 1},  {0, 1, 0, 1, 1},  {0, 0, 1, 2, 1},  {-1, -1, 1, 3, 1}, {1, -1, 1, 3, 1},  {-1, 1, 1, 3, 1},
    {1, 1, 1, 3, 1},  {1, -1, 0, 4, 1}, {1, 1, 0, 4, 1},  {1, 0, -1, 5, 1},  {1, 0, 1, 5, 1},   {0, -1, 1, 6, 1},
    {0, 1, 1, 6, 1},  {2, 0, 0, 0, 2},  {0, 2, 0, 1, 2},  {0, 0, 2, 2, 2},   {-2, -2, 2, 3, 2}, {2, -2, 2, 3, 2},
    {-2, 2, 2, 3, 2}, {2, 2, 2, 3, 2},  {2, -2, 0, 4, 2}, {2, 2, 0, 4, 2},   {2, 0, -2, 5, 2},  {2, 0, 2, 5, 2},
    {0, -2, 2, 6, 2}, {0, 2, 2, 6, 2},
};

bool IsEdge(int i, unsigned count) { return i == 0 || i == static_cast<int>(count) - 1; }

}  // namespace

bool SpringLattice::Build(unsigned countX, unsigned countY, unsigned countZ, float spacingX, float spacingY,
                          float spacingZ, float totalMass, Vec3 centre, float stiffness, float damping,
                          float bounceFactor) {
    nx = countX;
    ny = countY;
    nz = countZ;
    sx = spacingX;
    sy = spacingY;
    sz = spacingZ;
    bounce = bounceFactor;
    const float each = totalMass / static_cast<float>(nx * ny * nz);
    for (unsigned z = 0; z < nz; ++z) {
        for (unsigned y = 0; y < ny; ++y) {
            for (unsigned x = 0; x < nx; ++x) {
                LatticeMass mass;
                // Half the extent is taken off each axis to centre the lattice: 4 masses spaced 2
                // apart sit at -3, -1, 1 and 3 from the centre.
                mass.position = centre + Vec3{(static_cast<float>(x) - static_cast<float>(nx - 1) / 2.0f) * sx,
                                              (static_cast<float>(y) - static_cast<float>(ny - 1) / 2.0f) * sy,
                                              (static_cast<float>(z) - static_cast<float>(nz - 1) / 2.0f) * sz};
                mass.mass = each;
                const int ix = static_cast<int>(x), iy = static_cast<int>(y), iz = static_cast<int>(z);
                mass.interior = IsEdge(ix, nx) || IsEdge(iy, ny) || IsEdge(iz, nz) ? 0 : -1;
                masses.push_back(mass);
            }
        }
    }
    for (unsigned z = 0; z < nz; ++z) {
        for (unsigned y = 0; y < ny; ++y) {
            for (unsigned x = 0; x < nx; ++x) {
                AddSpringsFrom(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z), stiffness, damping);
            }
        }
    }
    return true;
}

void SpringLattice::AddSpringsFrom(int x, int y, int z, float stiffness, float damping) {
    const float lengths[] = {sx,
                             sy,
                             sz,
                             std::sqrt(sx * sx + sy * sy + sz * sz),
                             std::sqrt(sx * sx + sy * sy),
                             std::sqrt(sx * sx + sz * sz),
                             std::sqrt(sy * sy + sz * sz)};
    // Must match the order in which Build appends the masses, x running fastest and z slowest.
    const auto index = [&](int ix, int iy, int iz) {
        return ix + static_cast<int>(nx) * (iy + static_cast<int>(ny) * iz);
    };
    for (const SpringOffset& offset : kOffsets) {
        const int tx = x + offset.dx, ty = y + offset.dy, tz = z + offset.dz;
        // Links past the border are dropped, so an axis only 2 masses wide gets no double-step
        // springs.
        if (tx < 0 || ty < 0 || tz < 0 || tx >= static_cast<int>(nx) || ty >= static_cast<int>(ny) ||
            tz >= static_cast<int>(nz)) {
            continue;
        }
        // The rest length is the distance as built, so the springs start unstretched: with sx =
        // 0.5 the offset {2, 0, 0} gives 0.5 * 2 = 1.
        springs.push_back(
            {index(x, y, z), index(tx, ty, tz), stiffness, damping, lengths[offset.lengthKind] * offset.scale});
    }
}

void SpringLattice::Step(float h) {
    for (LatticeMass& mass : masses) {
        if (!mass.fixed) {
            mass.force = {0.0f, mass.mass * -kGravity, 0.0f};
        }
    }
    for (const LatticeSpring& spring : springs) {
        LatticeMass& a = masses[static_cast<std::size_t>(spring.a)];
        LatticeMass& b = masses[static_cast<std::size_t>(spring.b)];
        const Vec3 delta = a.position - b.position;
        const float length = delta.Length();
        // Positive when the spring is stretched or its ends move apart, which pulls a and b
        // together. Length 3, rest length 2, stiffness 10 and no relative motion give 10.
        const float magnitude = (length - spring.restLength) * spring.stiffness +
                                spring.damping * Vec3::Dot(delta, a.velocity - b.velocity) / length;
        const Vec3 force = delta * (magnitude / length);
        if (!a.fixed) {
            a.force -= force;
        }
        if (!b.fixed) {
            b.force += force;
        }
    }
    // At h = 0.1 the limit is 10 / 0.01 = 1000, so acceleration alone shifts a mass by at most 10
    // in a step.
    const float maxAcceleration = kMaxAccelerationStep / (h * h);
    for (LatticeMass& mass : masses) {
        if (mass.fixed) {
            continue;
        }
        // From here force holds an acceleration. baseAcceleration joins after the division, so it
        // does not depend on the mass, but the limit covers it too.
        mass.force = mass.baseAcceleration + mass.force * (1.0f / mass.mass);
        const float size = mass.force.Length();
        if (size > maxAcceleration) {
            mass.force = mass.force * (maxAcceleration / size);
        }
        // Velocity is updated first and the position uses the new value, which keeps springs
        // steadier than moving with the old one.
        mass.velocity += mass.force * h;
        mass.position += mass.velocity * h;
        if (mass.position.y <= 0.0f) {
            mass.position.y = 0.0f;
            // The bounce factor scales the sideways speed as well: at 0.5, a velocity of (4, -2,
            // 0) becomes (2, 1, 0).
            mass.velocity = Vec3{mass.velocity.x, -mass.velocity.y, mass.velocity.z} * bounce;
        }
    }
}

// Counts, spacing and bounce keep their old values until the next Build overwrites them.
void SpringLattice::Clear() {
    springs = {};
    masses = {};
}
