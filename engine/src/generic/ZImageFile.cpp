// Atomic replacement of a picture file.
#include "ZImageFile.h"

#include <cstring>

#include "ZAtomicFile.h"
#include "ZLog.h"

bool zWriteImageFile(const char* path, const uint8_t* data, uint64_t size)
{
    if (!path || !*path || (!data && size)) {
        ZLog::write("Image: cannot write a picture without a path");
        return false;
    }
    int err = 0;
    // Pictures are for other programs too: readable by all.
    ZAtomicFile::Result result =
        ZAtomicFile::writeWhole(path, data, static_cast<size_t>(size), ZAtomicFile::READABLE_BY_ALL, &err);
    if (result == ZAtomicFile::OK)
        return true;
    if (result == ZAtomicFile::TOO_LONG)
        ZLog::write("Image: path too long: %s", path);
    else
        ZLog::write("Image: cannot write %s (%s)", path, std::strerror(err));
    return false;
}
