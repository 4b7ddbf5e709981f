// The engine's log: time-stamped lines ("hh:mm:ss: message") kept in an 8192-byte memory
// buffer until a log file is opened, then written to the file; optionally echoed to
// standard error. Every engine module logs through ZLog::write, one line per event,
// the message starting with its module ("System: ", "OpenGL: ", ...).
#pragma once

#include <cstddef>

class ZLog {
public:
    enum { MEMORY_SIZE = 8192, MAX_MESSAGE = 1022, MAX_LINE = 1035 };

    // Opens the log file (replacing an open one, which gets "End log"), writes
    // "Start log: a b", then the lines collected in memory. A path that cannot be opened
    // is ignored and lines keep going to memory.
    static void open(const char* path, const char* a, const char* b, bool echo);
    // One log line, formatted as printf; the message is cut to 1022 characters.
    static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Writes "End log" and closes the file, when one is open.
    static void closeAtExit();
    // Every later line also goes to standard error (the program's console), where a failure
    // stays readable even though the log itself never leaves memory.
    static void setEcho(bool echo);
    static bool isEchoing();

    // The text collected in memory (NUL-terminated) and its length. For tests and the
    // crash report.
    static const char* getMemoryText();
    static size_t getMemoryLength();
    // Empties the memory buffer and closes any log file. For tests.
    static void reset();
    // Local time used for the time stamp; tests replace it. Null restores the clock.
    typedef void (*TimeSource)(int* hour, int* minute, int* second);
    static void setTimeSource(TimeSource source);
};
