// A picture that records what is drawn with it instead of drawing: the text tests check
// glyph placement, source rectangles and page state through it without a GL context.
#pragma once

#include <vector>

#include "NullGraphic.h"

// One blitAlphaRectFxF call. The fields follow the parameter order exactly, because the brace
// initialiser in blitAlphaRectFxF fills them by position, and swapping two float fields would
// still compile.
struct RecordedBlit {
    float sx1, sy1, sx2, sy2;
    float x, y;
    float angle, zoom, alpha;
    bool flipX, flipY;
    float pivotX, pivotY;
};

class RecordingGraphic : public NullGraphic {
public:
    std::vector<RecordedBlit> blits;
    // Starts as opaque white; blendMode -1 lets a test tell that setBlendMode was never called,
    // unless the caller itself passed -1.
    float colour[4] = {1, 1, 1, 1};
    int64_t blendMode = -1;
    bool linear = false;
    int64_t loadedWidth = 0, loadedHeight = 0;
    const uint32_t* loadedPixels = nullptr;

    // Keeps the caller's pointer rather than a copy, so the pixels must outlive any check of
    // loadedPixels; the width and height feed all four size getters.
    bool loadPictureFromPixels(const uint32_t* pixels, int64_t width, int64_t height, bool, bool, bool,
                               const ZTextureSplice*) override
    {
        loadedPixels = pixels;
        loadedWidth = width;
        loadedHeight = height;
        return true;
    }
    float getWidth() override { return static_cast<float>(loadedWidth); }
    float getHeight() override { return static_cast<float>(loadedHeight); }
    float getTextureWidth() override { return static_cast<float>(loadedWidth); }
    float getTextureHeight() override { return static_cast<float>(loadedHeight); }
    void setTextureQuality(bool on) override { linear = on; }
    void setBlendMode(int64_t preset) override { blendMode = preset; }
    void setBlitColour(float r, float g, float b, float a) override
    {
        colour[0] = r;
        colour[1] = g;
        colour[2] = b;
        colour[3] = a;
    }
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                          float alpha, bool flipX, bool flipY, float pivotX, float pivotY) override
    {
        // Only this blit variant is recorded; every other blit falls through to NullGraphic and
        // leaves blits unchanged.
        blits.push_back({sx1, sy1, sx2, sy2, x, y, angle, zoom, alpha, flipX, flipY, pivotX, pivotY});
    }
};
