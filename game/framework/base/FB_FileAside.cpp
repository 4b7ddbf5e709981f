// FB_FileAside: a rename that refuses to replace, over numbered names.
#include "FB_FileAside.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace {

// Renames without replacing: EEXIST when the name is taken. File systems without the
// no-replace rename get a look first; only this process names its own copies there.
bool renameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat st;
    if (lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

namespace FB_FileAside {

std::string moveAside(const std::string& path)
{
    for (int32_t n = 0; n < MAX_COPIES; ++n) {
        const std::string aside = path + ".bad" + (n ? "." + std::to_string(n) : std::string());
        if (renameNoReplace(path, aside))
            return aside;
        if (errno != EEXIST)
            return std::string();
    }
    errno = EEXIST;
    return std::string();
}

} // namespace FB_FileAside
