// The engine's small system services: start-up and clean-up of the system layer, the base
// folder that relative paths resolve against, path conversion, the user's folders, the one
// millisecond clock of the program, waiting, alerts, handing files and web addresses to the
// desktop, folder listing and creation, byte order and the OS description.
//
// Everything is static over module state and runs on the main thread, except getTimeMs,
// which any thread may read once the clock has started. makeFilePath, getHomeFolder,
// getPreferencesFolder and getUserName answer one shared 260-byte buffer that the next of
// these calls overwrites: callers copy what they keep. A path that does not fit (more than
// 259 characters) is refused, never cut: the answer is the empty text and one log line.
#pragma once

#include <cstdint>
#include <cstdio>

#include "ZObjectBase.h"

class ZWindow;

// The numbers of a kernel release text: "6.1.0-13-amd64" gives major 6, minor 1, update 0.
struct osxver {
    int32_t major;
    int32_t minorVersion;
    int32_t update;
};

class ZMiscTools : public ZObjectBase {
public:
    enum { PATH_SIZE = 260, MAX_PATH_CHARS = PATH_SIZE - 1, OS_DESCRIPTION_MAX = 255 };

    // The system layer is started and ended by explicit calls from main (no static object
    // does it behind the program's back). Both are safe to call more than once.
    static void initSystem();
    static void cleanupSystem();

    // true: the data folder (resources); false: the folder the program starts from. On this
    // platform both are the one base folder found at start-up; only the choice is kept.
    static void setBaseFolder(bool resources);
    static const char* getBaseFolder();
    // The folders the start-up's search for the base folder looked at, one per line (each
    // ending in '\n'), the one it took last: what an alert about missing data names.
    static const char* getSearchedBaseFolders();

    // Every backslash and colon becomes a slash, in place.
    static void convertSeparators(char* path);
    // The absolute path for p in the shared buffer: an absolute p is kept, a relative one is
    // joined to the base folder with '/'. One leading '\' or ':' is skipped. p may itself be
    // the shared buffer.
    static const char* makeFilePath(const char* p);
    static const char* getHomeFolder();
    // $XDG_CONFIG_HOME when set to an absolute path, else the home folder + "/.config".
    static const char* getPreferencesFolder();
    static const char* getUserName();
    static const char* getOsDescription();

    // Milliseconds since the clock started (at initSystem or first use).
    static int64_t getTimeMs();
    static int64_t getCurrentYear();
    // Busy wait; with processEvents the remembered window pumps its events on every pass.
    static void waitMs(int64_t ms, bool processEvents);
    // Sleeps until getTimeMs() reads at least deadline, in one sleep to an absolute time (a
    // deadline already passed answers at once). Main thread only.
    static void sleepUntilMs(int64_t deadline);

    // Replaces the clock with a test source answering nanoseconds; null restores
    // CLOCK_MONOTONIC. The clock restarts from the source's next reading. Under a test source
    // sleepUntilMs hands the deadline, in the source's nanoseconds, to the test's sleep (which
    // should move the source there) or, without one, answers at once.
    typedef uint64_t (*ClockSource)();
    typedef void (*SleepSource)(uint64_t deadlineNs);
    static void setClockSource(ClockSource source, SleepSource sleep = nullptr);

    // Hand a file or a web address to the desktop's default application (xdg-open, run
    // directly without a shell). The second argument of openUrl is not used.
    static void openFile(const char* path);
    static void openUrl(const char* address, const char* unused);

    // Modal alerts. When FINBOLT_NONINTERACTIVE=1 or no display exists they are logged and
    // written to standard error, and answer their default (the second button) at once.
    static void messageBox(const char* title, const char* message);
    // 1 when the second button was chosen, else 0 (always 0 without a second button).
    static int64_t alertBox(const char* title, const char* message, const char* button1,
                            const char* button2);
    static void beep();
    static void setMusicVolume(int64_t volume);

    // true only when a folder exists at the path afterwards (missing parents are created, each
    // with mode, less the umask; the default lets the umask decide alone).
    static bool createFolder(const char* path, int mode = 0777);
    static bool fileExists(const char* path);
    // Opens a regular file for reading ("rb"); null for anything else, with errno set (EISDIR
    // for a folder, EINVAL for a FIFO, device or socket, else the open's own error). Never
    // waits: every reader of the game's files opens them through this.
    static FILE* openForReading(const char* path);
    // Calls f for ".", "..", then each entry; stops at the first false answer.
    typedef bool (*EnumerateFunction)(const char* name, bool isFolder, void* user);
    static void enumerateFolder(const char* path, EnumerateFunction f, void* user);

    static uint16_t littleEndian16(uint16_t v) { return v; }
    static uint32_t littleEndian32(uint32_t v) { return v; }
    static uint64_t littleEndian64(uint64_t v) { return v; }
    static double littleEndianDouble(double v) { return v; }

    // The kernel's minor version ("6.1.0" gives 1), cached; 0 when it cannot be read.
    static int32_t getOsMinorVersion();

    // The remembered window (null when none) that alerts, waits and openers talk to.
    static void setWindow(ZWindow* window);
    // The window's focus notification, installed by the engine factory (a layer above this
    // one): an alert tells the game that focus went to it and, when the window had focus,
    // that focus came back. Null: nobody to tell.
    typedef void (*FocusHook)(bool active);
    static void setFocusHook(FocusHook hook);
};

// The kernel release text in a new malloc'd string (caller frees), or null.
char* osversionString();
// Parses a release text "major.minor[.update...]". Answers false, leaving out untouched, for
// text it does not expect.
bool macosx_ver(const char* text, osxver* out);
