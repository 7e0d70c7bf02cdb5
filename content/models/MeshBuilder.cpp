/*
 * Turns simple solids into one indexed triangle list. The shape methods work out positions,
 * normals and texture coordinates, then hand them to AddVertex and AddTriangle, so the area test
 * applies to each shape. Shapes add to what the builder already holds, which is why the grid
 * shapes offset their indices by the vertex count on entry. Transform and Scale change all
 * vertices added so far, so a part that needs its own placement is built in a separate builder,
 * moved, and then joined with Append.
 */
#include "content/models/MeshBuilder.h"

#include "core/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace content {

// Indices are 16 bits wide, so a builder must stay within 65536 vertices for the returned index to
// name the new vertex.
std::uint16_t MeshBuilder::AddVertex(const Vertex& vertex) {
    m_vertices.push_back(vertex);
    return static_cast<std::uint16_t>(m_vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    // Zero-area triangles (at the poles of round shapes) would give the game's normal tools a
    // division by zero.
    const V3 n = Cross(m_vertices[b].p - m_vertices[a].p, m_vertices[c].p - m_vertices[a].p);
    // The cross product is twice the area, so this drops triangles whose doubled area is under
    // 1e-7. Their vertices stay in the list, which keeps the index arithmetic of the grid shapes
    // valid.
    if (Dot(n, n) < 1e-14f) {
        return;
    }
    m_indices.push_back(a);
    m_indices.push_back(b);
    m_indices.push_back(c);
}

void MeshBuilder::Box(V3 centre, V3 half, const UvRect& uv) {
    struct Face {
        V3 normal, t1, t2;
        float h, h1, h2;
    };
    // In each row t1 x t2 equals the normal; that is what makes the corner order below wind
    // outwards. Faces share no vertices, since each needs its own flat normal: 24 vertices and 12
    // triangles per box.
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, half.x, half.y, half.z},
        {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, half.x, half.y, half.z},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, half.y, half.z, half.x},
        {{0, -1, 0}, {0, 0, -1}, {1, 0, 0}, half.y, half.z, half.x},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, half.z, half.x, half.y},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, half.z, half.x, half.y},
    };
    for (const Face& f : faces) {
        const V3 mid = centre + f.normal * f.h;
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        std::uint16_t index[4];
        for (int k = 0; k < 4; ++k) {
            const V3 p = mid + f.t1 * (corners[k][0] * f.h1) + f.t2 * (corners[k][1] * f.h2);
            // Corner signs -1 and 1 become texture fractions 0 and 1. V is flipped because it runs
            // down the image, so the corner at t2 = -1 gets the bottom edge.
            index[k] = AddVertex({p, f.normal, uv.U((corners[k][0] + 1) * 0.5f), uv.V((1 - corners[k][1]) * 0.5f)});
        }
        AddTriangle(index[0], index[1], index[2]);
        AddTriangle(index[0], index[2], index[3]);
    }
}

void MeshBuilder::Lathe(V3 base, V3 axis, const std::vector<std::pair<float, float>>& profile, int sides,
                        const UvRect& uv) {
    // Rings are laid out along local Z and turned onto the axis by this frame. The profile needs
    // at least one entry, because its front and back are read for the caps.
    const M3 frame = M3::AlongZ(axis);
    const float length = Length(axis);
    const size_t rings = profile.size();
    const std::uint16_t first = static_cast<std::uint16_t>(m_vertices.size());
    for (size_t k = 0; k < rings; ++k) {
        // Slope of the radius along the axis, from the neighbouring rings, for smooth normals.
        const auto& lower = profile[k == 0 ? 0 : k - 1];
        const auto& upper = profile[std::min(k + 1, rings - 1)];
        // The floor avoids a division by zero when neighbouring rings share a height. Heights
        // should rise along the profile, as a falling pair would also be clamped to 1e-6.
        const float dh = std::max((upper.first - lower.first) * length, 1e-6f);
        const float slope = (upper.second - lower.second) / dh;
        for (int i = 0; i <= sides; ++i) {
            const float angle = TwoPi * static_cast<float>(i) / static_cast<float>(sides);
            const V3 radial{std::cos(angle), std::sin(angle), 0.0f};
            const V3 local = radial * profile[k].second + V3{0.0f, 0.0f, profile[k].first * length};
            // The normal is perpendicular to the side. A cone of radius 1 and length 2 has slope
            // -0.5, giving (1, 0, 0.5) at angle 0, at right angles to its side direction (-1, 0,
            // 2).
            const V3 normal = Normalized(radial + V3{0.0f, 0.0f, -slope});
            AddVertex({base + frame.Apply(local), frame.Apply(normal), uv.U(static_cast<float>(i) / sides),
                       uv.V(1.0f - profile[k].first)});
        }
    }
    // Each ring repeats its first point at the end so that U can reach 1 at the seam: 8 sides make
    // rows of 9 vertices.
    const int stride = sides + 1;
    for (size_t k = 0; k + 1 < rings; ++k) {
        for (int i = 0; i < sides; ++i) {
            const auto at = [&](size_t ring, int step) {
                return static_cast<std::uint16_t>(first + ring * static_cast<size_t>(stride) +
                                                  static_cast<size_t>(step));
            };
            AddTriangle(at(k, i), at(k, i + 1), at(k + 1, i + 1));
            AddTriangle(at(k, i), at(k + 1, i + 1), at(k + 1, i));
        }
    }
    // Flat caps where the profile ends open.
    for (int end = 0; end < 2; ++end) {
        const auto& ring = end == 0 ? profile.front() : profile.back();
        if (ring.second <= 0.0f) {
            continue;
        }
        const V3 normal = frame.Apply({0.0f, 0.0f, end == 0 ? -1.0f : 1.0f});
        const V3 centre = base + frame.Apply({0.0f, 0.0f, ring.first * length});
        // The cap gets its own vertices because the side rings carry sloped or radial normals,
        // while a cap needs one flat normal.
        const std::uint16_t middle = AddVertex({centre, normal, uv.U(0.5f), uv.V(0.5f)});
        std::vector<std::uint16_t> rim;
        for (int i = 0; i <= sides; ++i) {
            const float angle = TwoPi * static_cast<float>(i) / static_cast<float>(sides);
            const V3 local{std::cos(angle) * ring.second, std::sin(angle) * ring.second, ring.first * length};
            rim.push_back(AddVertex({base + frame.Apply(local), normal, uv.U(0.5f + 0.5f * std::cos(angle)),
                                     uv.V(0.5f + 0.5f * std::sin(angle))}));
        }
        for (int i = 0; i < sides; ++i) {
            if (end == 0) {
                // The first cap faces back along the axis, so its rim order is reversed to keep
                // the winding outward.
                AddTriangle(middle, rim[static_cast<size_t>(i + 1)], rim[static_cast<size_t>(i)]);
            } else {
                AddTriangle(middle, rim[static_cast<size_t>(i)], rim[static_cast<size_t>(i + 1)]);
            }
        }
    }
}

void MeshBuilder::Cylinder(V3 base, V3 axis, float radius, int sides, const UvRect& uv) {
    Lathe(base, axis, {{0.0f, radius}, {1.0f, radius}}, sides, uv);
}

void MeshBuilder::Cone(V3 base, V3 axis, float radius, int sides, const UvRect& uv) {
    // The zero radius at the tip leaves that end without a cap.
    Lathe(base, axis, {{0.0f, radius}, {1.0f, 0.0f}}, sides, uv);
}

void MeshBuilder::Ellipsoid(V3 centre, V3 radii, int slices, int stacks, const UvRect& uv) {
    const std::uint16_t first = static_cast<std::uint16_t>(m_vertices.size());
    for (int j = 0; j <= stacks; ++j) {
        const float phi = Pi * (static_cast<float>(j) / stacks - 0.5f);
        for (int i = 0; i <= slices; ++i) {
            const float theta = TwoPi * static_cast<float>(i) / slices;
            const V3 unit{std::cos(phi) * std::cos(theta), std::cos(phi) * std::sin(theta), std::sin(phi)};
            const V3 p{unit.x * radii.x, unit.y * radii.y, unit.z * radii.z};
            // Dividing by the radii gives the true surface normal of a stretched sphere, so no
            // radius may be 0.
            const V3 n = Normalized({unit.x / radii.x, unit.y / radii.y, unit.z / radii.z});
            AddVertex(
                {centre + p, n, uv.U(static_cast<float>(i) / slices), uv.V(1.0f - static_cast<float>(j) / stacks)});
        }
    }
    const int stride = slices + 1;
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            const auto at = [&](int stack, int slice) {
                return static_cast<std::uint16_t>(first + stack * stride + slice);
            };
            AddTriangle(at(j, i), at(j, i + 1), at(j + 1, i + 1));
            AddTriangle(at(j, i), at(j + 1, i + 1), at(j + 1, i));
        }
    }
}

void MeshBuilder::Quad(V3 a, V3 b, V3 c, V3 d, const UvRect& uv, bool twoSided) {
    // The normal comes from a, b and c alone; d has to lie in the same plane.
    const V3 n = Normalized(Cross(b - a, c - a));
    const std::uint16_t i0 = AddVertex({a, n, uv.U(0), uv.V(1)});
    const std::uint16_t i1 = AddVertex({b, n, uv.U(1), uv.V(1)});
    const std::uint16_t i2 = AddVertex({c, n, uv.U(1), uv.V(0)});
    const std::uint16_t i3 = AddVertex({d, n, uv.U(0), uv.V(0)});
    AddTriangle(i0, i1, i2);
    AddTriangle(i0, i2, i3);
    if (twoSided) {
        // The back needs separate vertices for the negated normal, and swapped indices for the
        // opposite winding.
        const std::uint16_t j0 = AddVertex({a, -n, uv.U(0), uv.V(1)});
        const std::uint16_t j1 = AddVertex({b, -n, uv.U(1), uv.V(1)});
        const std::uint16_t j2 = AddVertex({c, -n, uv.U(1), uv.V(0)});
        const std::uint16_t j3 = AddVertex({d, -n, uv.U(0), uv.V(0)});
        AddTriangle(j0, j2, j1);
        AddTriangle(j0, j3, j2);
    }
}

void MeshBuilder::Append(const MeshBuilder& other) {
    // Taken before the insert, since it must count only the old vertices: with 24 present, index 3
    // of the other mesh becomes 27. The other mesh must not be this builder, because a vector
    // cannot insert its own range.
    const std::uint16_t offset = static_cast<std::uint16_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin(), other.m_vertices.end());
    for (std::uint16_t index : other.m_indices) {
        m_indices.push_back(static_cast<std::uint16_t>(index + offset));
    }
}

void MeshBuilder::Transform(const M3& rotation, V3 offset) {
    for (Vertex& v : m_vertices) {
        v.p = rotation.Apply(v.p) + offset;
        // Normals take the rotation but not the offset. Using the same matrix for both is correct
        // only while it is a pure rotation.
        v.n = Normalized(rotation.Apply(v.n));
    }
}

void MeshBuilder::Scale(V3 factors) {
    for (Vertex& v : m_vertices) {
        v.p = {v.p.x * factors.x, v.p.y * factors.y, v.p.z * factors.z};
        // Normals divide where positions multiply, which keeps them perpendicular to the stretched
        // surface. No factor may be 0, and an odd number of negative factors would turn the
        // winding inside out, as the indices are left alone.
        v.n = Normalized({v.n.x / factors.x, v.n.y / factors.y, v.n.z / factors.z});
    }
}

}  // namespace content
