// Frame-pointer walk and frame naming for the crash handler.
#include "ZSysDebugWalk.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZSysDebug.h"

int ZSysDebugWalk::walk(uint64_t pc, uint64_t fp, int skip, uint64_t* out, int max)
{
    int stored = 0;
    while (stored < max) {
        // Skipped addresses still advance the chain, so a skip of 1 (as reportTrace passes) drops
        // pc and stores the first return address first.
        if (skip > 0)
            --skip;
        else
            out[stored++] = pc;
        uint64_t frame[2];
        if (fp == 0 || !ZSysDebug::readMemory(fp, sizeof frame, frame))
            break;
        // Nothing bounds the chain but max, a zero frame pointer or a failed read.
        fp = frame[0];
        pc = frame[1];
    }
    return stored;
}

void ZSysDebugWalk::name(uint64_t address, char* out, size_t size)
{
    Dl_info info = {};
    if (!dladdr(reinterpret_cast<void*>(address), &info) || !info.dli_fname) {
        std::snprintf(out, size, "????:0x%llx", static_cast<unsigned long long>(address));
        return;
    }
    const char* slash = std::strrchr(info.dli_fname, '/');
    const char* image = slash ? slash + 1 : info.dli_fname;
    if (info.dli_sname)
        std::snprintf(out, size, "%s:%s", image, info.dli_sname);
    else
        std::snprintf(out, size, "%s:+0x%llx", image,
                      static_cast<unsigned long long>(address - reinterpret_cast<uint64_t>(info.dli_fbase)));
}

int64_t ZSysDebugWalk::tracerPid(const char* statusText)
{
    const char* line = statusText ? std::strstr(statusText, "\nTracerPid:") : nullptr;
    if (!line)
        return 0;
    // 11 is the length of "\nTracerPid:", and strtoll skips the blanks after it; the text's very
    // first line never matches, since no newline precedes it.
    return std::strtoll(line + 11, nullptr, 10);
}
