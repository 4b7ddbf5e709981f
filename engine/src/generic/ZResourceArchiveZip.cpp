// Zip reader on minizip. The directory is read once; each entry keeps minizip's position
// record so that opening it jumps straight there. Inflating reads in chunks into a buffer that
// grows with the data actually delivered, so a declared size (up to the whole-load cap) costs
// memory only once the bytes really come. Encrypted entries are read raw and decrypted here
// (Debian builds minizip without decryption); every entry must match its CRC.
#include "ZResourceArchiveZip.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <cstring>
#include <ctime>
#include <new>

#include "ZArchiveNames.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZResourceFileSpan.h"
#include "ZZipCrypto.h"

class ZResourceArchiveZipEntry : public ZArchiveEntry {
public:
    unz_file_info64 info;
    unz64_file_pos position;
};

namespace {

const int64_t FIRST_CHUNK = 64 * 1024;
const int64_t READ_CHUNK = 64 * 1024;

// One open entry: its inflated bytes.
class ZResourceFileZip : public ZResourceFileSpan {
public:
    ZResourceFileZip(unsigned char* bytes, int64_t length) : ZResourceFileSpan(length), m_bytes(bytes) {}
    ~ZResourceFileZip() override { delete[] m_bytes; }

protected:
    int64_t fetch(void* buffer, int64_t count, int64_t position) override
    {
        std::memcpy(buffer, m_bytes + position, static_cast<size_t>(count));
        return count;
    }

private:
    unsigned char* m_bytes;
};

// The bytes of one entry, growing with what is delivered up to the declared size, so a size
// claimed in the directory costs memory only once the data really comes.
class EntryBytes {
public:
    explicit EntryBytes(int64_t declared) : m_declared(declared) {}
    ~EntryBytes() { delete[] m_bytes; }

    // Room for the next bytes; false when the declared size is reached or memory ran out.
    bool room(unsigned char** at, int64_t* count)
    {
        if (m_used == m_declared)
            return false;
        if (m_used == m_capacity) {
            int64_t larger = m_capacity == 0 ? FIRST_CHUNK : m_capacity * 2;
            larger = larger < m_declared ? larger : m_declared;
            unsigned char* grown = new (std::nothrow) unsigned char[static_cast<size_t>(larger) + 1];
            if (!grown)
                return false;
            if (m_used > 0)
                std::memcpy(grown, m_bytes, static_cast<size_t>(m_used));
            delete[] m_bytes;
            m_bytes = grown;
            m_capacity = larger;
        }
        *at = m_bytes + m_used;
        *count = m_capacity - m_used;
        return true;
    }
    void advance(int64_t count) { m_used += count; }
    bool complete() const { return m_used == m_declared; }
    int64_t used() const { return m_used; }
    const unsigned char* data() const { return m_bytes; }
    // Hands the array over (one spare byte keeps even an empty entry an allocation).
    unsigned char* take()
    {
        if (!m_bytes)
            m_bytes = new (std::nothrow) unsigned char[1];
        unsigned char* bytes = m_bytes;
        m_bytes = nullptr;
        return bytes;
    }

private:
    int64_t m_declared;
    int64_t m_used = 0;
    int64_t m_capacity = 0;
    unsigned char* m_bytes = nullptr;
};

int readChunk(unzFile zip, void* at, int64_t count)
{
    return unzReadCurrentFile(zip, at, static_cast<unsigned>(count < READ_CHUNK ? count : READ_CHUNK));
}

// An open entry through minizip's own inflater; its close checks the CRC.
bool readPlain(unzFile zip, EntryBytes* out)
{
    unsigned char* at = nullptr;
    int64_t count = 0;
    while (out->room(&at, &count)) {
        int n = readChunk(zip, at, count);
        if (n <= 0)
            return false;
        out->advance(n);
    }
    return out->complete();
}

// A raw (still encrypted) entry: decrypted here, then stored bytes copied or deflated bytes
// inflated. More data than declared is an error, like less.
bool readEncrypted(unzFile zip, const unz_file_info64& info, int method, const char* password, EntryBytes* out)
{
    ZZipCrypto crypto(password);
    uint8_t header[ZZipCrypto::HEADER_SIZE];
    if (readChunk(zip, header, sizeof header) != static_cast<int>(sizeof header))
        return false;
    crypto.decrypt(header, sizeof header);
    // The last header byte repeats the CRC's high byte (or the time's, with a data descriptor):
    // a wrong password is found here in all but 1 case of 256; the CRC catches the rest.
    uint8_t check = (info.flag & 8) ? static_cast<uint8_t>(info.dosDate >> 8) : static_cast<uint8_t>(info.crc >> 24);
    if (header[ZZipCrypto::HEADER_SIZE - 1] != check)
        return false;
    static uint8_t input[READ_CHUNK];
    z_stream stream = {};
    if (method == Z_DEFLATED && inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    bool ok = true, ended = method != Z_DEFLATED;
    unsigned char* at = nullptr;
    int64_t count = 0;
    for (;;) {
        int n = readChunk(zip, input, READ_CHUNK);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        crypto.decrypt(input, static_cast<size_t>(n));
        if (method != Z_DEFLATED) {
            for (int done = 0; ok && done < n;) {
                ok = out->room(&at, &count);
                int64_t take = count < n - done ? count : n - done;
                if (ok) {
                    std::memcpy(at, input + done, static_cast<size_t>(take));
                    out->advance(take);
                    done += static_cast<int>(take);
                }
            }
        } else {
            stream.next_in = input;
            stream.avail_in = static_cast<uInt>(n);
            while (ok && !ended && stream.avail_in > 0) {
                ok = out->room(&at, &count);
                if (!ok)
                    break;
                stream.next_out = at;
                stream.avail_out = static_cast<uInt>(count < READ_CHUNK ? count : READ_CHUNK);
                int z = inflate(&stream, Z_NO_FLUSH);
                out->advance(static_cast<int64_t>(stream.next_out - at));
                ended = z == Z_STREAM_END;
                ok = z == Z_OK || ended;
            }
        }
        if (!ok)
            break;
    }
    if (method == Z_DEFLATED)
        inflateEnd(&stream);
    uLong sum = crc32(0L, out->data(), 0);
    if (out->used() > 0)
        sum = crc32_z(sum, out->data(), static_cast<z_size_t>(out->used()));
    return ok && ended && out->complete() && sum == info.crc;
}

int64_t dosTimeToSeconds(uLong dosDate)
{
    struct tm t = {};
    t.tm_sec = static_cast<int>(2 * (dosDate & 0x1f));
    t.tm_min = static_cast<int>((dosDate >> 5) & 0x3f);
    t.tm_hour = static_cast<int>((dosDate >> 11) & 0x1f);
    t.tm_mday = static_cast<int>((dosDate >> 16) & 0x1f);
    t.tm_mon = static_cast<int>((dosDate >> 21) & 0x0f) - 1;
    t.tm_year = static_cast<int>((dosDate >> 25) & 0x7f) + 80;
    t.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&t));
}

}  // namespace

ZResourceArchiveZip::~ZResourceArchiveZip()
{
    closeArchive();
}

void ZResourceArchiveZip::closeArchive()
{
    clearEntries();
    if (m_zip)
        unzClose(static_cast<unzFile>(m_zip));
    m_zip = nullptr;
}

int32_t ZResourceArchiveZip::openArchive(const char* path, int32_t, const char* password)
{
    closeArchive();
    if (!path)
        return Z_RESOURCE_ERR_ARCHIVE;
    m_zip = unzOpen64(path);
    if (!m_zip)
        return Z_RESOURCE_ERR_ARCHIVE;
    m_password[0] = '\0';
    if (password) {
        std::strncpy(m_password, password, PASSWORD_SIZE - 1);
        m_password[PASSWORD_SIZE - 1] = '\0';
    }
    readDirectory(path);
    return Z_RESOURCE_OK;
}

void ZResourceArchiveZip::readDirectory(const char* path)
{
    unzFile zip = static_cast<unzFile>(m_zip);
    unz_global_info64 global;
    bool counted = unzGetGlobalInfo64(zip, &global) == UNZ_OK;
    ZArchiveNames::SkipCounter skipped;
    bool more = unzGoToFirstFile(zip) == UNZ_OK;
    while (more) {
        unz_file_info64 info;
        char name[ZMiscTools::PATH_SIZE + 1];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        ZArchiveNames::Verdict verdict = info.size_filename > ZMiscTools::MAX_PATH_CHARS
                                             ? ZArchiveNames::NAME_TOO_LONG
                                             : ZArchiveNames::check(name, info.size_filename);
        if (verdict != ZArchiveNames::NAME_OK) {
            skipped.add(verdict);
        } else if (getEntryCount() >= ZArchiveNames::MAX_ENTRIES) {
            ZArchiveNames::logEntryCap(path);
            break;
        } else {
            ZResourceArchiveZipEntry* entry = new ZResourceArchiveZipEntry();
            if (unzGetFilePos64(zip, &entry->position) != UNZ_OK) {
                delete entry;
                break;
            }
            entry->nameLength = info.size_filename;
            std::memcpy(entry->name, name, entry->nameLength);
            entry->name[entry->nameLength] = '\0';
            entry->folder = entry->name[entry->nameLength - 1] == '/';
            entry->info = info;
            appendEntry(entry);
        }
        more = unzGoToNextFile(zip) == UNZ_OK;
    }
    skipped.log(path);
    buildIndex();
    if (counted)
        ZArchiveNames::logAdded(path, getEntryCount());
    else
        ZLog::write("Resource: added archive '%s'", path);
}

ZResourceArchiveZipEntry* ZResourceArchiveZip::find(const char* path, bool filesOnly) const
{
    return m_zip ? static_cast<ZResourceArchiveZipEntry*>(findEntry(path, filesOnly)) : nullptr;
}

bool ZResourceArchiveZip::inflate(ZResourceArchiveZipEntry* entry, unsigned char** data, int64_t* size)
{
    unzFile zip = static_cast<unzFile>(m_zip);
    if (!fitsLoad(entry->name, entry->info.uncompressed_size))
        return false;
    bool encrypted = (entry->info.flag & 1) != 0;
    if (unzGoToFilePos64(zip, &entry->position) != UNZ_OK || (encrypted && !m_password[0]))
        return false;
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, encrypted ? 1 : 0) != UNZ_OK)
        return false;
    EntryBytes bytes(static_cast<int64_t>(entry->info.uncompressed_size));
    bool ok = encrypted ? readEncrypted(zip, entry->info, method, m_password, &bytes) : readPlain(zip, &bytes);
    // Closing checks the CRC once every byte was read: a damaged entry fails here.
    int closed = unzCloseCurrentFile(zip);
    if (!ok || closed != UNZ_OK) {
        ZLog::write("Resource: '%s' is damaged or its password is wrong, ERROR", entry->name);
        return false;
    }
    *size = bytes.used();
    *data = bytes.take();
    return *data != nullptr;
}

bool ZResourceArchiveZip::getEntryInfo(const char* path, ZResourceEntryInfo* info)
{
    ZResourceArchiveZipEntry* e = m_zip ? static_cast<ZResourceArchiveZipEntry*>(findDescribed(path)) : nullptr;
    if (!e || !info)
        return false;
    info->isFolder = e->folder;
    info->inArchive = true;
    info->size = static_cast<int64_t>(e->info.uncompressed_size);
    info->modificationTime = dosTimeToSeconds(e->info.dosDate);
    return true;
}

ZResourceFile* ZResourceArchiveZip::openFile(const char* path)
{
    ZResourceArchiveZipEntry* e = find(path, true);
    unsigned char* bytes = nullptr;
    int64_t length = 0;
    if (!e || !inflate(e, &bytes, &length))
        return nullptr;
    return new ZResourceFileZip(bytes, length);
}

bool ZResourceArchiveZip::loadFile(const char* path, unsigned char** data, int64_t* size)
{
    ZResourceArchiveZipEntry* e = find(path, true);
    return e && data && size && inflate(e, data, size);
}
