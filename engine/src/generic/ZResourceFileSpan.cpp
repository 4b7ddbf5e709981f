/*
 * Keeps a 64-bit position within an entry of known length. seek moves it, tell reports it, and
 * read trims each request to the bytes left and asks fetch for them.
 */
#include "ZResourceFileSpan.h"

#include <cstring>

int32_t ZResourceFileSpan::seek(int32_t whence, int32_t offset)
{
    if (whence < 0 || whence > 2)
        return Z_RESOURCE_ERR_IO;
    // whence 0, 1 and 2 count from the start, the current position and the end. For example,
    // whence 2 with offset -4 on length 10 gives 6. Positions past the end are allowed.
    const int64_t bases[] = {0, m_position, m_length};
    int64_t target = bases[whence] + offset;
    if (target < 0 || target > INT32_MAX)
        return Z_RESOURCE_ERR_IO;
    m_position = target;
    return Z_RESOURCE_OK;
}

int32_t ZResourceFileSpan::tell(int32_t* position)
{
    if (!position || m_position > INT32_MAX)
        return Z_RESOURCE_ERR_IO;
    *position = static_cast<int32_t>(m_position);
    return Z_RESOURCE_OK;
}

int32_t ZResourceFileSpan::read(void* buffer, int32_t count)
{
    if (count < 0 || (count > 0 && !buffer))
        return Z_RESOURCE_ERR_IO;
    int64_t left = m_position < m_length ? m_length - m_position : 0;
    // At or past the end, want is 0.
    int64_t want = count < left ? count : left;
    int64_t got = want > 0 ? fetch(buffer, want, m_position) : 0;
    // What did not come is zeros, never stale bytes of the caller's buffer.
    std::memset(static_cast<char*>(buffer) + got, 0, static_cast<size_t>(count - got));
    m_position += got;
    // A short read still moves the position by the bytes received, but it returns an error.
    return got == count ? Z_RESOURCE_OK : Z_RESOURCE_ERR_IO;
}
