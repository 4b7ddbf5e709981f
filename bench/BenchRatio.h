// A console reporter that also keeps the adjusted real time of every run by name, so a
// benchmark program can print its ratios against a reference measured in the same run. A
// benchmark run several times (--benchmark_repetitions) keeps its fastest run: on a machine
// shared with other work the slower ones measure the other work.
#pragma once

#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    // Single-threaded benchmarks may keep processor time instead: on a loaded machine it leaves
    // out the time the process waited for a processor.
    bool cpuTime = false;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.iterations <= 0 || r.run_type != Run::RT_Iteration)
                continue;
            const std::string name = r.benchmark_name();
            const double t = cpuTime ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
            if (!times.count(name) || t < times[name])
                times[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "a / b = ratio" with the names padded to the widths given; nothing when either
    // did not run or the reference took no time.
    void printRatio(const char* a, const char* b, int widthA, int widthB)
    {
        if (times.count(a) && times.count(b) && times[b] > 0)
            std::printf("%-*s / %-*s = %.3f\n", widthA, a, widthB, b, times[a] / times[b]);
    }
};

// The command line with --benchmark_repetitions=n put first, so one given on the command line
// still wins. The answer lives as long as argv.
inline std::vector<char*> withRepetitions(int argc, char** argv, int n)
{
    static std::string flag;
    flag = "--benchmark_repetitions=" + std::to_string(n);
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + (argc > 0 ? 1 : 0), &flag[0]);
    args.push_back(nullptr);
    return args;
}

// Processor time of the whole process, every thread included, in seconds: a driver that draws
// on worker threads (llvmpipe) does its work there, and on a loaded machine the wall time also
// counts the time those threads waited for a processor.
inline double processSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
