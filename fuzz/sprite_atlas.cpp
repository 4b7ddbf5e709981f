// Fuzz target: the sprite-atlas loader with the XML wrapper under it. Whatever the file holds,
// loading must stay in bounds, every kept chunk must pair a sound rectangle with an offset,
// and drawing the bank must be safe.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FB_Paths.h"
#include "FB_Picture.h"
#include "FB_PictureBank.h"
#include "fuzz_temp_file.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "engine/RecordingGraphic.h"

namespace {

const char ATLAS_NAME[] = "atlas.xml";
std::string g_atlasPath;
// Inputs that gave the bank at least one picture: the seed run must reach the parser.
int g_atlasesRead = 0;

ZGraphic* makeRecording()
{
    RecordingGraphic* g = new RecordingGraphic;
    g->loadedWidth = 64;
    g->loadedHeight = 64;
    return g;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Loads the file as an atlas into a fresh bank; answers the bank's picture count.
int32_t loadAndDraw()
{
    FB_PictureBank bank(false);
    // The bank's folder is put in front of the name.
    std::string file = ATLAS_NAME;
    bank.loadAtlas(file);
    check(file == g_atlasPath);
    for (int32_t i = 0; i < bank.getPictureCount(); ++i) {
        FB_Picture* picture = bank.getPicture(i);
        check(static_cast<size_t>(picture->getRectCount()) == bank.getOffsets(i).size());
        for (int32_t j = 0; j < picture->getRectCount(); ++j) {
            picture->setCurrentRect(j);
            check(picture->getRectWidth() >= 0 && picture->getRectHeight() >= 0);
        }
    }
    bank.draw(0, 0);
    bank.drawOnScreen(-10, 20, 1);
    bank.drawScaled(0, 0, 400, 300, 1);
    return bank.getPictureCount();
}

// Atlas names are relative to the bank's folder, the data root here: the private folder is made
// the game's base folder (and its user folder lives inside it), so picture "a" has a level
// file there. The working folder is left alone, so relative corpus paths keep working. A known
// atlas must load before any input runs: a set-up that misses the parser would fuzz nothing
// while looking busy.
bool setUp()
{
    const std::string& folder = fuzztemp::makeFolder();
    if (folder.empty())
        return false;
    setenv("FINBOLT_BASE", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    ZMiscTools::initSystem();
    FB_Paths::init();
    if (FB_Paths::getRootFolder() != folder + "/")
        return false;
    const uint8_t none = 0;
    fuzztemp::writeFile(folder + "/a.png", &none, 0);
    g_atlasPath = folder + "/" + ATLAS_NAME;
    FB_Picture::setPictureMaker(makeRecording);
    const std::string known = "<r width='8' height='8'><file name='a'>"
                              "<chunk srcX1='0' srcY1='0' srcX2='8' srcY2='8' dstX='0' dstY='0'/></file></r>";
    if (!fuzztemp::writeFile(g_atlasPath, reinterpret_cast<const uint8_t*>(known.data()), known.size()) ||
        loadAndDraw() != 1) {
        std::fprintf(stderr, "sprite_atlas: a known atlas at %s did not load\n", g_atlasPath.c_str());
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = setUp();
    check(ready);
    if (!fuzztemp::writeFile(g_atlasPath, data, size))
        return 0;
    ZLog::reset();
    if (loadAndDraw() > 0)
        ++g_atlasesRead;
    return 0;
}

// Asked by the seed runner after the last seed.
extern "C" bool FuzzSeedsReachedParser()
{
    return g_atlasesRead > 0;
}
