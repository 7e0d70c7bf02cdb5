#pragma once

#include "core/Vec3.h"

#include <string>
#include <vector>

// A stored Model_ID matches the expected one within this.
constexpr float CacheIdTolerance = 0.00001f;

// Creates or truncates the cache file and writes the text with line feeds as they are; false when
// it cannot be written.
bool WriteCacheFile(const std::string& path, const std::string& text);

// A bounding sphere a model could have: finite, the radius not negative. Land queries visit the
// cells around the radius, so a damaged one would cost unbounded work.
bool SphereSound(float radius, Vec3 centre);
bool PointsFinite(const std::vector<Vec3>& points);
