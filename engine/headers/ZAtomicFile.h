// ZAtomicFile: replaces a file as a whole or not at all. The bytes go to a temporary file
// beside the target (same folder, so the rename never crosses a file system), are flushed and
// synced, and the temporary file is renamed over the old one. Any failure, an abandon() or the
// destruction of an uncommitted file removes the temporary file and keeps the old file.
//
// A target that is a symbolic link is resolved: the file it points to is replaced, the link
// stays. A target the process may not write is refused (READ_ONLY) and kept as it is.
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

    enum Result {
        OK,
        BAD_ARGUMENT,   // no path, an empty path, or no data for a non-zero size
        TOO_LONG,       // the temporary name would not fit MAX_TEMP_PATH; refused, never cut
        CANNOT_CREATE,  // the temporary file could not be made (folder missing, unwritable...)
        WRITE_FAILED,   // a write or the final flush failed
        SYNC_FAILED,    // permissions or fsync failed
        CLOSE_FAILED,
        CANNOT_REPLACE, // the rename over the target failed (a folder is in the way...)
        NOT_OPEN,       // commit without a successful open
        READ_ONLY       // the target exists and may not be written (its mode, a read-only mount)
    };

    // Room for the temporary name with its terminator (the system's path limit).
    enum { MAX_TEMP_PATH = 4096 };

    ZAtomicFile() = default;
    ~ZAtomicFile();
    ZAtomicFile(const ZAtomicFile&) = delete;
    ZAtomicFile& operator=(const ZAtomicFile&) = delete;

    // Creates the temporary file for path; an open file is abandoned first.
    Result open(const char* path, Permissions permissions);
    bool isOpen() const { return m_file != nullptr; }
    // The stream for writers that need one; null when not open.
    FILE* file() const { return m_file; }
    // Appends bytes; false once any write has failed (the failure sticks until commit).
    bool write(const void* data, size_t size);
    // Flushes, sets the permissions, syncs, closes and renames over the target; with
    // syncFolder the folder is synced too, so the new name itself survives a crash. On failure
    // the temporary file is removed and the old file stays.
    Result commit(bool syncFolder = false);
    // Drops the temporary file; the target is never touched.
    void abandon();

    // errno of the step that failed last (0 when it had none, e.g. BAD_ARGUMENT).
    int error() const { return m_error; }
    // The temporary file's name (the last one tried after a failed open).
    const char* tempPath() const { return m_temp; }

    // One-shot replacement of path with size bytes; err (may be null) receives error().
    static Result writeWhole(const char* path, const void* data, size_t size, Permissions permissions,
                             int* err = nullptr);

private:
    Result fail(Result result, int err);

    FILE* m_file = nullptr;
    Permissions m_permissions = OWNER_ONLY;
    bool m_writeFailed = false;
    int m_error = 0;
    size_t m_pathLength = 0;
    char m_temp[MAX_TEMP_PATH] = {};
};
