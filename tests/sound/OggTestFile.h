#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small Ogg Vorbis files that the sound tests write for themselves.

// A path in the test's temporary folder.
std::string TestSoundPath(const std::string& name);

// Encodes interleaved 16-bit samples (frames x channels) as Ogg Vorbis; false on failure.
bool WriteOggFile(const std::string& path, int channels, int rate, const std::vector<int16_t>& samples);

// Rewrites the granule position of the file's last page (with its checksum), so that the file
// claims to hold this many frames; false when the file is not what WriteOggFile writes.
bool SetLastGranule(const std::string& path, int64_t frames);

// frames x channels samples of a tone whose channels differ, loud enough to survive encoding.
std::vector<int16_t> MakeTone(int frames, int channels, float hz);

// Every sample the game's decoder reads from the file, interleaved.
std::vector<int16_t> DecodeWholeFile(const std::string& path);
