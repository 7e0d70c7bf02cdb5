#include "physics/collision/CacheFile.h"

#include "core/GamePath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

bool WriteCacheFile(const std::string& path, const std::string& text) {
    FILE* file = OpenGamePath(path, "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

namespace {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool SphereSound(float radius, Vec3 centre) { return std::isfinite(radius) && radius >= 0.0f && IsFinite(centre); }

bool PointsFinite(const std::vector<Vec3>& points) { return std::all_of(points.begin(), points.end(), IsFinite); }
