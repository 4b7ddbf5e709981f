// ZSysDebug: turns a processor fault in any thread (bad memory access, illegal instruction,
// arithmetic fault) into one crash report for a callback of the program's choosing, then lets
// the process end by that same signal, so whoever started it sees a crash, never success.
//
// The signal handler itself only gathers raw addresses (it runs on its own stack, so a stack
// overflow is reported too); naming the frames and the callback run afterwards, outside the
// handler, on a dedicated crash stack. A fault on another thread is handed to the main thread,
// where the callback runs. Without a callback, while a debugger is attached, for a signal sent
// by a process rather than raised by the processor, and for every fault after the first
// (including one inside the callback), the signal goes on to whoever handled it before.
#pragma once

#include <cstdint>

#include "ZObjectBase.h"

class ZSysDebug : public ZObjectBase {
public:
    enum { MAX_FRAMES = 40, FRAME_TEXT_SIZE = 260 };
    enum { KIND_EXCEPTION = 0, KIND_TRACE = 1 };
    enum { TYPE_BAD_ACCESS = 1, TYPE_BAD_INSTRUCTION = 2, TYPE_ARITHMETIC = 3 };

    // kind, exception type (0 for a trace), exception name (null for a trace), is bad access,
    // faulting address (bad access only), file name and caller value (traces only), frame
    // count, frame addresses and frame texts ("image:symbol").
    typedef int (*CrashCallback)(int kind, int64_t type, const char* name, bool isBadAccess, uint64_t address,
                                 const char* fileName, int64_t callerValue, int64_t frameCount,
                                 const uint64_t* frames, const char (*texts)[FRAME_TEXT_SIZE]);

    ZSysDebug();
    // Clears the callback, so faults during and after static destruction go on unchanged.
    ~ZSysDebug() override;

    // Installs the handler once (on the first call, which must come from the main thread),
    // then stores the callback; null passes every fault on.
    static void setCrashCallback(CrashCallback callback);
    // Calls the callback (when set) with a backtrace of the caller, the part of path after its
    // last '/' and value; answers the callback's result (0 without one). The program goes on.
    static int reportTrace(const char* path, int64_t value);
    // The kernel's flags of this process (from /proc/self/stat), 0 when they cannot be read.
    static int32_t getProcessFlags();
    // Copies length bytes of this process's memory; an unmapped address fails instead of
    // faulting. true when every byte came.
    static bool readMemory(uint64_t address, uint64_t length, void* destination);
};
