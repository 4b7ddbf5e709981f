// RIFF WAVE and Ogg Vorbis writers of the baker (see BakeSoundsCodec.h).
#include "BakeSoundsCodec.h"

#include "Bake.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Appends `v` as four bytes, low byte first, as RIFF requires: 16 becomes 10 00 00 00.
void put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back((uint8_t)(v >> (8 * i)));
}

// Appends `v` as two bytes, low byte first.
void put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
}

// Copies exactly four characters of `tag` and no terminator, so each tag must be four letters
// long, as "fmt " is with its space.
void putTag(std::vector<uint8_t>& b, const char* tag)
{
    b.insert(b.end(), tag, tag + 4);
}

// Scales by 32767 and rounds, clamping whatever lands outside the 16-bit range: 1.0 gives 32767,
// -1.0 gives -32767, and 1.2 rounds to 39320, which is clamped to 32767.
int16_t toPcm(float v)
{
    double x = std::lround((double)v * 32767.0);
    if (x > 32767.0)
        x = 32767.0;
    if (x < -32768.0)
        x = -32768.0;
    return (int16_t)x;
}

// The decoder reads the encoded bytes from memory.
struct MemoryStream {
    const std::vector<uint8_t>* bytes;
    size_t position;
};

// Reads the way fread does for the decoder: it copies only whole items and returns their count.
// With size 1, count 4096 and 100 bytes left, it returns 100 and the cursor reaches the end. A
// size of zero reads nothing.
size_t readMemory(void* out, size_t size, size_t count, void* source)
{
    MemoryStream* m = static_cast<MemoryStream*>(source);
    size_t n = size ? std::min(size * count, m->bytes->size() - m->position) / size : 0;
    memcpy(out, m->bytes->data() + m->position, n * size);
    m->position += n * size;
    return n;
}

// An Ogg page is stored as its header bytes followed by its body bytes.
void appendPage(std::vector<uint8_t>* out, const ogg_page& page)
{
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

// Writes a 44-byte header followed by two bytes per sample.
std::vector<uint8_t> bakeWaveBytes(const float* samples, size_t count, int rate)
{
    uint32_t dataSize = (uint32_t)(count * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataSize);
    putTag(b, "RIFF");
    // The RIFF size counts everything after its own eight bytes: "WAVE" (4), the fmt chunk (8 +
    // 16) and the data chunk (8 + dataSize). For 1000 samples that is 2036.
    put32(b, 4 + (8 + 16) + (8 + dataSize));
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);                  // PCM
    put16(b, 1);                  // mono
    put32(b, (uint32_t)rate);
    // Each mono 16-bit frame is two bytes.
    put32(b, (uint32_t)rate * 2);  // byte rate
    put16(b, 2);                  // block align
    put16(b, 16);                 // bits per sample
    putTag(b, "data");
    put32(b, dataSize);
    for (size_t i = 0; i < count; ++i)
        put16(b, (uint16_t)toPcm(samples[i]));
    return b;
}

bool bakeVorbisBytes(const float* interleaved, size_t frames, int channels, int rate, float quality, int serial,
                     std::vector<uint8_t>* out)
{
    out->clear();
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        fprintf(stderr, "bake: vorbis encoder refuses %d channels at %d Hz\n", channels, rate);
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The caller's serial goes into every page header, so the same input and serial give the same
    // bytes.
    ogg_stream_init(&os, serial);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing right after the three header packets ends their pages, so the audio packets start
    // on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0)
        appendPage(out, page);

    const size_t chunk = 1024;
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        // The input is fed in chunks of up to 1024 frames. Once all frames are written, n is 0,
        // which is also the case on the first pass when `frames` is 0.
        size_t n = frames - done < chunk ? frames - done : chunk;
        if (n == 0) {
            // Writing zero frames tells the encoder the input has ended, so it emits its last
            // packets, the final one marking end of stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            // The encoder takes one buffer per channel, so the input is deinterleaved: channel c
            // of frame i is at interleaved[i * channels + c].
            float** buf = vorbis_analysis_buffer(&vd, (int)n);
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buf[c][i] = interleaved[(done + i) * channels + c];
            vorbis_analysis_wrote(&vd, (int)n);
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // pageout only returns a page once it is full. The end-of-stream page stops the
                // loop.
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            // The encoder has drained; push out whatever the stream still holds.
            while (ogg_stream_flush(&os, &page) != 0)
                appendPage(out, page);
            eos = true;
        }
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

// The decoder gets only a read callback, so it treats the stream as unseekable and reads it from
// start to end once. A failed open or any negative read yields -1.
double bakeVorbisPeak(const std::vector<uint8_t>& bytes)
{
    MemoryStream source{&bytes, 0};
    ov_callbacks callbacks = {readMemory, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0)
        return -1.0;
    double peak = 0.0;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // n counts frames per channel, at most 4096 per call.
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            peak = -1.0;
            break;
        }
        if (n == 0)
            break;
        for (int c = 0; c < ov_info(&file, -1)->channels; ++c)
            for (long i = 0; i < n; ++i)
                peak = std::max(peak, (double)std::fabs(pcm[c][i]));
    }
    ov_clear(&file);
    return peak;
}

// When the path cannot be joined, nothing is encoded or written and the result is false.
bool bakeWriteWave(const char* dir, const char* name, const float* samples, size_t count, int rate)
{
    char path[4096];
    if (!bakeJoinPath(path, sizeof(path), dir, name))
        return false;
    std::vector<uint8_t> bytes = bakeWaveBytes(samples, count, rate);
    return bakeWriteFile(path, bytes.data(), bytes.size());
}

bool bakeWriteVorbis(const char* dir, const char* name, const float* interleaved, size_t frames, int channels,
                     int rate, float quality, int serial)
{
    char path[4096];
    if (!bakeJoinPath(path, sizeof(path), dir, name))
        return false;
    std::vector<uint8_t> bytes;
    if (!bakeVorbisBytes(interleaved, frames, channels, rate, quality, serial, &bytes))
        return false;
    return bakeWriteFile(path, bytes.data(), bytes.size());
}
