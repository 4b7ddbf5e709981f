// Texture upload: texture sizes and targets, reuse of a texture of the same shape, pieces on
// several textures from a caller's layout, colour key, alpha mask, the edge colour fill that
// keeps filtered edges from darkening, and mipmap levels.
#include <cstring>

#include "ZGLStateCache.h"
#include "ZGraphicGL.h"
#include "ZLog.h"
#include "ZTextureSplicer.h"
#include "ZGLRecord.h"

#ifndef GL_TEXTURE_RECTANGLE_ARB
// Supplies the rectangle-texture target name where the GL headers lack it, so the code below
// builds either way.
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

namespace {

// Smallest power of two not below n: 0 and 1 give 1, 100 gives 128, and 128 stays 128.
int64_t pot(int64_t n)
{
    int64_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// Any nonzero alpha byte counts as opaque, so only alpha zero is treated as a hole.
inline bool opaqueAlpha(uint32_t p)
{
    return (p >> 24) != 0;
}

// A mask carries its coverage in bits 8 to 15; any nonzero value there counts as opaque.
inline bool opaqueMask(uint32_t m)
{
    return ((m >> 8) & 0xFF) != 0;
}

}  // namespace

// The alpha choice follows hasAlpha, not the pixels themselves; hiQuality asks for explicit
// eight-bit channels instead of leaving the depth to the driver.
uint32_t ZGraphicGL::internalFormatFor() const
{
    if (hasAlpha)
        return hiQuality ? GL_RGBA8 : GL_RGBA;
    return hiQuality ? GL_RGB8 : GL_RGB;
}

// The colour of the first opaque neighbour in the fixed order below, right above, above-left,
// above-right, below-left, below-right, left, right; the pixel's own colour when none is.
void ZGraphicGL::edgeFill(const uint32_t* img, const uint32_t* mask, int64_t w, int64_t h, int64_t x, int64_t y,
                          uint32_t* out)
{
    static const int order[8][2] = {{0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};
    for (const auto& d : order) {
        const int64_t nx = x + d[0], ny = y + d[1];
        // Neighbours outside the image are skipped, so a corner pixel has only three candidates.
        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
            continue;
        const size_t i = size_t(ny) * size_t(w) + size_t(nx);
        // With a mask, opacity is read from the mask, otherwise from the image's alpha. The colour
        // is taken with alpha cleared, so the texel stays transparent but filtering blends toward
        // a neighbour's colour.
        if (mask ? opaqueMask(mask[i]) : opaqueAlpha(img[i])) {
            *out = img[i] & 0x00FFFFFFu;
            return;
        }
    }
    *out = img[size_t(y) * size_t(w) + size_t(x)] & 0x00FFFFFFu;
}

void ZGraphicGL::copyPixels(const uint32_t* img, int64_t imageW, int64_t imageH, uint32_t* buffer, int64_t bufferW,
                            int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t u, int64_t v)
{
    // Rectangles of a caller's layout are kept inside the image.
    if (x1 < 0) { u -= x1; x1 = 0; }
    // A negative start moves the destination by the same amount: x1 = -3 and u = 0 become x1 = 0
    // and u = 3, so the visible part lands where it would have.
    if (y1 < 0) { v -= y1; y1 = 0; }
    if (x2 > imageW) x2 = imageW;
    if (y2 > imageH) y2 = imageH;
    // After clipping, a rectangle with y2 <= y1 copies no rows.
    for (int64_t y = y1; y < y2; ++y) {
        const uint32_t* src = img + size_t(y) * size_t(imageW);
        // The destination row is v plus the offset inside the rectangle. The caller must make sure
        // that u plus the copied width fits in bufferW.
        uint32_t* dst = buffer + size_t(v + y - y1) * size_t(bufferW) + size_t(u);
        // Pictures without alpha are copied row by row as they are; colour key and edge fill apply
        // only when hasAlpha is set.
        if (!hasAlpha) {
            std::memcpy(dst, src + x1, sizeof(uint32_t) * size_t(x2 - x1));
            continue;
        }
        for (int64_t x = x1; x < x2; ++x) {
            const uint32_t p = src[x];
            // The key compares the colour bits only, so a keyed pixel is replaced whatever its
            // alpha.
            const bool keyed = colourKeyOn && (p & 0x00FFFFFFu) == colourKey;
            if (opaqueAlpha(p) && !keyed)
                dst[x - x1] = p;
            else
                edgeFill(img, nullptr, imageW, imageH, x, y, &dst[x - x1]);
        }
    }
}

void ZGraphicGL::copyPixelsMasked(const uint32_t* img, const uint32_t* mask, int64_t imageW, int64_t imageH,
                                  uint32_t* buffer, int64_t bufferW, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                  int64_t u, int64_t v)
{
    if (x1 < 0) { u -= x1; x1 = 0; }
    if (y1 < 0) { v -= y1; y1 = 0; }
    if (x2 > imageW) x2 = imageW;
    if (y2 > imageH) y2 = imageH;
    for (int64_t y = y1; y < y2; ++y) {
        const size_t row = size_t(y) * size_t(imageW);
        uint32_t* dst = buffer + size_t(v + y - y1) * size_t(bufferW) + size_t(u);
        for (int64_t x = x1; x < x2; ++x) {
            const uint32_t p = img[row + size_t(x)];
            // The mask's coverage byte replaces the image's alpha. For example, mask 0x00008000
            // and pixel 0xFF102030 give 0x80102030. Mask and image share the imageW-wide layout.
            const uint32_t alpha = (mask[row + size_t(x)] >> 8) & 0xFF;
            const bool keyed = colourKeyOn && (p & 0x00FFFFFFu) == colourKey;
            if (alpha != 0 && !keyed)
                dst[x - x1] = (p & 0x00FFFFFFu) | (alpha << 24);
            else
                edgeFill(img, mask, imageW, imageH, x, y, &dst[x - x1]);
        }
    }
}

// Fills slot with the buffer, which must hold texW × texH RGBA pixels. madeNew reports whether a
// fresh texture was created.
void ZGraphicGL::storeBuffer(int64_t slot, uint32_t target, uint32_t format, int64_t texW, int64_t texH,
                             const uint32_t* buffer, bool* madeNew)
{
    TextureSlot& s = textures[slot];
    ZGLStateCache& gl = ZGLStateCache::get();
    // A texture is reused only when id, size, format and target all match; then only level 0 is
    // rewritten in place.
    if (s.textureId != NONE && s.textureWidth == float(texW) && s.textureHeight == float(texH) &&
        s.internalFormat == format && s.target == target) {
        // Both paths mark filtering and wrapping dirty, so those parameters are applied again for
        // the new contents.
        s.filterDirty = s.wrapDirty = true;
        gl.gl.bindTexture(target, s.textureId);
        glTexSubImage2D(target, 0, 0, 0, GLsizei(texW), GLsizei(texH), GL_RGBA, GL_UNSIGNED_BYTE, buffer);
        *madeNew = false;
        return;
    }
    // Any other shape frees the old texture first, so a slot never holds two names.
    deleteSlot(slot);
    // This resets the current matrix; both upload paths wrap storeBuffer in glPushMatrix and
    // glPopMatrix.
    glLoadIdentity();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint id = 0;
    glGenTextures(1, &id);
    s.textureId = id;
    s.target = target;
    s.internalFormat = format;
    s.textureWidth = float(texW);
    s.textureHeight = float(texH);
    s.filterDirty = s.wrapDirty = true;
    // A new texture starts without levels; the uploader sets hasMipmaps afterwards.
    s.hasMipmaps = false;
    gl.gl.bindTexture(target, id);
    glTexImage2D(target, 0, GLint(format), GLsizei(texW), GLsizei(texH), 0, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
    *madeNew = true;
}

void ZGraphicGL::buildMipmaps(const uint32_t* pixels, const uint32_t* mask, int64_t w, int64_t h, int64_t side,
                              uint32_t target, uint32_t format)
{
    // A mask is used only for alpha pictures, matching the choice made for level 0.
    const bool useMask = mask && hasAlpha;
    ZImage level, levelMask;
    uint32_t* copy = new uint32_t[size_t(w) * size_t(h)];
    std::memcpy(copy, pixels, sizeof(uint32_t) * size_t(w) * size_t(h));
    level.setImage(int32_t(w), int32_t(h), true, copy);
    if (useMask) {
        uint32_t* maskCopy = new uint32_t[size_t(w) * size_t(h)];
        std::memcpy(maskCopy, mask, sizeof(uint32_t) * size_t(w) * size_t(h));
        levelMask.setImage(int32_t(w), int32_t(h), true, maskCopy);
    }
    // One scratch buffer of the level-0 size serves every smaller level.
    uint32_t* buffer = new uint32_t[size_t(side) * size_t(side)];
    // Each pass halves the side until the 1×1 level is written: side 256 gives levels 1 to 8, from
    // 128 down to 1.
    for (GLint k = 1; side > 1; ++k) {
        side /= 2;
        // Sides stop at one pixel, so a long thin image still fits every level.
        const int32_t nw = level.getWidth() > 1 ? level.getWidth() / 2 : 1;
        const int32_t nh = level.getHeight() > 1 ? level.getHeight() / 2 : 1;
        level.halve(nw, nh);
        if (useMask)
            levelMask.halve(nw, nh);
        // Cleared for each level, so texels beyond the halved picture stay transparent black.
        std::memset(buffer, 0, sizeof(uint32_t) * size_t(side) * size_t(side));
        const int64_t cw = level.getWidth() < side ? level.getWidth() : side;
        const int64_t ch = level.getHeight() < side ? level.getHeight() : side;
        // Going through the copy functions applies the colour key and edge fill again at every
        // level.
        if (useMask)
            copyPixelsMasked(level.getPixels(), levelMask.getPixels(), level.getWidth(), level.getHeight(), buffer,
                             side, 0, 0, cw, ch, 0, 0);
        else
            copyPixels(level.getPixels(), level.getWidth(), level.getHeight(), buffer, side, 0, 0, cw, ch, 0, 0);
        glTexImage2D(target, k, GLint(format), GLsizei(side), GLsizei(side), 0, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
    }
    delete[] buffer;
}

bool ZGraphicGL::uploadSingle(const uint32_t* pixels, const uint32_t* mask, int64_t w, int64_t h)
{
    ZGLStateCache& gl = ZGLStateCache::get();
    int64_t texW, texH;
    uint32_t target = GL_TEXTURE_2D;
    // Mipmapping or missing rectangle support forces a square 2-D texture: 300×100 becomes
    // 512×512. Otherwise it becomes 512×128 on the rectangle target, and a square result stays
    // 2-D.
    if (!gl.hasRectangleTextures || mipmapping) {
        texW = texH = pot(w > h ? w : h);
    } else {
        texW = pot(w);
        texH = pot(h);
        if (texW != texH)
            target = GL_TEXTURE_RECTANGLE_ARB;
    }
    // Only slot 0 is used here, so slots left by an earlier pieced upload are freed.
    for (int64_t i = 1; i < textureCount; ++i)
        deleteSlot(i);
    // A limit of zero or less is treated as no limit.
    if (gl.maxTextureSize > 0 && (texW > gl.maxTextureSize || texH > gl.maxTextureSize)) {
        // Larger pictures would need pieces on several textures; this build keeps them out.
        ZLog::write("OpenGL: picture of %dx%d exceeds the %d texel texture limit", int(w), int(h),
                    int(gl.maxTextureSize));
        deleteSlot(0);
        textureCount = 0;
        // Returns true with textureCount 0 and slot 0 freed.
        return true;
    }
    textureCount = 1;
    // Zero-initialised, so the padding beyond w × h is transparent black.
    uint32_t* buffer = new uint32_t[size_t(texW) * size_t(texH)]();
    if (mask && hasAlpha)
        copyPixelsMasked(pixels, mask, w, h, buffer, texW, 0, 0, w, h, 0, 0);
    else
        copyPixels(pixels, w, h, buffer, texW, 0, 0, w, h, 0, 0);
    // Both targets are disabled before one is enabled, so only the one in use stays on.
    gl.gl.disable(GL_TEXTURE_2D);
    gl.gl.disable(GL_TEXTURE_RECTANGLE_ARB);
    gl.gl.enable(target);
    const uint32_t format = internalFormatFor();
    glPushMatrix();
    bool madeNew = false;
    storeBuffer(0, target, format, texW, texH, buffer, &madeNew);
    // Levels follow every upload, also into a reused texture, or they would show the old image.
    if (mipmapping && target == GL_TEXTURE_2D) {
        buildMipmaps(pixels, mask, w, h, texW, target, format);
        // Mipmapping always leaves the target at GL_TEXTURE_2D, so this branch runs whenever
        // mipmapping is on.
        textures[0].hasMipmaps = true;
    } else {
        textures[0].hasMipmaps = false;
    }
    glPopMatrix();
    delete[] buffer;
    return true;
}

bool ZGraphicGL::uploadPieced(const uint32_t* pixels, const uint32_t* mask, int64_t w, int64_t h)
{
    ZGLStateCache& gl = ZGLStateCache::get();
    int64_t extentX[MAX_TEXTURES] = {}, extentY[MAX_TEXTURES] = {};
    const int64_t previousCount = textureCount;
    textureCount = 0;
    // Each texture's extent is the largest x2 − x1 + u and y2 − y1 + v among its pieces. Pieces
    // 0..100 at u 0 and 100..150 at u 100 give 150. textureCount becomes the highest slot named
    // plus one.
    for (int64_t i = 0; i < spliceCount; ++i) {
        const ZTextureSplice& s = splices[i];
        const int64_t t = s.texture;
        if (t + 1 > textureCount)
            textureCount = t + 1;
        const int64_t ex = int64_t(s.x2 - s.x1 + s.u), ey = int64_t(s.y2 - s.y1 + s.v);
        if (ex > extentX[t])
            extentX[t] = ex;
        if (ey > extentY[t])
            extentY[t] = ey;
    }
    // Slots used last time but not named now are freed.
    for (int64_t i = textureCount; i < previousCount; ++i)
        deleteSlot(i);
    int64_t texWidth[MAX_TEXTURES], texHeight[MAX_TEXTURES];
    uint32_t targets[MAX_TEXTURES];
    for (int64_t t = 0; t < textureCount; ++t) {
        targets[t] = GL_TEXTURE_2D;
        if (gl.hasRectangleTextures) {
            // Sides are at least 64: an extent of 150×40 gives a 256×64 rectangle texture.
            texWidth[t] = pot(extentX[t] > 64 ? extentX[t] : 64);
            texHeight[t] = pot(extentY[t] > 64 ? extentY[t] : 64);
            if (texWidth[t] != texHeight[t])
                targets[t] = GL_TEXTURE_RECTANGLE_ARB;
        } else {
            const int64_t e = extentX[t] > extentY[t] ? extentX[t] : extentY[t];
            texWidth[t] = texHeight[t] = pot(e > 64 ? e : 64);
        }
        // A piece the card cannot hold (the splicer's whole-picture fallback of a picture it
        // could not cut) is refused like a single texture of that size.
        if (gl.maxTextureSize > 0 && (texWidth[t] > gl.maxTextureSize || texHeight[t] > gl.maxTextureSize)) {
            ZLog::write("OpenGL: picture of %dx%d exceeds the %d texel texture limit", int(w), int(h),
                        int(gl.maxTextureSize));
            // Frees every slot, old or planned. spliceCount is cleared so the refused layout is
            // not kept.
            for (int64_t i = 0; i < previousCount || i < textureCount; ++i)
                deleteSlot(i);
            textureCount = 0;
            spliceCount = 0;
            return true;
        }
    }
    const uint32_t format = internalFormatFor();
    glPushMatrix();
    for (int64_t t = 0; t < textureCount; ++t) {
        const int64_t texW = texWidth[t], texH = texHeight[t];
        const uint32_t target = targets[t];
        gl.gl.disable(GL_TEXTURE_2D);
        gl.gl.disable(GL_TEXTURE_RECTANGLE_ARB);
        gl.gl.enable(target);
        // A slot that no piece names still gets a cleared 64×64 texture.
        uint32_t* buffer = new uint32_t[size_t(texW) * size_t(texH)]();
        // Every piece is copied in layout order, so a later overlapping piece overwrites an
        // earlier one.
        for (int64_t i = 0; i < spliceCount; ++i) {
            const ZTextureSplice& s = splices[i];
            if (s.texture != t)
                continue;
            if (mask && hasAlpha)
                copyPixelsMasked(pixels, mask, w, h, buffer, texW, int64_t(s.x1), int64_t(s.y1), int64_t(s.x2),
                                 int64_t(s.y2), int64_t(s.u), int64_t(s.v));
            else
                copyPixels(pixels, w, h, buffer, texW, int64_t(s.x1), int64_t(s.y1), int64_t(s.x2), int64_t(s.y2),
                           int64_t(s.u), int64_t(s.v));
        }
        bool madeNew = false;
        storeBuffer(t, target, format, texW, texH, buffer, &madeNew);
        // Pieced textures never carry mipmap levels.
        textures[t].hasMipmaps = false;
        delete[] buffer;
    }
    glPopMatrix();
    return true;
}

// A caller's piece is usable when it names one of the eight slots and has a sane, non-negative
// placement; anything else would write outside the texture buffer.
static bool usableSplice(const ZTextureSplice& s)
{
    // Positive width is checked by the caller's scan, so only height is checked here. The 16384
    // bound keeps the buffer size bounded: a piece 200 wide at u 16200 reaches 16400 and is
    // refused.
    return s.texture >= 0 && s.texture < ZGraphicGL::MAX_TEXTURES && s.u >= 0.0f && s.v >= 0.0f &&
           s.x2 - s.x1 + s.u <= 16384.0f && s.y2 - s.y1 + s.v <= 16384.0f && s.y2 > s.y1;
}

bool ZGraphicGL::uploadTextures(const uint32_t* pixels, const uint32_t* mask, int64_t w, int64_t h, bool split,
                                const ZTextureSplice* layout)
{
    // Cleared first, so pieces from an earlier upload never carry over.
    spliceCount = 0;
    bool pieced = false;
    if (split && layout) {
        // The layout ends at the first piece with x2 <= x1, or after MAX_SPLICES entries.
        for (int64_t i = 0; i < MAX_SPLICES && layout[i].x2 > layout[i].x1; ++i) {
            if (!usableSplice(layout[i])) {
                ZLog::write("OpenGL: texture layout piece %d is out of range, ignored", int(i));
                continue;
            }
            splices[spliceCount++] = layout[i];
        }
        // A given layout means a pieced upload even when every piece was refused; uploadPieced
        // then counts no textures and frees the old slots.
        pieced = true;
    } else if (split && pixels && w > 0 && h > 0) {
        // Without a layout of its own the picture is cut by the splicer; when it answers no
        // pieces the picture goes into one texture.
        spliceCount = ZTextureSplicer::getSplices(w, h, splices, MAX_SPLICES);
        pieced = spliceCount > 0;
    }
    // With no pieces and no usable picture, nothing is uploaded and the existing textures stay as
    // they are.
    if (pieced)
        uploadPieced(pixels, mask, w, h);
    else if (pixels && w > 0 && h > 0)
        uploadSingle(pixels, mask, w, h);
    ZGLStateCache& gl = ZGLStateCache::get();
    // Runs on every path, including when nothing was uploaded; the result is always true.
    gl.resetTexture();
    return true;
}
