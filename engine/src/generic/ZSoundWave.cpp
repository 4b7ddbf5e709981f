// RIFF WAVE reader. Every offset is worked out in 64 bits and checked against the smaller
// of the file's length and the RIFF size before anything is read, so a lying header can
// neither reach past the bytes nor wrap an offset around.
#include "ZSoundWave.h"

#include <cstring>

#include "ZLog.h"

namespace {

const uint16_t TAG_PCM = 1;
const uint16_t TAG_EXTENSIBLE = 0xFFFE;
// A "fmt " body holds tag, channels, rate, byte rate, block align and bits: 16 bytes.
const int64_t FMT_SIZE = 16;
// The extensible body adds size, valid bits, channel mask and the sub-format (40 bytes),
// whose first two bytes are the real tag.
const int64_t FMT_EXTENSIBLE_SIZE = 40;

uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool fail(const char* why)
{
    ZLog::write("Sound: bad WAVE file (%s)", why);
    return false;
}

// Reads the format from a "fmt " body of the given length (already checked to lie inside
// the file).
bool readFormat(const uint8_t* body, int64_t length, ZSoundPcm* pcm)
{
    if (length < FMT_SIZE)
        return fail("format chunk too short");
    uint16_t tag = le16(body);
    uint16_t channels = le16(body + 2);
    uint32_t rate = le32(body + 4);
    uint16_t bits = le16(body + 14);
    if (tag == TAG_EXTENSIBLE) {
        if (length < FMT_EXTENSIBLE_SIZE)
            return fail("format chunk too short");
        tag = le16(body + 24);
    }
    if (tag != TAG_PCM)
        return fail("not PCM");
    if (channels != 1 && channels != 2)
        return fail("only mono or stereo");
    if (bits != 8 && bits != 16)
        return fail("only 8 or 16 bits");
    if (rate == 0)
        return fail("rate 0");
    pcm->format = ZSound::formatFor(channels, bits);
    pcm->rate = rate;
    return true;
}

}  // namespace

bool ZSoundWave::parse(const uint8_t* data, int64_t size, ZSoundPcm* pcm)
{
    pcm->format = 0;
    pcm->rate = 0;
    pcm->bytes.clear();
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail("no RIFF WAVE header");
    int64_t limit = static_cast<int64_t>(le32(data + 4)) + 8;
    if (limit > size)
        limit = size;
    if (limit < 20)
        return fail("too short");

    bool seenFormat = false;
    bool seenData = false;
    int64_t at = 12;
    // Each turn starts with a whole 8-byte chunk header inside the limit.
    while (!(seenFormat && seenData)) {
        int64_t length = le32(data + at + 4);
        int64_t body = at + 8;
        int64_t left = limit - body;
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (!readFormat(data + body, length < left ? length : left, pcm))
                return false;
            seenFormat = true;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            int64_t count = length < left ? length : left;
            if (static_cast<int64_t>(pcm->bytes.size()) + count > Z_SOUND_MAX_SAMPLE_BYTES)
                return fail("sample too long");
            pcm->bytes.insert(pcm->bytes.end(), data + body, data + body + count);
            seenData = true;
        }
        if (at + length + 16 > limit)
            break;
        at += length + 8;
    }
    if (!seenFormat)
        return fail("no format chunk");
    // OpenAL takes whole frames only; a cut-off last frame is dropped.
    size_t frame = static_cast<size_t>(ZSound::bytesPerFrame(pcm->format));
    pcm->bytes.resize(pcm->bytes.size() - pcm->bytes.size() % frame);
    return true;
}
