// FB_Paths, least form: the user folder only.
#include "FB_Paths.h"

#include "ZMiscTools.h"

namespace {

std::string g_userFolder;

} // namespace

namespace FB_Paths {

void init()
{
    const char* prefs = ZMiscTools::getPreferencesFolder();
    // An over-long preferences path comes back empty; keep the user folder empty too
    // rather than point it at "/finbolt/".
    g_userFolder = prefs && prefs[0] ? std::string(prefs) + "/finbolt/" : std::string();
}

void shutdown() {}

std::string getUserFolder() { return g_userFolder; }

} // namespace FB_Paths
