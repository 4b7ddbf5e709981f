// What the zip and tar readers share: the directory as a list of checked names with a hashed
// index over it, the lookups and folder listings that use them, and the cap on a whole load.
// Each reader derives its entry from ZArchiveEntry and keeps only how it reads its format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZList.h"
#include "ZMiscTools.h"
#include "ZResource.h"

namespace ZArchiveNames {
class Index;
}

// One directory entry; name has passed the archive name checks.
class ZArchiveEntry : public ZObjectListable {
public:
    char name[ZMiscTools::PATH_SIZE];
    size_t nameLength = 0;
    bool folder = false;
};

class ZResourceArchiveIndexed : public ZResourceArchive {
public:
    ~ZResourceArchiveIndexed() override;

    bool enumerateFolder(const char* folder, ZResourceEnumerateFunction f, void* user) override;

    int32_t getEntryCount() const { return m_entries.getCount(); }
    // The index-th entry's name (in directory order), or null.
    const char* getEntryName(int32_t index) const;

protected:
    ZResourceArchiveIndexed() {}

    // Largest entry loaded whole into memory.
    static constexpr int64_t MAX_LOAD_SIZE = 256ll * 1024 * 1024;
    // false (with one log line naming `name`) when an entry of `size` bytes is over the cap.
    static bool fitsLoad(const char* name, uint64_t size);

    void appendEntry(ZArchiveEntry* entry) { m_entries.append(entry); }
    // Deletes the entries and the index.
    void clearEntries();
    // Hashes the names once the directory is read; a failed index leaves lookups walking the list.
    void buildIndex();
    // The entry named path (a file or a folder, or files only), or null.
    ZArchiveEntry* findEntry(const char* path, bool filesOnly) const;
    // The entry getEntryInfo describes: the file openFile would open under that name, else the
    // first folder of it. A folder and a file may share a name; both lookups must answer alike.
    ZArchiveEntry* findDescribed(const char* path) const;

private:
    ZResourceArchiveIndexed(const ZResourceArchiveIndexed&) = delete;
    ZResourceArchiveIndexed& operator=(const ZResourceArchiveIndexed&) = delete;

    ZList<ZArchiveEntry> m_entries;
    ZArchiveNames::Index* m_index = nullptr;
};
