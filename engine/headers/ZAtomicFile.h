// ZAtomicFile: replaces a file as a whole or not at all. The bytes go to a temporary file in the
// target's folder (so the rename never crosses a file system), are flushed and synced, and the
// temporary file is renamed over the old one. Any failure, an abandon() or the destruction of an
// uncommitted file removes the temporary file and keeps the old file.
//
// Nothing is left behind by a process killed mid-save either. The temporary file has no name
// while it is written (an unnamed file of the folder, O_TMPFILE); it is linked in as
// "<target>.saving.XXXXXX" only once it is whole and synced, and renamed over the target at
// once. Where the file system has no unnamed files, the temporary file is named from the start.
// Each temporary file is locked for as long as its writer lives, so the next save of the same
// target removes those whose writer is gone (killed between the link and the rename, or while
// writing a named one) and never one that is still being written.
//
// A target that is a symbolic link is resolved by default: the file it points to is replaced and
// the link stays. With REPLACE_LINKS the link itself is replaced by the new file, so a save never
// reaches outside the target's folder. A target the process may not write is refused
// (READ_ONLY) and kept as it is.
//
// The module logs nothing: it answers a Result and the errno of the step that failed, and the
// caller writes its own one log line in its own format.
#pragma once

#include <cstddef>
#include <cstdio>

class ZAtomicFile {
public:
    // The permissions of the finished file.
    enum Permissions {
        OWNER_ONLY,      // 0600: the player's own data
        READABLE_BY_ALL, // 0644: pictures and screenshots meant to be opened by other programs
        FROM_UMASK       // 0666 less the process umask, as a plain fopen would give
    };

    // What a target that is a symbolic link stands for.
    enum Links {
        FOLLOW_LINKS, // the file the link points to is replaced; the link stays
        REPLACE_LINKS // the link itself gives way to the new file; what it points to is untouched
    };

    enum Result {
        OK,
        BAD_ARGUMENT,   // no path, an empty path, or no data for a non-zero size
        TOO_LONG,       // the temporary name would not fit MAX_TEMP_PATH; refused, never cut
        CANNOT_CREATE,  // the temporary file could not be made (folder missing, unwritable...)
        WRITE_FAILED,   // a write or the final flush failed
        SYNC_FAILED,    // permissions or fsync failed
        CLOSE_FAILED,
        CANNOT_REPLACE, // the link or the rename over the target failed (a folder is in the way...)
        NOT_OPEN,       // commit without a successful open
        READ_ONLY       // the target exists and may not be written (its mode, a read-only mount)
    };

    // The points of a save a test may stop the process at: the temporary file exists (open);
    // it is whole and synced; it has its temporary name; it has replaced the target.
    enum Step { STEP_CREATED, STEP_WRITTEN, STEP_NAMED, STEP_REPLACED };

    // Room for the temporary name with its terminator (the system's path limit).
    enum { MAX_TEMP_PATH = 4096 };

    ZAtomicFile() = default;
    ~ZAtomicFile();
    ZAtomicFile(const ZAtomicFile&) = delete;
    ZAtomicFile& operator=(const ZAtomicFile&) = delete;

    // Removes the stale temporary files of path, then creates the temporary file for it; an
    // open file is abandoned first.
    Result open(const char* path, Permissions permissions, Links links = FOLLOW_LINKS);
    bool isOpen() const { return m_file != nullptr; }
    // The stream for writers that need one; null when not open.
    FILE* file() const { return m_file; }
    // Appends bytes; false once any write has failed (the failure sticks until commit).
    bool write(const void* data, size_t size);
    // Flushes, sets the permissions, syncs, names the file and renames it over the target; with
    // syncFolder the folder is synced too, so the new name itself survives a crash. On failure
    // the temporary file is removed and the old file stays.
    Result commit(bool syncFolder = false);
    // Drops the temporary file; the target is never touched.
    void abandon();

    // errno of the step that failed last (0 when it had none, e.g. BAD_ARGUMENT).
    int error() const { return m_error; }
    // The temporary file's name while it has one (empty while an unnamed one is written; the
    // last name tried after a failed open).
    const char* tempPath() const { return m_temp; }

    // One-shot replacement of path with size bytes; err (may be null) receives error().
    static Result writeWhole(const char* path, const void* data, size_t size, Permissions permissions,
                             int* err = nullptr, Links links = FOLLOW_LINKS);

    // Test seams, process-wide: onStep (may be null) is called at each Step of every save, and
    // namedOnly makes temporary files named from the start, as where unnamed ones do not exist.
    static void setTestHooks(void (*onStep)(Step), bool namedOnly);

private:
    Result fail(Result result, int err);
    int createUnnamed(const char* folder, int mode);
    int createNamed(int mode);
    Result giveName(int fd);

    FILE* m_file = nullptr;
    Permissions m_permissions = OWNER_ONLY;
    bool m_writeFailed = false;
    bool m_named = false;
    int m_error = 0;
    char m_target[MAX_TEMP_PATH] = {};
    char m_temp[MAX_TEMP_PATH] = {};
};
