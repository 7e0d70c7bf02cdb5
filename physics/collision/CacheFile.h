#pragma once

#include "core/Vec3.h"

#include <string>
#include <vector>

// A stored Model_ID matches the expected one within this.
constexpr float CacheIdTolerance = 0.00001f;

// A stored Model_ID of 0 matches any model, and an expected 0 (the land's segments after their own
// cache was read) takes whatever is stored; else the two must agree within CacheIdTolerance.
bool CacheIdMatches(float stored, float expected);

// What a reader made of a cache file's text.
enum class CacheRead {
    Taken,         // the data is in use
    Missing,       // no file, or an empty one
    OtherVersion,  // built for another version of the model
    Damaged,       // cut short, or holding values no model gives
};
// Reports a refused file (OtherVersion or Damaged) to the error log; the others are no fault.
void ReportCacheRead(const std::string& path, CacheRead read);

// Creates or truncates the cache file and writes the text with line feeds as they are; false when
// it cannot be written.
bool WriteCacheFile(const std::string& path, const std::string& text);

// A bounding sphere a model could have: finite, the radius not negative. Land queries visit the
// cells around the radius, so a damaged one would cost unbounded work.
bool SphereSound(float radius, Vec3 centre);
bool PointsFinite(const std::vector<Vec3>& points);
