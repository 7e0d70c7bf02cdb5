#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct OggVorbis_File;

// One vorbisfile decoder over a file that the game opens itself; vorbisfile reads it through
// callbacks, so no C runtime file handle is handed across libraries. Every operation on a
// decoder that is not open does nothing and reads nothing.
// Why a sound's file cannot be played, as the error log tells it.
inline constexpr const char* kNoOggVorbis =
    "the file is missing, empty, cut short or not Ogg Vorbis; the sound stays silent";
inline constexpr const char* kUncountedLength = "the stream's length cannot be counted; the sound stays silent";

class OggDecoder {
public:
    OggDecoder();
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // Opens the game path; false when the file is missing or not Ogg Vorbis.
    bool Open(const std::string& gamePath);
    // Closes the stream and its file (ov_clear); safe to call again.
    void Clear();
    bool IsOpen() const { return open; }

    int Channels();
    int Rate();
    int64_t TotalFrames();
    // The whole stream as 16-bit samples of all its channels, in bytes; -1 when a sound item's int
    // cannot count them (the last page's granule position, which gives the length, may claim anything).
    int TotalBytes();
    // Decodes up to bytes of 16-bit signed little-endian PCM; returns the bytes decoded, 0 at the
    // end of the stream or on an error.
    int Read(uint8_t* destination, int bytes);
    // Moves to a sample frame; false when the stream cannot seek there.
    bool Seek(int64_t frame);

private:
    std::unique_ptr<OggVorbis_File> file;
    bool open = false;
};
