// Fuzz target: the results file reader. Whatever the file holds, reading stays in bounds, and
// whatever it accepts is written back and read again unchanged once sorted and merged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FB_LevelStatsFile.h"
#include "ZLog.h"
#include "fuzz_temp_file.h"

namespace {

// Any failed condition aborts, so the fuzzer records the input as a crash.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Compares two sets of lists position by position; true only when every list has the same length
// and each pair of records at the same index agrees in all ten compared fields.
bool sameRecords(const FB_LevelLists& a, const FB_LevelLists& b)
{
    for (int32_t i = 0; i < FB_RESULTS_LIST_COUNT; ++i) {
        if (a.lists[i].size() != b.lists[i].size())
            return false;
        for (size_t k = 0; k < a.lists[i].size(); ++k) {
            const FB_LevelRecord& x = a.lists[i][k];
            const FB_LevelRecord& y = b.lists[i][k];
            if (x.name != y.name || x.completed != y.completed || x.bestTime != y.bestTime ||
                x.enemiesDestroyedPercent != y.enemiesDestroyedPercent || x.goldDolphins != y.goldDolphins ||
                x.highestDifficulty != y.highestDifficulty || x.bestScore != y.bestScore ||
                x.bestTrick != y.bestTrick || x.gameMode != y.gameMode || x.medal != y.medal)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = fuzztemp::makeFolder();
    if (folder.empty())
        return 0;
    const std::string input = folder + "/completedlevels";
    const std::string output = folder + "/rewritten";
    if (!fuzztemp::writeFile(input, data, size))
        return 0;
    ZLog::reset();
    FB_LevelLists lists;
    // A value the reader would not produce itself, so the refusal branch can tell whether read
    // wrote to it.
    int32_t version = -12345;
    if (!FB_LevelStatsFile::read(input.c_str(), lists, version)) {
        // A refused file leaves everything as it was.
        check(version == -12345);
        for (const auto& list : lists.lists)
            check(list.empty());
        return 0;
    }
    // The lists are sorted and merged before the order check and the write, so the round trip
    // compares like with like.
    FB_LevelStatsFile::normalise(lists);
    for (const auto& list : lists.lists) {
        // lessByName must hold for each neighbouring pair in every list.
        for (size_t k = 1; k < list.size(); ++k)
            check(FB_LevelRecord::lessByName(list[k - 1], list[k]));
    }
    check(FB_LevelStatsFile::write(output.c_str(), lists));
    FB_LevelLists again;
    int32_t againVersion = 0;
    check(FB_LevelStatsFile::read(output.c_str(), again, againVersion));
    // Whatever version the input claimed, the rewritten file reads back as version 1.
    check(againVersion == 1);
    // Records must come back unchanged and in the same order.
    check(sameRecords(lists, again));
    return 0;
}
