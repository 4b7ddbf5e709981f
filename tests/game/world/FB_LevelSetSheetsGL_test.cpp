// The built-in level set as a person reviews it, drawn by the game itself on a real Mesa context
// under the X server. level_maps.png: every level's whole map (layers and entities, no HUD) at
// 1/32 scale, ten to a row: action 0-49, then stunt 0-9, then race 0-9; the exit point is
// marked with a green square. level_starts.png: the first in-game frame of every level at its
// player start, at 1/4 scale in the same order; level_theme_<n>.png: that frame at full size for
// the first level of each of the five themes with its terrain in view. All in the build folder.
//
// For a level designer: FINBOLT_SHEET_LEVEL=<file> draws that one level larger:
// level_map_<name>.png, its whole map at 1/4 scale with the exit marked, and
// level_start_<name>.png and level_exit_<name>.png, the first frame and the view at the exit at
// full size (skipped when unset).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FB_Camera.h"
#include "FB_EntityGrid.h"
#include "FB_GameMode.h"
#include "FB_LevelGoal.h"
#include "FB_LevelManager.h"
#include "FB_ParticleSystem.h"
#include "FB_Themes.h"
#include "FB_World.h"
#include "LevelFramesFixture.h"

namespace {

const int MAP_SCALE = 32;
const int START_SCALE = 4;
const int PER_ROW = 10;
// Room for the largest map of the set: 200 cells wide, 72 tall (the climbs and descents).
const int MAP_CELL_W = 12800 / MAP_SCALE, MAP_CELL_H = 4608 / MAP_SCALE;
const int START_CELL_W = W / START_SCALE, START_CELL_H = H / START_SCALE;
const int GAP = 6;

struct Sheet {
    int width, height;
    std::vector<uint32_t> pixels;
    Sheet(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0xFF302020u) {}
    // The picture handed to savePng, which takes a buffer of its own.
    bool save(const std::string& path) const
    {
        uint32_t* copy = new uint32_t[pixels.size()];
        std::copy(pixels.begin(), pixels.end(), copy);
        return savePng(path, copy, width, height);
    }
    void set(int x, int y, uint32_t v)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[size_t(y) * width + x] = v;
    }
};

// The average of each scale x scale block of a picture, put at (left, top) of the sheet.
void shrinkInto(Sheet& sheet, const std::vector<uint32_t>& src, int w, int h, int scale, int left, int top)
{
    for (int y = 0; y < h / scale; ++y)
        for (int x = 0; x < w / scale; ++x) {
            uint32_t sum[3] = {0, 0, 0};
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) {
                    const uint32_t v = src[size_t(y * scale + j) * w + x * scale + i];
                    for (int k = 0; k < 3; ++k)
                        sum[k] += (v >> (8 * k)) & 255;
                }
            const uint32_t n = uint32_t(scale * scale);
            sheet.set(left + x, top + y, 0xFF000000u | (sum[2] / n) << 16 | (sum[1] / n) << 8 | sum[0] / n);
        }
}

class LevelSetSheets : public LevelFrames {
protected:
    // The level's map drawn screen by screen into one picture of the whole level; answers the
    // share of pixels that nothing drew on.
    double drawWholeMap(std::vector<uint32_t>& map, int w, int h)
    {
        FB_Camera::setTarget(nullptr);
        map.assign(size_t(w) * h, 0);
        size_t bare = 0;
        for (int top = 0; top < h; top += H)
            for (int left = 0; left < w; left += W) {
                const int x0 = std::max(0, std::min(left, w - W)), y0 = std::max(0, std::min(top, h - H));
                FB_Camera::setPosition(x0, y0);
                // One game step per screen, as a player's first frame would have: it moves the
                // entities near it by a frame at most.
                FB_EntityGrid::step(x0, y0);
                gl().clear(0, 0, 0);
                FB_World::drawBackLayers(x0, y0);
                FB_World::drawMidLayers(x0, y0);
                FB_World::drawFrontLayers1And2(x0, y0);
                FB_EntityGrid::drawBack(x0, y0);
                FB_World::drawFrontLayers3And4(x0, y0);
                FB_EntityGrid::drawFront(x0, y0);
                uint32_t* px = gl().frame();
                for (int y = 0; y < H && y0 + y < h; ++y)
                    for (int x = 0; x < W && x0 + x < w; ++x)
                        map[size_t(y0 + y) * w + x0 + x] = px[size_t(y) * W + x];
                delete[] px;
            }
        for (uint32_t v : map)
            bare += (v & 0xFFFFFFu) == 0;
        return double(bare) / map.size();
    }
};

} // namespace

TEST_F(LevelSetSheets, EveryLevelsMapAndStartFrame)
{
    std::vector<std::string> paths;
    for (int32_t category = 0; category < 3; ++category)
        for (const FB_LevelEntry& e : FB_LevelManager::getList(category))
            paths.push_back(e.path);
    ASSERT_EQ(70u, paths.size());
    const int rows = int(paths.size() + PER_ROW - 1) / PER_ROW;
    Sheet maps(PER_ROW * (MAP_CELL_W + GAP) + GAP, rows * (MAP_CELL_H + GAP) + GAP);
    Sheet starts(PER_ROW * (START_CELL_W + GAP) + GAP, rows * (START_CELL_H + GAP) + GAP);
    std::vector<uint32_t> map;
    bool themeSaved[5] = {false, false, false, false, false};
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        if (i > 0)
            game->leave();
        start(paths[i]);
        if (HasFatalFailure())
            return;
        const int col = int(i) % PER_ROW, row = int(i) / PER_ROW;
        // The first frame of play, the camera on the dolphin.
        frame();
        gl().clear(0, 0, 0);
        game->draw();
        uint32_t* px = gl().frame();
        const std::vector<uint32_t> shot(px, px + size_t(W) * H);
        delete[] px;
        const int32_t theme = FB_Themes::getTheme();
        if (theme >= 0 && theme < 5 && !themeSaved[theme] && FB_GameMode::getMode() == FB_MODE_ACTION) {
            // The view at the exit, which lies by the level's far terrain.
            themeSaved[theme] = true;
            FB_Camera::setTarget(nullptr);
            const double right = FB_World::getLevelWidth() - W, bottom = FB_World::getLevelHeight() - H;
            FB_Camera::setPosition(std::max(0.0, std::min(right, FB_LevelGoal::getExitX() - W / 2)),
                                   std::max(0.0, std::min(bottom, FB_LevelGoal::getExitY() - H / 2)));
            FB_EntityGrid::step(FB_Camera::getX(), FB_Camera::getY());
            gl().clear(0, 0, 0);
            game->draw();
            const std::string out = buildFolder() + "/level_theme_" + std::to_string(theme) + ".png";
            EXPECT_TRUE(savePng(out, gl().frame(), W, H)) << out;
        }
        shrinkInto(starts, shot, W, H, START_SCALE, GAP + col * (START_CELL_W + GAP), GAP + row * (START_CELL_H + GAP));

        const int w = FB_World::getLevelWidth(), h = FB_World::getLevelHeight();
        ASSERT_LE(w / MAP_SCALE, MAP_CELL_W);
        ASSERT_LE(h / MAP_SCALE, MAP_CELL_H);
        // Sky above the water line and the backdrop below it leave nothing undrawn.
        EXPECT_LT(drawWholeMap(map, w, h), 0.001);
        const int left = GAP + col * (MAP_CELL_W + GAP), top = GAP + row * (MAP_CELL_H + GAP);
        shrinkInto(maps, map, w, h, MAP_SCALE, left, top);
        if (FB_LevelGoal::getExitX() > 0) {
            const int ex = left + int(FB_LevelGoal::getExitX()) / MAP_SCALE;
            const int ey = top + int(FB_LevelGoal::getExitY()) / MAP_SCALE;
            for (int d = -3; d <= 3; ++d) {
                maps.set(ex + d, ey - 3, 0xFF00FF00u);
                maps.set(ex + d, ey + 3, 0xFF00FF00u);
                maps.set(ex - 3, ey + d, 0xFF00FF00u);
                maps.set(ex + 3, ey + d, 0xFF00FF00u);
            }
        }
    }
    const std::string mapsOut = buildFolder() + "/level_maps.png";
    const std::string startsOut = buildFolder() + "/level_starts.png";
    EXPECT_TRUE(maps.save(mapsOut));
    EXPECT_TRUE(starts.save(startsOut));
    std::printf("saved %s and %s\n", mapsOut.c_str(), startsOut.c_str());
}

TEST_F(LevelSetSheets, OneLevelNamedInTheEnvironment)
{
    const char* path = std::getenv("FINBOLT_SHEET_LEVEL");
    if (!path || !path[0])
        GTEST_SKIP() << "FINBOLT_SHEET_LEVEL names no level";
    std::string name = path;
    name = name.substr(name.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    start(path);
    if (HasFatalFailure())
        return;
    frame();
    gl().clear(0, 0, 0);
    game->draw();
    const std::string startOut = buildFolder() + "/level_start_" + name + ".png";
    EXPECT_TRUE(savePng(startOut, gl().frame(), W, H)) << startOut;

    FB_Camera::setTarget(nullptr);
    const double right = FB_World::getLevelWidth() - W, bottom = FB_World::getLevelHeight() - H;
    FB_Camera::setPosition(std::max(0.0, std::min(right, FB_LevelGoal::getExitX() - W / 2)),
                           std::max(0.0, std::min(bottom, FB_LevelGoal::getExitY() - H / 2)));
    FB_EntityGrid::step(FB_Camera::getX(), FB_Camera::getY());
    gl().clear(0, 0, 0);
    game->draw();
    const std::string exitOut = buildFolder() + "/level_exit_" + name + ".png";
    EXPECT_TRUE(savePng(exitOut, gl().frame(), W, H)) << exitOut;

    const int scale = 4;
    const int w = FB_World::getLevelWidth(), h = FB_World::getLevelHeight();
    std::vector<uint32_t> map;
    drawWholeMap(map, w, h);
    Sheet sheet(w / scale, h / scale);
    shrinkInto(sheet, map, w, h, scale, 0, 0);
    const int ex = int(FB_LevelGoal::getExitX()) / scale, ey = int(FB_LevelGoal::getExitY()) / scale;
    for (int d = -6; d <= 6; ++d)
        for (int t = 0; t < 2; ++t) {
            sheet.set(ex + d, ey - 6 - t, 0xFF00FF00u);
            sheet.set(ex + d, ey + 6 + t, 0xFF00FF00u);
            sheet.set(ex - 6 - t, ey + d, 0xFF00FF00u);
            sheet.set(ex + 6 + t, ey + d, 0xFF00FF00u);
        }
    const std::string mapOut = buildFolder() + "/level_map_" + name + ".png";
    EXPECT_TRUE(sheet.save(mapOut)) << mapOut;
    std::printf("saved %s, %s and %s\n", mapOut.c_str(), startOut.c_str(), exitOut.c_str());
}
