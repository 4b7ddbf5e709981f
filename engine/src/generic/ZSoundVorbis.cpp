// Ogg Vorbis through vorbisfile over a memory source. The memory functions clamp every
// request to the bytes left, so no header value can make the decoder read outside them.
#include "ZSoundVorbis.h"

#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "ZLog.h"

size_t ZSound::memRead(void* destination, size_t itemSize, size_t itemCount, void* source)
{
    ZSoundMemory* m = static_cast<ZSoundMemory*>(source);
    if (!m || !m->bytes || itemSize == 0 || m->position >= m->size)
        return 0;
    size_t left = static_cast<size_t>(m->size - m->position);
    // Whole items only, counted without multiplying (itemSize x itemCount could wrap).
    size_t items = left / itemSize < itemCount ? left / itemSize : itemCount;
    size_t count = items * itemSize;
    std::memcpy(destination, m->bytes + m->position, count);
    m->position += static_cast<int64_t>(count);
    return items;
}

int ZSound::memSeek(void* source, int64_t offset, int whence)
{
    ZSoundMemory* m = static_cast<ZSoundMemory*>(source);
    if (!m || !m->bytes)
        return 0;
    // Offsets count as unsigned: a negative one lands at the end.
    if (whence == SEEK_SET)
        m->position = offset >= 0 && offset <= m->size ? offset : m->size;
    else if (whence == SEEK_CUR)
        m->position = offset >= 0 && offset < m->size - m->position ? m->position + offset : m->size;
    else if (whence == SEEK_END)
        m->position = m->size;
    return 0;
}

int ZSound::memClose(void* source)
{
    ZSoundMemory* m = static_cast<ZSoundMemory*>(source);
    if (m)
        *m = ZSoundMemory();
    return 1;
}

long ZSound::memTell(void* source)
{
    ZSoundMemory* m = static_cast<ZSoundMemory*>(source);
    return m ? static_cast<long>(m->position) : 0;
}

bool ZSoundVorbis::open(OggVorbis_File* decoder, ZSoundMemory* source, int32_t* format,
                        int64_t* rate)
{
    ov_callbacks callbacks;
    callbacks.read_func = &ZSound::memRead;
    callbacks.seek_func = &ZSound::memSeek;
    callbacks.close_func = &ZSound::memClose;
    callbacks.tell_func = &ZSound::memTell;
    // On failure vorbisfile clears the decoder itself without closing the source.
    if (ov_open_callbacks(source, decoder, nullptr, 0, callbacks) != 0) {
        ZLog::write("Sound: bad Ogg Vorbis data");
        return false;
    }
    vorbis_info* info = ov_info(decoder, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        ZLog::write("Sound: Ogg Vorbis data with %d channels at %ld Hz not supported",
                    info ? info->channels : 0, info ? info->rate : 0L);
        // Clearing closes the source; the caller keeps its bytes regardless.
        ZSoundMemory keep = *source;
        ov_clear(decoder);
        *source = keep;
        return false;
    }
    *format = info->channels == 1 ? Z_SOUND_FORMAT_MONO16 : Z_SOUND_FORMAT_STEREO16;
    *rate = info->rate;
    return true;
}

int64_t ZSoundVorbis::read(OggVorbis_File* decoder, uint8_t* out, int64_t count)
{
    int want = count > INT_MAX ? INT_MAX : static_cast<int>(count);
    for (;;) {
        int link = 0;
        long got = ov_read(decoder, reinterpret_cast<char*>(out), want, 0, 2, 1, &link);
        // A hole is a gap in the pages (lost or damaged data); decoding goes on after it.
        if (got != OV_HOLE)
            return got;
    }
}

bool ZSoundVorbis::decodeAll(const uint8_t* data, int64_t size, ZSoundPcm* pcm)
{
    pcm->format = 0;
    pcm->rate = 0;
    pcm->bytes.clear();
    OggVorbis_File decoder;
    ZSoundMemory source;
    source.bytes = data;
    source.size = size;
    int32_t format = 0;
    int64_t rate = 0;
    if (!data || size <= 0 || !open(&decoder, &source, &format, &rate))
        return false;
    int channels = format == Z_SOUND_FORMAT_MONO16 ? 1 : 2;
    std::vector<uint8_t> work(ZSound::DEFAULT_STREAM_BUFFER_SIZE);
    bool ok = true;
    for (;;) {
        int link = 0;
        long got = ov_read(&decoder, reinterpret_cast<char*>(work.data()),
                           static_cast<int>(work.size()), 0, 2, 1, &link);
        if (got == OV_HOLE)
            continue;
        if (got == 0)
            break;
        if (got < 0) {
            ZLog::write("Sound: Ogg Vorbis decoding failed (%ld)", got);
            ok = false;
            break;
        }
        // A chained file may switch layouts between links; the sample has only one.
        vorbis_info* info = ov_info(&decoder, link);
        if (!info || info->channels != channels) {
            ZLog::write("Sound: Ogg Vorbis data changes its channel count");
            ok = false;
            break;
        }
        if (pcm->bytes.size() + static_cast<size_t>(got) > Z_SOUND_MAX_SAMPLE_BYTES) {
            ZLog::write("Sound: Ogg Vorbis sample longer than %d bytes", Z_SOUND_MAX_SAMPLE_BYTES);
            ok = false;
            break;
        }
        pcm->bytes.insert(pcm->bytes.end(), work.begin(), work.begin() + got);
    }
    ov_clear(&decoder);
    if (!ok) {
        pcm->bytes.clear();
        return false;
    }
    pcm->format = format;
    pcm->rate = rate;
    return true;
}
