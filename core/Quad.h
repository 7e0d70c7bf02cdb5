#pragma once

#include "core/Vec3.h"

// A four-corner area of a level (water, grass, trees), corners in order around it; the edge from
// corner 1 to corner 0 gives its heading.
struct Quad {
    Vec3 corner[4];

    static Vec3 Center(const Quad& quad);
    // Moves the centre onto p and flattens every corner to p's height.
    static void MoveTo(Quad& quad, Vec3 p);
    // Reshapes the quad along its own two axes so that corner 0 moves toward p.
    static void StretchTo(Quad& quad, Vec3 p);
    // Angle of the edge c1->c0 against +x: 0 within 0.001 rad, negative when the edge points to +y.
    static float Heading(const Quad& quad);
    // Turns the corners about the centre so that Heading returns angle (for |angle| in (0.001, pi]).
    static void SetHeading(Quad& quad, float angle);
};
