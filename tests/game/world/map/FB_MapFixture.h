// The setting of the map's drawing tests: the sprite bank built over recording pictures (every
// picture 512 x 512, so tile-set frame f lies at ((f % 8) x 64, (f / 8) x 64)), the start-up
// theme loaded through the theme module, and the world built over it.
#pragma once

#include <string>
#include <vector>

#include "FB_Modules.h"
#include "FB_SpriteBank.h"
#include "FB_Themes.h"
#include "FB_World.h"
#include "engine/NullGraphic.h"
#include "game/framework/media/FB_MediaFixture.h"

class FB_MapFixture : public FB_MediaFixture {
protected:
    void SetUp() override
    {
        FB_MediaFixture::SetUp();
        setLoader([](const std::string&, int* w, int* h) {
            *w = *h = 512;
            return true;
        });
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::SPRITE_BANK | FB_Modules::WORLD;
        ASSERT_TRUE(FB_Modules::start(setup));
    }
    void TearDown() override
    {
        FB_Modules::stop();
        FB_MediaFixture::TearDown();
    }

    static FB_RecordingPicture* sheetPicture(int32_t sheet) { return picture(*FB_SpriteBank::get(sheet)); }
    static void clearDraws()
    {
        for (int32_t sheet : {FB_SHEET_WATER, FB_SHEET_ISLANDSAND, FB_SHEET_SKY, FB_SHEET_ROCK, FB_SHEET_CORAL})
            sheetPicture(sheet)->drawCount = 0;
    }
};

// A picture that keeps the filled rectangles drawn on it (the overlays' primitive picture).
class FB_FillRecorder : public NullGraphic {
public:
    struct Fill {
        float x1, y1, x2, y2, r, g, b, a;
    };
    std::vector<Fill> fills;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override
    {
        fills.push_back(Fill{x1, y1, x2, y2, r, g, b, a});
    }
};
