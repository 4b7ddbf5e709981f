// The base-folder rules, kept apart from the system calls that feed them so tests can walk
// every rule with folders of their own.
#include "ZBaseFolder.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

namespace {

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string withoutTrailingSlashes(std::string path)
{
    // The size check keeps the root: "///" shrinks to "/", never to empty, and "/opt/game/"
    // becomes "/opt/game".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string parentOf(const std::string& path)
{
    // "finbolt" (no slash) gives ".", "/finbolt" gives "/" and "/usr/bin/finbolt" gives
    // "/usr/bin", so the result is never empty.
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool store(const std::string& folder, char* out, size_t outSize)
{
    // A folder whose size equals outSize is refused too, because the terminating NUL needs one
    // more byte; an empty folder is never written.
    if (folder.empty() || folder.size() >= outSize)
        return false;
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return true;
}

}  // namespace

std::string ZBaseFolder::searched(const char* envBase, const char* exePath, size_t outSize)
{
    // Each step mirrors find: a candidate too long for outSize is left out here exactly where
    // store refuses it there, and the search goes on to the next rule.
    if (envBase && envBase[0]) {
        std::string env = withoutTrailingSlashes(envBase);
        if (env.size() < outSize)
            return env + "\n";
    }
    if (!exePath || !exePath[0])
        return std::string();
    std::string exeFolder = parentOf(withoutTrailingSlashes(exePath));
    std::string list;
    if (exeFolder.size() < outSize) {
        list += exeFolder + "\n";
        // find takes the executable's folder only when it fits and holds data/, so the list stops
        // here in that same case.
        if (isFolder(exeFolder + "/data"))
            return list;
    }
    std::string prefix = parentOf(exeFolder);
    // For /usr/bin/finbolt the prefix is /usr and the candidate /usr/share/finbolt; a binary in
    // /bin has prefix "/", and the test keeps the candidate from starting with "//".
    std::string installed = withoutTrailingSlashes(prefix == "/" ? "/share/finbolt" : prefix + "/share/finbolt");
    if (installed.size() < outSize)
        list += installed + "\n";
    return list;
}

bool ZBaseFolder::find(const char* envBase, const char* exePath, char* out, size_t outSize)
{
    if (!out || outSize == 0)
        return false;
    if (envBase && envBase[0] && store(withoutTrailingSlashes(envBase), out, outSize))
        return true;
    if (!exePath || !exePath[0])
        return false;
    std::string exeFolder = parentOf(withoutTrailingSlashes(exePath));
    if (isFolder(exeFolder + "/data") && store(exeFolder, out, outSize))
        return true;
    std::string prefix = parentOf(exeFolder);
    return store(withoutTrailingSlashes(prefix == "/" ? "/share/finbolt" : prefix + "/share/finbolt"), out,
                 outSize);
}
