// FB_LevelStats: the results store in memory and its file.
#include "FB_LevelStats.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "FB_BinaryFile.h"
#include "FB_FileAside.h"
#include "FB_Paths.h"
#include "ZLog.h"

namespace {

const char* const FILE_NAME = "completedlevels";

FB_LevelLists g_lists;
// Starts at 1 before any file is read.
int32_t g_version = 1;
// Set when a file exists that this run could not read: it must not be replaced unread.
bool g_fileBlocked = false;
// Null until the level manager installs it; getCurrentLevelRecord then looks up an empty name in
// the custom list.
FB_LevelStats::CurrentLevelSource g_currentLevel = nullptr;

// "" when the user folder is unknown (its path too long, or no init): nothing is read or written.
std::string filePath()
{
    const std::string folder = FB_Paths::getUserFolder();
    return folder.empty() ? std::string() : folder + FILE_NAME;
}

// Binary search in the lessByName order, which keeps each list sorted with one record per name. A
// miss inserts a default record, so even a plain lookup grows the list in memory; it reaches the
// file only at the next save.
FB_LevelRecord& findOrAdd(std::vector<FB_LevelRecord>& list, const std::string& name)
{
    const FB_LevelRecord key(name);
    auto at = std::lower_bound(list.begin(), list.end(), key, FB_LevelRecord::lessByName);
    if (at == list.end() || at->name != name)
        at = list.insert(at, key);
    return *at;
}

FB_LevelRecord lookUp(int32_t category, const std::string& name)
{
    return findOrAdd(g_lists.lists[category], name);
}

bool update(int32_t category, const FB_LevelRecord& record)
{
    // Every update rewrites the whole file. When the save fails, the merged record still stays in
    // memory.
    findOrAdd(g_lists.lists[category], record.name).merge(record);
    return FB_LevelStats::save();
}

// Moves a file that could not be read out of the way, beside the earlier ones; false when it
// stays where it is.
bool moveAside(const std::string& path)
{
    const std::string aside = FB_FileAside::moveAside(path);
    if (aside.empty()) {
        ZLog::write("Results: %s could not be moved aside (%s); it is left as it is, ERROR", path.c_str(),
                    std::strerror(errno));
        return false;
    }
    ZLog::write("Results: damaged %s moved aside as %s, a new store begins, WARNING", path.c_str(),
                aside.c_str());
    return true;
}

} // namespace

namespace FB_LevelStats {

void init() { load(); }

void shutdown() {}

bool load()
{
    const std::string path = filePath();
    if (path.empty()) {
        ZLog::write("Results: no user folder, results are not kept, WARNING");
        g_fileBlocked = true;
        return false;
    }
    struct stat st;
    const bool found = stat(path.c_str(), &st) == 0;
    // Only "does not exist" starts a fresh store, written from the lists in memory. Any other stat
    // failure falls to the blocked case below. errno is read straight after the failed stat.
    if (!found && errno == ENOENT) {
        g_fileBlocked = false;
        return save();
    }
    // Something is there that cannot be read as a file (a folder, no permission): it may hold
    // the player's results, so it is left alone and nothing replaces it this run.
    if (!found || !S_ISREG(st.st_mode) || !FB_BinaryFile::openRead(path.c_str())) {
        ZLog::write("Results: %s cannot be read and is left as it is, ERROR", path.c_str());
        g_fileBlocked = true;
        return false;
    }
    // The open was only a probe; FB_LevelStatsFile::read opens the file again itself.
    FB_BinaryFile::closeRead();
    // Reading into a copy leaves memory unchanged when the file turns out to be damaged.
    FB_LevelLists lists = g_lists;
    int32_t version = 0;
    if (!FB_LevelStatsFile::read(path.c_str(), lists, version)) {
        // A damaged file that stays in place blocks every save this run, so it is never
        // overwritten. Once it is moved aside, a new file is written from memory.
        g_fileBlocked = !moveAside(path);
        if (!g_fileBlocked)
            save();
        return false;
    }
    // Sorted and merged by name before it replaces memory, because findOrAdd's binary search
    // depends on that order.
    FB_LevelStatsFile::normalise(lists);
    g_lists = std::move(lists);
    g_version = version;
    g_fileBlocked = false;
    return true;
}

bool save()
{
    const std::string path = filePath();
    // A blocked file makes even record updates fail, so nothing this run replaces the unread file.
    if (path.empty() || g_fileBlocked) {
        ZLog::write("Results: not saved, the results file could not be read this run, WARNING");
        return false;
    }
    if (!FB_LevelStatsFile::write(path.c_str(), g_lists))
        return false;
    g_version = 1;
    return true;
}

int32_t getVersion() { return g_version; }

FB_LevelRecord getActionRecord(const std::string& name) { return lookUp(FB_RESULTS_ACTION, name); }
FB_LevelRecord getStuntRecord(const std::string& name) { return lookUp(FB_RESULTS_STUNT, name); }
FB_LevelRecord getRaceRecord(const std::string& name) { return lookUp(FB_RESULTS_RACE, name); }
FB_LevelRecord getCustomRecord(const std::string& name) { return lookUp(FB_RESULTS_CUSTOM, name); }

bool updateActionRecord(const FB_LevelRecord& record) { return update(FB_RESULTS_ACTION, record); }
bool updateStuntRecord(const FB_LevelRecord& record) { return update(FB_RESULTS_STUNT, record); }
bool updateRaceRecord(const FB_LevelRecord& record) { return update(FB_RESULTS_RACE, record); }
bool updateCustomRecord(const FB_LevelRecord& record) { return update(FB_RESULTS_CUSTOM, record); }

FB_LevelRecord getCurrentLevelRecord()
{
    std::string name;
    int32_t category = FB_RESULTS_CUSTOM;
    if (g_currentLevel)
        g_currentLevel(name, category);
    if (category != FB_RESULTS_ACTION && category != FB_RESULTS_STUNT && category != FB_RESULTS_RACE)
        category = FB_RESULTS_CUSTOM;
    return lookUp(category, name);
}

void setCurrentLevelSource(CurrentLevelSource source) { g_currentLevel = source; }

const std::vector<FB_LevelRecord>& getList(int32_t category)
{
    static const std::vector<FB_LevelRecord> none;
    return category >= 0 && category < FB_RESULTS_LIST_COUNT ? g_lists.lists[category] : none;
}

int32_t totalGoldDolphins()
{
    int64_t total = 0;
    for (const FB_LevelRecord& record : g_lists.lists[FB_RESULTS_ACTION])
        total += record.goldDolphins;
    // The sum is taken in 64 bits and then held in range: two records of 2,000,000,000 give
    // 4,000,000,000, which is reported as 2147483647.
    return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, total)));
}

int32_t countClearedActionLevels()
{
    int32_t count = 0;
    for (const FB_LevelRecord& record : g_lists.lists[FB_RESULTS_ACTION]) {
        if (record.enemiesDestroyedPercent >= 100)
            ++count;
    }
    return count;
}

int32_t getUnlockProgressA() { return -1; }
int32_t getUnlockProgressB() { return -1; }
int32_t getUnlockProgressC() { return -1; }

} // namespace FB_LevelStats
