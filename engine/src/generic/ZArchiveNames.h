// The rules both archive readers apply to the names in their directories, so a zip and a tar
// file behave alike: which stored names are taken, how a path matches a name, and which
// entries a folder listing reports. Names compare without regard to ASCII case, whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZResource.h"

namespace ZArchiveNames {

// Directories larger than this are cut there (one log line): no game archive comes near it,
// and it bounds what a damaged or hostile directory can make the reader allocate.
enum { MAX_ENTRIES = 65536 };

enum Verdict { NAME_OK, NAME_BAD, NAME_TOO_LONG };

// A stored name of `length` bytes. Too long: more than 259 characters (never cut, since a cut
// name could equal another real path). Bad: empty, absolute, a ".." part, or a NUL inside.
Verdict check(const char* name, size_t length);

// Whole-name comparison without regard to ASCII case.
bool equals(const char* name, size_t nameLength, const char* path, size_t pathLength);

// Counts the names a reader skipped and logs them once per archive.
class SkipCounter {
public:
    void add(Verdict verdict);
    // One line when anything was skipped.
    void log(const char* archivePath) const;
    int32_t count() const { return m_bad + m_tooLong; }

private:
    int32_t m_bad = 0;
    int32_t m_tooLong = 0;
};

// The entry's text to report when listing `folder`, or null when the entry is not a direct
// child of it. A folder text without a trailing '/' matches only an entry that continues
// with '/' (listing "data" never reports "database.png").
const char* childOf(const char* folder, size_t folderLength, const char* name, size_t nameLength);

// The directory's names hashed (without regard to case), so a lookup costs the same in an
// archive of ten entries as in one of ten thousand. Each name keeps its first entry and its
// first entry that is not a folder, which is exactly what a walk of the list would find.
// Entries are the readers' own objects, kept as untyped pointers.
class Index {
public:
    Index() {}
    ~Index() { delete[] m_slots; }
    // Makes room for count names; false when memory is short (lookups then answer null and the
    // reader walks its list instead).
    bool reset(int32_t count);
    bool ready() const { return m_slots != nullptr; }
    // name must stay valid as long as the index (it points into the entry).
    void add(const char* name, size_t length, bool folder, void* entry);
    void* find(const char* path, size_t length, bool filesOnly) const;

private:
    Index(const Index&) = delete;
    Index& operator=(const Index&) = delete;
    struct Slot {
        uint64_t hash;
        const char* name;
        size_t length;
        void* first;
        void* firstFile;
    };
    Slot* slot(uint64_t hash, const char* name, size_t length) const;

    Slot* m_slots = nullptr;
    size_t m_mask = 0;
};

// The shared log lines.
void logAdded(const char* archivePath, int32_t count);
void logEntryCap(const char* archivePath);

}  // namespace ZArchiveNames
