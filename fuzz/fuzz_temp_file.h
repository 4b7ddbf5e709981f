// A scratch file for fuzz targets whose parser reads from a path: one private folder per
// process (in /dev/shm when it exists, so iterations stay fast), removed at exit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fuzztemp {

inline std::string& folder()
{
    static std::string path;
    return path;
}

inline std::vector<std::string>& created()
{
    static std::vector<std::string> paths;
    return paths;
}

inline void removeAll()
{
    // Files first, then folders, newest first.
    for (auto it = created().rbegin(); it != created().rend(); ++it)
        remove(it->c_str());
}

// Makes the private folder once; answers it ("" when none could be made).
inline const std::string& makeFolder()
{
    if (folder().empty()) {
        struct stat st;
        std::string base = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/finbolt-fuzz-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data())) {
            folder() = name.data();
            created().push_back(folder());
            std::atexit(removeAll);
        }
    }
    return folder();
}

// A sub-folder of the private folder, made once.
inline std::string makeSubFolder(const std::string& name)
{
    std::string path = makeFolder() + "/" + name;
    if (mkdir(path.c_str(), 0700) == 0)
        created().push_back(path);
    return path;
}

inline bool writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    bool seen = false;
    for (const std::string& k : created())
        seen = seen || k == path;
    if (!seen)
        created().push_back(path); // after its folder, so removed before it
    return ok;
}

} // namespace fuzztemp
