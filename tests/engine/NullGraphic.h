// A picture that does nothing: every operation is a no-op, loads fail and sizes are zero. The
// recording test doubles override only the calls they record, so a change to ZGraphic is
// followed in one place.
#pragma once

#include "ZGraphic.h"

// Every member is marked override, so when a ZGraphic signature changes the compiler rejects the
// stale one here instead of quietly adding a new overload; parameters are left unnamed because
// none is ever read.
class NullGraphic : public ZGraphic {
public:
    // Setters keep nothing, so no later call can observe them; a double that must check such a
    // call overrides it and stores the argument, as RecordingGraphic does for blend mode, texture
    // quality and colour.
    void setColourKey(bool, int32_t, int32_t, int32_t) override {}
    void setLoadOption(bool) override {}
    void setMipmapping(bool) override {}
    // Every load variant returns false without reading its pointers, so code under test takes its
    // failed-load path; a double that needs one load to succeed overrides just that variant.
    bool loadPicture(const char*, bool, bool, bool, int64_t, const ZTextureSplice*) override { return false; }
    bool loadPictureFromMemory(const char*, const uint8_t*, int64_t, bool, bool, bool, int64_t,
                               const ZTextureSplice*) override { return false; }
    bool loadPictureWithMask(const char*, const char*, bool, bool, int64_t, const ZTextureSplice*) override
    {
        return false;
    }
    bool loadPictureWithMaskFromMemory(const char*, const uint8_t*, int64_t, const char*, const uint8_t*, int64_t,
                                       bool, bool, int64_t, const ZTextureSplice*) override { return false; }
    bool loadPictureFromPixels(const uint32_t*, int64_t, int64_t, bool, bool, bool, const ZTextureSplice*) override
    {
        return false;
    }
    // Both do nothing, so calling them after a failed load, or twice, has no effect.
    void reloadPixels() override {}
    void freePicture() override {}
    // makeRenderTarget and checkRenderTarget both report false, so a caller sees no usable target;
    // clear, begin and end have nothing to act on.
    bool makeRenderTarget(int64_t, int64_t, bool, bool) override { return false; }
    void clearRenderTarget() override {}
    void beginRenderToTarget() override {}
    void endRenderToTarget() override {}
    bool checkRenderTarget() override { return false; }
    // Returns false without ever calling the grab callback.
    bool grabFromBackBuffer(ZGrabCallback, bool, const ZTextureSplice*) override { return false; }
    // All four size getters return 0, so anything scaled by a picture's size comes out as 0 here;
    // RecordingGraphic replaces them with its loaded size.
    float getWidth() override { return 0; }
    float getHeight() override { return 0; }
    float getTextureWidth() override { return 0; }
    float getTextureHeight() override { return 0; }
    void setTextureQuality(bool) override {}
    void setBlendMode(int64_t) override {}
    void setBlendFactors(int32_t, int32_t) override {}
    void setTextureWrap(int64_t) override {}
    void setBlitColour(float, float, float, float) override {}
    // Every drawing and blitting call from here on is a no-op whatever its coordinates or colours,
    // and no pointer argument (vertex list, mask picture, colour arrays) is dereferenced, so null
    // is accepted.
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
    void blitAlphaRectFxF(float, float, float, float, float, float, float, float, float, bool, bool, float,
                          float) override {}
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
    // Saving fails without writing any file.
    bool savePicture(const char*, int64_t) override { return false; }
    void reservedOperation() override {}
    // The divisors are 1 rather than 0, so a texture coordinate divided by them keeps its value
    // instead of becoming infinite or NaN.
    float getTexCoordDivisorX() override { return 1.0f; }
    float getTexCoordDivisorY() override { return 1.0f; }
    // Reports no splicing; the spliced blits that follow ignore their arguments just like the
    // plain ones.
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
