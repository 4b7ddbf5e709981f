// Atomic file replacement over POSIX: an unnamed (or, failing that, uniquely named) temporary
// file in the target's folder, locked while its writer lives, flushed, synced, named and renamed
// over the target.
#include "ZAtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// "<target>.saving.XXXXXX": the word marks the file as a save in progress, so the sweep never
// takes a file of the player's that merely ends in six letters.
const char TEMP_INFIX[] = ".saving.";
const size_t TEMP_INFIX_LENGTH = sizeof TEMP_INFIX - 1;
const size_t UNIQUE_LETTERS = 6;
const size_t TEMP_SUFFIX_LENGTH = TEMP_INFIX_LENGTH + UNIQUE_LETTERS;
const int CREATE_ATTEMPTS = 100;
const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void (*g_onStep)(ZAtomicFile::Step) = nullptr;
bool g_namedOnly = false;

void reached(ZAtomicFile::Step step)
{
    if (g_onStep)
        g_onStep(step);
}

// Six letters that differ between threads, processes and attempts. Not a secret: O_EXCL (or
// the link's refusal to replace) is what makes the name ours.
void fillUniqueLetters(char* out)
{
    static std::atomic<uint64_t> counter{0};
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t v = (static_cast<uint64_t>(getpid()) << 32) ^ static_cast<uint64_t>(now.tv_nsec) ^
                 (static_cast<uint64_t>(now.tv_sec) << 20) ^
                 (counter.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15ull);
    // splitmix64 finaliser: neighbouring inputs give unrelated names.
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    v ^= v >> 31;
    for (size_t i = 0; i < UNIQUE_LETTERS; ++i, v /= 62)
        out[i] = LETTERS[v % 62];
}

// OWNER_ONLY and READABLE_BY_ALL start private (the final mode is set at commit, before the
// file is visible under its real name); FROM_UMASK lets the umask decide, as fopen does.
mode_t createMode(ZAtomicFile::Permissions permissions)
{
    return permissions == ZAtomicFile::FROM_UMASK ? 0666 : 0600;
}

// The folder holding path ("." or "/" where it has no other), and where its base name starts.
size_t splitFolder(const char* path, char* folder)
{
    size_t length = std::strlen(path);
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
    return slash;
}

void syncFolderOf(const char* path)
{
    char folder[ZAtomicFile::MAX_TEMP_PATH];
    splitFolder(path, folder);
    // A folder that cannot be synced changes nothing: the file itself is already safe.
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool isTemporaryOf(const char* entry, const char* base, size_t baseLength)
{
    if (std::strlen(entry) != baseLength + TEMP_SUFFIX_LENGTH || std::strncmp(entry, base, baseLength) != 0 ||
        std::strncmp(entry + baseLength, TEMP_INFIX, TEMP_INFIX_LENGTH) != 0)
        return false;
    const char* letters = entry + baseLength + TEMP_INFIX_LENGTH;
    for (size_t i = 0; i < UNIQUE_LETTERS; ++i)
        if (!letters[i] || !std::strchr(LETTERS, letters[i]))
            return false;
    return true;
}

// Removes the temporary files of target whose writer is gone: a live writer holds the lock of
// its file, and the lock goes with the process however it ends.
void sweepStaleTemporaries(const char* target)
{
    char folder[ZAtomicFile::MAX_TEMP_PATH];
    const char* base = target + splitFolder(target, folder);
    const size_t baseLength = std::strlen(base);
    DIR* dir = opendir(folder);
    if (!dir)
        return; // the create that follows reports what is wrong with the folder
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, base, baseLength))
            continue;
        // Non-blocking: a pipe planted under such a name must not hang the save.
        int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held, named;
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// The name through which an unnamed file can be linked into its folder.
void procPathOf(int fd, char* out, size_t size) { std::snprintf(out, size, "/proc/self/fd/%d", fd); }

// Writes "<target>.saving." and the terminator into temp; answers where the unique letters go.
// The caller has checked that the whole name fits.
char* beginTempName(char* temp, const char* target)
{
    const size_t length = std::strlen(target);
    std::memcpy(temp, target, length);
    std::memcpy(temp + length, TEMP_INFIX, TEMP_INFIX_LENGTH);
    temp[length + TEMP_SUFFIX_LENGTH] = '\0';
    return temp + length + TEMP_INFIX_LENGTH;
}

} // namespace

void ZAtomicFile::setTestHooks(void (*onStep)(Step), bool namedOnly)
{
    g_onStep = onStep;
    g_namedOnly = namedOnly;
}

ZAtomicFile::~ZAtomicFile() { abandon(); }

ZAtomicFile::Result ZAtomicFile::fail(Result result, int err)
{
    m_error = err;
    abandon();
    return result;
}

// An unnamed file of the folder, locked; -1 where the file system (or a missing /proc, through
// which it is linked in later) does not allow one.
int ZAtomicFile::createUnnamed(const char* folder, int mode)
{
    int fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    char proc[64];
    procPathOf(fd, proc, sizeof proc);
    struct stat st;
    if (lstat(proc, &st) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A file named "<target>.saving.XXXXXX", locked, in m_temp; -1 with errno when none can be made.
int ZAtomicFile::createNamed(int mode)
{
    char* letters = beginTempName(m_temp, m_target);
    for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
        fillUniqueLetters(letters);
        int fd = ::open(m_temp, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Another save's sweep may have taken the file between its creation and the lock: a
        // file whose name is gone is given up for a new one.
        struct stat st;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        close(fd);
    }
    errno = EEXIST;
    return -1;
}

ZAtomicFile::Result ZAtomicFile::open(const char* path, Permissions permissions, Links links)
{
    abandon();
    m_permissions = permissions;
    m_writeFailed = false;
    m_named = false;
    m_error = 0;
    m_target[0] = '\0';
    m_temp[0] = '\0';
    if (!path || !path[0])
        return fail(BAD_ARGUMENT, 0);
    char resolved[PATH_MAX];
    struct stat link;
    const bool isLink = lstat(path, &link) == 0 && S_ISLNK(link.st_mode);
    if (isLink && links == FOLLOW_LINKS) {
        // A link that points nowhere has nothing to replace through it.
        if (!realpath(path, resolved))
            return fail(CANNOT_CREATE, errno);
        path = resolved;
    }
    // A file its owner made read-only is kept: the rename would replace it regardless. A link
    // that is replaced itself has no such mode.
    if (!(isLink && links == REPLACE_LINKS) && faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EROFS || errno == EPERM))
        return fail(READ_ONLY, errno);
    const size_t length = std::strlen(path);
    if (length + TEMP_SUFFIX_LENGTH >= MAX_TEMP_PATH)
        return fail(TOO_LONG, ENAMETOOLONG);
    std::memcpy(m_target, path, length + 1);

    sweepStaleTemporaries(m_target);
    const int mode = static_cast<int>(createMode(permissions));
    char folder[MAX_TEMP_PATH];
    splitFolder(m_target, folder);
    int fd = g_namedOnly ? -1 : createUnnamed(folder, mode);
    if (fd < 0) {
        fd = createNamed(mode);
        if (fd < 0) {
            m_error = errno;
            return CANNOT_CREATE; // nothing was made, so nothing to remove
        }
        m_named = true;
    }
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        int err = errno;
        if (m_named)
            unlink(m_temp);
        close(fd);
        m_error = err;
        return CANNOT_CREATE;
    }
    reached(STEP_CREATED);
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

// Links the whole, synced unnamed file in under a fresh temporary name.
ZAtomicFile::Result ZAtomicFile::giveName(int fd)
{
    char proc[64];
    procPathOf(fd, proc, sizeof proc);
    char* letters = beginTempName(m_temp, m_target);
    for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
        fillUniqueLetters(letters);
        if (linkat(AT_FDCWD, proc, AT_FDCWD, m_temp, AT_SYMLINK_FOLLOW) == 0) {
            m_named = true;
            return OK;
        }
        if (errno != EEXIST)
            break;
    }
    m_error = errno;
    m_temp[0] = '\0';
    return CANNOT_REPLACE;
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
    reached(STEP_WRITTEN);
    // A second descriptor keeps the lock after the stream is closed, until the file has its
    // real name: a sweep by another save never takes the named temporary file from under us.
    int held = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (held < 0)
        return fail(CLOSE_FAILED, errno);
    int closed = std::fclose(m_file);
    m_file = nullptr;
    Result result = OK;
    if (closed != 0) {
        m_error = errno;
        result = CLOSE_FAILED;
    } else if (!m_named) {
        result = giveName(held);
    }
    if (result == OK) {
        reached(STEP_NAMED);
        if (std::rename(m_temp, m_target) != 0) {
            m_error = errno;
            result = CANNOT_REPLACE;
        } else {
            m_named = false; // the name is the target's now
            reached(STEP_REPLACED);
        }
    }
    if (m_named)
        unlink(m_temp);
    m_named = false;
    m_temp[0] = '\0';
    close(held);
    if (result == OK && syncFolder)
        syncFolderOf(m_target);
    return result;
}

void ZAtomicFile::abandon()
{
    if (m_file) {
        // Removed while still locked, so no sweep sees it half gone.
        if (m_named)
            unlink(m_temp);
        std::fclose(m_file);
        m_file = nullptr;
        m_named = false;
    }
}

ZAtomicFile::Result ZAtomicFile::writeWhole(const char* path, const void* data, size_t size,
                                            Permissions permissions, int* err, Links links)
{
    ZAtomicFile file;
    Result result = (!data && size) ? BAD_ARGUMENT : file.open(path, permissions, links);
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
