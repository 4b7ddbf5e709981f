// Fuzz target: the options file reader. Whatever the file holds, reading it must stay in
// bounds and every value it leaves must be in range: the difficulty indexes tables and the
// volumes scale the sound. Each input runs in an emptied user folder: a damaged file is moved
// aside as the only copy, instead of finding the folder full of earlier inputs' copies and
// taking the "could not be moved aside" path from then on.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FB_Options.h"
#include "FB_Paths.h"
#include "ZLog.h"
#include "fuzz_temp_file.h"

namespace {

std::string g_userFolder, g_optionsPath;

bool setUp()
{
    const std::string& prefs = fuzztemp::makeFolder();
    if (prefs.empty())
        return false;
    setenv("XDG_CONFIG_HOME", prefs.c_str(), 1);
    FB_Paths::init();
    g_userFolder = FB_Paths::getUserFolder();
    g_optionsPath = g_userFolder + "options";
    return !g_userFolder.empty();
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = setUp();
    check(ready);
    fuzztemp::clearFolder(g_userFolder);
    if (!fuzztemp::writeFile(g_optionsPath, data, size))
        return 0;
    ZLog::reset();
    FB_Options::resetDefaults();
    loadOptions();
    check(std::strstr(ZLog::getMemoryText(), "could not be moved aside") == nullptr);
    check(FB_Options::getDifficulty() >= FB_DIFFICULTY_VERY_EASY &&
          FB_Options::getDifficulty() <= FB_DIFFICULTY_EXTREME);
    for (double v : {FB_Options::getMusicVolume(), FB_Options::getEffectsVolume(), FB_Options::getRatio()})
        check(v >= 0 && v <= 1);
    FB_Options::applyVolumes();
    return 0;
}
