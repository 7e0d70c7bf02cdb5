// Land models: a 65 x 65 grid of PNT2 vertices on the first bone under the root, Z up, centred
// on the origin. Heights come from a function of rolling hills, a river valley whose floor lies
// below z = 0 (the water line for the levels' water areas) and flattened bases at both ends.
// The texture coordinate u carries the ground attribute: sand 0.06 by the water, mud 0.19 on
// the bases, meadow 0.31 (grass), forest floor 0.44 (grass and trees), dry grass 0.56 on high
// ground and rock 0.81 on steep slopes.
#include "content/Generators.h"
#include "content/Random.h"
#include "content/models/MbmWriter.h"
#include "content/pictures/Noise.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {

namespace {

constexpr int GridPoints = 65;

struct LandShape {
    const char* file;
    float size;                // side of the square, in units
    float hillHeight;          // height of the rolling hills
    float valleyDepth;         // depth of the river bed below the water line
    float valleyAngle;         // direction of the river across the land, radians
    float baseRadius;          // flattened areas at (+-0.35 size, 0)
    float riverOffset = 0.0f;  // the river's distance from the origin
    float stageRadius = 0.0f;  // a flat hilltop at the origin, where the title's soldiers stand
    float stageHeight = 0.0f;
};

constexpr LandShape Lands[] = {
    {"land02.mbm", 512.0f, 22.0f, 5.0f, 0.3f, 40.0f},
    {"land03.mbm", 384.0f, 14.0f, 4.0f, -0.5f, 30.0f},
    {"titleland.mbm", 256.0f, 10.0f, 3.0f, 1.2f, 25.0f},
    // The title's hill: the soldier the title camera circles stands on its top; the river runs
    // below it.
    {"titlehill.mbm", 256.0f, 10.0f, 3.0f, 1.2f, 25.0f, 60.0f, 14.0f, 50.0f},
    // The training land: a deep dry river bed the last lesson walks down into.
    {"tutorial.mbm", 512.0f, 22.0f, 52.0f, -0.907f, 40.0f},
};

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

class HeightField {
public:
    explicit HeightField(const LandShape& shape)
        : m_shape(shape), m_noise(Random(shape.file).Next(), 8), m_forest(Random(shape.file, 7).Next(), 8) {}

    float Height(float x, float y) const {
        const float s = m_shape.size;
        const float u = x / s + 0.5f;
        const float v = y / s + 0.5f;
        float h = (m_noise.Fractal(u * 4.0f, v * 4.0f, 4) - 0.35f) * m_shape.hillHeight * 1.6f;
        // The river runs through the origin along valleyAngle; its banks rise smoothly.
        const float across =
            std::fabs(-std::sin(m_shape.valleyAngle) * x + std::cos(m_shape.valleyAngle) * y - m_shape.riverOffset);
        const float valley = SmoothStep(0.0f, s * 0.16f, across);
        h = h * valley + (-m_shape.valleyDepth) * (1.0f - valley) + 2.0f * valley;
        // Two flat bases, one at each end, for spawns and flags.
        for (float side : {-1.0f, 1.0f}) {
            const float d = std::hypot(x - side * s * 0.35f, y);
            const float flat = SmoothStep(m_shape.baseRadius, m_shape.baseRadius * 1.6f, d);
            h = h * flat + 4.0f * (1.0f - flat);
        }
        if (m_shape.stageRadius > 0.0f) {
            const float slope = SmoothStep(m_shape.stageRadius, m_shape.stageRadius * 4.0f, std::hypot(x, y));
            h = h * slope + m_shape.stageHeight * (1.0f - slope);
        }
        // The rim rises a little so the edge of the world reads as hills.
        const float edge = std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f)) * 2.0f;
        return h + SmoothStep(0.8f, 1.0f, edge) * m_shape.hillHeight * 0.8f;
    }

    V3 Normal(float x, float y) const {
        const float e = m_shape.size / static_cast<float>(GridPoints - 1);
        const float dx = Height(x + e, y) - Height(x - e, y);
        const float dy = Height(x, y + e) - Height(x, y - e);
        return Normalized({-dx, -dy, 2.0f * e});
    }

    float Attribute(float x, float y, float h, V3 normal) const {
        const float s = m_shape.size;
        for (float side : {-1.0f, 1.0f}) {
            if (std::hypot(x - side * s * 0.35f, y) < m_shape.baseRadius) {
                return 0.19f;
            }
        }
        if (h < 1.0f) {
            return 0.06f;
        }
        if (normal.z < 0.82f) {
            return 0.81f;
        }
        if (h > m_shape.hillHeight * 0.9f) {
            return 0.56f;
        }
        return m_forest.Fractal(x / s * 8.0f, y / s * 8.0f, 2) > 0.56f ? 0.44f : 0.31f;
    }

private:
    LandShape m_shape;
    TileNoise m_noise;
    TileNoise m_forest;
};

MeshBuilder Land(const LandShape& shape) {
    const HeightField field(shape);
    MeshBuilder m;
    const float step = shape.size / static_cast<float>(GridPoints - 1);
    for (int j = 0; j < GridPoints; ++j) {
        for (int i = 0; i < GridPoints; ++i) {
            const float x = -shape.size * 0.5f + step * static_cast<float>(i);
            const float y = -shape.size * 0.5f + step * static_cast<float>(j);
            const float h = field.Height(x, y);
            const V3 n = field.Normal(x, y);
            m.AddVertex({{x, y, h}, n, field.Attribute(x, y, h, n), static_cast<float>(j) / (GridPoints - 1)});
        }
    }
    for (int j = 0; j + 1 < GridPoints; ++j) {
        for (int i = 0; i + 1 < GridPoints; ++i) {
            const auto at = [](int column, int row) { return static_cast<std::uint16_t>(row * GridPoints + column); };
            // Counter-clockwise seen from above, so the faces point up.
            m.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            m.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return m;
}

}  // namespace

void GenerateTerrain(Output& output) {
    for (const LandShape& shape : Lands) {
        MbmModel model;
        model.AddBone("land", "", {});
        model.AddPart("ground", "land", {}, {}, "", Land(shape));
        WriteModel(output, std::string("data\\models\\land\\") + shape.file, model);
    }
}

}  // namespace content
