// Ogg Vorbis encoding of the synthesised sounds. The encoder's output depends only on the samples, the
// quality and the stream serial number (no time or random serial goes in), so the pack stays the same
// from build to build.
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "SoundSynth.h"

namespace contentgen {

namespace {

void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// An encoded file read back from memory by the reference decoder.
struct MemoryFile {
    // Borrowed, not owned: the vector must outlive the decoder that reads through it.
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;

    // Follows the fread contract the decoder expects: it copies what is left, up to size * count
    // bytes, and returns whole items. At the end n is 0, which reads as end of file.
    static std::size_t read(void* into, std::size_t size, std::size_t count, void* self) {
        auto* f = static_cast<MemoryFile*>(self);
        const std::size_t n = std::min(size * count, f->bytes->size() - f->at);
        std::memcpy(into, f->bytes->data() + f->at, n);
        f->at += n;
        return size ? n / size : 0;
    }
};

}  // namespace

// Decodes the whole file and takes the largest absolute sample of channel 0, which is enough for
// the mono streams encodeOggVorbis makes. A file that can't be opened gives 0, the same as
// silence.
double decodedPeak(const std::vector<std::uint8_t>& file) {
    MemoryFile memory{&file};
    OggVorbis_File vf;
    // With no seek callback the decoder reads once from front to back; with no close callback the
    // memory stays the caller's.
    const ov_callbacks callbacks{&MemoryFile::read, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return 0;
    double peak = 0;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // 0 is the end and a negative value an error; both keep the peak found so far.
        if (n <= 0) break;
        for (long i = 0; i < n; ++i) peak = std::max(peak, static_cast<double>(std::fabs(pcm[0][i])));
    }
    ov_clear(&vf);
    return peak;
}

std::vector<std::uint8_t> encodeOggVorbis(const std::vector<float>& samples, int rate, float quality,
                                          int serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    // One channel at a variable bit rate steered by quality. On refusal nothing but info has been
    // set up, so it is the one thing to clear before the throw.
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses rate " + std::to_string(rate));
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::vector<std::uint8_t> out;
    ogg_packet identity, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identity, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identity);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The audio starts on a page of its own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    constexpr std::size_t kChunk = 4096;
    std::size_t done = 0;
    bool ended = false;
    while (!ended) {
        // 10000 samples go in as 4096, 4096 and 1808, then a fourth pass finds n at 0 and closes
        // the stream. Empty input goes straight to that closing pass.
        const std::size_t n = std::min(kChunk, samples.size() - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[done + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // With the input used up n stays 0, so a stream that gave no end page must leave the loop
        // here, after its remaining data is flushed.
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) append(out, page);
            ended = true;
        }
    }

    // The parts go in reverse order of their setup: the block and the dsp state lean on info,
    // which is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace contentgen
