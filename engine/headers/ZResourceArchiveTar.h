// Tar archives: POSIX ustar headers (with the prefix field) and GNU "././@LongLink" long names.
// Entries are read in place: the archive and every entry opened from it share one
// reference-counted descriptor and read it with pread, so several open entries never disturb
// each other's position and an open entry keeps the descriptor alive after its archive is gone.
// Main thread only (the descriptor's count is not atomic).
#pragma once

#include <cstdint>

#include "ZResourceArchiveIndexed.h"

struct ZTarDescriptor;
class ZTarEntry;

class ZResourceArchiveTar : public ZResourceArchiveIndexed {
public:
    ZResourceArchiveTar() {}
    ~ZResourceArchiveTar() override;

    // Flags and password are not used. Z_RESOURCE_ERR_OPEN when the file cannot be opened;
    // Z_RESOURCE_ERR_ARCHIVE when it is not a regular file or its first header fails the
    // checksum (it is not a tar). Damage further on ends the directory there.
    int32_t openArchive(const char* path, int32_t flags, const char* password) override;
    bool getEntryInfo(const char* path, ZResourceEntryInfo* info) override;
    ZResourceFile* openFile(const char* path) override;
    bool loadFile(const char* path, unsigned char** data, int64_t* size) override;

private:
    void closeArchive();
    void walk(const char* path, int64_t fileLength);
    ZTarEntry* find(const char* path, bool filesOnly) const;

    ZTarDescriptor* m_descriptor = nullptr;
};
