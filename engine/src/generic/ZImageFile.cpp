// Atomic replacement of a picture file.
#include "ZImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "ZLog.h"

bool zWriteImageFile(const char* path, const uint8_t* data, uint64_t size)
{
    if (!path || !*path || (!data && size)) {
        ZLog::write("Image: cannot write a picture without a path");
        return false;
    }
    char temp[4096];
    if (std::snprintf(temp, sizeof temp, "%s.XXXXXX", path) >= int(sizeof temp)) {
        ZLog::write("Image: path too long: %s", path);
        return false;
    }
    const int fd = mkstemp(temp);
    if (fd < 0) {
        ZLog::write("Image: cannot write %s (%s)", path, std::strerror(errno));
        return false;
    }
    uint64_t done = 0;
    bool ok = true;
    while (ok && done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += uint64_t(n);
    }
    ok = ok && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    const int saved = errno;
    ok = (close(fd) == 0) && ok;
    if (ok && std::rename(temp, path) == 0)
        return true;
    ZLog::write("Image: cannot write %s (%s)", path, std::strerror(ok ? errno : saved));
    unlink(temp);
    return false;
}
