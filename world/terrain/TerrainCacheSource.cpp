#include "world/terrain/TerrainCacheSource.h"

#include "core/ByteStream.h"
#include "core/DataFault.h"
#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "core/TextUtil.h"
#include "model/FileBytes.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr uint32_t kSourceMagic = 0x314E5253;  // "SRN1"

// The size and FNV-1a hash of a file's bytes.
struct Measure {
    uint64_t size = 0;
    uint64_t hash = 0;
    bool operator==(const Measure& other) const { return size == other.size && hash == other.hash; }
};

Measure Measured(const std::string& bytes) {
    Measure measure;
    measure.size = bytes.size();
    measure.hash = 14695981039346656037ull;
    for (const char c : bytes) {
        measure.hash = (measure.hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return measure;
}

struct Record {
    std::string modelPath;
    Measure model;
};

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    PutU32(out, static_cast<uint32_t>(v));
    PutU32(out, static_cast<uint32_t>(v >> 32));
}

uint64_t ReadU64(ByteReader& in) {
    const uint64_t low = in.U32();
    return low | static_cast<uint64_t>(in.U32()) << 32;
}

std::string SourcePath(const std::string& cachePath) { return cachePath + ".source"; }

// False when the record cannot be read whole.
bool ReadRecord(const std::string& cachePath, Record& record) {
    std::string bytes;
    if (!ReadFileBytes(SourcePath(cachePath), bytes)) {
        return false;
    }
    ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (in.U32() != kSourceMagic) {
        return false;
    }
    record.model.size = ReadU64(in);
    record.model.hash = ReadU64(in);
    const uint16_t length = in.U16();
    const uint8_t* path = in.Take(length);
    if (!path || in.Remaining() != 0) {
        return false;
    }
    record.modelPath.assign(reinterpret_cast<const char*>(path), length);
    return true;
}

// Paths as Windows takes them: either separator, any case.
std::string Folded(const std::string& path) {
    std::string folded = ToLower(path);
    for (char& c : folded) {
        if (c == '/') c = '\\';
    }
    return folded;
}

}  // namespace

void RemoveTerrainCacheSource(const std::string& cachePath) {
    std::remove(ToNativePath(SourcePath(cachePath)).c_str());
}

void WriteTerrainCacheSource(const std::string& modelPath, const std::string& cachePath) {
    std::string model;
    if (modelPath.size() > UINT16_MAX || !ReadFileBytes(modelPath, model)) {
        return;
    }
    const Measure land = Measured(model);
    std::vector<uint8_t> out;
    PutU32(out, kSourceMagic);
    PutU64(out, land.size);
    PutU64(out, land.hash);
    PutU16(out, static_cast<uint16_t>(modelPath.size()));
    PutBytes(out, modelPath.data(), modelPath.size());
    if (FILE* file = OpenGamePath(SourcePath(cachePath), "wb")) {
        std::fwrite(out.data(), 1, out.size(), file);
        std::fclose(file);
    }
}

bool TerrainCacheIsOwn(const std::string& modelPath, const std::string& cachePath) {
    std::string model;
    if (!ReadFileBytes(modelPath, model)) {
        return true;
    }
    Record record;
    if (!ReadRecord(cachePath, record)) {
        ReportDataFault(cachePath, 0, "the cache does not record the land it was built from; it is built again");
        return false;
    }
    if (record.model == Measured(model)) {
        return true;
    }
    if (Folded(record.modelPath) != Folded(modelPath)) {
        ReportDataFault(cachePath, 0,
                        "the cache was built from another land, " + record.modelPath + "; it is built again");
    } else {
        ReportRefusedCache(cachePath, CacheRefusal::OtherVersion);
    }
    return false;
}
