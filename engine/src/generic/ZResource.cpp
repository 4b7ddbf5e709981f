// The resource manager over the file system. The archive readers plug in here later; with
// none added every lookup goes straight to the file system.
#include "ZResource.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "ZLog.h"
#include "ZMiscTools.h"

namespace {

// Whole-file loads refuse anything larger; no resource of the game comes near it.
const int64_t MAX_LOAD_SIZE = 256ll * 1024 * 1024;

ZResourceArchiveDirect* s_fileSystem = nullptr;
bool s_logging = false;

// The caller's path for the file system: '\' and ':' become '/'. false when it does not fit.
bool filePath(const char* path, char* out)
{
    if (!path)
        return false;
    size_t length = std::strlen(path);
    if (length > ZMiscTools::MAX_PATH_CHARS) {
        ZLog::write("Resource: path of %zu characters is too long, ERROR", length);
        return false;
    }
    std::memcpy(out, path, length + 1);
    ZMiscTools::convertSeparators(out);
    return true;
}

ZResourceArchive* fileSystem()
{
    if (!s_fileSystem)
        s_fileSystem = new ZResourceArchiveDirect();
    return s_fileSystem;
}

}  // namespace

ZResourceFileDirect::~ZResourceFileDirect()
{
    if (m_file)
        std::fclose(m_file);
}

int32_t ZResourceFileDirect::seek(int32_t whence, int32_t offset)
{
    if (!m_file || whence < 0 || whence > 2)
        return Z_RESOURCE_ERR_IO;
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    return std::fseek(m_file, offset, origins[whence]) == 0 ? Z_RESOURCE_OK : Z_RESOURCE_ERR_IO;
}

int32_t ZResourceFileDirect::tell(int32_t* position)
{
    if (!m_file || !position)
        return Z_RESOURCE_ERR_IO;
    long at = std::ftell(m_file);
    // A position past what int32 holds cannot be answered truthfully.
    if (at < 0 || at > INT32_MAX)
        return Z_RESOURCE_ERR_IO;
    *position = static_cast<int32_t>(at);
    return Z_RESOURCE_OK;
}

int32_t ZResourceFileDirect::read(void* buffer, int32_t count)
{
    if (!m_file)
        return count == 0 ? Z_RESOURCE_OK : Z_RESOURCE_ERR_IO;
    if (count < 0 || (count > 0 && !buffer))
        return Z_RESOURCE_ERR_IO;
    size_t got = std::fread(buffer, 1, static_cast<size_t>(count), m_file);
    return got == static_cast<size_t>(count) ? Z_RESOURCE_OK : Z_RESOURCE_ERR_IO;
}

int32_t ZResourceArchiveDirect::openArchive(const char*, int32_t, const char*)
{
    return Z_RESOURCE_ERR_NOFILE;
}

bool ZResourceArchiveDirect::enumerateFolder(const char*, ZResourceEnumerateFunction, void*)
{
    return true;
}

bool ZResourceArchiveDirect::getEntryInfo(const char* path, ZResourceEntryInfo* info)
{
    struct stat status;
    if (!path || !info || stat(path, &status) != 0)
        return false;
    info->isFolder = S_ISDIR(status.st_mode);
    info->inArchive = false;
    info->modificationTime = static_cast<int64_t>(status.st_mtime);
    info->size = static_cast<int64_t>(status.st_size);
    return true;
}

ZResourceFile* ZResourceArchiveDirect::openFile(const char* path)
{
    if (!path)
        return nullptr;
    FILE* file = std::fopen(path, "rb");
    return file ? new ZResourceFileDirect(file) : nullptr;
}

bool ZResourceArchiveDirect::loadFile(const char* path, unsigned char** data, int64_t* size)
{
    if (!path || !data || !size)
        return false;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        return false;
    }
    if (status.st_size > MAX_LOAD_SIZE) {
        ZLog::write("Resource: '%s' is larger than %lld bytes, ERROR", path, static_cast<long long>(MAX_LOAD_SIZE));
        std::fclose(file);
        return false;
    }
    size_t length = static_cast<size_t>(status.st_size);
    // One spare byte keeps new[] from being asked for nothing; the size answered excludes it.
    unsigned char* bytes = new (std::nothrow) unsigned char[length + 1];
    if (!bytes || std::fread(bytes, 1, length, file) != length) {
        delete[] bytes;
        std::fclose(file);
        return false;
    }
    std::fclose(file);
    *data = bytes;
    *size = static_cast<int64_t>(length);
    return true;
}

ZResource::~ZResource()
{
    close();
}

int32_t ZResource::open(const char* path, int32_t mode)
{
    close();
    if (mode != Z_RESOURCE_READ)
        return Z_RESOURCE_ERR_MODE;
    char converted[ZMiscTools::PATH_SIZE];
    if (filePath(path, converted))
        m_file = fileSystem()->openFile(converted);
    if (s_logging) {
        if (m_file)
            ZLog::write("Resource: opened '%s' (filesystem)", path);
        else
            ZLog::write("Resource: failed to open '%s'", path ? path : "");
    }
    return m_file ? Z_RESOURCE_OK : Z_RESOURCE_ERR_OPEN;
}

void ZResource::close()
{
    delete m_file;
    m_file = nullptr;
}

int32_t ZResource::seek(int32_t whence, int32_t offset)
{
    return m_file ? m_file->seek(whence, offset) : Z_RESOURCE_ERR_NOFILE;
}

int32_t ZResource::tell(int32_t* position)
{
    return m_file ? m_file->tell(position) : Z_RESOURCE_ERR_NOFILE;
}

int32_t ZResource::read(void* buffer, int32_t count)
{
    return m_file ? m_file->read(buffer, count) : Z_RESOURCE_ERR_NOFILE;
}

void ZResourceManager::init()
{
    fileSystem();
}

void ZResourceManager::cleanup()
{
    delete s_fileSystem;
    s_fileSystem = nullptr;
}

void ZResourceManager::setLogging(bool on)
{
    s_logging = on;
}

bool ZResourceManager::loadFile(const char* path, unsigned char** data, int64_t* size)
{
    char converted[ZMiscTools::PATH_SIZE];
    bool loaded = filePath(path, converted) && fileSystem()->loadFile(converted, data, size);
    if (s_logging) {
        if (loaded)
            ZLog::write("Resource: opened '%s' (filesystem)", path);
        else
            ZLog::write("Resource: failed to open '%s'", path ? path : "");
    }
    return loaded;
}

void ZResourceManager::enumerateFolder(const char*, ZResourceEnumerateFunction, void*)
{
    // Only archives are listed here, and none is added.
}

bool ZResourceManager::getEntryInfo(const char* path, ZResourceEntryInfo* info)
{
    char converted[ZMiscTools::PATH_SIZE];
    return filePath(path, converted) && fileSystem()->getEntryInfo(converted, info);
}
