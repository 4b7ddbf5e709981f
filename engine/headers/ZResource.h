// Every file the engine reads goes through the resource manager, so that readers never know
// where their bytes come from. Lookups ask the added archives first, in the order they were
// added, then the file system. Main thread only.
//
// Paths are at most 259 characters; a longer path is refused (not found), never cut.
#pragma once

#include <cstdint>
#include <cstdio>

#include "ZList.h"
#include "ZObjectBase.h"

enum {
    Z_RESOURCE_OK = 0,
    Z_RESOURCE_ERR_NOFILE = 1000,   // nothing open, or not supported
    Z_RESOURCE_ERR_MODE = 1001,     // open mode other than Z_RESOURCE_READ
    Z_RESOURCE_ERR_IO = 1002,       // a seek, tell or read failed or came short
    Z_RESOURCE_ERR_OPEN = 1003,     // found neither in an archive nor in the file system
    Z_RESOURCE_ERR_ARCHIVE = 1004,  // an archive is missing or cannot be read
};

enum { Z_RESOURCE_READ = 1000 };

struct ZResourceEntryInfo {
    bool isFolder;
    bool inArchive;
    int64_t modificationTime;  // seconds since 1970
    int64_t size;              // bytes
};

// (entry name, is folder, user data) -> false stops the listing.
typedef bool (*ZResourceEnumerateFunction)(const char* name, bool isFolder, void* user);

// One opened resource, read sequentially. The destructor closes it.
class ZResourceFile : public ZObjectListable {
public:
    // whence: 0 from the start, 1 from the current position, 2 from the end.
    virtual int32_t seek(int32_t whence, int32_t offset) = 0;
    virtual int32_t tell(int32_t* position) = 0;
    // A read that delivers fewer than count bytes answers Z_RESOURCE_ERR_IO: the bytes that
    // came are in the buffer, the rest of it is zeros, and the position moves past what came.
    // Seeks to a position outside 0..INT32_MAX fail and leave the position.
    virtual int32_t read(void* buffer, int32_t count) = 0;
};

// One container of resources.
class ZResourceArchive : public ZObjectListable {
public:
    virtual int32_t openArchive(const char* path, int32_t flags, const char* password) = 0;
    // Answers false when the callback stopped the listing.
    virtual bool enumerateFolder(const char* folder, ZResourceEnumerateFunction f, void* user) = 0;
    virtual bool getEntryInfo(const char* path, ZResourceEntryInfo* info) = 0;
    // A new file owned by the caller, or null.
    virtual ZResourceFile* openFile(const char* path) = 0;
    // The whole resource in a new byte array (delete[] by the caller).
    virtual bool loadFile(const char* path, unsigned char** data, int64_t* size) = 0;
};

// A file of the file system.
class ZResourceFileDirect : public ZResourceFile {
public:
    // Takes over the open handle.
    explicit ZResourceFileDirect(FILE* file) : m_file(file) {}
    ~ZResourceFileDirect() override;
    int32_t seek(int32_t whence, int32_t offset) override;
    int32_t tell(int32_t* position) override;
    int32_t read(void* buffer, int32_t count) override;

private:
    FILE* m_file;  // null when none
};

// The file system seen as an archive; its paths are file-system paths.
class ZResourceArchiveDirect : public ZResourceArchive {
public:
    int32_t openArchive(const char* path, int32_t flags, const char* password) override;
    bool enumerateFolder(const char* folder, ZResourceEnumerateFunction f, void* user) override;
    bool getEntryInfo(const char* path, ZResourceEntryInfo* info) override;
    ZResourceFile* openFile(const char* path) override;
    bool loadFile(const char* path, unsigned char** data, int64_t* size) override;
};

// A handle that keeps at most one resource open and reads it sequentially.
class ZResource : public ZObjectBase {
public:
    ZResource() {}
    ~ZResource() override;

    // Closes what was open, then opens the path (Z_RESOURCE_READ only).
    int32_t open(const char* path, int32_t mode);
    void close();
    // Each answers Z_RESOURCE_ERR_NOFILE when nothing is open.
    int32_t seek(int32_t whence, int32_t offset);
    int32_t tell(int32_t* position);
    int32_t read(void* buffer, int32_t count);

private:
    ZResource(const ZResource&) = delete;
    ZResource& operator=(const ZResource&) = delete;

    ZResourceFile* m_file = nullptr;
};

namespace ZResourceManager {
// Creates the file-system archive; called by ZMiscTools::initSystem.
void init();
// Deletes every added archive, then the file-system archive.
void cleanup();
// Switches the lookup log lines on or off.
void setLogging(bool on);
// Opens the path as a zip, else as a tar archive, and appends it to the archive list. When
// neither opens: Z_RESOURCE_ERR_ARCHIVE and the line "Resource: missing archive '%s'" (not
// with bit 0 of flags set). The password decrypts zip entries; tar ignores it.
int32_t addArchive(const char* path, int32_t flags, const char* password);
// The whole resource in a new byte array (delete[] by the caller); false when not found or
// unreadable.
bool loadFile(const char* path, unsigned char** data, int64_t* size);
// Lists the folder in each added archive (the file system is listed by
// ZMiscTools::enumerateFolder).
void enumerateFolder(const char* folder, ZResourceEnumerateFunction f, void* user);
bool getEntryInfo(const char* path, ZResourceEntryInfo* info);
}  // namespace ZResourceManager
