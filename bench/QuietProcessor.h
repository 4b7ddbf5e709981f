// Puts the calling thread on the processor where memory answers fastest right now.
//
// On a virtual machine each processor is a thread of the host, and the host's caches are shared
// with other guests. Measured here: a random walk through 1 MiB took 8-9 ns a step on some
// processors and 13-16 ns on others at the same moment, each processor keeping its speed for tens
// of seconds; a benchmark whose data outgrows the second-level cache ran 1.9x slower in whichever
// process the scheduler happened to start on a slow one. Walking the same ring on every allowed
// processor and staying on the fastest makes such a benchmark measure itself.
//
// Only for benchmarks whose work runs on the calling thread: threads started afterwards inherit
// the one processor (a program that starts n threads on purpose asks for the n fastest). Call it
// before each run (Benchmark::Setup) so a long program follows the host as it changes.
#pragma once

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

namespace quiet_processor {

const int kLineWords = 16;         // 64-byte lines of uint32_t
const int kLines = 1 << 14;        // 1 MiB: past the second-level cache, inside the third
const int kStepsPerWalk = kLines;  // one lap, about 0.15 ms on a quiet processor
const int kWalksPerProcessor = 4;  // the first warms this processor's caches

// A ring through every line in a shuffled order, each line's first word the next line's index.
inline const std::vector<uint32_t>& ring()
{
    static const std::vector<uint32_t> words = [] {
        std::vector<uint32_t> order(kLines);
        for (int i = 0; i < kLines; ++i)
            order[static_cast<size_t>(i)] = static_cast<uint32_t>(i);
        uint32_t seed = 12345;
        for (int i = kLines - 1; i > 0; --i) {
            seed = seed * 1664525u + 1013904223u;
            const int j = static_cast<int>(seed % static_cast<uint32_t>(i + 1));
            const uint32_t t = order[static_cast<size_t>(i)];
            order[static_cast<size_t>(i)] = order[static_cast<size_t>(j)];
            order[static_cast<size_t>(j)] = t;
        }
        std::vector<uint32_t> w(static_cast<size_t>(kLines) * kLineWords, 0);
        for (int i = 0; i < kLines; ++i)
            w[static_cast<size_t>(order[static_cast<size_t>(i)]) * kLineWords] =
                order[static_cast<size_t>((i + 1) % kLines)];
        return w;
    }();
    return words;
}

// Nanoseconds a step of the fastest walk on the processor the thread is on now.
inline double walkNanoseconds()
{
    const std::vector<uint32_t>& w = ring();
    double best = 1e30;
    uint32_t at = 0;
    for (int walk = 0; walk < kWalksPerProcessor; ++walk) {
        const auto start = std::chrono::steady_clock::now();
        for (int s = 0; s < kStepsPerWalk; ++s)
            at = w[static_cast<size_t>(at) * kLineWords];
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(at);
        if (took.count() < best)
            best = took.count();
    }
    return best / kStepsPerWalk;
}

// The processors the program may use, read once: later calls pin the thread to one.
inline const cpu_set_t& allowed()
{
    static const cpu_set_t set = [] {
        cpu_set_t s;
        CPU_ZERO(&s);
        if (sched_getaffinity(0, sizeof s, &s) != 0)
            CPU_ZERO(&s);
        return s;
    }();
    return set;
}

struct Choice {
    int processor = -1;         // -1: nothing allowed could be read, the thread left as it was
    double fastestNs = 0, slowestNs = 0;
};

struct Timing {
    int processor;
    double ns;
};

// Every allowed processor with its walk's time, fastest first. Leaves the thread on the last
// one walked.
inline std::vector<Timing> rank()
{
    std::vector<Timing> out;
    const cpu_set_t& set = allowed();
    for (int p = 0; p < CPU_SETSIZE; ++p) {
        if (!CPU_ISSET(p, &set))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(p, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            out.push_back({p, walkNanoseconds()});
    }
    std::sort(out.begin(), out.end(), [](const Timing& a, const Timing& b) { return a.ns < b.ns; });
    return out;
}

// Pins the calling thread to the `count` fastest processors (fewer when fewer are allowed).
inline Choice settle(int count = 1)
{
    Choice c;
    const std::vector<Timing> r = rank();
    if (r.empty())
        return c;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (size_t i = 0; i < r.size() && i < static_cast<size_t>(count); ++i)
        CPU_SET(r[i].processor, &chosen);
    sched_setaffinity(0, sizeof chosen, &chosen);
    c.processor = r.front().processor;
    c.fastestNs = r.front().ns;
    c.slowestNs = r.back().ns;
    return c;
}

} // namespace quiet_processor

// For Benchmark::Setup: before every run of a benchmark.
inline void settleOnQuietProcessor(const benchmark::State&) { quiet_processor::settle(); }

// Once at the start, with a line saying what it found.
inline void settleOnQuietProcessorAndSay()
{
    const quiet_processor::Choice c = quiet_processor::settle();
    if (c.processor >= 0)
        std::printf("runs on the quietest processor before each run; now %d: %.1f ns a step through 1 MiB, "
                    "slowest processor %.1f ns\n",
                    c.processor, c.fastestNs, c.slowestNs);
}
