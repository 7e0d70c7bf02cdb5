#pragma once

#include <string_view>
#include <vector>

namespace content {

class Output;

constexpr int SampleRate = 44100;

// Encodes interleaved samples (-1..1) as Ogg Vorbis with libvorbisenc at the given VBR quality
// (-0.1..1). The stream serial number comes from the path, so the bytes are the same every run.
bool WriteOgg(Output& output, std::string_view gamePath, const std::vector<float>& interleaved, int channels,
              float quality);

}  // namespace content
