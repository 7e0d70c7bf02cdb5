/*
 * Plain data for the sphere tests: a centre and a radius.
 */
#pragma once

#include "core/Vec3.h"

struct Sphere {
    Vec3 center;
    float radius;
};
