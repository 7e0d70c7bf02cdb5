/*
 * Measures files by size and hash, and keeps the measures with the source path in a small binary
 * record beside a cache. Writer and reader share one field order: magic, file count, size and hash
 * per file, path length, path. The reader accepts a record only when it ends exactly after the
 * path, so a shortened or lengthened one is refused.
 */
#include "model/CacheSource.h"

#include "core/ByteStream.h"
#include "core/GamePath.h"
#include "model/FileBytes.h"

#include <cstdio>
#include <limits>

namespace {

// "SRN2": the record of several measures. The first records ("SRN1") held the source's alone and
// read as none, so that their caches are built once more and recorded whole.
constexpr uint32_t kSourceMagic = 0x324E5253;

std::string SourcePath(const std::string& cachePath) { return cachePath + ".source"; }

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    PutU32(out, static_cast<uint32_t>(v));
    PutU32(out, static_cast<uint32_t>(v >> 32));
}

// The low half is read in its own statement: the operands of | have no fixed order of evaluation,
// so two reads in one expression could swap the halves.
uint64_t ReadU64(ByteReader& in) {
    const uint64_t low = in.U32();
    return low | static_cast<uint64_t>(in.U32()) << 32;
}

}  // namespace

FileMeasure MeasureBytes(const std::string& bytes) {
    FileMeasure measure;
    measure.size = bytes.size();
    measure.hash = 14695981039346656037ull;
    // The cast keeps a byte above 127 from being sign-extended: as a signed char, 0xFF would flip
    // all 64 bits of the hash instead of the low eight.
    for (const char c : bytes) {
        measure.hash = (measure.hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return measure;
}

bool MeasureFile(const std::string& path, FileMeasure& measure) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        return false;
    }
    measure = MeasureBytes(bytes);
    return true;
}

void RemoveCacheSource(const std::string& cachePath) { std::remove(ToNativePath(SourcePath(cachePath)).c_str()); }

void WriteCacheSource(const std::string& cachePath, const CacheSource& source) {
    // The count is stored in one byte and the path length in two, so more than 255 files or 65535
    // path bytes give no record rather than one with cut numbers.
    if (source.path.size() > std::numeric_limits<uint16_t>::max() ||
        source.files.size() > std::numeric_limits<uint8_t>::max()) {
        return;
    }
    std::vector<uint8_t> out;
    PutU32(out, kSourceMagic);
    PutU8(out, static_cast<uint8_t>(source.files.size()));
    for (const FileMeasure& file : source.files) {
        PutU64(out, file.size);
        PutU64(out, file.hash);
    }
    PutU16(out, static_cast<uint16_t>(source.path.size()));
    PutBytes(out, source.path.data(), source.path.size());
    if (FILE* file = OpenGamePath(SourcePath(cachePath), "wb")) {
        std::fwrite(out.data(), 1, out.size(), file);
        std::fclose(file);
    }
}

bool ReadCacheSource(const std::string& cachePath, CacheSource& source) {
    std::string bytes;
    if (!ReadFileBytes(SourcePath(cachePath), bytes)) {
        return false;
    }
    ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (in.U32() != kSourceMagic) {
        return false;
    }
    // The count is a single byte, so even a damaged record makes at most 255 entries here.
    source.files.resize(in.U8());
    for (FileMeasure& file : source.files) {
        file.size = ReadU64(in);
        file.hash = ReadU64(in);
    }
    const uint16_t length = in.U16();
    const uint8_t* path = in.Take(length);
    // On this failure source.files has already been overwritten while source.path is untouched;
    // use the result only when true is returned.
    if (!path || in.Remaining() != 0) {
        return false;
    }
    source.path.assign(reinterpret_cast<const char*>(path), length);
    return true;
}
