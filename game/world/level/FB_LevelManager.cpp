// FB_LevelManager: level lists, starting levels and recording their results.
#include "FB_LevelManager.h"

#include <algorithm>
#include <sys/stat.h>

#include "FB_GameMode.h"
#include "FB_LevelFile.h"
#include "FB_LevelHooks.h"
#include "FB_LevelStats.h"
#include "FB_Medals.h"
#include "FB_Options.h"
#include "FB_Paths.h"
#include "FB_PlacementList.h"
#include "FB_Program.h"
#include "FB_RaceGoals.h"
#include "FB_Utils.h"
#include "ZMiscTools.h"

namespace {

// The extension both filters the folder listing and is what levelNameFromFileName strips as the
// last four characters, so the two must stay in step.
const char* const LEVEL_EXTENSION = ".lvl";
// Left out of the action list only; a custom, stunt or race folder still lists a file of this
// name.
const char* const EDITOR_START_MAP = "default.lvl";
const int32_t FINAL_COMIC = 4;
const int32_t HELP_RACE = 4;
const int32_t HELP_STUNT = 5;

// One sorted list per category, rebuilt wholesale by buildLevelLists. An index into a list can
// point at another level after a rebuild, which is why the started level is also kept by file
// name.
std::vector<FB_LevelEntry> g_lists[FB_CATEGORY_COUNT];
// Returned by reference for an out-of-range category, so it has to outlive every caller; as a
// namespace-scope object it does.
const std::vector<FB_LevelEntry> g_noList;

// The level started last.
int32_t g_category = FB_CATEGORY_ACTION;
// -1 means no level has been started; currentPosition, getCurrentLevelName and recordResult all
// treat it as nothing to act on.
int32_t g_index = -1;
std::string g_fileName, g_path;

// An unknown category falls to the custom folder. An empty folder path makes buildLevelLists skip
// the listing, which leaves that list empty.
std::string folderOf(int32_t category)
{
    switch (category) {
    case FB_CATEGORY_ACTION: return FB_Paths::getLevelsFolder();
    case FB_CATEGORY_STUNT: return FB_Paths::getStuntLevelsFolder();
    case FB_CATEGORY_RACE: return FB_Paths::getRaceLevelsFolder();
    default: return FB_Paths::getCustomLevelsFolder();
    }
}

// Passed through the enumerator's void pointer so the callback knows which list to fill and which
// folder to join names onto.
struct ListingContext {
    int32_t category;
    std::string folder;
};

bool isRegularFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Folder enumerator callback. It returns true in every case, so a skipped entry never stops the
// listing. The path is the folder string and the name joined with nothing added between them.
bool addIfLevel(const char* name, bool isFolder, void* user)
{
    ListingContext* c = static_cast<ListingContext*>(user);
    const std::string fileName = name;
    if (isFolder || !endsWith(fileName, LEVEL_EXTENSION))
        return true;
    if (c->category == FB_CATEGORY_ACTION && fileName == EDITOR_START_MAP)
        return true;
    const std::string path = c->folder + fileName;
    // stat follows links, so a link to a regular file is listed. Anything else that has the
    // extension, such as a folder named "x.lvl", is skipped even when the enumerator did not flag
    // it as a folder.
    if (isRegularFile(path))
        g_lists[c->category].push_back(FB_LevelEntry{fileName, path});
    return true;
}

// Plain string comparison, so "Level10.lvl" sorts before "Level2.lvl": the list order is byte
// order, not numeric.
bool lessByFileName(const FB_LevelEntry& a, const FB_LevelEntry& b) { return a.fileName < b.fileName; }

bool inList(int32_t category, int32_t index)
{
    return category >= 0 && category < FB_CATEGORY_COUNT && index >= 0 &&
           index < static_cast<int32_t>(g_lists[category].size());
}

// Where the started level stands in its list now (-1 when it is gone).
int32_t currentPosition()
{
    if (g_index < 0)
        return -1;
    const std::vector<FB_LevelEntry>& list = g_lists[g_category];
    // The remembered index is trusted only while the same name still sits there; otherwise the
    // name is searched. Example: "b.lvl" was started at index 1, then a saved "a0.lvl" lands
    // before it; the check at 1 fails and the scan returns 2.
    if (inList(g_category, g_index) && list[static_cast<size_t>(g_index)].fileName == g_fileName)
        return g_index;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].fileName == g_fileName)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void toLevelSelect() { requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER); }

// Loads the level of the list and makes it the started one; false leaves everything as it
// was and opens the level select.
bool start(int32_t category, int32_t index)
{
    if (!inList(category, index)) {
        toLevelSelect();
        return false;
    }
    const FB_LevelEntry entry = g_lists[category][static_cast<size_t>(index)];
    if (!FB_LevelManager::loadAndStartLevel(entry.path)) {
        toLevelSelect();
        return false;
    }
    // The started level changes only after a successful load, so a failed start keeps the previous
    // category, index and name for replay and result recording.
    g_category = category;
    g_index = index;
    g_fileName = entry.fileName;
    g_path = entry.path;
    requestState(FB_STATE_GAME, FB_SWITCH_LEAVE_AND_ENTER);
    return true;
}

void playModeLevel(int32_t category, int32_t index)
{
    // As with action help, mode help is requested only for a level that really started.
    if (start(category, index))
        FB_LevelManager::showModeHelp();
}

// Uses the same routing as recordResult, with unknown categories going to custom. Each lookup adds
// a default record to the in-memory list when the name is missing.
FB_LevelRecord storedRecord(int32_t category, const std::string& name)
{
    switch (category) {
    case FB_CATEGORY_ACTION: return FB_LevelStats::getActionRecord(name);
    case FB_CATEGORY_STUNT: return FB_LevelStats::getStuntRecord(name);
    case FB_CATEGORY_RACE: return FB_LevelStats::getRaceRecord(name);
    default: return FB_LevelStats::getCustomRecord(name);
    }
}

// The results store reads the started level through this.
void currentLevelSource(std::string& name, int32_t& category)
{
    name = FB_LevelManager::getCurrentLevelName();
    category = g_category;
}

// Set by checkLastLevel and consumed by playNextLevel. init and loadAndStartLevel clear it, so a
// stale flag cannot open the final comic after some later level.
bool finalComicPending = false;

} // namespace

std::string levelNameFromFileName(const std::string& fileName)
{
    // Cuts exactly four characters and does not check what they are: "x.lvl" gives "x", and "abc"
    // gives "".
    return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

namespace FB_LevelManager {

void init()
{
    g_category = FB_CATEGORY_ACTION;
    g_index = -1;
    g_fileName.clear();
    g_path.clear();
    finalComicPending = false;
    // The results store is given a function rather than a copy, so it always reads the level
    // started last.
    FB_LevelStats::setCurrentLevelSource(currentLevelSource);
    buildLevelLists();
}

void shutdown()
{
    for (std::vector<FB_LevelEntry>& list : g_lists)
        list.clear();
}

void buildLevelLists()
{
    for (int32_t category = 0; category < FB_CATEGORY_COUNT; ++category) {
        g_lists[category].clear();
        ListingContext context{category, folderOf(category)};
        if (!context.folder.empty())
            ZMiscTools::enumerateFolder(context.folder.c_str(), addIfLevel, &context);
        std::sort(g_lists[category].begin(), g_lists[category].end(), lessByFileName);
    }
}

const std::vector<FB_LevelEntry>& getList(int32_t category)
{
    return category >= 0 && category < FB_CATEGORY_COUNT ? g_lists[category] : g_noList;
}

void playActionLevel(int32_t index, bool allowComic)
{
    // A comic index opens the comic screen instead of starting the level; setComic receives the
    // index as the level the comic leads to.
    if (allowComic && showComicBeforeLevel(index))
        return;
    // Help only for a level that really starts, so a failed start leaves none pending.
    if (start(FB_CATEGORY_ACTION, index))
        showActionHelp(index);
}

void playStuntLevel(int32_t index) { playModeLevel(FB_CATEGORY_STUNT, index); }
void playRaceLevel(int32_t index) { playModeLevel(FB_CATEGORY_RACE, index); }
void playCustomLevel(int32_t index) { playModeLevel(FB_CATEGORY_CUSTOM, index); }

void replayLevel()
{
    // Replay finds the level again by name. If it is gone from the list, the position is -1 and
    // start opens the level select. Action replays pass false so the comic is not shown again.
    const int32_t index = currentPosition();
    if (g_category == FB_CATEGORY_ACTION)
        playActionLevel(index, false);
    else
        playModeLevel(g_category, index);
}

void playNextLevel()
{
    const int32_t index = currentPosition();
    if (index < 0) {
        toLevelSelect();
        return;
    }
    if (g_category != FB_CATEGORY_CUSTOM) {
        const FB_LevelHooks& hooks = FB_LevelHooksStore::get();
        const bool unlocked = hooks.isCodeUnlocked && hooks.isCodeUnlocked();
        // While a cheat is on and the code is not unlocked, moving on is allowed only from a level
        // already recorded as completed. Completions are not recorded while cheating, so new
        // levels cannot be passed this way. Custom levels skip this check.
        if (FB_LevelHook::anyCheatOn() && !unlocked && !storedRecord(g_category, getCurrentLevelName()).completed) {
            toLevelSelect();
            return;
        }
    }
    // Example: with 45 action levels, completing index 44 set the flag in checkLastLevel; 44 + 1
    // >= 45, so the final comic opens instead of index 45.
    if (g_category == FB_CATEGORY_ACTION && finalComicPending && index + 1 >= static_cast<int32_t>(g_lists[0].size())) {
        // The last action level leads to the final comic, which then returns to the logo.
        finalComicPending = false;
        requestState(FB_STATE_COMIC, FB_SWITCH_LEAVE_AND_ENTER);
        return;
    }
    // The next action level may be preceded by a comic: after index 19, comic 1 comes before level
    // 20.
    if (g_category == FB_CATEGORY_ACTION)
        playActionLevel(index + 1, true);
    else
        playModeLevel(g_category, index + 1);
}

bool loadAndStartLevel(const std::string& path)
{
    // When the read fails nothing below runs, so the previous gold counter and player are left
    // untouched.
    if (!readLevelFile(path))
        return false;
    const FB_LevelHooks& hooks = FB_LevelHooksStore::get();
    if (hooks.resetGoldCounter)
        hooks.resetGoldCounter();
    if (hooks.resetPlayer)
        hooks.resetPlayer();
    // Cleared for every freshly loaded level, so a replay of the last level starts without a
    // pending final comic.
    finalComicPending = false;
    FB_PlacementList::spawnAll();
    return true;
}

bool readLevelFile(const std::string& path) { return FB_LevelFile::read(path.c_str()); }

bool writeLevelFile(const std::string& path)
{
    if (!FB_LevelFile::write(path.c_str()))
        return false;
    // The rebuild makes a newly saved file appear in its list; after a failed write the lists stay
    // as they were.
    buildLevelLists();
    return true;
}

bool editorLoad(const std::string& path) { return readLevelFile(path); }
bool editorSave(const std::string& path) { return writeLevelFile(path); }
int32_t getFileVersion() { return FB_LevelFile::getFileVersion(); }

std::string getCurrentLevelName() { return g_index < 0 ? std::string() : levelNameFromFileName(g_fileName); }
int32_t getCategory() { return g_category; }
int32_t getCurrentIndex() { return g_index; }
std::string getCurrentLevelPath() { return g_path; }

void onLevelComplete()
{
    if (!FB_LevelHook::anyCheatOn())
        recordResult(true);
}

void onLevelFailed()
{
    if (!FB_LevelHook::anyCheatOn())
        recordResult(false);
}

void recordResult(bool completed)
{
    // Without a started level there is no name to record the result under.
    if (g_index < 0)
        return;
    const FB_LevelHooks& hooks = FB_LevelHooksStore::get();
    FB_LevelRecord record(getCurrentLevelName());
    record.completed = completed;
    record.bestTime = FB_LevelHook::playTime();
    // Without the hook the run counts as 100 percent, which countClearedActionLevels treats as
    // cleared.
    record.enemiesDestroyedPercent = hooks.enemiesDestroyedPercent ? hooks.enemiesDestroyedPercent() : 100;
    record.goldDolphins = hooks.getGoldCount ? hooks.getGoldCount() : 0;
    record.highestDifficulty = FB_Options::getDifficulty();
    record.bestScore = FB_LevelHook::score();
    record.bestTrick = hooks.getBestTrick ? hooks.getBestTrick() : 0;
    // The medal comes from the scoring module of the current mode, and other modes store none. The
    // category switch below routes by the category started from, not by the mode.
    record.gameMode = FB_GameMode::getMode();
    switch (record.gameMode) {
    case FB_MODE_STUNT: record.medal = FB_Medals::getMedal(); break;
    case FB_MODE_RACE: record.medal = FB_RaceGoals::getMedal(); break;
    default: record.medal = FB_MEDAL_NONE; break;
    }
    switch (g_category) {
    case FB_CATEGORY_ACTION: FB_LevelStats::updateActionRecord(record); break;
    case FB_CATEGORY_STUNT: FB_LevelStats::updateStuntRecord(record); break;
    case FB_CATEGORY_RACE: FB_LevelStats::updateRaceRecord(record); break;
    default: FB_LevelStats::updateCustomRecord(record); break;
    }
}

void checkLastLevel()
{
    const int32_t index = currentPosition();
    // This fires only for the last entry of the action list: with 45 levels, index 44.
    if (g_category != FB_CATEGORY_ACTION || index < 0 || index + 1 != static_cast<int32_t>(g_lists[0].size()))
        return;
    const FB_LevelHooks& hooks = FB_LevelHooksStore::get();
    if (hooks.setComic)
        hooks.setComic(FINAL_COMIC, -1);
    finalComicPending = true;
}

bool showComicBeforeLevel(int32_t index)
{
    int32_t comic = -1;
    switch (index) {
    // Action indexes 0, 20, 30 and 40 map to comics 0 to 3; any other index starts directly.
    case 0: comic = 0; break;
    case 20: comic = 1; break;
    case 30: comic = 2; break;
    case 40: comic = 3; break;
    default: return false;
    }
    const FB_LevelHooks& hooks = FB_LevelHooksStore::get();
    if (hooks.setComic)
        hooks.setComic(comic, index);
    requestState(FB_STATE_COMIC, FB_SWITCH_LEAVE_AND_ENTER);
    return true;
}

void showActionHelp(int32_t index)
{
    const FB_LevelHooks& hooks = FB_LevelHooksStore::get();
    // Only the first four action levels have help, and their index is used as the help type.
    if (index >= 0 && index <= 3 && hooks.showHelpOnEnter)
        hooks.showHelpOnEnter(index);
}

void showModeHelp()
{
    const FB_LevelHooks& hooks = FB_LevelHooksStore::get();
    if (!hooks.showHelpOnEnter)
        return;
    // Modes other than race and stunt get no help page.
    if (FB_GameMode::getMode() == FB_MODE_RACE)
        hooks.showHelpOnEnter(HELP_RACE);
    else if (FB_GameMode::getMode() == FB_MODE_STUNT)
        hooks.showHelpOnEnter(HELP_STUNT);
}

} // namespace FB_LevelManager
