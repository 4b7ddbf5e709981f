// Atomic file replacement over POSIX: a uniquely named temporary file beside the target,
// flushed, synced and renamed over it.
#include "ZAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char TEMP_SUFFIX[] = ".XXXXXX";
const size_t TEMP_SUFFIX_LENGTH = sizeof TEMP_SUFFIX - 1;
const int CREATE_ATTEMPTS = 100;

// Six letters that differ between threads, processes and attempts. Not a secret: O_EXCL is
// what makes the name ours.
void fillUniqueLetters(char* out)
{
    static std::atomic<uint64_t> counter{0};
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t v = (static_cast<uint64_t>(getpid()) << 32) ^ static_cast<uint64_t>(now.tv_nsec) ^
                 (static_cast<uint64_t>(now.tv_sec) << 20) ^
                 (counter.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15ull);
    // splitmix64 finaliser: neighbouring inputs give unrelated names.
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    v ^= v >> 31;
    for (int i = 0; i < 6; ++i, v /= 62)
        out[i] = letters[v % 62];
}

// OWNER_ONLY and READABLE_BY_ALL start private (the final mode is set at commit, before the
// file is visible under its real name); FROM_UMASK lets the umask decide, as fopen does.
mode_t createMode(ZAtomicFile::Permissions permissions)
{
    return permissions == ZAtomicFile::FROM_UMASK ? 0666 : 0600;
}

// The folder holding path, for syncing its entry after the rename.
void syncFolderOf(const char* path, size_t length)
{
    char folder[ZAtomicFile::MAX_TEMP_PATH];
    size_t slash = length;
    while (slash > 0 && path[slash - 1] != '/')
        --slash;
    if (slash == 0) {
        std::strcpy(folder, ".");
    } else if (slash == 1) {
        std::strcpy(folder, "/");
    } else {
        std::memcpy(folder, path, slash - 1);
        folder[slash - 1] = '\0';
    }
    // A folder that cannot be synced changes nothing: the file itself is already safe.
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

ZAtomicFile::~ZAtomicFile() { abandon(); }

ZAtomicFile::Result ZAtomicFile::fail(Result result, int err)
{
    m_error = err;
    abandon();
    return result;
}

ZAtomicFile::Result ZAtomicFile::open(const char* path, Permissions permissions)
{
    abandon();
    m_permissions = permissions;
    m_writeFailed = false;
    m_error = 0;
    m_pathLength = 0;
    m_temp[0] = '\0';
    if (!path || !path[0])
        return fail(BAD_ARGUMENT, 0);
    // Saving over a symbolic link replaces the file it points to; the link stays a link. A link
    // that points nowhere has nothing to replace through it.
    char resolved[PATH_MAX];
    struct stat link;
    if (lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
        if (!realpath(path, resolved))
            return fail(CANNOT_CREATE, errno);
        path = resolved;
    }
    // A file its owner made read-only is kept: the rename would replace it regardless.
    if (faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        return fail(READ_ONLY, errno);
    size_t length = std::strlen(path);
    if (length + TEMP_SUFFIX_LENGTH >= MAX_TEMP_PATH)
        return fail(TOO_LONG, ENAMETOOLONG);
    std::memcpy(m_temp, path, length);
    std::memcpy(m_temp + length, TEMP_SUFFIX, TEMP_SUFFIX_LENGTH + 1);
    m_pathLength = length;

    int fd = -1;
    for (int attempt = 0; attempt < CREATE_ATTEMPTS && fd < 0; ++attempt) {
        fillUniqueLetters(m_temp + length + 1);
        fd = ::open(m_temp, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, createMode(permissions));
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        m_error = errno;
        return CANNOT_CREATE; // nothing was made, so nothing to remove
    }
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        int err = errno;
        close(fd);
        unlink(m_temp);
        m_error = err;
        return CANNOT_CREATE;
    }
    return OK;
}

bool ZAtomicFile::write(const void* data, size_t size)
{
    if (!m_file || m_writeFailed)
        return false;
    if (size == 0)
        return true;
    if (!data || std::fwrite(data, 1, size, m_file) != size) {
        m_writeFailed = true;
        m_error = data ? errno : EINVAL;
        return false;
    }
    return true;
}

ZAtomicFile::Result ZAtomicFile::commit(bool syncFolder)
{
    if (!m_file)
        return NOT_OPEN;
    if (m_writeFailed)
        return fail(WRITE_FAILED, m_error);
    if (std::fflush(m_file) != 0)
        return fail(WRITE_FAILED, errno);
    int fd = fileno(m_file);
    if (m_permissions == READABLE_BY_ALL && fchmod(fd, 0644) != 0)
        return fail(SYNC_FAILED, errno);
    if (fsync(fd) != 0)
        return fail(SYNC_FAILED, errno);
    int closed = std::fclose(m_file);
    m_file = nullptr;
    if (closed != 0) {
        m_error = errno;
        unlink(m_temp);
        return CLOSE_FAILED;
    }

    char target[MAX_TEMP_PATH];
    std::memcpy(target, m_temp, m_pathLength);
    target[m_pathLength] = '\0';
    if (std::rename(m_temp, target) != 0) {
        int err = errno;
        unlink(m_temp);
        m_temp[0] = '\0';
        m_error = err;
        return CANNOT_REPLACE;
    }
    m_temp[0] = '\0'; // the name is the target's now
    if (syncFolder)
        syncFolderOf(target, m_pathLength);
    return OK;
}

void ZAtomicFile::abandon()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        unlink(m_temp);
    }
}

ZAtomicFile::Result ZAtomicFile::writeWhole(const char* path, const void* data, size_t size,
                                            Permissions permissions, int* err)
{
    ZAtomicFile file;
    Result result = (!data && size) ? BAD_ARGUMENT : file.open(path, permissions);
    if (result == OK && !file.write(data, size))
        result = WRITE_FAILED;
    if (result == OK)
        result = file.commit();
    else
        file.abandon();
    if (err)
        *err = result == BAD_ARGUMENT && path && path[0] ? EINVAL : file.error();
    return result;
}
