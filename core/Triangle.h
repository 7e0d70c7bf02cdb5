#pragma once

#include "core/Vec3.h"

// Three vertices; the normal is what ComputeNormal stored last.
struct Triangle {
    Vec3 vertex[3];
    Vec3 normal;

    // normal = (V1 - V0) x (V2 - V0), normalised (not checked for zero length).
    static void ComputeNormal(Triangle& triangle);
    // Distances of p to the lines V1V2, V2V0 and V0V1, each divided by their sum.
    static Vec3 EdgeDistanceWeights(const Triangle& triangle, Vec3 p);
    // True when p, moved along the stored normal, lands inside the triangle.
    static bool ContainsProjection(const Triangle& triangle, Vec3 p);
};
