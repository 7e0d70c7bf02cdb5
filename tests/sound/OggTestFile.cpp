/*
 * Makes the Ogg Vorbis inputs of the sound tests and reads them back. Samples, such as those from
 * MakeTone, go through WriteOggFile, which feeds them to the encoder in chunks and moves the
 * packets into Ogg pages on disk; SetLastGranule can then patch the length that such a file
 * claims. DecodeWholeFile runs the game's own decoder over the result, so a test can compare
 * playback with what the decoder yields and not with the input, which the lossy encoding has
 * changed.
 */
#include "tests/sound/OggTestFile.h"

#include "sound/OggDecoder.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

int ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return getpid();
#endif
}

void WritePage(FILE* file, const ogg_page& page) {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
}

// Has to run after every vorbis_analysis_wrote. It takes out each block that the encoder can
// complete so far; samples that do not fill one stay in dsp until more arrive or the end is
// marked.
void DrainPackets(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, FILE* file) {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            // Pageout hands over full pages only, so the last packets wait in the stream until
            // WriteOggFile flushes it.
            ogg_page page;
            while (ogg_stream_pageout(&stream, &page)) WritePage(file, page);
        }
    }
}

}  // namespace

// ctest runs each test in a process of its own, side by side: every process writes its own files.
std::string TestSoundPath(const std::string& name) {
    return testing::TempDir() + "kexo_sound_" + std::to_string(ProcessId()) + "_" + name;
}

bool WriteOggFile(const std::string& path, int channels, int rate, const std::vector<int16_t>& samples) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.6f) != 0) {
        std::fclose(file);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing ends the page after the three headers, because Vorbis in Ogg requires the audio to
    // begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) WritePage(file, page);

    const int frames = static_cast<int>(samples.size()) / channels;
    constexpr int Chunk = 4096;
    for (int start = 0; start < frames; start += Chunk) {
        const int count = std::min(Chunk, frames - start);
        float** planes = vorbis_analysis_buffer(&dsp, count);
        // The encoder wants one float array per channel in the range -1 to 1: a sample of 16384
        // becomes 0.5.
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) planes[c][i] = samples[(start + i) * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, count);
        DrainPackets(dsp, block, stream, file);
    }
    // A count of zero marks the end of the stream. Without it the encoder would hold back its last
    // blocks and the file would end early.
    vorbis_analysis_wrote(&dsp, 0);
    DrainPackets(dsp, block, stream, file);
    while (ogg_stream_flush(&stream, &page)) WritePage(file, page);

    // The block goes before the dsp state it was made from, and info goes last because the dsp
    // state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0;
}

bool SetLastGranule(const std::string& path, int64_t frames) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<unsigned char> bytes;
    unsigned char block[4096];
    size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + count);
    std::fclose(file);

    const unsigned char capture[4] = {'O', 'g', 'g', 'S'};
    // The last match should be the last page's header. Should the four letters turn up inside a
    // page body instead, the length check below refuses the file unless the sizes happen to add
    // up.
    const auto last = std::find_end(bytes.begin(), bytes.end(), capture, capture + 4);
    if (last == bytes.end() || bytes.end() - last < 27) return false;
    unsigned char* header = &*last;
    // Byte 26 counts the segments, and a table of their sizes follows the 27 fixed bytes. Three
    // segments of 255, 255 and 10 give a header of 30 bytes and a body of 520.
    const long headerBytes = 27 + header[26];
    long bodyBytes = 0;
    for (int i = 0; i < header[26]; ++i) bodyBytes += header[27 + i];
    if (bytes.end() - last != headerBytes + bodyBytes) return false;
    // The granule position is 8 bytes from offset 6, lowest byte first: for 2^30 frames header[9]
    // becomes 0x40 and the other seven 0.
    for (int b = 0; b < 8; ++b) header[6 + b] = static_cast<unsigned char>(static_cast<uint64_t>(frames) >> (8 * b));
    ogg_page page{header, headerBytes, header + headerBytes, bodyBytes};
    // The checksum covers the granule position, and libogg drops a page whose checksum does not
    // match. The page points into bytes, so the new sum lands in what is written back.
    ogg_page_checksum_set(&page);

    file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    return std::fclose(file) == 0;
}

std::vector<int16_t> MakeTone(int frames, int channels, float hz) {
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // Each channel has its own multiple of hz, 440 and 880 for example, so swapped
            // channels show up. Time is counted at 44100 frames a second whatever rate the file is
            // given later.
            const float phase = 6.2831853f * hz * (c + 1) * static_cast<float>(i) / 44100.0f;
            samples[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(12000.0f * std::sin(phase));
        }
    }
    return samples;
}

std::vector<int16_t> DecodeWholeFile(const std::string& path) {
    OggDecoder decoder;
    std::vector<int16_t> samples;
    if (!decoder.Open(path)) return samples;
    int16_t block[2048];
    for (;;) {
        // Read counts bytes, hence the halving. An error ends the loop just as the end of the data
        // does, and the samples read so far are returned.
        const int got = decoder.Read(reinterpret_cast<uint8_t*>(block), sizeof(block));
        if (got <= 0) break;
        samples.insert(samples.end(), block, block + got / 2);
    }
    return samples;
}
