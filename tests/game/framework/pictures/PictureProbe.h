// A recording picture for the picture-bank tests: it remembers the files it was asked to load
// (with their masks), takes its size from a table of file names, records every blit the
// pictures use, and keeps a register of the probes alive so tests see which levels were freed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/RecordingGraphic.h"

struct RecordedQuad {
    float s[8];
    float d[8];
};

class PictureProbe : public RecordingGraphic {
public:
    enum Kind { AT, FX, STRETCH };
    struct Blit {
        Kind kind;
        float sx1, sy1, sx2, sy2;
        float x1, y1, x2, y2; // x2, y2: the far corner of a stretch
        float angle, zoom, alpha;
        bool flipX, flipY;
    };

    std::string loaded; // the file handed to the last load
    std::string mask;
    std::vector<Blit> draws;
    std::vector<RecordedQuad> quads;

    // Every probe made since the last reset, and those not yet deleted.
    static std::vector<PictureProbe*>& made()
    {
        static std::vector<PictureProbe*> list;
        return list;
    }
    static std::set<PictureProbe*>& alive()
    {
        static std::set<PictureProbe*> set;
        return set;
    }
    // Sizes by file name; files not in the table load as 0 x 0.
    static std::map<std::string, std::pair<int, int>>& sizes()
    {
        static std::map<std::string, std::pair<int, int>> table;
        return table;
    }
    // Mask files whose loads fail, as the image handlers fail on BMP.
    static std::set<std::string>& badMasks()
    {
        static std::set<std::string> set;
        return set;
    }
    static ZGraphic* make()
    {
        PictureProbe* p = new PictureProbe;
        made().push_back(p);
        alive().insert(p);
        return p;
    }
    static void reset()
    {
        made().clear();
        sizes().clear();
        badMasks().clear();
    }

    ~PictureProbe() override { alive().erase(this); }

    bool loadPicture(const char* path, bool, bool, bool, int64_t, const ZTextureSplice*) override
    {
        loaded = path;
        mask.clear();
        takeSize();
        return true;
    }
    bool loadPictureWithMask(const char* path, const char* maskPath, bool, bool, int64_t,
                             const ZTextureSplice*) override
    {
        loaded = path;
        mask = maskPath;
        if (badMasks().count(maskPath))
            return false;
        takeSize();
        return true;
    }
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool flipX,
                       bool flipY) override
    {
        draws.push_back({AT, sx1, sy1, sx2, sy2, float(x), float(y), 0, 0, 0, 1, 1, flipX, flipY});
    }
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, float angle, float zoom,
                         float alpha, bool flipX, bool flipY, float, float) override
    {
        draws.push_back({FX, sx1, sy1, sx2, sy2, float(x), float(y), 0, 0, angle, zoom, alpha, flipX, flipY});
    }
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                          float alpha, bool flipX, bool flipY, float, float) override
    {
        draws.push_back({FX, sx1, sy1, sx2, sy2, x, y, 0, 0, angle, zoom, alpha, flipX, flipY});
    }
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                          float alpha, float angle, float, float, bool flipX, bool flipY) override
    {
        draws.push_back({STRETCH, sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, angle, 1, alpha, flipX, flipY});
    }
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                           float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                           float dy4) override
    {
        quads.push_back({{sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4}, {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4}});
    }

private:
    void takeSize()
    {
        auto it = sizes().find(loaded);
        loadedWidth = it == sizes().end() ? 0 : it->second.first;
        loadedHeight = it == sizes().end() ? 0 : it->second.second;
    }
};
