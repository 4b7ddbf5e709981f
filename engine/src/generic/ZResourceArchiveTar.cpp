// Tar reader. The file is a row of 512-byte blocks; a header block is followed by its data,
// padded to whole blocks; two zero blocks end the archive. Header fields read:
//
//   offset size  field
//        0  100  name (NUL-terminated unless it fills the field)
//      124   12  size, octal text
//      136   12  mtime, octal text
//      148    8  checksum, octal text: sum of the header's bytes, this field counted as blanks
//      156    1  typeflag: '0' or NUL file, '5' folder, 'L' GNU long name, others skipped
//      257    6  magic: "ustar" NUL means POSIX ustar, whose prefix is used
//      345  155  prefix: leading folders of the name
//
// A header with the name "././@LongLink" and type 'L' carries the next header's full name in
// its data. Every header is checked (checksum, numeric fields, data inside the file) before
// an entry is made; damage ends the walk and keeps the entries found before it.
#include "ZResourceArchiveTar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "ZArchiveNames.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZResourceFileSpan.h"

struct ZTarDescriptor {
    int fd;
    int32_t references;
};

class ZTarEntry : public ZArchiveEntry {
public:
    int64_t dataOffset = 0;
    int64_t length = 0;
    int64_t modificationTime = 0;
};

namespace {

const int64_t BLOCK = 512;
const char LONG_LINK_NAME[] = "././@LongLink";

ZTarDescriptor* retain(ZTarDescriptor* d)
{
    ++d->references;
    return d;
}

void release(ZTarDescriptor* d)
{
    if (d && --d->references == 0) {
        ::close(d->fd);
        delete d;
    }
}

// Reads exactly count bytes at offset unless the file ends or fails first; answers the
// bytes read.
int64_t readAt(int fd, void* buffer, int64_t count, int64_t offset)
{
    int64_t got = 0;
    while (got < count) {
        ssize_t n = pread(fd, static_cast<char*>(buffer) + got, static_cast<size_t>(count - got), offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    return got;
}

// An octal field, strictly inside its width: leading blanks, octal digits, then only NULs or
// blanks. A field without digits reads 0. false for anything else or a value past int64.
bool parseOctal(const unsigned char* field, size_t width, int64_t* value)
{
    size_t i = 0;
    while (i < width && field[i] == ' ')
        ++i;
    int64_t v = 0;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
        if (v > (INT64_MAX >> 3))
            return false;
        v = (v << 3) | (field[i] - '0');
    }
    for (; i < width; ++i) {
        if (field[i] != '\0' && field[i] != ' ')
            return false;
    }
    *value = v;
    return true;
}

bool isZeroBlock(const unsigned char* block)
{
    for (int64_t i = 0; i < BLOCK; ++i) {
        if (block[i])
            return false;
    }
    return true;
}

// Writers disagree on whether the bytes are summed signed or unsigned; both are accepted.
bool checksumMatches(const unsigned char* block)
{
    int64_t stored = 0;
    if (!parseOctal(block + 148, 8, &stored))
        return false;
    int64_t unsignedSum = 0, signedSum = 0;
    for (int64_t i = 0; i < BLOCK; ++i) {
        unsigned char c = (i >= 148 && i < 156) ? ' ' : block[i];
        unsignedSum += c;
        signedSum += static_cast<signed char>(c);
    }
    return stored == unsignedSum || stored == signedSum;
}

// The stored name of a header: the ustar prefix and '/' when present, then the name field.
// Fields without a NUL use their whole width.
ZArchiveNames::Verdict headerName(const unsigned char* block, char* out, size_t* outLength)
{
    const char* name = reinterpret_cast<const char*>(block);
    const char* prefix = reinterpret_cast<const char*>(block + 345);
    size_t nameLength = strnlen(name, 100);
    bool ustar = std::memcmp(block + 257, "ustar", 6) == 0;
    size_t prefixLength = ustar ? strnlen(prefix, 155) : 0;
    size_t total = prefixLength ? prefixLength + 1 + nameLength : nameLength;
    if (total > ZMiscTools::MAX_PATH_CHARS)
        return ZArchiveNames::NAME_TOO_LONG;
    size_t at = 0;
    if (prefixLength) {
        std::memcpy(out, prefix, prefixLength);
        out[prefixLength] = '/';
        at = prefixLength + 1;
    }
    std::memcpy(out + at, name, nameLength);
    out[total] = '\0';
    *outLength = total;
    return ZArchiveNames::check(out, total);
}

// A GNU long name: the data up to its terminating NUL; NULs may only pad the end.
ZArchiveNames::Verdict longName(int fd, int64_t offset, int64_t size, char* out, size_t* outLength)
{
    char data[BLOCK];
    int64_t want = size < BLOCK ? size : BLOCK;
    if (readAt(fd, data, want, offset) != want)
        return ZArchiveNames::NAME_BAD;
    size_t length = strnlen(data, static_cast<size_t>(want));
    for (int64_t i = static_cast<int64_t>(length); i < want; ++i) {
        if (data[i] != '\0')
            return ZArchiveNames::NAME_BAD;
    }
    if (length > ZMiscTools::MAX_PATH_CHARS || (length == static_cast<size_t>(want) && size > want))
        return ZArchiveNames::NAME_TOO_LONG;
    std::memcpy(out, data, length);
    out[length] = '\0';
    *outLength = length;
    return ZArchiveNames::check(out, length);
}

// One open entry: a window on the shared descriptor.
class ZResourceFileTar : public ZResourceFileSpan {
public:
    ZResourceFileTar(ZTarDescriptor* descriptor, int64_t offset, int64_t length)
        : ZResourceFileSpan(length), m_descriptor(retain(descriptor)), m_offset(offset)
    {
    }
    ~ZResourceFileTar() override { release(m_descriptor); }

protected:
    int64_t fetch(void* buffer, int64_t count, int64_t position) override
    {
        return readAt(m_descriptor->fd, buffer, count, m_offset + position);
    }

private:
    ZTarDescriptor* m_descriptor;
    int64_t m_offset;
};

}  // namespace

ZResourceArchiveTar::~ZResourceArchiveTar()
{
    closeArchive();
}

void ZResourceArchiveTar::closeArchive()
{
    clearEntries();
    release(m_descriptor);
    m_descriptor = nullptr;
}

int32_t ZResourceArchiveTar::openArchive(const char* path, int32_t, const char*)
{
    closeArchive();
    if (!path)
        return Z_RESOURCE_ERR_OPEN;
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Z_RESOURCE_ERR_OPEN;
    struct stat status;
    unsigned char first[BLOCK];
    int64_t firstGot = 0;
    bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (regular)
        firstGot = readAt(fd, first, BLOCK, 0);
    // Only an empty file, a zero block or a header with a good checksum starts a tar: anything
    // else added as an archive would otherwise become an empty archive shadowing real files.
    bool tar = regular && (status.st_size == 0 ||
                           (firstGot == BLOCK && (isZeroBlock(first) || checksumMatches(first))));
    if (!tar) {
        ::close(fd);
        return Z_RESOURCE_ERR_ARCHIVE;
    }
    m_descriptor = new ZTarDescriptor{fd, 1};
    walk(path, static_cast<int64_t>(status.st_size));
    return Z_RESOURCE_OK;
}

void ZResourceArchiveTar::walk(const char* path, int64_t fileLength)
{
    unsigned char block[BLOCK];
    char pendingName[ZMiscTools::PATH_SIZE];
    size_t pendingLength = 0;
    ZArchiveNames::Verdict pending = ZArchiveNames::NAME_OK;
    bool hasPending = false;
    bool previousZero = false;
    ZArchiveNames::SkipCounter skipped;
    int64_t position = 0;
    while (position < fileLength) {
        if (readAt(m_descriptor->fd, block, BLOCK, position) != BLOCK)
            break;
        if (isZeroBlock(block)) {
            if (previousZero)
                break;
            previousZero = true;
            hasPending = false;
            position += BLOCK;
            continue;
        }
        previousZero = false;
        int64_t size = 0, mtime = 0;
        bool valid = checksumMatches(block) && parseOctal(block + 124, 12, &size) &&
                     parseOctal(block + 136, 12, &mtime) && size <= fileLength - position - BLOCK;
        if (!valid) {
            ZLog::write("Resource: archive '%s' seems to be invalid, WARNING", path);
            break;
        }
        char type = static_cast<char>(block[156]);
        bool isLongName = type == 'L' && std::strncmp(reinterpret_cast<char*>(block), LONG_LINK_NAME, 100) == 0;
        bool hadPending = hasPending;
        hasPending = false;
        if (isLongName) {
            pending = longName(m_descriptor->fd, position + BLOCK, size, pendingName, &pendingLength);
            hasPending = true;
        } else if (type == '0' || type == '\0' || type == '5') {
            if (getEntryCount() >= ZArchiveNames::MAX_ENTRIES) {
                ZArchiveNames::logEntryCap(path);
                break;
            }
            ZTarEntry* entry = new ZTarEntry();
            ZArchiveNames::Verdict verdict = pending;
            if (hadPending) {
                if (verdict == ZArchiveNames::NAME_OK) {
                    std::memcpy(entry->name, pendingName, pendingLength + 1);
                    entry->nameLength = pendingLength;
                }
            } else {
                verdict = headerName(block, entry->name, &entry->nameLength);
            }
            if (verdict != ZArchiveNames::NAME_OK) {
                skipped.add(verdict);
                delete entry;
            } else {
                entry->folder = type == '5';
                entry->dataOffset = entry->folder ? 0 : position + BLOCK;
                entry->length = entry->folder ? 0 : size;
                entry->modificationTime = mtime;
                appendEntry(entry);
            }
        }
        position += BLOCK + (size + BLOCK - 1) / BLOCK * BLOCK;
    }
    skipped.log(path);
    buildIndex();
    ZArchiveNames::logAdded(path, getEntryCount());
}

ZTarEntry* ZResourceArchiveTar::find(const char* path, bool filesOnly) const
{
    return m_descriptor ? static_cast<ZTarEntry*>(findEntry(path, filesOnly)) : nullptr;
}

bool ZResourceArchiveTar::getEntryInfo(const char* path, ZResourceEntryInfo* info)
{
    ZTarEntry* e = m_descriptor ? static_cast<ZTarEntry*>(findDescribed(path)) : nullptr;
    if (!e || !info)
        return false;
    info->isFolder = e->folder;
    info->inArchive = true;
    info->modificationTime = e->modificationTime;
    info->size = e->length;
    return true;
}

ZResourceFile* ZResourceArchiveTar::openFile(const char* path)
{
    ZTarEntry* e = find(path, true);
    return e ? new ZResourceFileTar(m_descriptor, e->dataOffset, e->length) : nullptr;
}

bool ZResourceArchiveTar::loadFile(const char* path, unsigned char** data, int64_t* size)
{
    ZTarEntry* e = find(path, true);
    if (!e || !data || !size)
        return false;
    if (!fitsLoad(path, static_cast<uint64_t>(e->length)))
        return false;
    // One spare byte keeps new[] from being asked for nothing; the size answered excludes it.
    unsigned char* bytes = new (std::nothrow) unsigned char[static_cast<size_t>(e->length) + 1];
    if (!bytes || readAt(m_descriptor->fd, bytes, e->length, e->dataOffset) != e->length) {
        delete[] bytes;
        return false;
    }
    *data = bytes;
    *size = e->length;
    return true;
}
