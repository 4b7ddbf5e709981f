// Folder listing and creation and the existence test. Paths longer than the limit are
// refused (false, nothing done), never cut.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "ZLog.h"
#include "ZMiscTools.h"

namespace {

bool fits(const char* path)
{
    size_t length = std::strlen(path);
    if (length <= ZMiscTools::MAX_PATH_CHARS)
        return true;
    ZLog::write("System: path of %zu characters is longer than %d, ERROR", length, ZMiscTools::MAX_PATH_CHARS);
    return false;
}

bool isFolder(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool entryIsFolder(const std::string& folder, const dirent* entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_UNKNOWN)
        return false;
    // Some file systems do not report the type; ask without following links, as d_type does.
    struct stat info;
    std::string path = folder + "/" + entry->d_name;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

struct Entry {
    std::string name;
    bool isFolder;
};

}  // namespace

bool ZMiscTools::createFolder(const char* path, int mode)
{
    if (!path || !path[0] || !fits(path))
        return false;
    if (isFolder(path))
        return true;
    // Create each missing level in turn; one that exists as something else stops it.
    std::string partial(path);
    for (size_t i = 1; i <= partial.size(); ++i) {
        if (i < partial.size() && partial[i] != '/')
            continue;
        std::string level = partial.substr(0, i);
        if (mkdir(level.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
            return false;
    }
    return isFolder(path);
}

bool ZMiscTools::fileExists(const char* path)
{
    struct stat info;
    return path && path[0] && fits(path) && stat(path, &info) == 0;
}

void ZMiscTools::enumerateFolder(const char* path, EnumerateFunction f, void* user)
{
    if (!path || !f || !fits(path))
        return;
    DIR* folder = opendir(path);
    if (!folder)
        return;
    std::vector<Entry> entries;
    while (const dirent* entry = readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        entries.push_back(Entry{entry->d_name, entryIsFolder(path, entry)});
    }
    closedir(folder);
    // The system's order depends on the file system; name order is the same everywhere.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    if (!f(".", true, user) || !f("..", true, user))
        return;
    for (const Entry& entry : entries) {
        if (!f(entry.name.c_str(), entry.isFolder, user))
            return;
    }
}
