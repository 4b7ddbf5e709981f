// A scratch folder for fuzz targets whose parser reads from a path: one private folder per
// process, "finbolt-fuzz-<pid>-XXXXXX" in /dev/shm when it exists (so iterations stay fast),
// else in /tmp. It goes with everything in it however the run ends: at a normal exit by an
// atexit handler; after a crash, a timeout or a kill (libFuzzer leaves those through _Exit) by
// a small watcher process that waits for the folder's owner to go. A folder whose owner died
// with its watcher is swept by the next run that starts.
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace fuzztemp {

const char PREFIX[] = "finbolt-fuzz-";

inline std::string& folder()
{
    static std::string path;
    return path;
}

inline std::string baseFolder()
{
    struct stat st;
    return stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
}

// Removes what is under the path, links themselves and not what they point to, and the path
// too unless keepTop.
inline void removeTree(const std::string& path, bool keepTop = false)
{
    static bool keep;
    keep = keepTop;
    nftw(path.c_str(),
         [](const char* p, const struct stat*, int, struct FTW* at) {
             if (at->level > 0 || !keep)
                 std::remove(p);
             return 0;
         },
         16, FTW_DEPTH | FTW_PHYS);
}

// Empties a folder, keeping the folder itself.
inline void clearFolder(const std::string& path)
{
    removeTree(path, true);
}

inline void removeOwnFolder()
{
    if (!folder().empty())
        removeTree(folder());
}

// Folders of earlier runs whose process is gone (killed together with its watcher).
inline void sweepStale(const std::string& base)
{
    DIR* d = opendir(base.c_str());
    if (!d)
        return;
    std::vector<std::string> stale;
    while (dirent* e = readdir(d)) {
        if (std::strncmp(e->d_name, PREFIX, sizeof PREFIX - 1) != 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(e->d_name + sizeof PREFIX - 1, &end, 10);
        if (pid > 0 && *end == '-' && kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            stale.push_back(base + "/" + e->d_name);
    }
    closedir(d);
    for (const std::string& path : stale)
        removeTree(path);
}

// A child that blocks on a pipe this process holds the only writing end of; the kernel closes
// it however the process ends, and the child then removes the folder. It runs in a session of
// its own, so signals to the fuzzer's process group leave it, and it only makes system calls
// before handing over to rm: the fuzzer may have threads.
inline void startWatcher(const std::string& path)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    const char* argv[] = {"rm", "-rf", "--", path.c_str(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        close(ends[1]);
        setsid();
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        char byte;
        while (read(ends[0], &byte, 1) < 0 && errno == EINTR) {
        }
        execv("/bin/rm", const_cast<char* const*>(argv));
        _exit(0);
    }
    close(ends[0]);
    if (null >= 0)
        close(null);
    if (child < 0)
        close(ends[1]);
}

// Makes the private folder once; answers it ("" when none could be made).
inline const std::string& makeFolder()
{
    if (folder().empty()) {
        const std::string base = baseFolder();
        sweepStale(base);
        std::string pattern = base + "/" + PREFIX + std::to_string(getpid()) + "-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data())) {
            folder() = name.data();
            std::atexit(removeOwnFolder);
            startWatcher(folder());
        }
    }
    return folder();
}

// A sub-folder of the private folder.
inline std::string makeSubFolder(const std::string& name)
{
    std::string path = makeFolder() + "/" + name;
    mkdir(path.c_str(), 0700);
    return path;
}

inline bool writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

} // namespace fuzztemp
