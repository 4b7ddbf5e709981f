// A console reporter that also keeps the adjusted real time of every run by name, so a
// benchmark program can print its ratios against a reference measured in the same run.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.iterations > 0)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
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
