// The body shared by the tar and zip fuzz targets: write the input to a file, open it as the
// archive, list it, load every entry and run a read/seek script over each one, checking that
// every answer stays in bounds. libFuzzer runs them with memory limits (LLVMFuzzerInitialize)
// so an allocation that a declared size decided, instead of the bytes present, shows at once.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ZLog.h"
#include "ZResource.h"
#include "fuzz_temp_file.h"

namespace archivefuzz {

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

inline void addFlag(int* argc, char*** argv, const char* flag)
{
    static std::vector<char*> args;
    if (args.empty())
        args.assign(*argv, *argv + *argc);
    args.push_back(const_cast<char*>(flag));
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
    args.pop_back();
}

// One read/seek script for an open entry, driven by the input's own bytes.
inline void script(ZResourceFile* file, int64_t length, const uint8_t* data, size_t size)
{
    char buffer[600];
    for (size_t i = 0; i + 2 < size && i < 48; i += 3) {
        int32_t amount = (data[i + 1] << 8 | data[i + 2]) % 600;
        int32_t position = -1;
        switch (data[i] % 4) {
        case 0: {
            std::memset(buffer, 'J', sizeof buffer);
            int32_t before = -1;
            bool known = file->tell(&before) == Z_RESOURCE_OK;
            int32_t result = file->read(buffer, amount);
            check(result == Z_RESOURCE_OK || result == Z_RESOURCE_ERR_IO);
            // Nothing of the caller's buffer is left stale: what did not come is zeros.
            if (known && before >= length)
                for (int32_t k = 0; k < amount; ++k)
                    check(buffer[k] == 0);
            break;
        }
        case 1:
            file->seek(data[i] % 3, amount - 300);
            break;
        case 2:
            if (file->tell(&position) == Z_RESOURCE_OK)
                check(position >= 0);
            break;
        default:
            check(file->seek(0, -1 - amount) == Z_RESOURCE_ERR_IO);
        }
    }
}

template <class Archive>
int run(const uint8_t* data, size_t size, const char* fileName, const char* password)
{
    static std::string path = fuzztemp::makeFolder() + "/" + fileName;
    if (!fuzztemp::writeFile(path, data, size))
        return 0;
    ZLog::reset();
    Archive archive;
    if (archive.openArchive(path.c_str(), 0, password) != Z_RESOURCE_OK)
        return 0;
    int32_t listed = 0;
    archive.enumerateFolder("", [](const char* name, bool, void* user) {
        check(name && name[0] && std::strlen(name) < 260);
        ++*static_cast<int32_t*>(user);
        return true;
    }, &listed);
    check(listed <= archive.getEntryCount());
    for (int32_t i = 0; i < archive.getEntryCount(); ++i) {
        const char* name = archive.getEntryName(i);
        check(name && std::strlen(name) > 0 && std::strlen(name) < 260);
        ZResourceEntryInfo info = {};
        check(archive.getEntryInfo(name, &info) && info.inArchive && info.size >= 0);
        unsigned char* bytes = nullptr;
        int64_t length = -1;
        if (archive.loadFile(name, &bytes, &length)) {
            check(info.isFolder || length == info.size);
            delete[] bytes;
        }
        std::unique_ptr<ZResourceFile> file(archive.openFile(name));
        if (file)
            script(file.get(), info.size, data, size);
    }
    return 0;
}

}  // namespace archivefuzz
