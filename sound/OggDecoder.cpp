/*
 * Wraps one vorbisfile stream over a C file. Open passes the file to vorbisfile through a table of
 * stdio callbacks, and after a successful open ov_clear closes it through that same table. The
 * open flag guards the calls, so a closed decoder reports zero channels, rate and frames and reads
 * nothing.
 */
#include "sound/OggDecoder.h"

#include "core/GamePath.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstdio>

namespace {

size_t ReadFile(void* destination, size_t size, size_t count, void* source) {
    return std::fread(destination, size, count, static_cast<FILE*>(source));
}

int SeekFile(void* source, ogg_int64_t offset, int whence) {
    return std::fseek(static_cast<FILE*>(source), static_cast<long>(offset), whence);
}

int CloseFile(void* source) { return std::fclose(static_cast<FILE*>(source)); }

long TellFile(void* source) { return std::ftell(static_cast<FILE*>(source)); }

constexpr ov_callbacks FileCallbacks = {&ReadFile, &SeekFile, &CloseFile, &TellFile};

}  // namespace

OggDecoder::OggDecoder() : file(new OggVorbis_File()) {}

OggDecoder::~OggDecoder() { Clear(); }

bool OggDecoder::Open(const std::string& gamePath) {
    Clear();
    FILE* source = OpenGamePath(gamePath, "rb");
    if (!source) return false;
    if (ov_open_callbacks(source, file.get(), nullptr, 0, FileCallbacks) != 0) {
        // A rejected stream leaves its file to the caller.
        std::fclose(source);
        return false;
    }
    open = true;
    return true;
}

void OggDecoder::Clear() {
    if (!open) return;
    ov_clear(file.get());
    open = false;
}

int OggDecoder::Channels() {
    if (!open) return 0;
    const vorbis_info* info = ov_info(file.get(), -1);
    return info ? info->channels : 0;
}

int OggDecoder::Rate() {
    if (!open) return 0;
    const vorbis_info* info = ov_info(file.get(), -1);
    return info ? static_cast<int>(info->rate) : 0;
}

int64_t OggDecoder::TotalFrames() {
    if (!open) return 0;
    // Link -1 means the whole physical stream here, while in ov_info it means the current logical
    // one. A negative result is an error code and counts as no frames.
    const ogg_int64_t frames = ov_pcm_total(file.get(), -1);
    return frames < 0 ? 0 : frames;
}

int OggDecoder::TotalBytes() {
    const int64_t frameBytes = int64_t{Channels()} * 2;
    const int64_t frames = TotalFrames();
    // Dividing the limit keeps the product from overflowing: stereo takes 4 bytes a frame, so more
    // than 536870911 frames are refused. A closed decoder has 0 bytes a frame and also gives -1.
    if (frameBytes <= 0 || frames > INT_MAX / frameBytes) return -1;
    return static_cast<int>(frames * frameBytes);
}

int OggDecoder::Read(uint8_t* destination, int bytes) {
    if (!open || bytes <= 0) return 0;
    int section = 0;
    // One call may return far less than was asked, so a caller that needs a full range has to
    // loop.
    const long got = ov_read(file.get(), reinterpret_cast<char*>(destination), bytes, 0, 2, 1, &section);
    return got > 0 ? static_cast<int>(got) : 0;
}

bool OggDecoder::Seek(int64_t frame) { return open && ov_pcm_seek(file.get(), frame) == 0; }
