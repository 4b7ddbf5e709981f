// Zip archives through minizip's 64-bit calls. An entry is inflated whole into memory when it
// is opened or loaded, and must pass its CRC check; reads of an open entry are then memory
// copies. An optional password decrypts traditionally encrypted entries. Main thread only.
#pragma once

#include <cstdint>

#include "ZResourceArchiveIndexed.h"

class ZResourceArchiveZipEntry;

class ZResourceArchiveZip : public ZResourceArchiveIndexed {
public:
    enum { PASSWORD_SIZE = 256 };

    ZResourceArchiveZip() {}
    ~ZResourceArchiveZip() override;

    // Flags are not used; a password longer than 255 characters is cut.
    // Z_RESOURCE_ERR_ARCHIVE when minizip cannot open the file as a zip.
    int32_t openArchive(const char* path, int32_t flags, const char* password) override;
    bool getEntryInfo(const char* path, ZResourceEntryInfo* info) override;
    ZResourceFile* openFile(const char* path) override;
    bool loadFile(const char* path, unsigned char** data, int64_t* size) override;

private:
    void closeArchive();
    void readDirectory(const char* path);
    ZResourceArchiveZipEntry* find(const char* path, bool filesOnly) const;
    bool inflate(ZResourceArchiveZipEntry* entry, unsigned char** data, int64_t* size);

    void* m_zip = nullptr;  // minizip's unzFile
    char m_password[PASSWORD_SIZE] = {};
};
