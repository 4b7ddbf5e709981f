// Pictures made from drawing rather than files: render targets on framebuffer objects (a
// stack of the current target and up to three interrupted ones), the end-of-frame hook that
// closes forgotten targets, back-buffer grabs and saving a picture's textures.
#define GL_GLEXT_PROTOTYPES 1

#include <cstdio>
#include <cstring>

#include "ZGLStateCache.h"
#include "ZImageFile.h"
#include "ZGraphicGL.h"
#include "ZLog.h"
#include "ZGLRecord.h"

#ifndef GL_TEXTURE_RECTANGLE_ARB
// Defined here when the headers lack it, so the rectangle-texture target can be named on any
// build.
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

namespace {

// Hooks installed by setRenderTargetView; a null begin or end makes enterTarget or leaveTarget use
// its own built-in viewport and projection instead.
ZRenderTargetView g_view = {nullptr, nullptr};

// Smallest power of two not below n, and 1 for any n up to 1: pot(300) doubles 1, 2, 4 … to 512,
// while pot(512) stays 512.
int64_t pot(int64_t n)
{
    int64_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// The fixed array state every picture draw assumes, after a switch of framebuffer.
void restoreFixedArrays(ZGLStateCache& c)
{
    c.gl.disable(GL_TEXTURE_2D);
    c.gl.disable(GL_TEXTURE_RECTANGLE_ARB);
    c.gl.enableClientState(GL_VERTEX_ARRAY);
    c.gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    c.gl.disableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, c.quadPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, c.quadTexCoords);
    c.gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// Null when no target is open, which is what ends the loop in endFrame and decides whether
// endRenderToTarget resumes anything.
ZGraphicGL* currentTarget()
{
    return static_cast<ZGraphicGL*>(ZGLStateCache::get().renderTarget);
}

// The framebuffer that drawing goes to now: the current target's, or the window's (0).
GLuint drawFramebuffer()
{
    // Asks GL for the live binding rather than trusting the state cache, so callers can put back
    // exactly the framebuffer that was bound.
    GLint fb = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
    return GLuint(fb);
}

}  // namespace

// Both hooks are replaced together, so a view with only one hook set pairs a custom begin with the
// built-in end or the reverse.
void ZGraphicGL::setRenderTargetView(const ZRenderTargetView& view)
{
    g_view = view;
}

bool ZGraphicGL::makeRenderTarget(int64_t w, int64_t h, bool alpha, bool depth)
{
    freePicture();
    keptPixels = nullptr;
    ZGLStateCache& c = ZGLStateCache::get();
    int64_t texW = 0, texH = 0;
    uint32_t target = GL_TEXTURE_2D;
    // An out-of-range size leaves texW at 0, which the check below turns into a logged failure.
    if (w > 0 && h > 0 && w <= ZImage::MAX_SIDE && h <= ZImage::MAX_SIDE) {
        // With rectangle textures each side rounds on its own, so 300x200 becomes 512x256 on the
        // rectangle target; without them both sides take the larger side's power, so 300x200
        // becomes 512x512.
        if (c.hasRectangleTextures) {
            texW = pot(w);
            texH = pot(h);
            if (texW != texH)
                target = GL_TEXTURE_RECTANGLE_ARB;
        } else {
            texW = texH = pot(w > h ? w : h);
        }
    }
    // A maxTextureSize of 0 or less skips the size limit and leaves only the other checks.
    if (!c.hasFramebufferObjects || texW == 0 ||
        (c.maxTextureSize > 0 && (texW > c.maxTextureSize || texH > c.maxTextureSize))) {
        ZLog::write("OpenGL: couldn't create a render target of %dx%d", int(w), int(h));
        return false;
    }
    const uint32_t format = alpha ? GL_RGBA8 : GL_RGB8;
    GLuint texture = 0, framebuffer = 0, depthBuffer = 0;
    // Saved so that making a target while another one is being drawn into does not move the
    // drawing elsewhere.
    const GLuint previous = drawFramebuffer();
    glGenTextures(1, &texture);
    glBindTexture(target, texture);
    // Mipmap filters fall back to GL_LINEAR or GL_NEAREST because only level 0 is ever allocated,
    // and a mipmap filter over a single level leaves the texture incomplete.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GLint(filter == GL_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR ||
                                                                 filter == GL_LINEAR_MIPMAP_NEAREST
                                                             ? GL_LINEAR
                                                             : GL_NEAREST));
    // The null data pointer allocates storage without uploading anything; the contents stay
    // undefined until the first enterTarget clears them.
    glTexImage2D(target, 0, GLint(format), GLsizei(texW), GLsizei(texH), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, texture, 0);
    if (depth) {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        // The depth buffer takes the texture's padded size, not w x h, so it matches the colour
        // attachment.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, GLsizei(texW), GLsizei(texH));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The previous binding goes back before the result is acted on, so a failure still leaves
    // drawing where it was.
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    // The texture was bound with raw GL, behind the state cache's back, so the cache forgets its
    // bound texture.
    c.resetTexture();
    if (!complete) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        if (depthBuffer)
            glDeleteRenderbuffers(1, &depthBuffer);
        ZLog::write("OpenGL: couldn't create a render target of %dx%d", int(w), int(h));
        return false;
    }
    // The target behaves as a one-texture picture with no splices; width and height keep the
    // requested size while the texture may be larger.
    TextureSlot& s = textures[0];
    s.textureId = texture;
    s.internalFormat = format;
    s.textureWidth = float(texW);
    s.textureHeight = float(texH);
    s.target = target;
    s.filterDirty = s.wrapDirty = true;
    s.hasMipmaps = false;
    textureCount = 1;
    spliceCount = 0;
    width = float(w);
    height = float(h);
    hiQuality = true;
    hasAlpha = alpha;
    // Makes only the first enterTarget clear; a target resumed later keeps what was already drawn
    // into it.
    clearTarget = true;
    targetFramebuffer = framebuffer;
    targetDepth = depthBuffer;
    return true;
}

void ZGraphicGL::enterTarget()
{
    ZGLStateCache& c = ZGLStateCache::get();
    // The viewport and projection span the whole padded texture, not just the picture's width and
    // height.
    const int64_t tw = int64_t(textures[0].textureWidth), th = int64_t(textures[0].textureHeight);
    // Sends queued drawing to GL before the framebuffer changes underneath it.
    glFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    if (g_view.begin) {
        g_view.begin(tw, th, clearTarget);
    } else {
        // Top-down projection of the texture: game (0, 0) is its first texel row, the
        // orientation an uploaded image has.
        glViewport(0, 0, GLsizei(tw), GLsizei(th));
        glDisable(GL_SCISSOR_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, double(tw), double(th), 0, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, float(th), 0.0f);
        if (clearTarget) {
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    // Cleared even when a begin hook is set, so the hook is told to clear once only.
    clearTarget = false;
    // viewHeight is 0 inside a target and the game height outside one, as leaveTarget sets it.
    c.viewHeight = 0.0f;
    // Raw GL calls above went around the cache, so all cached state is dropped and the next draw
    // starts its batch afresh in the new framebuffer.
    c.resetFull();
    c.currentBatch = nullptr;
    restoreFixedArrays(c);
}

void ZGraphicGL::leaveTarget()
{
    ZGLStateCache& c = ZGLStateCache::get();
    glFlush();
    // The game's framebuffer, which may be 0 for the window itself.
    glBindFramebuffer(GL_FRAMEBUFFER, c.gameFramebuffer);
    c.viewHeight = float(c.gameHeight);
    c.resetFull();
    c.currentBatch = nullptr;
    if (g_view.end) {
        g_view.end();
    } else {
        glViewport(GLint(c.viewOffsetX), GLint(c.viewOffsetY), GLsizei(c.actualWidth), GLsizei(c.actualHeight));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, double(c.gameWidth), 0, double(c.gameHeight), -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    restoreFixedArrays(c);
}

void ZGraphicGL::beginRenderToTarget()
{
    ZGLStateCache& c = ZGLStateCache::get();
    // Does nothing for a picture that is not a target or is already the current one.
    if (!targetFramebuffer || c.renderTarget == this)
        return;
    for (ZGraphic* t : c.interruptedTargets) {
        if (t == this) {
            ZLog::write("OpenGL: render target is already open, beginRenderToTarget ignored");
            return;
        }
    }
    // The stack holds the current target and three interrupted ones; a deeper nesting would
    // lose the oldest, which could then never be resumed.
    if (c.renderTarget && c.interruptedTargets[2]) {
        ZLog::write("OpenGL: render targets nested too deep, beginRenderToTarget ignored");
        return;
    }
    // Shifts the interrupted targets down one place and puts the current one at the front, so the
    // most recently interrupted is resumed first.
    c.interruptedTargets[2] = c.interruptedTargets[1];
    c.interruptedTargets[1] = c.interruptedTargets[0];
    c.interruptedTargets[0] = c.renderTarget;
    c.renderTarget = this;
    enterTarget();
}

void ZGraphicGL::endRenderToTarget()
{
    ZGLStateCache& c = ZGLStateCache::get();
    // Only the current target can end: ending another must not close the one being drawn.
    if (!targetFramebuffer || c.renderTarget != this)
        return;
    leaveTarget();
    // Pops the stack: the most recently interrupted target becomes current again and the last
    // place empties.
    c.renderTarget = c.interruptedTargets[0];
    c.interruptedTargets[0] = c.interruptedTargets[1];
    c.interruptedTargets[1] = c.interruptedTargets[2];
    c.interruptedTargets[2] = nullptr;
    // An interrupted target goes on where it left off.
    if (ZGraphicGL* resumed = currentTarget())
        resumed->enterTarget();
}

// If this picture is current it is ended normally, which resumes the next one; otherwise it is
// removed from the interrupted entries with the others kept in order, so [A, this, B] becomes [A,
// B, null].
void ZGraphicGL::unlinkFromTargetStack()
{
    ZGLStateCache& c = ZGLStateCache::get();
    if (c.renderTarget == this) {
        endRenderToTarget();
        return;
    }
    int64_t n = 0;
    for (int64_t i = 0; i < 3; ++i) {
        if (c.interruptedTargets[i] != this)
            c.interruptedTargets[n++] = c.interruptedTargets[i];
    }
    while (n < 3)
        c.interruptedTargets[n++] = nullptr;
}

// Freeing a target that is open ends or unlinks it first, so the stack never names a picture
// without a framebuffer. Its colour texture is slot 0's and goes with the slots.
void ZGraphicGL::releaseTarget()
{
    if (!targetFramebuffer)
        return;
    unlinkFromTargetStack();
    // Copied into locals because the glDelete calls take pointers to the names.
    GLuint framebuffer = targetFramebuffer, depth = targetDepth;
    glDeleteFramebuffers(1, &framebuffer);
    if (depth)
        glDeleteRenderbuffers(1, &depth);
    targetFramebuffer = 0;
    targetDepth = 0;
}

void ZGraphicGL::endFrame()
{
    ZGLStateCache& c = ZGLStateCache::get();
    // Each end pops one entry and resumes the next, so the loop keeps going until nothing is
    // current.
    while (ZGraphicGL* open = currentTarget()) {
        ZLog::write("OpenGL: missing endRenderToTarget");
        open->endRenderToTarget();
    }
    // The cache and the stack are reset even after a clean frame, so the next frame starts from a
    // known state.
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
    keptPixels = nullptr;
    uint8_t* rgb = new uint8_t[size_t(aw) * size_t(ah) * 3];
    // Packing alignment 1 keeps 3-byte RGB rows tight: width 301 gives 903 bytes a row, which the
    // row arithmetic below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The game's frame, also while a render target takes the drawing.
    const GLuint drawing = drawFramebuffer();
    // Reads the game's framebuffer even while a target takes the drawing; the read binding goes
    // back right after.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, c.gameFramebuffer);
    // The window has no colour attachment, so its back buffer is read instead.
    glReadBuffer(c.gameFramebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glReadPixels(GLint(c.viewOffsetX), GLint(c.viewOffsetY), GLsizei(aw), GLsizei(ah), GL_RGB,
                 GL_UNSIGNED_BYTE, rgb);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawing);
    uint32_t* pixels = new uint32_t[size_t(aw) * size_t(ah)];
    for (int64_t y = 0; y < ah; ++y) {
        // GL returns rows bottom-up, so picture row 0 comes from the last row read.
        const uint8_t* src = rgb + size_t(ah - 1 - y) * size_t(aw) * 3;
        for (int64_t x = 0; x < aw; ++x, src += 3) {
            int32_t r = src[0], g = src[1], b = src[2];
            if (callback)
                callback(x, y, &r, &g, &b);
            // The callback may change r, g and b; each is masked to 8 bits and packed with red in
            // the low byte and alpha fully opaque.
            pixels[size_t(y) * size_t(aw) + size_t(x)] =
                uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16) | 0xFF000000u;
        }
    }
    delete[] rgb;
    ZImage grabbed;
    grabbed.setImage(int32_t(aw), int32_t(ah), false, pixels);
    // Scales the grab from the on-screen size back to the game's size.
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
    // Reads the full padded texture, not just the picture's area; the caller frees the result with
    // delete[].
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
    // Zero-initialised, so any pixel no splice covers comes out as transparent black.
    uint32_t* pixels = new uint32_t[size_t(w) * size_t(h)]();
    if (spliceCount) {
        // Each texture is read back once up front, however many splices share it.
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
            // Splice ends are clipped to the picture and negative starts to 0; pixel x reads texel
            // u + (x - x1), so a splice with x1 = 10 and u = 0 maps pixel 10 to texel 0.
            const int64_t x2 = int64_t(s.x2) < w ? int64_t(s.x2) : w, y2 = int64_t(s.y2) < h ? int64_t(s.y2) : h;
            const int64_t tw = int64_t(slot.textureWidth), th = int64_t(slot.textureHeight);
            // Rows and columns also stop at the texture's own edge.
            for (int64_t y = y1 < 0 ? 0 : y1; y < y2 && v + y - y1 < th; ++y) {
                for (int64_t x = x1 < 0 ? 0 : x1; x < x2 && u + x - x1 < tw; ++x)
                    pixels[size_t(y) * size_t(w) + size_t(x)] = tex[size_t(v + y - y1) * size_t(tw) + size_t(u + x - x1)];
            }
        }
        // Entries never filled stay null, and delete[] on null does nothing.
        for (uint32_t* t : texels)
            delete[] t;
    } else if (uint32_t* tex = readTexture(this, 0)) {
        const int64_t tw = int64_t(textures[0].textureWidth), th = int64_t(textures[0].textureHeight);
        // Copies the overlap of texture and picture from the top-left; texture padding beyond the
        // picture is dropped.
        const int64_t cw = tw < w ? tw : w, ch = th < h ? th : h;
        for (int64_t y = 0; y < ch; ++y)
            std::memcpy(pixels + size_t(y) * size_t(w), tex + size_t(y) * size_t(tw), sizeof(uint32_t) * size_t(cw));
        delete[] tex;
    }
    ZImage out;
    out.setImage(int32_t(w), int32_t(h), true, pixels);
    uint8_t* data = nullptr;
    uint64_t size = 0;
    // Fails when encoding reports failure or yields no bytes.
    if (!out.encodeImage(imageType, &data, &size, 94) || !data || size == 0) {
        delete[] data;
        ZLog::write("OpenGL: failed to encode image in format %d for savePicture", int(imageType));
        return false;
    }
    // Pixels are freed before the write, since only the encoded bytes are still needed.
    out.freePixels();
    // A file that cannot be written is a failure the caller hears of, not a quiet success.
    const bool written = zWriteImageFile(path, data, size);
    delete[] data;
    return written;
}
