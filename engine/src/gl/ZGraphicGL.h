// ZGraphicGL: the picture on OpenGL 1.x fixed function. One image held in up to eight
// textures (normally one), the drawing settings that belong to the picture, and every 2-D
// drawing operation. Every live picture is in one global list so that the window can free
// all textures before its context goes. Main thread only, with the window's context current.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "ZGraphic.h"
#include "ZImage.h"
#include "ZList.h"

class ZWindowGL;
struct ZGLStateCache;

// What a picture needs of the window's context; the window hands it over through setupContext.
struct ZGraphicContextInfo {
    float scaleFactor;
    bool hasRectangleTextures;
    bool hasMultitexture;
    int32_t maxTextureSize;  // 0 when unknown
    float gameHeight;
    // The drawn game area, for back-buffer grabs. The window registers again after every
    // switch between window and full screen, so these stay current.
    int64_t gameWidth, actualWidth, actualHeight, viewOffsetX, viewOffsetY;
    bool barsActive;
    // Render targets, pixel shaders and the batch mesh's buffer object.
    bool hasFramebufferObjects, hasShaders, hasVertexBuffers;
    // Extension entry points the GL library does not export (the fragment-program calls).
    void* (*getProcAddress)(const char* name);
    // The framebuffer the game's frame is drawn into: 0 for the window's own, else a target of
    // the game's size (and then the area above is the whole of it, without bars).
    uint32_t gameFramebuffer = 0;
};

// The window's part of switching drawing into a render target and back: its view size, clear
// colour, viewport, scissor and projection. Installed by the window; without it the picture
// module sets a plain viewport and projection itself.
struct ZRenderTargetView {
    void (*begin)(int64_t textureWidth, int64_t textureHeight, bool clear);
    void (*end)();
};

class ZGraphicGL : public ZGraphic {
public:
    enum { MAX_TEXTURES = 8, MAX_SPLICES = 16 };
    static const uint32_t NONE = 0xFFFFFFFFu;

    struct TextureSlot {
        uint32_t textureId = NONE;
        uint32_t internalFormat = NONE;
        float textureWidth = 1.0f, textureHeight = 1.0f;
        uint32_t target = GL_TEXTURE_2D;
        bool filterDirty = true, wrapDirty = true;
        // The texture has its full chain of mipmap levels; without it a mipmap filter would
        // leave the texture incomplete, so binding falls back to the plain filter.
        bool hasMipmaps = false;
    };

    ZGraphicGL();
    ~ZGraphicGL() override;

    // Module hooks of the window: after it made a context, and before it destroys it.
    static void setupContext(ZWindowGL* window, const ZGraphicContextInfo& info);
    static void freeAll();
    // Called by the flip after the swap: closes forgotten render targets, resets the cache.
    static void endFrame();
    static void setRenderTargetView(const ZRenderTargetView& view);
    static ZList<ZGraphicGL>& list();
    // Untextured rectangle for the flip's bars and fade veil.
    static void drawSolidRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

    // --- ZGraphic ---
    void setColourKey(bool on, int32_t blue, int32_t green, int32_t red) override;
    void setLoadOption(bool flag) override { loadOption = flag; }
    void setMipmapping(bool on) override;
    void setHalfResolution(bool on) override { halfResolution = on; }

    bool loadPicture(const char* path, bool hiQuality, bool hasAlpha, bool split, int64_t phase,
                     const ZTextureSplice* layout) override;
    bool loadPictureFromMemory(const char* name, const uint8_t* data, int64_t size, bool hiQuality, bool hasAlpha,
                               bool split, int64_t phase, const ZTextureSplice* layout) override;
    bool loadPictureWithMask(const char* path, const char* maskPath, bool hiQuality, bool split, int64_t phase,
                             const ZTextureSplice* layout) override;
    bool loadPictureWithMaskFromMemory(const char* name, const uint8_t* data, int64_t size, const char* maskName,
                                       const uint8_t* maskData, int64_t maskSize, bool hiQuality, bool split,
                                       int64_t phase, const ZTextureSplice* layout) override;
    bool loadPictureFromPixels(const uint32_t* pixels, int64_t width, int64_t height, bool hiQuality,
                               bool hasAlpha, bool split, const ZTextureSplice* layout) override;
    void reloadPixels() override;
    void freePicture() override;

    bool makeRenderTarget(int64_t width, int64_t height, bool hasAlpha, bool hasDepth) override;
    void clearRenderTarget() override { clearTarget = true; }
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    bool checkRenderTarget() override { return false; }
    bool grabFromBackBuffer(ZGrabCallback callback, bool split, const ZTextureSplice* layout) override;
    bool isRenderTarget() const { return targetFramebuffer != 0; }

    float getWidth() override { return width / resolutionFactor; }
    float getHeight() override { return height / resolutionFactor; }
    float getTextureWidth() override { return textures[0].textureWidth; }
    float getTextureHeight() override { return textures[0].textureHeight; }

    void setTextureQuality(bool linear) override;
    void setBlendMode(int64_t preset) override;
    void setBlendFactors(int32_t source, int32_t dest) override;
    void setTextureWrap(int64_t mode) override;
    void setBlitColour(float r, float g, float b, float a) override;

    void plotPixel(float x, float y, float r, float g, float b, float a) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r, float g,
                  float b, float a) override;
    void fillQuadGradient(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r1,
                          float g1, float b1, float a1, float r2, float g2, float b2, float a2, float r3, float g3,
                          float b3, float a3, float r4, float g4, float b4, float a4) override;

    void blitRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool flipX, bool flipY) override;
    void blitRectFx(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, float angle, float zoom,
                    bool flipX, bool flipY, float pivotX, float pivotY) override;
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool flipX,
                       bool flipY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, float angle, float zoom,
                         float alpha, bool flipX, bool flipY, float pivotX, float pivotY) override;
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                           float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                           float dy4) override;
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                          float alpha, float angle, float pivotX, float pivotY, bool flipX, bool flipY) override;
    void blitRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX, bool flipY) override;
    void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                     bool flipX, bool flipY, float pivotX, float pivotY) override;
    void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX,
                        bool flipY) override;
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                          float alpha, bool flipX, bool flipY, float pivotX, float pivotY) override;
    void blitAlphaRectFxZoomXY(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                               float zoomX, float zoomY, float alpha, bool flipX, bool flipY, float pivotX,
                               float pivotY) override;
    void blitAlphaRectMatrix(float sx1, float sy1, float sx2, float sy2, float m11, float m12, float tx, float m21,
                             float m22, float ty, float alpha) override;
    void blitAlphaRectMatrixColours(float sx1, float sy1, float sx2, float sy2, float m11, float m12, float tx,
                                    float m21, float m22, float ty, float alpha, const float* colour1,
                                    const float* colour2, const float* colour3, const float* colour4) override;
    void blitAlphaQuadMatrix(float sx1, float sy1, float sx2, float sy2, float m11, float m12, float tx, float m21,
                             float m22, float ty, float p1x, float p1y, float p2x, float p2y, float p3x, float p3y,
                             float p4x, float p4y, float alpha) override;
    void drawVertexList(ZVertexList* list, float m11, float m12, float tx, float m21, float m22, float ty) override;
    void blitWithMask(ZGraphic* mask, bool flipX, bool flipY, float sx1, float sy1, float sx2, float sy2, float mx1,
                      float my1, float mx2, float my2, float dx1, float dy1, float dx2, float dy2) override;

    bool savePicture(const char* path, int64_t imageType) override;
    void reservedOperation() override {}

    float getTexCoordDivisorX() override;
    float getTexCoordDivisorY() override;
    bool isSpliced() override { return spliceCount != 0; }
    void blitSplicedRectFx(float sx1, float sy1, float sx2, float sy2, int32_t x, int32_t y, float angle, float zoom,
                           bool flipX, bool flipY, float pivotX, float pivotY) override;
    void blitSplicedAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int32_t x, int32_t y, float angle,
                                float zoom, float alpha, bool flipX, bool flipY, float pivotX,
                                float pivotY) override;
    void blitSplicedRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                            bool flipX, bool flipY, float pivotX, float pivotY) override;
    void blitSplicedAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                                 float zoom, float alpha, bool flipX, bool flipY, float pivotX,
                                 float pivotY) override;

    // --- module operations ---
    bool uploadTextures(const uint32_t* pixels, const uint32_t* mask, int64_t w, int64_t h, bool split,
                        const ZTextureSplice* layout);
    void copyPixels(const uint32_t* image, int64_t imageW, int64_t imageH, uint32_t* buffer, int64_t bufferW,
                    int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t u, int64_t v);
    void copyPixelsMasked(const uint32_t* image, const uint32_t* mask, int64_t imageW, int64_t imageH,
                          uint32_t* buffer, int64_t bufferW, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                          int64_t u, int64_t v);
    void bindTextureOpaque(int64_t slot);
    void bindTextureBlended(int64_t slot, float alpha);

    // Read-only views for tests and the other drawing modules.
    const TextureSlot& getSlot(int64_t i) const { return textures[i]; }
    int64_t getTextureCount() const { return textureCount; }
    int64_t getSpliceCount() const { return spliceCount; }
    uint32_t getFilter() const { return filter; }
    uint32_t getWrap() const { return wrap; }
    uint32_t getBlendSource() const { return blendSource; }
    uint32_t getBlendDest() const { return blendDest; }
    const float* getBlitColour() const { return blitColour; }
    bool isBlitColourOn() const { return blitColourOn; }
    float getResolutionFactor() const { return resolutionFactor; }
    bool isHalfResolution() const { return halfResolution; }

private:
    bool decodeForLoad(const char* name, const uint8_t* data, int64_t size, bool hiQuality, bool hasAlphaArg);
    bool uploadSingle(const uint32_t* pixels, const uint32_t* mask, int64_t w, int64_t h);
    bool uploadPieced(const uint32_t* pixels, const uint32_t* mask, int64_t w, int64_t h);
    void storeBuffer(int64_t slot, uint32_t target, uint32_t format, int64_t texW, int64_t texH,
                     const uint32_t* buffer, bool* madeNew);
    void buildMipmaps(const uint32_t* pixels, const uint32_t* mask, int64_t w, int64_t h, int64_t side,
                      uint32_t target, uint32_t format);
    void deleteSlot(int64_t i);
    void edgeFill(const uint32_t* image, const uint32_t* mask, int64_t w, int64_t h, int64_t x, int64_t y,
                  uint32_t* out);
    uint32_t internalFormatFor() const;

    void drawTexturedQuad(bool flipX, bool flipY, float sx1, float sy1, float sx2, float sy2, float dx, float dy);
    void drawStretchedQuad(bool flipX, bool flipY, float sx1, float sy1, float sx2, float sy2, float left, float top,
                           float right, float bottom);
    void drawTexturedQuadColours(bool flipX, bool flipY, const float* c1, const float* c2, const float* c3,
                                 const float* c4, float sx1, float sy1, float sx2, float sy2, float dx, float dy);
    void bindUntextured(float r, float g, float b, float a);
    void bindSlot(int64_t slot);
    void transformedBlit(bool blended, float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                         float zoomX, float zoomY, float alpha, bool flipX, bool flipY, float pivotX, float pivotY);
    void splicedBlit(bool blended, float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                     float zoom, float alpha, bool flipX, bool flipY, float pivotX, float pivotY);
    void pushAffine(float m11, float m12, float tx, float m21, float m22, float ty);
    int64_t scaledSplices(ZTextureSplice* out) const;
    // Source and destination quads as four points (x, y) each.
    void drawSplicedQuad(const float* src, const float* dst);
    // Render-target passes: switch drawing into this picture's framebuffer, or back.
    void enterTarget();
    void leaveTarget();
    void unlinkFromTargetStack();
    void releaseTarget();

    bool colourKeyOn = false;
    uint32_t colourKey = 0;
    bool loadOption = false;
    bool mipmapping = false;
    bool halfResolution = false;
    float resolutionFactor = 1.0f;
    ZImage image;
    ZImage maskImage;
    // A phase-1 decode waits for its phase-2 upload.
    bool decodedPending = false;
    const uint32_t* keptPixels = nullptr;
    float width = 0.0f, height = 0.0f;
    bool hiQuality = false;
    bool hasAlpha = false;
    uint32_t filter = GL_NEAREST;
    uint32_t blendSource = GL_SRC_ALPHA, blendDest = GL_ONE_MINUS_SRC_ALPHA;
    uint32_t wrap = GL_CLAMP_TO_EDGE;
    bool blitColourOn = false;
    float blitColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int64_t textureCount = 0;
    TextureSlot textures[MAX_TEXTURES];
    int64_t spliceCount = 0;
    ZTextureSplice splices[MAX_SPLICES] = {};
    bool clearTarget = false;
    // The render target's framebuffer object and depth buffer; its colour texture is slot 0's
    // and belongs to the slot like any other texture.
    uint32_t targetFramebuffer = 0;
    uint32_t targetDepth = 0;
};
