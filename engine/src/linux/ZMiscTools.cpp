// System tools on Linux: start-up and clean-up of the system layer, folders and paths, the
// clock, waiting and the OS description. Alerts and the desktop openers live in
// ZMiscToolsDesktop.cpp, folder operations in ZMiscToolsFolders.cpp.
//
// Paths never get cut: a path that does not fit the 260-byte buffers is refused (empty
// answer, one log line), so a long name can never turn into another, shorter one.
#include "ZMiscTools.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ZBaseFolder.h"
#include "ZHeapTuning.h"
#include "ZLog.h"
#include "ZMiscToolsState.h"
#include "ZOsRelease.h"
#include "ZResource.h"
#include "ZWindow.h"

namespace {

bool s_started = false;
char s_osDescription[ZMiscTools::OS_DESCRIPTION_MAX + 1];
char s_pathBuffer[ZMiscTools::PATH_SIZE];
char s_baseFolder[ZMiscTools::PATH_SIZE] = ".";
std::string s_searchedFolders = ".\n";
bool s_minorCached = false;
int32_t s_minorVersion = 0;

// The clock may be read from any thread once it has started.
std::atomic<bool> s_clockStarted(false);
std::atomic<uint64_t> s_clockStart(0);
std::atomic<ZMiscTools::ClockSource> s_clockSource(nullptr);
ZMiscTools::SleepSource s_sleepSource = nullptr;

uint64_t nowNs()
{
    ZMiscTools::ClockSource source = s_clockSource.load();
    if (source)
        return source();
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

void startClock()
{
    if (s_clockStarted.load())
        return;
    s_clockStart.store(nowNs());
    s_clockStarted.store(true);
}

// Whole file into text, up to cap bytes; false when it cannot be opened.
bool readSmallFile(const char* path, std::string* text, size_t cap)
{
    FILE* file = ZMiscTools::openForReading(path);
    if (!file)
        return false;
    char chunk[1024];
    size_t got;
    while (text->size() < cap && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text->append(chunk, got);
    std::fclose(file);
    if (text->size() > cap)
        text->resize(cap);
    return true;
}

// "<name> <version> build <kernel release> (<machine>)", e.g.
// "Debian GNU/Linux 12 build 6.1.0-13-amd64 (x86_64)".
void buildOsDescription()
{
    char name[128] = "Linux";
    char version[64] = "";
    std::string release;
    if (readSmallFile("/etc/os-release", &release, 64 * 1024) ||
        readSmallFile("/usr/lib/os-release", &release, 64 * 1024)) {
        if (!ZOsRelease::readField(release.data(), release.size(), "NAME", name, sizeof name) || !name[0])
            std::snprintf(name, sizeof name, "Linux");
        ZOsRelease::readField(release.data(), release.size(), "VERSION_ID", version, sizeof version);
    }
    utsname system;
    const char* kernel = "";
    const char* machine = "";
    if (uname(&system) == 0) {
        kernel = system.release;
        machine = system.machine;
    }
    std::string description = std::string(name) + (version[0] ? " " : "") + version + " build " + kernel + " (" +
                              machine + ")";
    // The description is cut to its limit; nothing reads it as a path.
    description.resize(std::min(description.size(), sizeof s_osDescription - 1));
    std::memcpy(s_osDescription, description.c_str(), description.size() + 1);
}

void findBaseFolder()
{
    char exePath[4096];
    ssize_t n = readlink("/proc/self/exe", exePath, sizeof exePath - 1);
    exePath[n > 0 ? n : 0] = '\0';
    const char* envBase = std::getenv("FINBOLT_BASE");
    if (envBase && std::strlen(envBase) > ZMiscTools::MAX_PATH_CHARS)
        ZLog::write("System: FINBOLT_BASE is longer than %d characters and is not used, WARNING",
                    ZMiscTools::MAX_PATH_CHARS);
    if (!ZBaseFolder::find(envBase, exePath, s_baseFolder, sizeof s_baseFolder))
        std::snprintf(s_baseFolder, sizeof s_baseFolder, ".");
    s_searchedFolders = ZBaseFolder::searched(envBase, exePath, sizeof s_baseFolder);
    if (s_searchedFolders.empty())
        s_searchedFolders = std::string(s_baseFolder) + "\n";
}

void refuseLongPath(size_t length)
{
    ZLog::write("System: path of %zu characters is longer than %d, ERROR", length, ZMiscTools::MAX_PATH_CHARS);
    s_pathBuffer[0] = '\0';
}

// Writes text into the shared buffer whole, or refuses it.
const char* answerPath(const std::string& text)
{
    if (text.size() > ZMiscTools::MAX_PATH_CHARS) {
        refuseLongPath(text.size());
        return s_pathBuffer;
    }
    std::memcpy(s_pathBuffer, text.c_str(), text.size() + 1);
    return s_pathBuffer;
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    passwd entry;
    passwd* found = nullptr;
    char storage[4096];
    if (getpwuid_r(getuid(), &entry, storage, sizeof storage, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return std::string();
}

// Digits at *p as a number (at most 9 of them, so it fits); false when there are none.
bool readNumber(const char** p, int32_t* value)
{
    int32_t v = 0;
    int digits = 0;
    while (**p >= '0' && **p <= '9') {
        if (++digits > 9)
            return false;
        v = v * 10 + (**p - '0');
        ++*p;
    }
    *value = v;
    return digits > 0;
}

}  // namespace

ZWindow* ZMiscToolsState::window = nullptr;
void (*ZMiscToolsState::focusHook)(bool) = nullptr;

void ZMiscTools::initSystem()
{
    if (s_started)
        return;
    s_started = true;
    ZHeapTuning::apply();
    s_osDescription[0] = '\0';
    buildOsDescription();
    ZLog::write("System: running on %s", s_osDescription);
    startClock();
    findBaseFolder();
    ZLog::write("System: initialized");
    ZResourceManager::init();
}

void ZMiscTools::cleanupSystem()
{
    if (!s_started)
        return;
    ZResourceManager::cleanup();
    ZLog::write("System: cleaned up");
    s_started = false;
}

void ZMiscTools::setBaseFolder(bool)
{
    // There is no bundle here: the data folder found at start-up serves both choices.
}

const char* ZMiscTools::getBaseFolder()
{
    return s_baseFolder;
}

const char* ZMiscTools::getSearchedBaseFolders()
{
    return s_searchedFolders.c_str();
}

void ZMiscTools::convertSeparators(char* path)
{
    if (!path)
        return;
    for (char* c = path; *c; ++c) {
        if (*c == '\\' || *c == ':')
            *c = '/';
    }
}

const char* ZMiscTools::makeFilePath(const char* p)
{
    // p may be the shared buffer itself: build the answer apart before writing it.
    std::string rest = p ? p : "";
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == ':'))
        rest.erase(0, 1);
    std::string path = (!rest.empty() && rest[0] == '/') ? rest : std::string(s_baseFolder) + "/" + rest;
    answerPath(path);
    convertSeparators(s_pathBuffer);
    return s_pathBuffer;
}

const char* ZMiscTools::getHomeFolder()
{
    return answerPath(homeFolder());
}

const char* ZMiscTools::getPreferencesFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
    if (config && config[0] == '/')
        return answerPath(config);
    std::string home = homeFolder();
    if (home.empty()) {
        ZLog::write("System: no home folder, ERROR");
        s_pathBuffer[0] = '\0';
        return s_pathBuffer;
    }
    return answerPath(home + "/.config");
}

const char* ZMiscTools::getUserName()
{
    passwd entry;
    passwd* found = nullptr;
    char storage[4096];
    std::string name;
    if (getpwuid_r(getuid(), &entry, storage, sizeof storage, &found) == 0 && found) {
        // The full name is the first comma-separated field of the comment.
        if (found->pw_gecos)
            name = std::string(found->pw_gecos).substr(0, std::strcspn(found->pw_gecos, ","));
        if (name.empty() && found->pw_name)
            name = found->pw_name;
    }
    if (name.empty() && std::getenv("USER"))
        name = std::getenv("USER");
    // A name is not a path: one that does not fit is shortened.
    std::snprintf(s_pathBuffer, sizeof s_pathBuffer, "%s", name.c_str());
    return s_pathBuffer;
}

const char* ZMiscTools::getOsDescription()
{
    return s_osDescription;
}

int64_t ZMiscTools::getTimeMs()
{
    startClock();
    return static_cast<int64_t>((nowNs() - s_clockStart.load()) / 1000000ull);
}

void ZMiscTools::setClockSource(ClockSource source, SleepSource sleep)
{
    s_sleepSource = source ? sleep : nullptr;
    s_clockSource.store(source);
    s_clockStarted.store(false);
    startClock();
}

int64_t ZMiscTools::getCurrentYear()
{
    time_t now = time(nullptr);
    tm local;
    if (!localtime_r(&now, &local))
        return 1970;
    return static_cast<int64_t>(local.tm_year) + 1900;
}

void ZMiscTools::waitMs(int64_t ms, bool processEvents)
{
    int64_t start = getTimeMs();
    for (;;) {
        int64_t elapsed = getTimeMs() - start;
        if (processEvents && ZMiscToolsState::window && elapsed >= 0)
            ZMiscToolsState::window->processEvents();
        if (elapsed < 0 || elapsed >= ms)
            return;
    }
}

void ZMiscTools::sleepUntilMs(int64_t deadline)
{
    startClock();
    if (deadline < 0)
        return;
    uint64_t target = s_clockStart.load() + static_cast<uint64_t>(deadline) * 1000000ull;
    if (s_clockSource.load()) {
        // A test clock is not the system's: only the test can move it.
        if (s_sleepSource)
            s_sleepSource(target);
        return;
    }
    timespec until;
    until.tv_sec = static_cast<time_t>(target / 1000000000ull);
    until.tv_nsec = static_cast<long>(target % 1000000000ull);
    // A signal handled meanwhile interrupts the sleep; the deadline stays the same.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

void ZMiscTools::beep()
{
    // No desktop-wide alert sound exists; a terminal rings its bell.
    if (isatty(STDERR_FILENO))
        std::fputs("\a", stderr);
}

void ZMiscTools::setMusicVolume(int64_t)
{
}

int32_t ZMiscTools::getOsMinorVersion()
{
    if (s_minorCached)
        return s_minorVersion;
    char* release = osversionString();
    osxver version = {};
    if (release && macosx_ver(release, &version)) {
        std::printf("Linux version = %d.%d.%d\n", version.major, version.minorVersion, version.update);
        s_minorVersion = version.minorVersion;
    } else {
        ZLog::write("System: cannot read the kernel version, WARNING");
        s_minorVersion = 0;
    }
    std::free(release);
    s_minorCached = true;
    return s_minorVersion;
}

void ZMiscTools::setWindow(ZWindow* window)
{
    ZMiscToolsState::window = window;
}

void ZMiscTools::setFocusHook(FocusHook hook)
{
    ZMiscToolsState::focusHook = hook;
}

char* osversionString()
{
    utsname system;
    if (uname(&system) != 0) {
        ZLog::write("System: uname failed, WARNING");
        return nullptr;
    }
    return strdup(system.release);
}

bool macosx_ver(const char* text, osxver* out)
{
    if (!text || !out)
        return false;
    osxver parsed = {};
    const char* p = text;
    if (!readNumber(&p, &parsed.major) || *p != '.')
        return false;
    ++p;
    if (!readNumber(&p, &parsed.minorVersion))
        return false;
    if (*p == '.') {
        ++p;
        if (!readNumber(&p, &parsed.update))
            return false;
    }
    *out = parsed;
    return true;
}
