/*
 * Keeps a binary copy of a parsed text model under "gen" and decides whether that copy may stand
 * in for the text. A lookup first compares the stored RandomID, then the record of source bytes,
 * and decodes the whole file when both agree; the decoded description is then built into a Bone
 * tree. Writing goes the other way, from tree to description to bytes, with the source record
 * saved after the cache file is complete.
 */
#include "model/BmbmCache.h"

#include "core/DataFault.h"
#include "core/FileUtil.h"
#include "core/GamePath.h"
#include "model/BmbmFormat.h"
#include "model/FileBytes.h"
#include "model/MbmParser.h"
#include "model/MeshRecordTools.h"
#include "model/ModelBuilder.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace BmbmCache {

// "data\\models\\x.mbm" becomes "gen\\data\\models\\x.bmbm". An empty result is a valid answer:
// ReadOwn and Write both return false for it.
std::string PathFor(const std::string& modelPath) {
    // The cache follows the model's path under "gen": a path that climbs out of its folders (or
    // starts at a root or a drive) would put the cache anywhere on the disk.
    if (!IsContainedTexturePath(modelPath)) {
        ReportDataFault(modelPath, 0, "the model's path leads out of the game's folders; no binary cache is kept");
        return {};
    }
    return "gen\\" + StripExtension(modelPath) + ".bmbm";
}

// Reads just the eight header bytes. When the file does not open, read stays 0 and the length test
// below turns that into NaN.
float ProbeRandomID(const std::string& path) {
    uint8_t header[BmbmHeaderSize] = {};
    std::size_t read = 0;
    if (FILE* file = OpenGamePath(path, "rb")) {
        read = std::fread(header, 1, sizeof header, file);
        std::fclose(file);
    }
    // Put together byte by byte, so the host's byte order does not matter: 35 05 00 00 in hex
    // gives 53 + 5 * 256 = 1333. The top byte is cast first because shifting an int by 24 could
    // reach its sign bit.
    const uint32_t magic = header[0] | header[1] << 8 | header[2] << 16 | static_cast<uint32_t>(header[3]) << 24;
    if (read < BmbmHeaderSize || magic != BmbmMagic) {
        // Not a random draw: whether a cache file exists must not move the game's random sequence.
        return std::numeric_limits<float>::quiet_NaN();
    }
    const uint32_t bits = header[4] | header[5] << 8 | header[6] << 16 | static_cast<uint32_t>(header[7]) << 24;
    float stored;
    std::memcpy(&stored, &bits, sizeof stored);
    return stored;
}

bool Read(const std::string& path, bool keyFlag, MbmOutput& output) {
    std::string bytes;
    ModelDescription model;
    if (!ReadFileBytes(path, bytes) ||
        !DecodeBmbm(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), model) || model.root < 0 ||
        !VerticesWithinReach(model) || !BonesWithinReach(model)) {
        return false;
    }
    // The cache of "data\\models\\x.mbm" lies in "gen\\data\\models\\": textures come from the model's folder.
    MeshUpload upload;
    upload.writeOnly = !keyFlag;
    upload.strict = true;
    const std::string prefix = "gen\\";
    upload.textureFolder =
        GetDirectory(path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path);
    Bone* root = BuildBoneTree(model, upload);
    if (!root) {
        return false;
    }
    output.root = root;
    return true;
}

bool ReadOwn(const std::string& path, const CacheSource& source, float randomId, bool keyFlag, MbmOutput& output) {
    if (path.empty() || GetFileLength(path) <= 0) {
        return false;
    }
    const float storedId = ProbeRandomID(path);
    // Tested before the comparison below: NaN differs from every number, so a damaged header would
    // otherwise be told as another version.
    if (std::isnan(storedId)) {
        ReportRefusedCache(path, CacheRefusal::Damaged);
        return false;
    }
    if (storedId != randomId) {
        ReportRefusedCache(path, CacheRefusal::OtherVersion);
        return false;
    }
    CacheSource record;
    if (!ReadCacheSource(path, record) || record.files.size() != 1) {
        ReportDataFault(path, 0, "the cache does not record the model it was built from; it is built again");
        return false;
    }
    if (record.files != source.files) {
        ReportRefusedCache(path, CacheRefusal::OtherVersion);
        return false;
    }
    if (!Read(path, keyFlag, output)) {
        ReportRefusedCache(path, CacheRefusal::Damaged);
        return false;
    }
    return true;
}

bool Write(const std::string& path, const MbmOutput& output, const CacheSource& source) {
    ModelDescription model;
    std::vector<uint8_t> bytes;
    // The whole file is encoded in memory before the disk is touched, so a tree that cannot be
    // encoded leaves the earlier cache and its record alone.
    if (path.empty() || !DescribeBoneTree(output.root, model) || !EncodeBmbm(model, output.RandomID, bytes)) {
        return false;
    }
    CreateDirectories(path);
    // The old record goes before the file is overwritten. If writing stops halfway, no record
    // vouches for the partial file.
    RemoveCacheSource(path);
    FILE* file = OpenGamePath(path, "wb");
    if (!file) {
        return false;
    }
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    // fclose stands first in the test so that the file is closed even after a short write; it also
    // reports bytes that failed to leave the buffer.
    if (std::fclose(file) != 0 || written != bytes.size()) {
        return false;
    }
    WriteCacheSource(path, source);
    return true;
}

}  // namespace BmbmCache
