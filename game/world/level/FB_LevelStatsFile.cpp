// FB_LevelStatsFile: reading and writing the results file.
#include "FB_LevelStatsFile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "FB_BinaryFile.h"
#include "ZLog.h"

namespace {

// The order of the lists in the file.
const int32_t FILE_ORDER[FB_RESULTS_LIST_COUNT] = {FB_RESULTS_ACTION, FB_RESULTS_CUSTOM, FB_RESULTS_STUNT,
                                                   FB_RESULTS_RACE};
// Smallest stored record: an empty name (length and NUL), bool, double and four int32;
// version 1 adds three int32.
const int64_t MIN_RECORD_BYTES_V0 = 4 + 1 + 4 + 8 + 4 * 4;
const int64_t MIN_RECORD_BYTES_V1 = MIN_RECORD_BYTES_V0 + 3 * 4;

// The one log line naming what is wrong with the file, for the damage these checks find; the
// binary file layer names what its own reads find (a short file, a bad name) in the same words.
bool refuse(const char* path, const std::string& why)
{
    ZLog::write("Results: bad data in %s (%s), ERROR", path, why.c_str());
    return false;
}

bool readRecord(const char* path, FB_LevelRecord& record, int32_t version)
{
    using namespace FB_BinaryFile;
    if (!readString(record.name) || !readBool(record.completed) || !readDouble(record.bestTime) ||
        !readInt(record.enemiesDestroyedPercent) || !readInt(record.goldDolphins) ||
        !readInt(record.highestDifficulty) || !readInt(record.bestScore))
        return false;
    if (!std::isfinite(record.bestTime))
        return refuse(path, "best time not a finite number");
    if (version > 0)
        return readInt(record.bestTrick) && readInt(record.gameMode) && readInt(record.medal);
    return true;
}

bool readList(const char* path, std::vector<FB_LevelRecord>& list, int32_t version)
{
    int32_t count = 0;
    if (!FB_BinaryFile::readCount(count))
        return false;
    if (count < 0)
        return refuse(path, "negative record count " + std::to_string(count));
    const int64_t least = version > 0 ? MIN_RECORD_BYTES_V1 : MIN_RECORD_BYTES_V0;
    if (count > FB_BinaryFile::bytesLeft() / least)
        return refuse(path, "record count " + std::to_string(count) + " larger than the file");
    list.clear();
    list.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        FB_LevelRecord record;
        if (!readRecord(path, record, version))
            return false;
        list.push_back(record);
    }
    return true;
}

void writeRecord(const FB_LevelRecord& record)
{
    using namespace FB_BinaryFile;
    writeString(record.name);
    writeBool(record.completed);
    writeDouble(record.bestTime);
    writeInt(record.enemiesDestroyedPercent);
    writeInt(record.goldDolphins);
    writeInt(record.highestDifficulty);
    writeInt(record.bestScore);
    writeInt(record.bestTrick);
    writeInt(record.gameMode);
    writeInt(record.medal);
}

bool sameName(const FB_LevelRecord& a, const FB_LevelRecord& b) { return a.name == b.name; }

} // namespace

namespace FB_LevelStatsFile {

bool read(const char* path, FB_LevelLists& lists, int32_t& version)
{
    if (!FB_BinaryFile::openRead(path))
        return false;
    FB_LevelLists fresh = lists;
    int32_t stored = 0;
    bool ok = FB_BinaryFile::readInt(stored);
    // Another version is damage, not another layout: read as version 0 it would lose the stunt
    // and race lists at the next save.
    if (ok && (stored < 0 || stored > FILE_VERSION))
        ok = refuse(path, "unknown version " + std::to_string(stored));
    const int32_t listCount = stored > 0 ? FB_RESULTS_LIST_COUNT : 2;
    for (int32_t i = 0; ok && i < listCount; ++i)
        ok = readList(path, fresh.lists[FILE_ORDER[i]], stored);
    FB_BinaryFile::closeRead();
    if (!ok)
        return false;
    lists = std::move(fresh);
    version = stored;
    return true;
}

bool write(const char* path, const FB_LevelLists& lists)
{
    if (!FB_BinaryFile::openWrite(path))
        return false;
    FB_BinaryFile::writeInt(FILE_VERSION);
    for (int32_t category : FILE_ORDER) {
        const std::vector<FB_LevelRecord>& list = lists.lists[category];
        FB_BinaryFile::writeCount(static_cast<int32_t>(list.size()));
        for (const FB_LevelRecord& record : list)
            writeRecord(record);
    }
    return FB_BinaryFile::closeWrite();
}

void normalise(FB_LevelLists& lists)
{
    for (std::vector<FB_LevelRecord>& list : lists.lists) {
        if (std::is_sorted(list.begin(), list.end(), FB_LevelRecord::lessByName) &&
            std::adjacent_find(list.begin(), list.end(), sameName) == list.end())
            continue;
        std::stable_sort(list.begin(), list.end(), FB_LevelRecord::lessByName);
        // Records of one name fold into the first, in file order, so the last one's game mode
        // stands as it would after merging them one by one.
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (kept > 0 && list[kept - 1].name == list[i].name)
                list[kept - 1].merge(list[i]);
            else
                list[kept++] = list[i];
        }
        list.resize(kept);
    }
}

} // namespace FB_LevelStatsFile
