// Fuzz target: the level file reader. Whatever the file holds, reading stays in bounds and
// allocates within the caps; a file it accepts leaves a map the world can be sized, queried
// and written from, and a refused one changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FB_LevelFile.h"
#include "FB_PlacementList.h"
#include "FB_TileLayer.h"
#include "FB_World.h"
#include "ZLog.h"
#include "fuzz_temp_file.h"

namespace {

std::string g_levelPath, g_outPath;

bool setUp()
{
    const std::string& folder = fuzztemp::makeFolder();
    if (folder.empty())
        return false;
    g_levelPath = folder + "/level.lvl";
    g_outPath = folder + "/written.lvl";
    FB_World::init();
    std::atexit([] {
        FB_PlacementList::clear();
        FB_World::shutdown();
    });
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
    if (!ready || !fuzztemp::writeFile(g_levelPath, data, size))
        return 0;
    ZLog::reset();
    const int32_t widthBefore = FB_World::getLevelWidth();
    const int32_t placementsBefore = FB_PlacementList::count();
    if (!FB_LevelFile::read(g_levelPath.c_str())) {
        check(FB_World::getLevelWidth() == widthBefore && FB_PlacementList::count() == placementsBefore);
        return 0;
    }
    // An accepted level: every layer fits its size rule and the map's queries stay in bounds.
    check(FB_World::getLevelWidth() >= 800 && FB_World::getLevelWidth() <= 65536);
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i)
        check(FB_World::getLayer(i)->getColumns() >= 14 && FB_World::getLayer(i)->getRows() >= 11);
    FB_World::isSolidAt(FB_World::getLevelWidth() / 2.0, FB_World::getLevelHeight() / 2.0);
    // What was read can be written and read back.
    check(FB_LevelFile::write(g_outPath.c_str()));
    check(FB_LevelFile::read(g_outPath.c_str()));
    fuzztemp::writeFile(g_outPath, nullptr, 0);
    return 0;
}
