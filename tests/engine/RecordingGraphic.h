// A picture that records what is drawn with it instead of drawing: the text tests check
// glyph placement, source rectangles and page state through it without a GL context.
#pragma once

#include <vector>

#include "ZGraphic.h"

struct RecordedBlit {
    float sx1, sy1, sx2, sy2;
    float x, y;
    float angle, zoom, alpha;
    bool flipX, flipY;
    float pivotX, pivotY;
};

class RecordingGraphic : public ZGraphic {
public:
    std::vector<RecordedBlit> blits;
    float colour[4] = {1, 1, 1, 1};
    int64_t blendMode = -1;
    bool linear = false;
    int64_t loadedWidth = 0, loadedHeight = 0;
    const uint32_t* loadedPixels = nullptr;

    void setColourKey(bool, int32_t, int32_t, int32_t) override {}
    void setLoadOption(bool) override {}
    void setMipmapping(bool) override {}
    bool loadPicture(const char*, bool, bool, bool, int64_t, const ZTextureSplice*) override { return false; }
    bool loadPictureFromMemory(const char*, const uint8_t*, int64_t, bool, bool, bool, int64_t,
                               const ZTextureSplice*) override { return false; }
    bool loadPictureWithMask(const char*, const char*, bool, bool, int64_t, const ZTextureSplice*) override
    {
        return false;
    }
    bool loadPictureWithMaskFromMemory(const char*, const uint8_t*, int64_t, const char*, const uint8_t*, int64_t,
                                       bool, bool, int64_t, const ZTextureSplice*) override { return false; }
    bool loadPictureFromPixels(const uint32_t* pixels, int64_t width, int64_t height, bool, bool, bool,
                               const ZTextureSplice*) override
    {
        loadedPixels = pixels;
        loadedWidth = width;
        loadedHeight = height;
        return true;
    }
    void reloadPixels() override {}
    void freePicture() override {}
    bool makeRenderTarget(int64_t, int64_t, bool, bool) override { return false; }
    void clearRenderTarget() override {}
    void beginRenderToTarget() override {}
    void endRenderToTarget() override {}
    bool checkRenderTarget() override { return false; }
    bool grabFromBackBuffer(ZGrabCallback, bool, const ZTextureSplice*) override { return false; }
    float getWidth() override { return static_cast<float>(loadedWidth); }
    float getHeight() override { return static_cast<float>(loadedHeight); }
    float getTextureWidth() override { return static_cast<float>(loadedWidth); }
    float getTextureHeight() override { return static_cast<float>(loadedHeight); }
    void setTextureQuality(bool on) override { linear = on; }
    void setBlendMode(int64_t preset) override { blendMode = preset; }
    void setBlendFactors(int32_t, int32_t) override {}
    void setTextureWrap(int64_t) override {}
    void setBlitColour(float r, float g, float b, float a) override
    {
        colour[0] = r;
        colour[1] = g;
        colour[2] = b;
        colour[3] = a;
    }
    void plotPixel(float, float, float, float, float, float) override {}
    void drawLine(float, float, float, float, float, float, float, float) override {}
    void fillRect(float, float, float, float, float, float, float, float) override {}
    void fillQuad(float, float, float, float, float, float, float, float, float, float, float, float) override {}
    void fillQuadGradient(float, float, float, float, float, float, float, float, float, float, float, float, float,
                          float, float, float, float, float, float, float, float, float, float, float) override {}
    void blitRect(float, float, float, float, int16_t, int16_t, bool, bool) override {}
    void blitRectFx(float, float, float, float, int16_t, int16_t, float, float, bool, bool, float, float) override {}
    void blitAlphaRect(float, float, float, float, int16_t, int16_t, bool, bool) override {}
    void blitAlphaRectFx(float, float, float, float, int16_t, int16_t, float, float, float, bool, bool, float,
                         float) override {}
    void blitArbitraryQuad(float, float, float, float, float, float, float, float, float, float, float, float, float,
                           float, float, float) override {}
    void stretchAlphaRect(float, float, float, float, float, float, float, float, float, float, float, float, bool,
                          bool) override {}
    void blitRectF(float, float, float, float, float, float, bool, bool) override {}
    void blitRectFxF(float, float, float, float, float, float, float, float, bool, bool, float, float) override {}
    void blitAlphaRectF(float, float, float, float, float, float, bool, bool) override {}
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                          float alpha, bool flipX, bool flipY, float pivotX, float pivotY) override
    {
        blits.push_back({sx1, sy1, sx2, sy2, x, y, angle, zoom, alpha, flipX, flipY, pivotX, pivotY});
    }
    void blitAlphaRectFxZoomXY(float, float, float, float, float, float, float, float, float, float, bool, bool,
                               float, float) override {}
    void blitAlphaRectMatrix(float, float, float, float, float, float, float, float, float, float, float) override {}
    void blitAlphaRectMatrixColours(float, float, float, float, float, float, float, float, float, float, float,
                                    const float*, const float*, const float*, const float*) override {}
    void blitAlphaQuadMatrix(float, float, float, float, float, float, float, float, float, float, float, float,
                             float, float, float, float, float, float, float) override {}
    void drawVertexList(ZVertexList*, float, float, float, float, float, float) override {}
    void blitWithMask(ZGraphic*, bool, bool, float, float, float, float, float, float, float, float, float, float,
                      float, float) override {}
    bool savePicture(const char*, int64_t) override { return false; }
    void reservedOperation() override {}
    float getTexCoordDivisorX() override { return 1.0f; }
    float getTexCoordDivisorY() override { return 1.0f; }
    bool isSpliced() override { return false; }
    void blitSplicedRectFx(float, float, float, float, int32_t, int32_t, float, float, bool, bool, float,
                           float) override {}
    void blitSplicedAlphaRectFx(float, float, float, float, int32_t, int32_t, float, float, float, bool, bool, float,
                                float) override {}
    void blitSplicedRectFxF(float, float, float, float, float, float, float, float, bool, bool, float,
                            float) override {}
    void blitSplicedAlphaRectFxF(float, float, float, float, float, float, float, float, float, bool, bool, float,
                                 float) override {}
};
