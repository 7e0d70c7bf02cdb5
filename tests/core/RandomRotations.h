/*
 * Draws directions, angles and rotations from one seeded engine, so every draw shifts the ones
 * after it.
 */
#pragma once

#include "core/Matrix3.h"
#include "core/Vec3.h"

#include <random>

// Reproducible random rotations and vectors for property checks.
class RandomRotations {
public:
    explicit RandomRotations(unsigned seed) : m_engine(seed) {}

    Vec3 Direction() {
        Vec3 v;
        // Dropping points outside the unit ball keeps the cube's corners from being favoured, and
        // dropping very short ones keeps the normalisation accurate.
        do {
            v = {Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
        } while (v.Length() < 0.1f || v.Length() > 1.0f);
        return v.Normalized();
    }
    float Angle() { return Uniform(-3.1f, 3.1f); }
    Matrix3 Rotation() { return Matrix3::FromAxisAngle(Direction(), Angle()); }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_engine); }

private:
    std::mt19937 m_engine;
};
