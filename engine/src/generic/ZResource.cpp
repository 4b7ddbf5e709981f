// The resource manager: the added archives (zip or tar), searched first in the order they
// were added, then the file system. Archives see the path without the base folder's prefix and
// with '\' turned into '/'; the file system sees the whole path with '\' and ':' turned into '/'.
#include "ZResource.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include <strings.h>

#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZResourceArchiveTar.h"
#include "ZResourceArchiveZip.h"

namespace {

// Whole-file loads refuse anything larger; no resource of the game comes near it.
const int64_t MAX_LOAD_SIZE = 256ll * 1024 * 1024;

// Made on first use by fileSystem() and deleted by cleanup.
ZResourceArchiveDirect* s_fileSystem = nullptr;
// Searched from first to last; the list owns its archives, which cleanup deletes.
ZList<ZResourceArchive> s_archives;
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
    // The copy includes the terminating zero.
    std::memcpy(out, path, length + 1);
    ZMiscTools::convertSeparators(out);
    return true;
}

// The caller's path as the archives name it: the base folder's prefix (compared without regard
// to case) and one separator after it dropped, '\' turned into '/'. The prefix counts only as a
// whole folder: base /a/b leaves /a/bc/x alone. false when the path does not fit.
bool archivePath(const char* path, char* out)
{
    if (!path)
        return false;
    const char* base = ZMiscTools::getBaseFolder();
    size_t baseLength = base ? std::strlen(base) : 0;
    if (baseLength > 0 && strncasecmp(path, base, baseLength) == 0) {
        char next = path[baseLength];
        bool boundary = base[baseLength - 1] == '/' || next == '\0' || next == '/' || next == ':' || next == '\\';
        // Example with base /a/b: /A/B/x matches since case is ignored, next is '/', so one more
        // byte is skipped and archives see x; /a/b alone leaves an empty path; with base /a/b/ the
        // trailing slash already ends the folder, so nothing extra is skipped.
        if (boundary)
            path += baseLength + (base[baseLength - 1] != '/' && next != '\0');
    }
    size_t length = std::strlen(path);
    // The limit applies after the prefix is dropped, and a failure here is silent; open, loadFile
    // and getEntryInfo then try filePath, which logs the over-long path.
    if (length > ZMiscTools::MAX_PATH_CHARS)
        return false;
    // i <= length copies the zero too; ':' is left as it is here, unlike in filePath.
    for (size_t i = 0; i <= length; ++i)
        out[i] = path[i] == '\\' ? '/' : path[i];
    return true;
}

void logLookup(const char* path, const char* where)
{
    if (!s_logging)
        return;
    if (where)
        ZLog::write("Resource: opened '%s' (%s)", path, where);
    else
        ZLog::write("Resource: failed to open '%s'", path ? path : "");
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
    // whence 0, 1 and 2 pick SEEK_SET, SEEK_CUR and SEEK_END by index.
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
    // What did not come is zeros, as in the archives' files.
    std::memset(static_cast<char*>(buffer) + got, 0, static_cast<size_t>(count) - got);
    // Count 100 with 60 bytes left leaves 60 data bytes and 40 zeros, and still answers
    // Z_RESOURCE_ERR_IO.
    return got == static_cast<size_t>(count) ? Z_RESOURCE_OK : Z_RESOURCE_ERR_IO;
}

int32_t ZResourceArchiveDirect::openArchive(const char*, int32_t, const char*)
{
    // The file system cannot be opened as an archive.
    return Z_RESOURCE_ERR_NOFILE;
}

bool ZResourceArchiveDirect::enumerateFolder(const char*, ZResourceEnumerateFunction, void*)
{
    // Lists nothing and answers true, the value that lets a caller go on to the next archive.
    return true;
}

bool ZResourceArchiveDirect::getEntryInfo(const char* path, ZResourceEntryInfo* info)
{
    struct stat status;
    // On failure info is left untouched.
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
    FILE* file = ZMiscTools::openForReading(path);
    return file ? new ZResourceFileDirect(file) : nullptr;
}

bool ZResourceArchiveDirect::loadFile(const char* path, unsigned char** data, int64_t* size)
{
    if (!path || !data || !size)
        return false;
    FILE* file = ZMiscTools::openForReading(path);
    if (!file)
        return false;
    struct stat status;
    // The size comes from the descriptor already open, so it is the size of the file being read.
    if (fstat(fileno(file), &status) != 0) {
        std::fclose(file);
        return false;
    }
    // MAX_LOAD_SIZE is 256 MiB; a larger file is refused before anything is allocated.
    if (status.st_size > MAX_LOAD_SIZE) {
        ZLog::write("Resource: '%s' is larger than %lld bytes, ERROR", path, static_cast<long long>(MAX_LOAD_SIZE));
        std::fclose(file);
        return false;
    }
    size_t length = static_cast<size_t>(status.st_size);
    // One spare byte keeps new[] from being asked for nothing; the size answered excludes it.
    unsigned char* bytes = new (std::nothrow) unsigned char[length + 1];
    // nothrow turns an allocation failure into null, handled here with the read; a file that
    // shrank since fstat gives a short read and fails too.
    if (!bytes || std::fread(bytes, 1, length, file) != length) {
        delete[] bytes;
        std::fclose(file);
        return false;
    }
    std::fclose(file);
    *data = bytes;
    *size = static_cast<int64_t>(length);
    // The caller owns *data, allocated with new[]; on failure *data and *size are not written.
    return true;
}

ZResource::~ZResource()
{
    close();
}

int32_t ZResource::open(const char* path, int32_t mode)
{
    // Any earlier file is closed first, so a failed open, even for a wrong mode, leaves the
    // resource without a file.
    close();
    if (mode != Z_RESOURCE_READ)
        return Z_RESOURCE_ERR_MODE;
    char converted[ZMiscTools::PATH_SIZE];
    // Archives are tried only when some are added and the path converts; converted is then reused
    // for the file-system form.
    if (s_archives.getCount() > 0 && archivePath(path, converted)) {
        // The first archive that opens the file wins; the loop stops once m_file is set.
        for (ZResourceArchive* a = s_archives.getFirst(); a && !m_file; a = ZList<ZResourceArchive>::nextOf(a))
            m_file = a->openFile(converted);
        if (m_file) {
            logLookup(path, "archive");
            return Z_RESOURCE_OK;
        }
    }
    // Reached also when archivePath fails, so an over-long path gets its log line from filePath.
    if (filePath(path, converted))
        m_file = fileSystem()->openFile(converted);
    logLookup(path, m_file ? "filesystem" : nullptr);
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
    // Each archive leaves the list before it is deleted.
    while (ZResourceArchive* archive = s_archives.getFirst()) {
        s_archives.remove(archive);
        delete archive;
    }
    delete s_fileSystem;
    s_fileSystem = nullptr;
}

void ZResourceManager::setLogging(bool on)
{
    s_logging = on;
}

int32_t ZResourceManager::addArchive(const char* path, int32_t flags, const char* password)
{
    char converted[ZMiscTools::PATH_SIZE];
    if (filePath(path, converted)) {
        // Zip first: a tar has no directory at its end, so minizip refuses it.
        ZResourceArchive* candidates[] = {new ZResourceArchiveZip(), new ZResourceArchiveTar()};
        ZResourceArchive* opened = nullptr;
        for (ZResourceArchive* candidate : candidates) {
            if (!opened && candidate->openArchive(converted, flags, password) == Z_RESOURCE_OK)
                opened = candidate;
            else
                delete candidate;
        }
        if (opened) {
            s_archives.append(opened);
            return Z_RESOURCE_OK;
        }
    }
    // Bit 0 of flags silences the message; the error is answered either way, also for a path that
    // is null or too long.
    if (!(flags & 1))
        ZLog::write("Resource: missing archive '%s'", path ? path : "");
    return Z_RESOURCE_ERR_ARCHIVE;
}

bool ZResourceManager::loadFile(const char* path, unsigned char** data, int64_t* size)
{
    char converted[ZMiscTools::PATH_SIZE];
    if (s_archives.getCount() > 0 && archivePath(path, converted)) {
        for (ZResourceArchive* a = s_archives.getFirst(); a; a = ZList<ZResourceArchive>::nextOf(a)) {
            if (a->loadFile(converted, data, size)) {
                logLookup(path, "archive");
                return true;
            }
        }
    }
    // The file system is asked only when filePath converts the path.
    bool loaded = filePath(path, converted) && fileSystem()->loadFile(converted, data, size);
    logLookup(path, loaded ? "filesystem" : nullptr);
    return loaded;
}

void ZResourceManager::enumerateFolder(const char* folder, ZResourceEnumerateFunction f, void* user)
{
    char converted[ZMiscTools::PATH_SIZE];
    // Only the archives are listed, never the file system; an archive answering false stops the
    // walk and the later archives are not asked.
    if (!archivePath(folder, converted))
        return;
    for (ZResourceArchive* a = s_archives.getFirst(); a; a = ZList<ZResourceArchive>::nextOf(a)) {
        if (!a->enumerateFolder(converted, f, user))
            return;
    }
}

bool ZResourceManager::getEntryInfo(const char* path, ZResourceEntryInfo* info)
{
    char converted[ZMiscTools::PATH_SIZE];
    if (s_archives.getCount() > 0 && archivePath(path, converted)) {
        for (ZResourceArchive* a = s_archives.getFirst(); a; a = ZList<ZResourceArchive>::nextOf(a)) {
            // The first archive that knows the entry fills info; the file system is asked only
            // when none does.
            if (a->getEntryInfo(converted, info))
                return true;
        }
    }
    return filePath(path, converted) && fileSystem()->getEntryInfo(converted, info);
}
