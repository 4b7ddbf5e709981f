// Pictures made from drawing rather than files: the end-of-frame hook, back-buffer grabs and
// saving a picture's textures. Off-screen render targets are not offered by this build:
// makeRenderTarget answers false and begin/end do nothing.
#include <cstdio>
#include <cstring>

#include "ZGLStateCache.h"
#include "ZImageFile.h"
#include "ZGraphicGL.h"
#include "ZLog.h"

#ifndef GL_TEXTURE_RECTANGLE_ARB
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

bool ZGraphicGL::makeRenderTarget(int64_t, int64_t, bool, bool)
{
    freePicture();
    ZLog::write("OpenGL: render targets are not supported");
    return false;
}

void ZGraphicGL::beginRenderToTarget() {}

void ZGraphicGL::endRenderToTarget() {}

void ZGraphicGL::endFrame()
{
    ZGLStateCache& c = ZGLStateCache::get();
    c.resetFull();
    c.renderTarget = nullptr;
    for (ZGraphic*& t : c.interruptedTargets)
        t = nullptr;
    c.gl.disable(GL_TEXTURE_2D);
    c.gl.disable(GL_TEXTURE_RECTANGLE_ARB);
    c.gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    c.gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
}

bool ZGraphicGL::grabFromBackBuffer(ZGrabCallback callback, bool split, const ZTextureSplice* layout)
{
    ZGLStateCache& c = ZGLStateCache::get();
    if (c.actualWidth <= 0 || c.actualHeight <= 0 || c.actualWidth > ZImage::MAX_SIDE ||
        c.actualHeight > ZImage::MAX_SIDE)
        return false;
    const int64_t aw = c.actualWidth, ah = c.actualHeight;
    freePicture();
    uint8_t* rgb = new uint8_t[size_t(aw) * size_t(ah) * 3];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(GLint(c.viewOffsetX), GLint(c.viewOffsetY), GLsizei(aw), GLsizei(ah), GL_RGB,
                 GL_UNSIGNED_BYTE, rgb);
    uint32_t* pixels = new uint32_t[size_t(aw) * size_t(ah)];
    for (int64_t y = 0; y < ah; ++y) {
        const uint8_t* src = rgb + size_t(ah - 1 - y) * size_t(aw) * 3;
        for (int64_t x = 0; x < aw; ++x, src += 3) {
            int32_t r = src[0], g = src[1], b = src[2];
            if (callback)
                callback(x, y, &r, &g, &b);
            pixels[size_t(y) * size_t(aw) + size_t(x)] =
                uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16) | 0xFF000000u;
        }
    }
    delete[] rgb;
    ZImage grabbed;
    grabbed.setImage(int32_t(aw), int32_t(ah), false, pixels);
    if (c.barsActive)
        grabbed.resample(int32_t(c.gameWidth), int32_t(c.gameHeight));
    hiQuality = true;
    hasAlpha = false;
    width = float(grabbed.getWidth());
    height = float(grabbed.getHeight());
    uploadTextures(grabbed.getPixels(), nullptr, grabbed.getWidth(), grabbed.getHeight(), split, layout);
    return true;
}

// Reads one texture back whole; null when the slot holds none.
static uint32_t* readTexture(ZGraphicGL* picture, int64_t slot)
{
    const ZGraphicGL::TextureSlot& s = picture->getSlot(slot);
    if (s.textureId == ZGraphicGL::NONE || s.textureWidth < 1.0f || s.textureHeight < 1.0f)
        return nullptr;
    picture->bindTextureOpaque(slot);
    uint32_t* texels = new uint32_t[size_t(s.textureWidth) * size_t(s.textureHeight)];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(s.target, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    return texels;
}

bool ZGraphicGL::savePicture(const char* path, int64_t imageType)
{
    const int64_t w = int64_t(width), h = int64_t(height);
    if (w <= 0 || h <= 0 || w > ZImage::MAX_SIDE || h > ZImage::MAX_SIDE) {
        ZLog::write("OpenGL: failed to encode image in format %d for savePicture", int(imageType));
        return false;
    }
    uint32_t* pixels = new uint32_t[size_t(w) * size_t(h)]();
    if (spliceCount) {
        uint32_t* texels[MAX_TEXTURES] = {};
        for (int64_t t = 0; t < textureCount; ++t)
            texels[t] = readTexture(this, t);
        for (int64_t i = 0; i < spliceCount; ++i) {
            const ZTextureSplice& s = splices[i];
            const TextureSlot& slot = textures[s.texture];
            const uint32_t* tex = texels[s.texture];
            if (!tex)
                continue;
            const int64_t x1 = int64_t(s.x1), y1 = int64_t(s.y1), u = int64_t(s.u), v = int64_t(s.v);
            const int64_t x2 = int64_t(s.x2) < w ? int64_t(s.x2) : w, y2 = int64_t(s.y2) < h ? int64_t(s.y2) : h;
            const int64_t tw = int64_t(slot.textureWidth), th = int64_t(slot.textureHeight);
            for (int64_t y = y1 < 0 ? 0 : y1; y < y2 && v + y - y1 < th; ++y) {
                for (int64_t x = x1 < 0 ? 0 : x1; x < x2 && u + x - x1 < tw; ++x)
                    pixels[size_t(y) * size_t(w) + size_t(x)] = tex[size_t(v + y - y1) * size_t(tw) + size_t(u + x - x1)];
            }
        }
        for (uint32_t* t : texels)
            delete[] t;
    } else if (uint32_t* tex = readTexture(this, 0)) {
        const int64_t tw = int64_t(textures[0].textureWidth), th = int64_t(textures[0].textureHeight);
        const int64_t cw = tw < w ? tw : w, ch = th < h ? th : h;
        for (int64_t y = 0; y < ch; ++y)
            std::memcpy(pixels + size_t(y) * size_t(w), tex + size_t(y) * size_t(tw), sizeof(uint32_t) * size_t(cw));
        delete[] tex;
    }
    ZImage out;
    out.setImage(int32_t(w), int32_t(h), true, pixels);
    uint8_t* data = nullptr;
    uint64_t size = 0;
    if (!out.encodeImage(imageType, &data, &size, 94) || !data || size == 0) {
        delete[] data;
        ZLog::write("OpenGL: failed to encode image in format %d for savePicture", int(imageType));
        return false;
    }
    out.freePixels();
    // A file that cannot be written is a failure the caller hears of, not a quiet success.
    const bool written = zWriteImageFile(path, data, size);
    delete[] data;
    return written;
}
