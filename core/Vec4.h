#pragma once

// A homogeneous point: the input and output of Matrix4::Transform, and a watched value.
struct Vec4 {
    float x, y, z, w;
};
