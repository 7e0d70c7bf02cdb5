/*
 * Writes cache text to disk, tests values read back from it and passes refused files on to the
 * error report.
 */
#include "physics/collision/CacheFile.h"

#include "core/DataFault.h"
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
    // The file is closed even after a short write, and a failed close counts too, since buffered
    // text may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

namespace {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool SphereSound(float radius, Vec3 centre) { return std::isfinite(radius) && radius >= 0.0f && IsFinite(centre); }

bool PointsFinite(const std::vector<Vec3>& points) { return std::all_of(points.begin(), points.end(), IsFinite); }

bool CacheIdMatches(float stored, float expected) {
    // A NaN fails every comparison here, so it is refused unless the other value is 0.
    return stored == 0.0f || expected == 0.0f || std::fabs(stored - expected) <= CacheIdTolerance;
}

void ReportCacheRead(const std::string& path, CacheRead read) {
    if (read == CacheRead::OtherVersion) {
        ReportRefusedCache(path, CacheRefusal::OtherVersion);
    } else if (read == CacheRead::Damaged) {
        ReportRefusedCache(path, CacheRefusal::Damaged);
    }
}
