#pragma once

#include "core/Matrix4.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Model;
class VertexFormat;

// A vertex's position and its normal, for drawing normals as lines.
struct PointNormal {
    Vec3 position;
    Vec3 normal;
};

// Appends every vertex of a locked buffer: the position moved by m, the normal turned by m's upper
// 3x3. Vertices are stride bytes apart and the two elements are found where the format puts them; a
// format without a three-float position and normal, or a stride too short for them, appends nothing.
void AppendVertexNormals(const uint8_t* vertices, int32_t count, int32_t stride, const VertexFormat& format,
                         const Matrix4& m, std::vector<PointNormal>& out);

// The vertices of every bone below the model's root, in the world space of its rest pose.
void CollectVertexNormals(Model& model, std::vector<PointNormal>& out);
