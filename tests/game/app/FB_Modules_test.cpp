// The modules' start-up as tests and benchmarks use it, over the recording stand-ins: a chosen
// set starts and stops in the program's order with the caller's window, primitive picture and
// makers in place and taken back; a second start adds modules further down; a start out of
// order, or a step that fails, leaves stop with exactly what did start.
#include "FB_Modules.h"

#include <gtest/gtest.h>

#include "FB_GameScreen.h"
#include "ProgramFakes.h"
#include "ZLog.h"

namespace {

using Calls = std::vector<std::string>;

ZGraphic* makePicture() { return nullptr; }
ZBatch* makeBatch() { return nullptr; }

// A primitive picture the start-up only puts in place and takes back, never draws with: the
// program's test links no picture code.
ZGraphic* markerPicture()
{
    static char marker;
    return reinterpret_cast<ZGraphic*>(&marker);
}

class Modules : public ::testing::Test {
protected:
    void SetUp() override { fakes::reset(); }
    void TearDown() override
    {
        FB_Modules::stop();
        fakes::reset();
    }
};

} // namespace

TEST_F(Modules, AChosenSetRunsInTheProgramsOrderWithTheCallersStandIns)
{
    FakeWindow window;
    ZGraphic* const primitive = markerPicture();
    struct Case {
        const char* what;
        FB_Modules::Setup setup;
        Calls started, stopped;
    } cases[] = {
        {"a level's modules on a test's own window, pictures and batches",
         {FB_Modules::FOLDERS | FB_Modules::WINDOW | FB_Modules::SPRITE_BANK | FB_Modules::WORLD |
              FB_Modules::ENTITY_GRID | FB_Modules::PARTICLES | FB_Modules::MOUSE | FB_Modules::ESCAPE_KEY |
              FB_Modules::LEVELS | FB_Modules::CHEATS,
          &window, primitive, makePicture, makeBatch},
         {"FB_SpriteSheet::setPictureMaker", "ZTextFace::setPictureMaker", "FB_TileBatch::setBatchMaker",
          "FB_Paths::init", "FB_SpriteBank::setTileSetHooks", "FB_SpriteBank::load", "FB_World::init",
          "FB_EntityGrid::init", "FB_ParticleSystem::init", "FB_Mouse::init", "FB_EscapeKey::init",
          "FB_LevelManager::init", "FB_Cheats::init"},
         {"FB_Cheats::shutdown", "FB_LevelManager::shutdown", "FB_EscapeKey::shutdown", "FB_Mouse::shutdown",
          "FB_ParticleSystem::shutdown", "FB_EntityGrid::shutdown", "FB_World::shutdown", "FB_SpriteBank::unload",
          "FB_SpriteBank::setTileSetHooks", "FB_Paths::shutdown", "FB_SpriteSheet::setPictureMaker(null)",
          "ZTextFace::setPictureMaker(null)", "FB_TileBatch::setBatchMaker(null)"}},
        {"the options are written where the program writes them, before the grid goes",
         {FB_Modules::FOLDERS | FB_Modules::OPTIONS | FB_Modules::WINDOW | FB_Modules::ENTITY_GRID |
              FB_Modules::PARTICLES | FB_Modules::VOLUMES},
         {"FB_Paths::init", "FB_Options::init", "initWindow", "FB_EntityGrid::init", "FB_ParticleSystem::init",
          "FB_Options::applyVolumes"},
         {"FB_ParticleSystem::shutdown", "FB_Options::shutdown", "FB_EntityGrid::shutdown", "FB_Paths::shutdown",
          "shutdownWindow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::reset();
        ASSERT_TRUE(FB_Modules::start(c.setup));
        EXPECT_EQ(c.started, fakes::take());
        const bool own = c.setup.window != nullptr;
        EXPECT_EQ(own ? static_cast<ZWindow*>(&window) : &fakes::window, getGameWindow());
        if (own) {
            EXPECT_EQ(primitive, getPrimitiveGraphic());
        }
        FB_Modules::stop();
        EXPECT_EQ(c.stopped, fakes::take());
        EXPECT_EQ(nullptr, getGameWindow());
        EXPECT_EQ(nullptr, getPrimitiveGraphic());
        // A second stop has nothing left to stop.
        FB_Modules::stop();
        EXPECT_EQ(Calls{}, fakes::take());
    }
}

TEST_F(Modules, AWindowAloneLeavesThePrimitivePictureToItsOwner)
{
    FakeWindow window;
    setPrimitiveGraphic(markerPicture());
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::WINDOW | FB_Modules::ESCAPE_KEY;
    setup.window = &window;
    ASSERT_TRUE(FB_Modules::start(setup));
    EXPECT_EQ(&window, getGameWindow());
    FB_Modules::stop();
    EXPECT_EQ(nullptr, getGameWindow());
    EXPECT_EQ(markerPicture(), getPrimitiveGraphic());
    setPrimitiveGraphic(nullptr);
}

TEST_F(Modules, ALaterStartAddsModulesFurtherDownAndNothingElse)
{
    FB_Modules::Setup first;
    first.modules = FB_Modules::FOLDERS | FB_Modules::ESCAPE_KEY;
    ASSERT_TRUE(FB_Modules::start(first));
    FB_Modules::Setup more;
    more.modules = FB_Modules::LEVELS | FB_Modules::RESULTS;
    ASSERT_TRUE(FB_Modules::start(more));
    EXPECT_EQ((Calls{"FB_Paths::init", "FB_EscapeKey::init", "FB_LevelManager::init", "FB_LevelStats::init"}),
              fakes::take());

    // One that would start before a started one, or a started one again: refused, one line.
    for (uint32_t modules : {uint32_t(FB_Modules::WORLD | FB_Modules::CHEATS), uint32_t(FB_Modules::LEVELS)}) {
        ZLog::reset();
        FB_Modules::Setup late;
        late.modules = modules;
        EXPECT_FALSE(FB_Modules::start(late));
        EXPECT_EQ(Calls{}, fakes::take());
        EXPECT_NE(std::string::npos, std::string(ZLog::getMemoryText()).find("out of order, ERROR"));
    }
    FB_Modules::stop();
    EXPECT_EQ((Calls{"FB_LevelStats::shutdown", "FB_LevelManager::shutdown", "FB_EscapeKey::shutdown",
                     "FB_Paths::shutdown"}),
              fakes::take());
}

TEST_F(Modules, AStepThatFailsLeavesStopWithWhatStarted)
{
    fakes::windowStarts = false;
    EXPECT_FALSE(FB_Modules::start());
    EXPECT_EQ((Calls{"FB_Paths::init", "FB_Options::init", "initWindow"}), fakes::take());
    // No window to close; the options read are written back.
    FB_Modules::stop();
    EXPECT_EQ((Calls{"FB_Options::shutdown", "FB_Paths::shutdown"}), fakes::take());
}
