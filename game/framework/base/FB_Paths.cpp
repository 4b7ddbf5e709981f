// FB_Paths: the data folders under the base folder and the user folder in the preferences
// folder. The user folders are private to their owner (mode 0700); an existing folder is left
// as it is, and a folder that cannot be made is not reported here: whoever writes into it later
// fails and logs.
#include "FB_Paths.h"

#include <sys/stat.h>

#include "ZMiscTools.h"

namespace {

std::string g_root, g_data, g_graphics, g_sound, g_music, g_levels, g_fonts, g_stuntLevels, g_raceLevels;
std::string g_user, g_customLevels;

// makeFilePath answers a shared buffer; keep a copy.
std::string dataPath(const char* relative)
{
    return ZMiscTools::makeFilePath(relative);
}

void makePrivateFolder(const std::string& path)
{
    if (!path.empty())
        mkdir(path.c_str(), 0700);
}

} // namespace

namespace FB_Paths {

void init()
{
    ZMiscTools::setBaseFolder(true);
    std::string prefs = ZMiscTools::getPreferencesFolder();
    // An over-long preferences path comes back empty; keep the user folders empty too rather
    // than point them at "/finbolt/".
    g_user = prefs.empty() ? std::string() : prefs + "/finbolt/";
    g_customLevels = g_user.empty() ? std::string() : g_user + "customlevels/";
    if (!prefs.empty()) {
        // The preferences folder itself may be missing on a fresh account.
        ZMiscTools::createFolder(prefs.c_str());
        makePrivateFolder(g_user);
        makePrivateFolder(g_customLevels);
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

} // namespace FB_Paths
