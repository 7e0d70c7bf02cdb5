/*
 * Ties a terrain's segment cache to the model file and the collision grid it was made with.
 * WriteTerrainCacheSource stores the measures of both files beside the cache, and
 * TerrainCacheIsOwn measures them again later and compares. Both functions rely on the same order
 * in the record.
 */
#include "world/terrain/TerrainCacheSource.h"

#include "core/DataFault.h"
#include "core/TextUtil.h"
#include "model/CacheSource.h"

namespace {

// Paths as Windows takes them: either separator, any case.
std::string Folded(const std::string& path) {
    std::string folded = ToLower(path);
    for (char& c : folded) {
        if (c == '/') c = '\\';
    }
    return folded;
}

}  // namespace

void WriteTerrainCacheSource(const std::string& modelPath, const std::string& cachePath, const std::string& gridPath) {
    CacheSource source;
    source.path = modelPath;
    // Slot 0 is the model and slot 1 the collision grid; TerrainCacheIsOwn reads them by these
    // positions.
    source.files.resize(2);
    if (MeasureFile(modelPath, source.files[0]) && MeasureFile(gridPath, source.files[1])) {
        WriteCacheSource(cachePath, source);
    }
}

bool TerrainCacheIsOwn(const std::string& modelPath, const std::string& cachePath, const std::string& gridPath) {
    FileMeasure model;
    if (!MeasureFile(modelPath, model)) {
        return true;
    }
    CacheSource record;
    if (!ReadCacheSource(cachePath, record) || record.files.size() != 2) {
        ReportDataFault(cachePath, 0, "the cache does not record the land it was built from; it is built again");
        return false;
    }
    if (record.files[0] != model) {
        // The path only chooses the message. A model with the recorded measure passes under any
        // path, and "Land/A.x" and "land\a.x" count as the same one.
        if (Folded(record.path) != Folded(modelPath)) {
            ReportDataFault(cachePath, 0,
                            "the cache was built from another land, " + record.path + "; it is built again");
        } else {
            ReportRefusedCache(cachePath, CacheRefusal::OtherVersion);
        }
        return false;
    }
    FileMeasure grid;
    if (!MeasureFile(gridPath, grid)) {
        return false;
    }
    if (grid != record.files[1]) {
        ReportDataFault(gridPath, 0,
                        "the collision grid was not built with the land's segment cache; both are built again");
        return false;
    }
    return true;
}
