// FB_Paths: the data folders under the base folder and the user folder in the preferences
// folder. The folders made for the user folder, parents included, are private to their owner
// (mode 0700); an existing folder is left as it is. A user folder that cannot be formed (its
// path would pass the path limit) or made is reported here, once, and every user-folder getter
// then answers the empty text: nothing is ever written anywhere else in its place.
#include "FB_Paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "ZLog.h"
#include "ZMiscTools.h"

namespace {

const int FOLDER_MODE = 0700;

std::string g_root, g_data, g_graphics, g_sound, g_music, g_levels, g_fonts, g_stuntLevels, g_raceLevels;
std::string g_user, g_customLevels;
std::string g_userProblem;

// makeFilePath answers a shared buffer; keep a copy.
std::string dataPath(const char* relative)
{
    return ZMiscTools::makeFilePath(relative);
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The reason the user folder cannot be used, or the empty text when it can: it is made (with
// its parents) when missing.
std::string settleUserFolder(const std::string& prefs, const std::string& user, const std::string& custom)
{
    if (prefs.empty())
        return "the preferences folder is unknown or its path is too long";
    if (custom.size() > ZMiscTools::MAX_PATH_CHARS)
        return "the path of " + custom + " is longer than " + std::to_string(ZMiscTools::MAX_PATH_CHARS) +
               " characters";
    // The preferences folder itself may be missing on a fresh account.
    if (!ZMiscTools::createFolder(prefs.c_str(), FOLDER_MODE))
        return "cannot make " + prefs + " (" + std::strerror(errno) + ")";
    for (const std::string& folder : {user, custom}) {
        if (mkdir(folder.c_str(), FOLDER_MODE) != 0 && errno != EEXIST)
            return "cannot make " + folder + " (" + std::strerror(errno) + ")";
        if (!isFolder(folder))
            return folder + " is not a folder";
    }
    return std::string();
}

} // namespace

namespace FB_Paths {

void init()
{
    ZMiscTools::setBaseFolder(true);
    std::string prefs = ZMiscTools::getPreferencesFolder();
    std::string user = prefs + "/finbolt/";
    std::string custom = user + "customlevels/";
    g_userProblem = settleUserFolder(prefs, user, custom);
    if (g_userProblem.empty()) {
        g_user = user;
        g_customLevels = custom;
    } else {
        g_user.clear();
        g_customLevels.clear();
        ZLog::write("System: no user folder (%s): settings, results and custom levels are not saved, ERROR",
                    g_userProblem.c_str());
    }
    ZMiscTools::setBaseFolder(true);
    g_root = dataPath("");
    g_data = dataPath("data\\full\\");
    g_graphics = dataPath("data\\full\\graphics\\");
    g_sound = dataPath("data\\full\\sound\\");
    g_music = dataPath("data\\full\\music\\");
    g_levels = dataPath("data\\full\\levels\\");
    g_fonts = dataPath("data\\full\\f\\");
    g_stuntLevels = dataPath("data\\full\\stuntlevels\\");
    g_raceLevels = dataPath("data\\full\\racelevels\\");
}

void shutdown() {}

std::string getRootFolder() { return g_root; }
std::string getDataFolder() { return g_data; }
std::string getGraphicsFolder() { return g_graphics; }
std::string getSoundFolder() { return g_sound; }
std::string getMusicFolder() { return g_music; }
std::string getLevelsFolder() { return g_levels; }
std::string getFontsFolder() { return g_fonts; }
std::string getStuntLevelsFolder() { return g_stuntLevels; }
std::string getRaceLevelsFolder() { return g_raceLevels; }
std::string getUserFolder() { return g_user; }
std::string getCustomLevelsFolder() { return g_customLevels; }

bool isUserFolderAvailable() { return !g_user.empty(); }

std::string getUserFolderProblem() { return g_userProblem; }

std::string findMissingData()
{
    // The folders start-up reads; a level folder that is missing only lists no levels.
    const std::string folders[] = {g_graphics, g_sound, g_music, g_fonts};
    if (isFolder(g_data)) {
        std::string missing;
        for (const std::string& folder : folders)
            if (!isFolder(folder))
                missing += "\n" + folder;
        if (missing.empty())
            return std::string();
        return "The game's data folder " + g_data + " is incomplete. Missing:" + missing;
    }
    // Name every place the base-folder search looked, as the data folder each would hold.
    std::string searched;
    const char* list = ZMiscTools::getSearchedBaseFolders();
    for (const char* line = list; *line;) {
        const char* end = std::strchr(line, '\n');
        size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
        std::string base(line, length);
        searched += "\n" + (base == "/" ? std::string() : base) + "/data/full/";
        line += length + (end ? 1 : 0);
    }
    return "The game's data folder was not found. Folders searched:" + searched;
}

} // namespace FB_Paths
