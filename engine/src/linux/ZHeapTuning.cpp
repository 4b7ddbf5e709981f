// ZHeapTuning: the allocator settings that stop the trim-and-grow cycle.
#include "ZHeapTuning.h"

#include <malloc.h>

#include "ZLog.h"

void ZHeapTuning::apply()
{
    // A freed top shorter than the threshold stays mapped, and each growth takes the pad
    // beyond its request, so a driver's per-draw scratch reuses pages already faulted in.
    // Setting these also fixes the mmap threshold at its default, so large pictures still go
    // back to the system when freed.
    if (mallopt(M_TRIM_THRESHOLD, static_cast<int>(TRIM_THRESHOLD)) != 1 ||
        mallopt(M_TOP_PAD, static_cast<int>(TOP_PAD)) != 1)
        ZLog::write("System: heap settings refused");
}
