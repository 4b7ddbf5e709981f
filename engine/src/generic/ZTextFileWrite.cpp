// The text module's one log line for a failed file replacement.
#include "ZTextFileWrite.h"

#include <cstring>

#include "ZAtomicFile.h"
#include "ZLog.h"

// Success logs nothing. A null or empty path, or a name that is too long, is logged as a bad file
// name; any other failure logs the system message for err.
bool ZTextFileWrite::replaceFile(const char* path, const void* data, size_t size)
{
    int err = 0;
    ZAtomicFile::Result result = ZAtomicFile::writeWhole(path, data, size, ZAtomicFile::FROM_UMASK, &err);
    if (result == ZAtomicFile::OK)
        return true;
    if (!path || !path[0] || result == ZAtomicFile::TOO_LONG)
        ZLog::write("ZText: cannot write '%s': bad file name, ERROR", path ? path : "");
    else
        ZLog::write("ZText: cannot write '%s': %s, ERROR", path, std::strerror(err));
    return false;
}
