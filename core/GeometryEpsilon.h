#pragma once

// The parallel threshold of the plane tests and the point-on-ray test.
constexpr float GeometryEpsilon = 1e-5f;
