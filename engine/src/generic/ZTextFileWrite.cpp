// Atomic replacement of the text module's output files.
#include "ZTextFileWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "ZLog.h"

bool ZTextFileWrite::replaceFile(const char* path, const void* data, size_t size)
{
    char temp[4096];
    int n = std::snprintf(temp, sizeof temp, "%s.tmp%ld", path ? path : "", static_cast<long>(getpid()));
    if (!path || !path[0] || n < 0 || static_cast<size_t>(n) >= sizeof temp) {
        ZLog::write("ZText: cannot write '%s': bad file name, ERROR", path ? path : "");
        return false;
    }
    FILE* f = std::fopen(temp, "wb");
    if (!f) {
        ZLog::write("ZText: cannot write '%s': %s, ERROR", path, std::strerror(errno));
        return false;
    }
    bool ok = (size == 0 || std::fwrite(data, 1, size, f) == size);
    ok = (std::fflush(f) == 0) && ok;
    ok = (fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok && std::rename(temp, path) != 0)
        ok = false;
    if (!ok) {
        ZLog::write("ZText: cannot write '%s': %s, ERROR", path, std::strerror(errno));
        std::remove(temp);
    }
    return ok;
}
