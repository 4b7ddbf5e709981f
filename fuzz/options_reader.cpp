// Fuzz target: the options file reader. Whatever the file holds, reading it must stay in
// bounds, and the volumes handed on to the sound module must be usable (0..1).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FB_Options.h"
#include "FB_Paths.h"
#include "ZLog.h"
#include "fuzz_temp_file.h"

namespace {

std::string g_optionsPath;

bool setUp()
{
    const std::string& prefs = fuzztemp::makeFolder();
    if (prefs.empty())
        return false;
    setenv("XDG_CONFIG_HOME", prefs.c_str(), 1);
    FB_Paths::init();
    fuzztemp::makeSubFolder("finbolt");
    g_optionsPath = FB_Paths::getUserFolder() + "options";
    return true;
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
    if (!ready || !fuzztemp::writeFile(g_optionsPath, data, size))
        return 0;
    ZLog::reset();
    FB_Options::resetDefaults();
    loadOptions();
    for (double v : {FB_Options::getMusicVolume(), FB_Options::getEffectsVolume()}) {
        double usable = FB_Options::usableVolume(v);
        check(usable >= 0 && usable <= 1);
    }
    FB_Options::applyVolumes();
    return 0;
}
