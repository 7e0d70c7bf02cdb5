#pragma once

#include "core/Vec3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Merges vertices that are equal byte for byte. The output holds each distinct vertex once, in the
// order of first appearance, and the indices are remapped to it; an index that names no input vertex
// is kept as it is. The result equals the plain quadratic procedure (compare each vertex with every
// kept one, replace its indices by the match's position) while a hash finds the matches.
void WeldVertices(const uint8_t* vertices, uint32_t vertexCount, uint32_t stride, const uint16_t* indices,
                  std::size_t indexCount, std::vector<uint16_t>& outIndices, std::vector<uint8_t>& outVertices);

// The same over points of three floats (12 bytes each) read every stride bytes.
void WeldPoints(const uint8_t* points, uint32_t pointCount, uint32_t stride, const uint16_t* indices,
                std::size_t indexCount, std::vector<Vec3>& outPoints, std::vector<uint16_t>& outIndices);
