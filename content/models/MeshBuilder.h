#pragma once

#include "content/models/Geometry.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace content {

// One vertex in the game's "PNT2" layout: position, normal, texture coordinates.
struct Vertex {
    V3 p;
    V3 n;
    float u = 0.0f;
    float v = 0.0f;
};

// The part of a texture a shape is mapped onto (u, v from 0 to 1, v down the image).
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    float U(float s) const { return u0 + (u1 - u0) * s; }
    float V(float t) const { return v0 + (v1 - v0) * t; }
};

// Triangle lists built from simple solids. Triangles wind so that (b - a) x (c - a) points out
// of the solid: the game recomputes some normals from the winding.
class MeshBuilder {
public:
    void Box(V3 centre, V3 half, const UvRect& uv);
    // A tube from `base` along `axis` (its full length) whose radius goes through the profile
    // (fraction of the length, radius) pairs; closed with caps where a radius is not 0.
    void Lathe(V3 base, V3 axis, const std::vector<std::pair<float, float>>& profile, int sides, const UvRect& uv);
    void Cylinder(V3 base, V3 axis, float radius, int sides, const UvRect& uv);
    void Cone(V3 base, V3 axis, float radius, int sides, const UvRect& uv);
    void Ellipsoid(V3 centre, V3 radii, int slices, int stacks, const UvRect& uv);
    // A flat quad a-b-c-d (counter-clockwise seen from the front); twoSided adds the back.
    void Quad(V3 a, V3 b, V3 c, V3 d, const UvRect& uv, bool twoSided);

    void Append(const MeshBuilder& other);
    void Transform(const M3& rotation, V3 offset);  // p = R p + offset, n = R n
    void Scale(V3 factors);

    std::vector<Vertex>& Vertices() { return m_vertices; }
    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint16_t>& Indices() const { return m_indices; }
    bool Empty() const { return m_indices.empty(); }

    std::uint16_t AddVertex(const Vertex& vertex);
    void AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint16_t> m_indices;
};

}  // namespace content
