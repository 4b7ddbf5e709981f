// Counts heap allocations made through operator new between start and stop, so a test or a
// benchmark can show that a path allocates nothing. Link AllocationCounter.cpp into exactly one
// translation unit of the program: it replaces the global operator new and delete.
#pragma once

void startCountingAllocations();
// The allocations since the last start.
long stopCountingAllocations();
// The largest single allocation (bytes) between the last start and stop.
long largestAllocation();
