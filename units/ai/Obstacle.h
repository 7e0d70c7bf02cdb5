#pragma once

// A static thing a bot can hide behind or must steer around: a generic object or a tree.
struct Obstacle {
    float x, y, z;  // base
    float radius;
    float height;
};
