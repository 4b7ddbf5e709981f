// Archive files built in the tests: a small tar header writer that can also write the broken
// headers the reader must refuse, and zip files through minizip's own writer (encrypted entries
// are encrypted here and written raw).
#pragma once

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZZipCrypto.h"

namespace fixtures {

// One tar header's fields; empty texts leave a field zeroed. size and mtime are written as
// given, so a test can put any text (negative, garbage, unterminated) into them.
struct TarHeader {
    std::string name;
    std::string size = "0";
    char type = '0';
    std::string prefix;
    bool ustar = true;       // "ustar\0" "00"; false writes GNU's "ustar  \0"
    std::string mtime = "14000000000";
    int checksumDelta = 0;   // added to the correct checksum, to break it
};

inline std::string octal(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%011llo", value);
    return text;
}

inline std::string tarHeader(const TarHeader& h)
{
    std::string block(512, '\0');
    auto put = [&](size_t offset, size_t width, const std::string& text) {
        std::memcpy(&block[offset], text.data(), text.size() < width ? text.size() : width);
    };
    put(0, 100, h.name);
    put(100, 8, "0000644");
    put(108, 8, "0001750");
    put(116, 8, "0001750");
    put(124, 12, h.size);
    put(136, 12, h.mtime);
    block[156] = h.type;
    if (h.ustar) {
        put(257, 6, std::string("ustar\0", 6));
        put(263, 2, "00");
        put(345, 155, h.prefix);
    } else {
        put(257, 8, std::string("ustar  \0", 8));
    }
    std::memset(&block[148], ' ', 8);
    long sum = 0;
    for (unsigned char c : block)
        sum += c;
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "%06lo", sum + h.checksumDelta);
    std::memcpy(&block[148], checksum, 7);
    return block;
}

// A tar file built entry by entry.
class TarWriter {
public:
    TarWriter& file(const std::string& name, const std::string& data)
    {
        TarHeader h;
        h.name = name;
        h.size = octal(static_cast<long long>(data.size()));
        return header(h, data);
    }
    TarWriter& folder(const std::string& name)
    {
        TarHeader h;
        h.name = name;
        h.type = '5';
        return header(h, "");
    }
    // A GNU long name for the next header; data is the name with its NUL.
    TarWriter& longName(const std::string& data)
    {
        TarHeader h;
        h.name = "././@LongLink";
        h.type = 'L';
        h.ustar = false;
        h.size = octal(static_cast<long long>(data.size()));
        return header(h, data);
    }
    TarWriter& header(const TarHeader& h, const std::string& data)
    {
        m_bytes += tarHeader(h);
        m_bytes += data;
        m_bytes.append((512 - data.size() % 512) % 512, '\0');
        return *this;
    }
    TarWriter& raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    TarWriter& zeroBlock()
    {
        m_bytes.append(512, '\0');
        return *this;
    }
    std::string end() const { return m_bytes + std::string(1024, '\0'); }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// One zip entry for writeZip: stored (method 0) or deflated (8), optionally encrypted.
struct ZipEntry {
    std::string name;
    std::string data;
    int method = Z_DEFLATED;
    const char* password = nullptr;
};

// Raw deflate data of the bytes.
inline std::string deflateRaw(const std::string& data)
{
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(data.size())) + 64);
    z_stream s = {};
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = packed.data();
    s.avail_out = static_cast<uInt>(packed.size());
    deflate(&s, Z_FINISH);
    size_t size = packed.size() - s.avail_out;
    deflateEnd(&s);
    return std::string(reinterpret_cast<char*>(packed.data()), size);
}

// Debian's minizip writes no encrypted entries, so these are packed, encrypted and written raw.
inline bool writeEncrypted(zipFile zip, const ZipEntry& e, const zip_fileinfo& info, uLong crc)
{
    std::string body = e.method ? deflateRaw(e.data) : e.data;
    std::string header = "0123456789A";
    header += static_cast<char>(crc >> 24);
    std::string bytes = header + body;
    ZZipCrypto crypto(e.password);
    crypto.encrypt(reinterpret_cast<uint8_t*>(&bytes[0]), bytes.size());
    return zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, e.method,
                                   Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                   nullptr, 0, 0, 1, 0) == ZIP_OK &&
           zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
           zipCloseFileInZipRaw64(zip, e.data.size(), crc) == ZIP_OK;
}

inline bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const ZipEntry& e : entries) {
        zip_fileinfo info = {};
        info.tmz_date.tm_year = 2020;
        info.tmz_date.tm_mon = 5;  // June (0-based)
        info.tmz_date.tm_mday = 15;
        info.tmz_date.tm_hour = 12;
        info.tmz_date.tm_min = 30;
        info.tmz_date.tm_sec = 10;
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
        if (e.password) {
            ok = ok && writeEncrypted(zip, e, info, crc);
            continue;
        }
        ok = ok && zipOpenNewFileInZip3_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, e.method,
                                           e.method ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                           Z_DEFAULT_STRATEGY, nullptr, 0, 0) == ZIP_OK;
        ok = ok && (e.data.empty() ||
                    zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK);
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// A zip whose one deflated entry claims `claimed` uncompressed bytes while holding `data`.
inline bool writeLyingZip(const std::string& path, const std::string& name, const std::string& data,
                          unsigned long long claimed)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    std::string packed = deflateRaw(data);
    zip_fileinfo info = {};
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    bool ok = zipOpenNewFileInZip2_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 1, claimed > 0xffffffffull) == ZIP_OK &&
              zipWriteInFileInZip(zip, packed.data(), static_cast<unsigned>(packed.size())) == ZIP_OK &&
              zipCloseFileInZipRaw64(zip, claimed, crc) == ZIP_OK;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Replaces every occurrence of `from` in the file's bytes by `to` (same length).
inline bool patchFile(const std::string& path, const std::string& from, const std::string& to)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::string bytes;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, got);
    std::fclose(f);
    size_t found = 0;
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
        bytes.replace(at, from.size(), to);
        ++found;
    }
    f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok && found > 0;
}

}  // namespace fixtures
