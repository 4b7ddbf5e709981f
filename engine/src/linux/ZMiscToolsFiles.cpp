// Opening files for reading. Only regular files are opened, and the open itself never waits: a
// named pipe or a device at a data or settings path would otherwise hold the program for good
// in the open or in the first read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "ZMiscTools.h"

FILE* ZMiscTools::openForReading(const char* path)
{
    if (!path || !path[0]) {
        errno = ENOENT;
        return nullptr;
    }
    // With O_NONBLOCK the open of a FIFO returns at once; fstat then tells what it is.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat info;
    int err = 0;
    if (fstat(fd, &info) != 0)
        err = errno;
    else if (S_ISDIR(info.st_mode))
        err = EISDIR;
    else if (!S_ISREG(info.st_mode))
        err = EINVAL;
    if (err) {
        close(fd);
        errno = err;
        return nullptr;
    }
    // Reads from a regular file never wait; the usual blocking reads from here on.
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* file = fdopen(fd, "rb");
    if (!file) {
        err = errno;
        close(fd);
        errno = err;
    }
    return file;
}
