// The output of openal-soft recorded through its `wave` backend, for tests that listen to what
// was really played: the configuration that sends the output to a file (pointed to by
// ALSOFT_CONF), the file read back, and the two measures the sound tests need: silent stretches
// and how the output ended.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace WaveRecording {

// Writes an alsoft.conf at confPath that records stereo 32-bit float at `rate` into wavePath.
inline bool writeConfig(const std::string& confPath, const std::string& wavePath, int rate)
{
    FILE* f = std::fopen(confPath.c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "[general]\ndrivers = wave\nchannels = stereo\nsample-type = float32\nfrequency = %d\n"
                    "[wave]\nfile = %s\n", rate, wavePath.c_str());
    return std::fclose(f) == 0;
}

struct Recording {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved
    size_t frames() const { return channels ? samples.size() / channels : 0; }
    // The largest magnitude of any channel at a frame.
    float at(size_t frame) const
    {
        float m = 0;
        for (int c = 0; c < channels; ++c)
            m = std::max(m, std::fabs(samples[frame * channels + c]));
        return m;
    }
};

// Reads a 32-bit float (or 16-bit) WAVE. The data runs to the end of the file when its size was
// never filled in (the writer did not close it). False when the file is not such a WAVE.
inline bool read(const std::string& path, Recording* out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::vector<uint8_t> b;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        b.insert(b.end(), buffer, buffer + n);
    std::fclose(f);
    auto le32 = [&](size_t p) { return (uint32_t)b[p] | b[p + 1] << 8 | b[p + 2] << 16 | (uint32_t)b[p + 3] << 24; };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0)
        return false;
    int bits = 0;
    for (size_t p = 12; p + 8 <= b.size();) {
        uint32_t size = le32(p + 4);
        if (std::memcmp(&b[p], "fmt ", 4) == 0 && p + 24 <= b.size()) {
            out->channels = b[p + 10] | b[p + 11] << 8;
            out->rate = (int)le32(p + 12);
            bits = b[p + 22] | b[p + 23] << 8;
        } else if (std::memcmp(&b[p], "data", 4) == 0) {
            if (out->channels <= 0 || (bits != 32 && bits != 16))
                return false;
            size_t end = size == 0 || size == 0xFFFFFFFFu || p + 8 + size > b.size() ? b.size() : p + 8 + size;
            for (size_t q = p + 8; q + bits / 8 <= end; q += bits / 8) {
                if (bits == 32) {
                    uint32_t u = le32(q);
                    float v;
                    std::memcpy(&v, &u, 4);
                    out->samples.push_back(v);
                } else {
                    out->samples.push_back((int16_t)(b[q] | b[q + 1] << 8) / 32768.0f);
                }
            }
            out->samples.resize(out->samples.size() - out->samples.size() % out->channels);
            return true;
        }
        p += 8 + size + (size & 1);
    }
    return false;
}

// One past the last frame louder than threshold; 0 when none is.
inline size_t endOfSound(const Recording& r, float threshold)
{
    for (size_t i = r.frames(); i > 0; --i)
        if (r.at(i - 1) > threshold)
            return i;
    return 0;
}

// The largest step between neighbouring samples of any channel in frames [from, to).
inline float largestStep(const Recording& r, size_t from, size_t to)
{
    float step = 0;
    for (size_t i = std::max<size_t>(from, 1); i < to && i < r.frames(); ++i)
        for (int c = 0; c < r.channels; ++c)
            step = std::max(step, std::fabs(r.samples[i * r.channels + c] - r.samples[(i - 1) * r.channels + c]));
    return step;
}

// The RMS over every channel of frames [from, to).
inline double rms(const Recording& r, size_t from, size_t to)
{
    double sum = 0;
    size_t count = 0;
    for (size_t i = from; i < to && i < r.frames(); ++i)
        for (int c = 0; c < r.channels; ++c, ++count)
            sum += (double)r.samples[i * r.channels + c] * r.samples[i * r.channels + c];
    return count ? std::sqrt(sum / count) : 0.0;
}

// The longest run of frames in [from, to) in which no channel is louder than threshold.
inline size_t longestSilence(const Recording& r, size_t from, size_t to, float threshold)
{
    size_t run = 0, longest = 0;
    for (size_t i = from; i < to && i < r.frames(); ++i) {
        run = r.at(i) > threshold ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace WaveRecording
