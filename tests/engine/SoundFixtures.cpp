/*
 * Builds test audio and drives a loopback sound device. WaveBuilder appends RIFF chunks to
 * m_chunks, and build() prefixes the RIFF header with either a computed size or the one given to
 * riffSize. tone produces interleaved samples, and encodeOgg turns them into Ogg Vorbis pages
 * through libvorbis and libogg. useLoopback pairs the loopback device with a clock held in
 * g_heldClockNs, which only advanceClock moves. render alternates device renders with waits on the
 * sound thread's pass counter, and peak, firstAudible and lastAudible read the left channel of the
 * result.
 */
#include "SoundFixtures.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "ZMiscTools.h"
#include "ZSoundDevice.h"

namespace SoundFixtures {

namespace {

// Writes the low 16 bits little-endian, low byte first, as RIFF expects; higher bits are dropped,
// so 0x12345678 gives 78 56.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// 0x00010002 is written as 02 00 01 00.
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The sound thread reads it on every pass.
std::atomic<uint64_t> g_heldClockNs{0};

// Passed to ZMiscTools::setClockSource by useLoopback; the value counts nanoseconds from 0 and
// changes only through advanceClock.
uint64_t heldClock()
{
    return g_heldClockNs.load();
}

// With flush true, ogg_stream_flush emits every buffered packet even onto a page that is not full,
// while pageout emits only full pages; each page is copied as header then body, which is its byte
// layout in the file.
void appendPages(ogg_stream_state* stream, std::vector<uint8_t>& out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(stream, &page) : ogg_stream_pageout(stream, &page)) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}

}  // namespace

WaveBuilder& WaveBuilder::chunkClaiming(const char* id, uint32_t claimed,
                                        const std::vector<uint8_t>& body)
{
    m_chunks.insert(m_chunks.end(), id, id + 4);
    put32(m_chunks, claimed);
    m_chunks.insert(m_chunks.end(), body.begin(), body.end());
    return *this;
}

WaveBuilder& WaveBuilder::chunk(const char* id, const std::vector<uint8_t>& body)
{
    return chunkClaiming(id, static_cast<uint32_t>(body.size()), body);
}

WaveBuilder& WaveBuilder::format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                                 size_t extra)
{
    std::vector<uint8_t> body;
    put16(body, tag);
    put16(body, channels);
    put32(body, rate);
    // The byte rate and block align follow from the format: 44100 Hz stereo 16-bit gives 176400
    // and 4.
    put32(body, rate * channels * bits / 8);
    put16(body, static_cast<uint16_t>(channels * bits / 8));
    put16(body, bits);
    body.resize(body.size() + extra, 0);
    return chunk("fmt ", body);
}

WaveBuilder& WaveBuilder::formatExtensible(uint16_t channels, uint32_t rate, uint16_t bits,
                                           uint16_t subTag)
{
    // The body is padded to 40 bytes: 16 standard bytes, the 2-byte size 22, and then 22 bytes of
    // extension, of which the valid bits, mask and subTag fill 8 and the resize zeroes the
    // remaining 14.
    std::vector<uint8_t> body;
    put16(body, 0xFFFE);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * channels * bits / 8);
    put16(body, static_cast<uint16_t>(channels * bits / 8));
    put16(body, bits);
    put16(body, 22);    // size of what follows
    put16(body, bits);  // valid bits
    put32(body, 0);     // channel mask
    put16(body, subTag);
    body.resize(40, 0);  // rest of the sub-format's identifier
    return chunk("fmt ", body);
}

WaveBuilder& WaveBuilder::data(size_t bytes)
{
    std::vector<uint8_t> body(bytes);
    for (size_t i = 0; i < bytes; ++i)
        body[i] = static_cast<uint8_t>(i * 7 + 1);
    return chunk("data", body);
}

WaveBuilder& WaveBuilder::riffSize(uint32_t size)
{
    m_riffSizeSet = true;
    m_riffSize = size;
    return *this;
}

std::vector<uint8_t> WaveBuilder::build() const
{
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // Without riffSize, the size counts the WAVE tag plus every chunk byte, which is the file
    // length minus the 8-byte RIFF header; riffSize stores any value, even one that disagrees.
    put32(out, m_riffSizeSet ? m_riffSize : static_cast<uint32_t>(4 + m_chunks.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), m_chunks.begin(), m_chunks.end());
    return out;
}

std::vector<uint8_t> monoWave(const std::vector<int16_t>& samples, uint32_t rate)
{
    std::vector<uint8_t> body;
    for (int16_t s : samples)
        put16(body, static_cast<uint16_t>(s));
    return WaveBuilder().format(1, 1, rate, 16).chunk("data", body).build();
}

std::vector<int16_t> tone(int64_t frames, int32_t channels, int32_t period, double amplitude)
{
    std::vector<int16_t> out(static_cast<size_t>(frames * channels));
    const double pi = 3.14159265358979323846;
    for (int64_t i = 0; i < frames; ++i) {
        // i % period restarts the phase each period, and every channel of a frame gets the same
        // value; with period 4 and amplitude 1 the frames are 0, 32767, 0, -32767.
        double v = amplitude * 32767.0 * std::sin(2.0 * pi * static_cast<double>(i % period) / period);
        for (int32_t c = 0; c < channels; ++c)
            out[static_cast<size_t>(i * channels + c)] = static_cast<int16_t>(std::lround(v));
    }
    return out;
}

std::vector<uint8_t> encodeOgg(const std::vector<int16_t>& samples, int32_t channels,
                               int32_t rate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(0, vorbis_encode_init_vbr(&info, channels, rate, 0.6f));
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    appendPages(&stream, out, true);

    size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    for (;;) {
        // Feeds at most 1024 frames per step, so 2500 frames go in as 1024, 1024 and 452, followed
        // by a final step of 0.
        size_t count = frames - done < 1024 ? frames - done : 1024;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                for (int32_t c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
            }
        }
        // Writing 0 frames tells libvorbis the input has ended, so the last step drains the
        // encoder and marks the end of the stream before the loop exits.
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        done += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet))
                ogg_stream_packetin(&stream, &packet);
        }
        // A page per step keeps pages small, so tests can cut a file between them.
        appendPages(&stream, out, true);
        if (count == 0)
            break;
    }
    appendPages(&stream, out, true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void useLoopback(int32_t rate)
{
    ZSoundDevice::useLoopback(rate);
    // The device rate and the clock switch together: a positive rate installs heldClock, while 0
    // or less passes nullptr.
    ZMiscTools::setClockSource(rate > 0 ? heldClock : nullptr);
}

void advanceClock(int64_t ms)
{
    g_heldClockNs.fetch_add(static_cast<uint64_t>(ms) * 1000000u);
}

void waitForPasses(int32_t count)
{
    // The target is counted from the pass count read now, so earlier passes do not count; the loop
    // polls every 1 ms and gives up after 10 s with a non-fatal failure.
    int64_t target = ZSound::getStreamPassCount() + count;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ZSound::getStreamPassCount() < target) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the sound thread made no pass for 10 s";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<float> render(int64_t frames, int32_t step)
{
    // The output starts zeroed at two floats per frame; 5000 frames with step 2048 render 2048,
    // 2048 and 904 frames, each followed by a wait for two passes.
    std::vector<float> out(static_cast<size_t>(frames * 2), 0.0f);
    for (int64_t done = 0; done < frames;) {
        int32_t count = frames - done < step ? static_cast<int32_t>(frames - done) : step;
        EXPECT_TRUE(ZSoundDevice::render(out.data() + done * 2, count));
        done += count;
        waitForPasses(2);
    }
    return out;
}

void renderNow(float* stereo, int32_t frames)
{
    EXPECT_TRUE(ZSoundDevice::render(stereo, frames));
}

float peak(const std::vector<float>& stereo, int64_t first, int64_t last)
{
    float best = 0.0f;
    for (int64_t i = first; i < last && i * 2 < static_cast<int64_t>(stereo.size()); ++i)
        best = std::max(best, std::fabs(stereo[static_cast<size_t>(i * 2)]));
    return best;
}

int64_t firstAudible(const std::vector<float>& stereo, float threshold)
{
    for (size_t i = 0; i < stereo.size(); i += 2) {
        if (std::fabs(stereo[i]) > threshold)
            return static_cast<int64_t>(i / 2);
    }
    return -1;
}

int64_t lastAudible(const std::vector<float>& stereo, float threshold)
{
    // i stays one past the left sample, so the loop stops at i = 2 without an unsigned underflow;
    // for 8 floats the first check is index 6, which is frame 3.
    for (size_t i = stereo.size(); i >= 2; i -= 2) {
        if (std::fabs(stereo[i - 2]) > threshold)
            return static_cast<int64_t>(i / 2 - 1);
    }
    return -1;
}

}  // namespace SoundFixtures
