// Engine log. Lines collect in a fixed memory buffer (no allocation) until a file opens.
// Writers take a mutex: the crash handler and the sound thread may log from other threads.
#include "ZLog.h"

#include <pthread.h>
#include <time.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Statically initialised, so the lock is usable before any constructor runs.
pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
FILE* g_file = nullptr;
bool g_echo = false;
bool g_atExitRegistered = false;
// One byte past MEMORY_SIZE keeps room for the terminating zero, so the text stays a C string even
// when the buffer is full.
char g_memory[ZLog::MEMORY_SIZE + 1];
size_t g_memoryLength = 0;
ZLog::TimeSource g_timeSource = nullptr;

void localClock(int* hour, int* minute, int* second)
{
    time_t now = time(nullptr);
    struct tm t;
    // The reentrant form fills t rather than a shared static struct.
    localtime_r(&now, &t);
    *hour = t.tm_hour;
    *minute = t.tm_min;
    *second = t.tm_sec;
}

// Writes one finished line to wherever lines go now. Caller holds the lock.
void emitLine(const char* line, size_t length)
{
    // Once a file is open each line goes there and is flushed at once, so lines already written
    // survive an abrupt end.
    if (g_file) {
        std::fwrite(line, 1, length, g_file);
        std::fflush(g_file);
    } else {
        // Until then lines are appended to memory while room lasts; what does not fit is dropped,
        // e.g. with 10 bytes left a 25-byte line keeps its first 10 and every later line keeps
        // nothing.
        size_t room = ZLog::MEMORY_SIZE - g_memoryLength;
        size_t n = length < room ? length : room;
        std::memcpy(g_memory + g_memoryLength, line, n);
        g_memoryLength += n;
        g_memory[g_memoryLength] = 0;
    }
    if (g_echo) {
        std::fwrite(line, 1, length, stderr);
        std::fflush(stderr);
    }
}

void writeLocked(const char* message)
{
    int h = 0, m = 0, s = 0;
    (g_timeSource ? g_timeSource : localClock)(&h, &m, &s);
    char line[ZLog::MAX_LINE + 1];
    // snprintf answers the length the whole line would take; n at or past sizeof line means it
    // kept only MAX_LINE characters and the zero.
    int n = std::snprintf(line, sizeof line, "%02d:%02d:%02d: %s\n", h, m, s, message);
    if (n < 0)
        return;
    size_t length = (size_t)n < sizeof line ? (size_t)n : sizeof line - 1;
    // A cut line still ends with its newline.
    if ((size_t)n >= sizeof line)
        line[length - 1] = '\n';
    emitLine(line, length);
}

void closeLocked()
{
    // The closing line is written while g_file is still set so it lands in the file.
    if (g_file) {
        writeLocked("End log");
        std::fclose(g_file);
        g_file = nullptr;
    }
}

} // namespace

void ZLog::write(const char* format, ...)
{
    char message[MAX_MESSAGE + 1];
    va_list args;
    va_start(args, format);
    // Formatting happens before the lock is taken, so other writers wait only for the emit.
    int n = std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (n < 0)
        message[0] = 0;
    pthread_mutex_lock(&g_lock);
    writeLocked(message);
    pthread_mutex_unlock(&g_lock);
}

void ZLog::open(const char* path, const char* a, const char* b, bool echo)
{
    pthread_mutex_lock(&g_lock);
    closeLocked();
    g_echo = echo;
    // A null path or a failed fopen leaves lines collecting in memory, with the new echo setting.
    g_file = path ? std::fopen(path, "w") : nullptr;
    if (g_file) {
        char message[MAX_MESSAGE + 1];
        std::snprintf(message, sizeof message, "Start log: %s %s", a ? a : "", b ? b : "");
        writeLocked(message);
        // The memory lines follow the Start line in the file, and are then emptied so a later open
        // does not copy them again.
        if (g_memoryLength > 0) {
            std::fwrite(g_memory, 1, g_memoryLength, g_file);
            std::fflush(g_file);
            if (g_echo) {
                std::fwrite(g_memory, 1, g_memoryLength, stderr);
                std::fflush(stderr);
            }
            g_memoryLength = 0;
            g_memory[0] = 0;
        }
        // Registered once, however often open succeeds.
        if (!g_atExitRegistered) {
            g_atExitRegistered = true;
            std::atexit(ZLog::closeAtExit);
        }
    }
    pthread_mutex_unlock(&g_lock);
}

void ZLog::closeAtExit()
{
    pthread_mutex_lock(&g_lock);
    closeLocked();
    pthread_mutex_unlock(&g_lock);
}

void ZLog::setEcho(bool echo)
{
    pthread_mutex_lock(&g_lock);
    g_echo = echo;
    pthread_mutex_unlock(&g_lock);
}

bool ZLog::isEchoing()
{
    pthread_mutex_lock(&g_lock);
    bool echo = g_echo;
    pthread_mutex_unlock(&g_lock);
    return echo;
}

const char* ZLog::getMemoryText()
{
    return g_memory;
}

size_t ZLog::getMemoryLength()
{
    return g_memoryLength;
}

void ZLog::reset()
{
    pthread_mutex_lock(&g_lock);
    // Unlike closeLocked, no End line is written; the time source and the exit handler stay as
    // they were.
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    g_echo = false;
    g_memoryLength = 0;
    g_memory[0] = 0;
    pthread_mutex_unlock(&g_lock);
}

void ZLog::setTimeSource(TimeSource source)
{
    g_timeSource = source;
}
