// Keeps the C heap from handing its top back to the system after every GL draw.
#pragma once

#include <cstddef>

namespace ZHeapTuning {
// The software GL driver allocates and frees a few megabytes of small blocks inside each
// draw call; with glibc's defaults the freed top of the heap is trimmed and grown again every
// time, which costs page faults and copies in every draw. Called once at start-up, before the
// window; logs one line when the allocator refuses a setting.
void apply();

// What apply sets, for the benchmarks that report the resident cost.
const size_t TRIM_THRESHOLD = 16u << 20;
const size_t TOP_PAD = 4u << 20;
} // namespace ZHeapTuning
