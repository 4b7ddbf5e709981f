// Fuzz target: the sprite-atlas loader with the XML wrapper under it. Whatever the file holds,
// loading must stay in bounds, every kept chunk must pair a sound rectangle with an offset,
// and drawing the bank must be safe.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FB_Paths.h"
#include "FB_Picture.h"
#include "FB_PictureBank.h"
#include "fuzz_temp_file.h"
#include "ZMiscTools.h"
#include "engine/RecordingGraphic.h"

namespace {

std::string g_atlasPath;

ZGraphic* makeRecording()
{
    RecordingGraphic* g = new RecordingGraphic;
    g->loadedWidth = 64;
    g->loadedHeight = 64;
    return g;
}

// Atlas names are relative to the bank's folder, the data root here: the private folder is made
// the game's base folder (and its user folder lives inside it), so picture "a" has a level
// file there. The working folder is left alone, so relative corpus paths keep working.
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
    g_atlasPath = folder + "/atlas.xml";
    FB_Picture::setPictureMaker(makeRecording);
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
    // A set-up that failed would fuzz nothing while looking busy.
    check(ready);
    if (!fuzztemp::writeFile(g_atlasPath, data, size))
        return 0;
    FB_PictureBank bank(false);
    std::string file = g_atlasPath;
    bank.loadAtlas(file);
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
    return 0;
}
