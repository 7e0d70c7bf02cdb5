/*
 * Encodes interleaved float samples as Ogg Vorbis in memory and hands the finished bytes to Output
 * in a single write. The VorbisStream constructor sets up the encoder and queues the header
 * packets, Write feeds the samples in blocks and ends the stream, and Drain moves finished packets
 * into pages that Append copies into m_bytes. Ready must be true before Write is called, and
 * m_bytes holds a complete file only once Write has returned. Since Write also marks the end of
 * the stream, one object encodes one sound.
 */
#include "content/audio/Ogg.h"

#include "content/Output.h"
#include "content/Random.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace content {

namespace {

constexpr int BlockFrames = 4096;

class VorbisStream {
public:
    VorbisStream(int channels, float quality, int serial) {
        vorbis_info_init(&m_info);
        m_ready = vorbis_encode_init_vbr(&m_info, channels, SampleRate, quality) == 0;
        // After a refusal only m_info has been initialised, so m_ready also tells the destructor
        // to leave the other structures alone.
        if (!m_ready) {
            return;
        }
        vorbis_comment_init(&m_comment);
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, serial);

        ogg_packet header;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comments, &codebooks);
        ogg_stream_packetin(&m_stream, &header);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        ogg_page page;
        // The headers stand on pages of their own, as players expect.
        while (ogg_stream_flush(&m_stream, &page) != 0) {
            Append(page);
        }
    }

    ~VorbisStream() {
        if (m_ready) {
            // Teardown runs in reverse order of setup: the block and the analysis state point at
            // earlier structures, so m_info goes last.
            ogg_stream_clear(&m_stream);
            vorbis_block_clear(&m_block);
            vorbis_dsp_clear(&m_dsp);
            vorbis_comment_clear(&m_comment);
        }
        vorbis_info_clear(&m_info);
    }

    // The libvorbis structures own heap memory and point at one another, so a member-wise copy
    // would free the same memory twice.
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    bool Ready() const { return m_ready; }

    void Write(const std::vector<float>& interleaved, int channels) {
        // The division drops an incomplete last frame: 7 samples in stereo make 3 frames. The
        // channel count must be above zero and equal to the constructor's.
        const size_t frames = interleaved.size() / static_cast<size_t>(channels);
        for (size_t done = 0; done < frames;) {
            // 10000 frames go in as blocks of 4096, 4096 and 1808.
            const int count = static_cast<int>(std::min<size_t>(BlockFrames, frames - done));
            float** buffer = vorbis_analysis_buffer(&m_dsp, count);
            for (int i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // The encoder wants one array per channel, so this also splits the interleaved
                    // samples.
                    buffer[c][i] = std::clamp(interleaved[(done + i) * channels + c], -1.0f, 1.0f);
                }
            }
            vorbis_analysis_wrote(&m_dsp, count);
            Drain();
            done += static_cast<size_t>(count);
        }
        // A count of zero tells the encoder that the input is over. Without it the last blocks
        // would stay inside and no packet would carry the end mark.
        vorbis_analysis_wrote(&m_dsp, 0);
        Drain();
    }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    void Drain() {
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            // The packet argument is null because packets come out through the bitrate manager in
            // the loop below.
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) != 0) {
                ogg_stream_packetin(&m_stream, &packet);
                // The last packet carries the end-of-stream mark, which makes pageout flush.
                ogg_page page;
                while (ogg_stream_pageout(&m_stream, &page) != 0) {
                    Append(page);
                }
            }
        }
    }

    void Append(const ogg_page& page) {
        m_bytes.insert(m_bytes.end(), page.header, page.header + page.header_len);
        m_bytes.insert(m_bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
    std::vector<std::uint8_t> m_bytes;
    bool m_ready = false;
};

}  // namespace

bool WriteOgg(Output& output, std::string_view gamePath, const std::vector<float>& interleaved, int channels,
              float quality) {
    // The mask keeps the low 31 bits, so the serial is never negative.
    const int serial = static_cast<int>(Random(gamePath).Next() & 0x7fffffff);
    VorbisStream stream(channels, quality, serial);
    if (!stream.Ready()) {
        output.RecordFailure(std::string(gamePath) + ": the Vorbis encoder refused the settings");
        return false;
    }
    stream.Write(interleaved, channels);
    return output.WriteBytes(gamePath, stream.Bytes());
}

}  // namespace content
