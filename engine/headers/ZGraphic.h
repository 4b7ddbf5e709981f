// ZGraphic: the engine's picture. One image held as textures together with every 2-D drawing
// operation that uses it. Pictures are made only by the engine factory once the game window
// exists, and deleted through the virtual destructor. This header carries no GL type: the one
// implementation (ZGraphicGL) lives in the platform layer.
//
// Coordinates are game pixels, x right and y down from the top-left of the view. Source
// rectangles are in picture units (image pixels divided by the resolution factor) with
// exclusive right and bottom edges. Angles are degrees, positive counter-clockwise on screen;
// zooms are factors; colours and alpha are floats 0-1.
#pragma once

#include <cstdint>

#include "ZObjectBase.h"

class ZVertexList;

// One piece of a picture placed in one texture: the image rectangle (x2, y2 exclusive), the
// texture slot 0-7 that holds it and the texel position of (x1, y1) in that texture. A layout
// handed in by a caller ends at the first record whose x2 is not greater than its x1.
struct ZTextureSplice {
    float x1, y1, x2, y2;
    int64_t texture;
    float u, v;
};

// Called for each pixel of a back-buffer grab; may change the three values.
typedef void (*ZGrabCallback)(int64_t x, int64_t y, int32_t* red, int32_t* green, int32_t* blue);

class ZGraphic : public ZObjectListable {
public:
    virtual ~ZGraphic();

    // Load settings; they apply to later loads.
    virtual void setColourKey(bool on, int32_t blue, int32_t green, int32_t red) = 0;
    virtual void setLoadOption(bool flag) = 0;
    virtual void setMipmapping(bool on) = 0;
    // Later file loads halve the decoded image in both directions (the picture keeps its
    // full size in picture units).
    virtual void setHalfResolution(bool on);

    // Loading. phase 0 decodes and uploads, 1 only decodes, 2 uploads what a successful phase 1
    // decoded; any other phase answers false. layout may be null.
    virtual bool loadPicture(const char* path, bool hiQuality, bool hasAlpha, bool split, int64_t phase,
                             const ZTextureSplice* layout) = 0;
    virtual bool loadPictureFromMemory(const char* name, const uint8_t* data, int64_t size, bool hiQuality,
                                       bool hasAlpha, bool split, int64_t phase, const ZTextureSplice* layout) = 0;
    // The mask's green channel becomes the picture's alpha; the mask must be at least as large
    // as the colour image.
    virtual bool loadPictureWithMask(const char* path, const char* maskPath, bool hiQuality, bool split,
                                     int64_t phase, const ZTextureSplice* layout) = 0;
    virtual bool loadPictureWithMaskFromMemory(const char* name, const uint8_t* data, int64_t size,
                                               const char* maskName, const uint8_t* maskData, int64_t maskSize,
                                               bool hiQuality, bool split, int64_t phase,
                                               const ZTextureSplice* layout) = 0;
    // Uploads the caller's 0xAABBGGRR pixels; the caller keeps the array alive for reloadPixels.
    virtual bool loadPictureFromPixels(const uint32_t* pixels, int64_t width, int64_t height, bool hiQuality,
                                       bool hasAlpha, bool split, const ZTextureSplice* layout) = 0;
    virtual void reloadPixels() = 0;
    // Deletes the textures; the picture can be loaded again.
    virtual void freePicture() = 0;

    // Render targets and grabs.
    virtual bool makeRenderTarget(int64_t width, int64_t height, bool hasAlpha, bool hasDepth) = 0;
    virtual void clearRenderTarget() = 0;
    virtual void beginRenderToTarget() = 0;
    virtual void endRenderToTarget() = 0;
    virtual bool checkRenderTarget() = 0;
    virtual bool grabFromBackBuffer(ZGrabCallback callback, bool split, const ZTextureSplice* layout) = 0;

    // Size in picture units, and the size of texture slot 0 in texels.
    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual float getTextureWidth() = 0;
    virtual float getTextureHeight() = 0;

    // Drawing state.
    virtual void setTextureQuality(bool linear) = 0;
    // 0 additive, 1 alpha blending, 2 premultiplied, 3 erase, 4 as 0, 5 multiply.
    virtual void setBlendMode(int64_t preset) = 0;
    virtual void setBlendFactors(int32_t source, int32_t dest) = 0;
    // 0 clamp to edge, 1 repeat, 2 mirrored repeat.
    virtual void setTextureWrap(int64_t mode) = 0;
    virtual void setBlitColour(float r, float g, float b, float a) = 0;

    // Untextured primitives; nothing is drawn when (the first) alpha is 0 or less.
    virtual void plotPixel(float x, float y, float r, float g, float b, float a) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float r, float g, float b, float a) = 0;
    virtual void fillQuadGradient(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                  float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2,
                                  float r3, float g3, float b3, float a3, float r4, float g4, float b4,
                                  float a4) = 0;

    // Blits. The source's top-left lands at (x, y); rotation and zoom act about
    // (x + w / 2 + pivotX, y + h / 2 + pivotY); flips mirror the picture inside its rectangle.
    virtual void blitRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool flipX,
                          bool flipY) = 0;
    virtual void blitRectFx(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, float angle,
                            float zoom, bool flipX, bool flipY, float pivotX, float pivotY) = 0;
    virtual void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool flipX,
                               bool flipY) = 0;
    virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, float angle,
                                 float zoom, float alpha, bool flipX, bool flipY, float pivotX, float pivotY) = 0;
    virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                   float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                   float dx4, float dy4) = 0;
    virtual void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                  float dy2, float alpha, float angle, float pivotX, float pivotY, bool flipX,
                                  bool flipY) = 0;
    virtual void blitRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX,
                           bool flipY) = 0;
    virtual void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                             bool flipX, bool flipY, float pivotX, float pivotY) = 0;
    virtual void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX,
                                bool flipY) = 0;
    virtual void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                                  float zoom, float alpha, bool flipX, bool flipY, float pivotX, float pivotY) = 0;
    virtual void blitAlphaRectFxZoomXY(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                                       float zoomX, float zoomY, float alpha, bool flipX, bool flipY, float pivotX,
                                       float pivotY) = 0;
    // Matrix blits: local (u, v), v downward, maps to (m11 u + m12 v + tx, m21 u + m22 v + ty).
    virtual void blitAlphaRectMatrix(float sx1, float sy1, float sx2, float sy2, float m11, float m12, float tx,
                                     float m21, float m22, float ty, float alpha) = 0;
    virtual void blitAlphaRectMatrixColours(float sx1, float sy1, float sx2, float sy2, float m11, float m12,
                                            float tx, float m21, float m22, float ty, float alpha,
                                            const float* colour1, const float* colour2, const float* colour3,
                                            const float* colour4) = 0;
    virtual void blitAlphaQuadMatrix(float sx1, float sy1, float sx2, float sy2, float m11, float m12, float tx,
                                     float m21, float m22, float ty, float p1x, float p1y, float p2x, float p2y,
                                     float p3x, float p3y, float p4x, float p4y, float alpha) = 0;
    virtual void drawVertexList(ZVertexList* list, float m11, float m12, float tx, float m21, float m22,
                                float ty) = 0;
    // Draws this picture with the mask picture's alpha multiplied in (needs multitexturing).
    virtual void blitWithMask(ZGraphic* mask, bool flipX, bool flipY, float sx1, float sy1, float sx2, float sy2,
                              float mx1, float my1, float mx2, float my2, float dx1, float dy1, float dx2,
                              float dy2) = 0;

    // Saves the picture's textures as an image file of the given type (0 BMP, 1 JPEG, 2 TGA, 3 PNG).
    virtual bool savePicture(const char* path, int64_t imageType) = 0;
    virtual void reservedOperation() = 0;

    virtual float getTexCoordDivisorX() = 0;
    virtual float getTexCoordDivisorY() = 0;
    virtual bool isSpliced() = 0;
    virtual void blitSplicedRectFx(float sx1, float sy1, float sx2, float sy2, int32_t x, int32_t y, float angle,
                                   float zoom, bool flipX, bool flipY, float pivotX, float pivotY) = 0;
    virtual void blitSplicedAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int32_t x, int32_t y,
                                        float angle, float zoom, float alpha, bool flipX, bool flipY, float pivotX,
                                        float pivotY) = 0;
    virtual void blitSplicedRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                                    float zoom, bool flipX, bool flipY, float pivotX, float pivotY) = 0;
    virtual void blitSplicedAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y,
                                         float angle, float zoom, float alpha, bool flipX, bool flipY,
                                         float pivotX, float pivotY) = 0;
};
