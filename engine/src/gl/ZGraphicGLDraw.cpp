// Binding and drawing: the two texture binds through the state cache, the shared four-vertex
// quad, the blit families, matrix blits, the mask blit and the untextured primitives. Game
// y runs down; every vertex goes to GL as (x, H - y) with H the cache's view height.
#include "ZGLStateCache.h"
#include "ZGraphicGL.h"
#include "ZTextureSplicer.h"
#include "ZVertexListGL.h"
#include "ZGLRecord.h"

#ifndef GL_TEXTURE_RECTANGLE_ARB
// Defines the rectangle-texture enum only when the GL header in use lacks it, so the rectangle
// path below compiles against plain GL 1.x headers.
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

namespace {

// The filter a texture without mipmap levels can use.
uint32_t baseFilter(uint32_t filter)
{
    // Each mipmap filter collapses to a single-level one: GL_LINEAR_MIPMAP_LINEAR becomes
    // GL_LINEAR, and the other three mipmap filters become GL_NEAREST. GL_LINEAR and GL_NEAREST
    // pass through unchanged.
    if (filter == GL_LINEAR_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_NEAREST)
        return filter == GL_LINEAR_MIPMAP_LINEAR ? GL_LINEAR : GL_NEAREST;
    if (filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_NEAREST_MIPMAP_LINEAR)
        return GL_NEAREST;
    return filter;
}

bool isMipmapFilter(uint32_t filter)
{
    // Anything other than the two base filters counts as a mipmap filter. bindSlot uses this to
    // keep such a value out of GL_TEXTURE_MAG_FILTER, which accepts only GL_NEAREST or GL_LINEAR.
    return filter != GL_LINEAR && filter != GL_NEAREST;
}

void setQuadPositions(float* p, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    // The four points go in triangle-strip order: top-left, top-right, bottom-left, bottom-right.
    // A caller with corners listed round the edge (1, 2, 3, 4) therefore passes them as 1, 2, 4,
    // 3, as fillQuad and blitArbitraryQuad do.
    p[0] = x1; p[1] = y1; p[2] = x2; p[3] = y2; p[4] = x3; p[5] = y3; p[6] = x4; p[7] = y4;
}

// Texture coordinates of a source rectangle on a slot: a 2-D texture takes them normalised, a
// rectangle texture in texels.
void setSlotTexCoords(float* coords, const ZGraphicGL::TextureSlot& slot, float x1, float y1, float x2, float y2)
{
    // Rectangle textures are addressed in texels, so a divisor of 1 keeps the coordinates as
    // given. For GL_TEXTURE_2D, x1 = 64 on a 256-wide slot gives 0.25.
    const float dx = slot.target == GL_TEXTURE_2D ? slot.textureWidth : 1.0f;
    const float dy = slot.target == GL_TEXTURE_2D ? slot.textureHeight : 1.0f;
    setQuadPositions(coords, x1 / dx, y1 / dy, x2 / dx, y1 / dy, x1 / dx, y2 / dy, x2 / dx, y2 / dy);
}

// The mask blit's destination in GL's y-up space (viewHeight - y), with a flip swapping the
// rectangle's sides instead of its texture coordinates.
void setMaskQuadPositions(float* positions, float viewHeight, bool flipX, bool flipY, float dx1, float dy1, float dx2,
                          float dy2)
{
    const float H = viewHeight;
    // With H = 600, dy1 = 100 and dy2 = 150, top is 500 and bottom is 450. A flipY swaps these to
    // 450 and 500, which mirrors the image vertically inside the same rectangle.
    float left = dx1, right = dx2, top = H - dy1, bottom = H - dy2;
    if (flipX) {
        left = dx2;
        right = dx1;
    }
    if (flipY) {
        top = H - dy2;
        bottom = H - dy1;
    }
    setQuadPositions(positions, left, top, right, top, left, bottom, right, bottom);
}

// Makes unit the active (and client-active) texture unit and binds the slot there with the
// picture's filter and wrap, set directly: the state cache tracks only unit 0's binding.
void bindMaskUnit(ZGLStateCache& c, GLenum unit, const ZGraphicGL::TextureSlot& slot, uint32_t filter, uint32_t wrap)
{
    // The server-side unit (binding, enables, texture environment) and the client-side unit
    // (coordinate array and glTexCoordPointer) are switched together. Otherwise the coordinate
    // array set afterwards would feed a different unit.
    glActiveTexture(unit);
    glClientActiveTexture(unit);
    // Both targets are disabled first so that only the slot's own target ends up enabled on this
    // unit, whichever one was on before.
    c.gl.disable(GL_TEXTURE_2D);
    c.gl.disable(GL_TEXTURE_RECTANGLE_ARB);
    c.gl.enable(slot.target);
    c.gl.bindTexture(slot.target, slot.textureId);
    // This is the same fallback as bindSlot: a slot without mipmap levels gets the base filter.
    // Magnification always gets a base filter.
    c.gl.texParameteri(slot.target, GL_TEXTURE_MIN_FILTER, GLint(slot.hasMipmaps ? filter : baseFilter(filter)));
    c.gl.texParameteri(slot.target, GL_TEXTURE_MAG_FILTER, GLint(baseFilter(filter)));
    c.gl.texParameteri(slot.target, GL_TEXTURE_WRAP_S, GLint(wrap));
    c.gl.texParameteri(slot.target, GL_TEXTURE_WRAP_T, GLint(wrap));
}

// The active unit's combiner keeps the colour of unit 0 and multiplies its alpha by the
// mask's, so the mask cuts the picture without tinting it.
void combineWithMaskAlpha()
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    // Argument 0 is the mask texel's alpha and argument 1 is the incoming alpha. GL_MODULATE
    // multiplies them, so a mask alpha of 0.5 halves what unit 0 produced.
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

}  // namespace

// Steps shared by both binds: texture, target, scale, then the lazy filter and wrap.
void ZGraphicGL::bindSlot(int64_t slot)
{
    ZGLStateCache& c = ZGLStateCache::get();
    // The batch is forgotten before any texture state changes, as every entry point in this file
    // does before drawing.
    c.forgetBatch();
    TextureSlot& s = textures[slot];
    // A render target drawn into itself would read the texels it writes: nothing is drawn.
    if (s.textureId == NONE || (targetFramebuffer && c.renderTarget == this)) {
        // Nothing to draw with: the quad emission sees no current texture.
        if (c.currentTexture != NONE)
            c.resetTexture();
        // The cache is left with no current texture. Every caller checks for that after the bind
        // and skips its draw, while the blend and colour set by the bind still take effect.
        return;
    }
    // Only a change of texture id rebinds and recomputes the scale. An unchanged id keeps the
    // earlier scale, which is why blitWithMask writes the scale itself when it names a texture in
    // the cache.
    if (c.currentTexture != s.textureId) {
        // Coming from untextured drawing, the texture-coordinate array is switched on again before
        // textured quads use it.
        if (c.currentTexture == ZGLStateCache::NONE)
            c.gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
        c.currentTexture = s.textureId;
        // The enable is touched only when switching between 2-D and rectangle targets. Both are
        // disabled so that exactly one stays on.
        if (c.currentTarget != s.target) {
            c.currentTarget = s.target;
            c.gl.disable(GL_TEXTURE_2D);
            c.gl.disable(GL_TEXTURE_RECTANGLE_ARB);
            c.gl.enable(s.target);
        }
        c.gl.bindTexture(s.target, s.textureId);
        // drawStretchedQuad divides source coordinates in picture units by this scale. For
        // example, a 256-texel texture at resolutionFactor 2 gives a scale of 128, so source x 64
        // maps to u = 0.5, i.e. texel 128 (image pixel 128). Rectangle textures take the
        // coordinates unscaled.
        if (s.target == GL_TEXTURE_RECTANGLE_ARB) {
            c.texCoordScaleX = c.texCoordScaleY = 1.0f;
        } else {
            c.texCoordScaleX = s.textureWidth / resolutionFactor;
            c.texCoordScaleY = s.textureHeight / resolutionFactor;
        }
    }
    // Filter and wrap are written only when the slot is marked dirty (a new slot starts dirty).
    // The parameters live in the texture object, so they persist across later binds until the
    // picture marks them dirty again.
    if (s.filterDirty) {
        s.filterDirty = false;
        const uint32_t f = s.hasMipmaps ? filter : baseFilter(filter);
        c.gl.texParameteri(s.target, GL_TEXTURE_MIN_FILTER, GLint(f));
        // With mipmaps and a mipmap filter, only minification changes and magnification keeps its
        // earlier setting.
        if (!isMipmapFilter(f))
            c.gl.texParameteri(s.target, GL_TEXTURE_MAG_FILTER, GLint(f));
    }
    if (s.wrapDirty) {
        s.wrapDirty = false;
        c.gl.texParameteri(s.target, GL_TEXTURE_WRAP_S, GLint(wrap));
        c.gl.texParameteri(s.target, GL_TEXTURE_WRAP_T, GLint(wrap));
    }
}

// With blending off, the texel replaces the frame pixel whatever its alpha. colourChanged records
// that GL's current colour may not be white, so white is restored only when it is actually needed.
void ZGraphicGL::bindTextureOpaque(int64_t slot)
{
    ZGLStateCache& c = ZGLStateCache::get();
    bindSlot(slot);
    c.gl.disable(GL_BLEND);
    if (blitColourOn) {
        c.colourChanged = true;
        c.gl.color4f(blitColour[0], blitColour[1], blitColour[2], blitColour[3]);
    } else if (c.colourChanged) {
        c.colourChanged = false;
        c.gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void ZGraphicGL::bindTextureBlended(int64_t slot, float alpha)
{
    ZGLStateCache& c = ZGLStateCache::get();
    bindSlot(slot);
    c.gl.enable(GL_BLEND);
    // The picture's own blend factors are passed to the cache on every blended bind, because
    // another picture may have set different ones.
    c.setBlend(blendSource, blendDest);
    if (blitColourOn) {
        c.colourChanged = true;
        // The call's alpha multiplies the blit colour's alpha: a blit colour alpha of 0.8 with
        // alpha 0.5 gives 0.4.
        c.gl.color4f(blitColour[0], blitColour[1], blitColour[2], blitColour[3] * alpha);
    } else if (alpha < 1.0f) {
        c.colourChanged = true;
        c.gl.color4f(1.0f, 1.0f, 1.0f, alpha);
    } else if (c.colourChanged) {
        c.colourChanged = false;
        c.gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// This is the shared quad emitter. It writes the cache's texture-coordinate and position arrays
// and draws one four-vertex strip, relying on GL's pointers already aiming at c.quadTexCoords and
// c.quadPositions. The left, top, right and bottom edges are in GL's y-up space, where top is
// normally greater than bottom.
void ZGraphicGL::drawStretchedQuad(bool flipX, bool flipY, float sx1, float sy1, float sx2, float sy2, float left,
                                   float top, float right, float bottom)
{
    ZGLStateCache& c = ZGLStateCache::get();
    // A bind that found nothing to draw with leaves no current texture, so the quad is skipped.
    if (c.currentTexture == ZGLStateCache::NONE)
        return;
    const float u1 = sx1 / c.texCoordScaleX, u2 = sx2 / c.texCoordScaleX;
    const float v1 = sy1 / c.texCoordScaleY, v2 = sy2 / c.texCoordScaleY;
    setQuadPositions(c.quadTexCoords, u1, v1, u2, v1, u1, v2, u2, v2);
    // Flips swap the destination edges rather than the texture coordinates, so the picture mirrors
    // within the same rectangle.
    if (flipX) {
        const float t = left;
        left = right;
        right = t;
    }
    if (flipY) {
        const float t = top;
        top = bottom;
        bottom = t;
    }
    setQuadPositions(c.quadPositions, left, top, right, top, left, bottom, right, bottom);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void ZGraphicGL::drawTexturedQuad(bool flipX, bool flipY, float sx1, float sy1, float sx2, float sy2, float dx,
                                  float dy)
{
    // The destination size equals the source size, and dy is the top edge in y-up space, so the
    // bottom lies below it. For example, source 10..42 by 0..20 at dx 100 and dy 580 gives right
    // 132 and bottom 560.
    drawStretchedQuad(flipX, flipY, sx1, sy1, sx2, sy2, dx, dy, dx + (sx2 - sx1), dy - (sy2 - sy1));
}

void ZGraphicGL::drawTexturedQuadColours(bool flipX, bool flipY, const float* c1, const float* c2, const float* c3,
                                         const float* c4, float sx1, float sy1, float sx2, float sy2, float dx,
                                         float dy)
{
    ZGLStateCache& c = ZGLStateCache::get();
    // A null colour pointer stands for white. The colours follow the strip order of the positions:
    // c1 is top-left, c2 top-right, c3 bottom-left and c4 bottom-right.
    const float* colours[4] = {c1, c2, c3, c4};
    for (int v = 0; v < 4; ++v) {
        for (int k = 0; k < 4; ++k)
            c.quadColours[v * 4 + k] = colours[v] ? colours[v][k] : 1.0f;
    }
    glColorPointer(4, GL_FLOAT, 0, c.quadColours);
    c.gl.enableClientState(GL_COLOR_ARRAY);
    drawTexturedQuad(flipX, flipY, sx1, sy1, sx2, sy2, dx, dy);
    // The colour array is switched off again so that later draws take GL's current colour.
    c.gl.disableClientState(GL_COLOR_ARRAY);
}

// --- plain and transformed blits ---

void ZGraphicGL::blitRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool flipX, bool flipY)
{
    // The integer form widens to float and shares the float path.
    blitRectF(sx1, sy1, sx2, sy2, float(x), float(y), flipX, flipY);
}

void ZGraphicGL::blitRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX, bool flipY)
{
    if (spliceCount) {
        // A cut picture goes through the splice walk with angle 0, zoom 1 and no pivot, which
        // draws the same rectangle piece by piece.
        blitSplicedRectFxF(sx1, sy1, sx2, sy2, x, y, 0.0f, 1.0f, flipX, flipY, 0.0f, 0.0f);
        return;
    }
    bindTextureOpaque(0);
    // This turns the game's y-down into GL's y-up: with a view height of 600, y = 100 puts the
    // quad's top at 500.
    drawTexturedQuad(flipX, flipY, sx1, sy1, sx2, sy2, x, ZGLStateCache::get().viewHeight - y);
}

void ZGraphicGL::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool flipX,
                               bool flipY)
{
    blitAlphaRectF(sx1, sy1, sx2, sy2, float(x), float(y), flipX, flipY);
}

void ZGraphicGL::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX,
                                bool flipY)
{
    if (spliceCount) {
        blitSplicedAlphaRectFxF(sx1, sy1, sx2, sy2, x, y, 0.0f, 1.0f, 1.0f, flipX, flipY, 0.0f, 0.0f);
        return;
    }
    bindTextureBlended(0, 1.0f);
    drawTexturedQuad(flipX, flipY, sx1, sy1, sx2, sy2, x, ZGLStateCache::get().viewHeight - y);
}

void ZGraphicGL::transformedBlit(bool blended, float sx1, float sy1, float sx2, float sy2, float x, float y,
                                 float angle, float zoomX, float zoomY, float alpha, bool flipX, bool flipY,
                                 float pivotX, float pivotY)
{
    // Rotation and zoom happen about the source rectangle's centre shifted by the pivot. For
    // example, a 40x20 source at x 100, y 50 with no pivot and H 600 gives hw 20 and hh 10 and a
    // translation to (120, 540). The quad then spans -20..20 by 10..-10, which at angle 0 and zoom
    // 1 lands on x 100..140 and game y 50..70.
    const float w = sx2 - sx1, h = sy2 - sy1;
    const float hw = w / 2.0f + pivotX, hh = h / 2.0f + pivotY;
    if (blended)
        bindTextureBlended(0, alpha);
    else
        bindTextureOpaque(0);
    // The push and pop leave the modelview matrix as it was for the next draw.
    glPushMatrix();
    glTranslatef(x + hw, ZGLStateCache::get().viewHeight - y - hh, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glScalef(zoomX, zoomY, 1.0f);
    drawTexturedQuad(flipX, flipY, sx1, sy1, sx2, sy2, -hw, hh);
    glPopMatrix();
}

void ZGraphicGL::blitRectFx(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, float angle,
                            float zoom, bool flipX, bool flipY, float pivotX, float pivotY)
{
    blitRectFxF(sx1, sy1, sx2, sy2, float(x), float(y), angle, zoom, flipX, flipY, pivotX, pivotY);
}

void ZGraphicGL::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                             bool flipX, bool flipY, float pivotX, float pivotY)
{
    // The negated test also rejects a NaN zoom, so only a positive zoom draws.
    if (!(zoom > 0.0f))
        return;
    if (spliceCount) {
        blitSplicedRectFxF(sx1, sy1, sx2, sy2, x, y, angle, zoom, flipX, flipY, pivotX, pivotY);
        return;
    }
    transformedBlit(false, sx1, sy1, sx2, sy2, x, y, angle, zoom, zoom, 1.0f, flipX, flipY, pivotX, pivotY);
}

void ZGraphicGL::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, float angle,
                                 float zoom, float alpha, bool flipX, bool flipY, float pivotX, float pivotY)
{
    blitAlphaRectFxF(sx1, sy1, sx2, sy2, float(x), float(y), angle, zoom, alpha, flipX, flipY, pivotX, pivotY);
}

void ZGraphicGL::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                                  float zoom, float alpha, bool flipX, bool flipY, float pivotX, float pivotY)
{
    // Non-positive or NaN zoom or alpha draws nothing, before any state is touched.
    if (!(zoom > 0.0f) || !(alpha > 0.0f))
        return;
    if (spliceCount) {
        blitSplicedAlphaRectFxF(sx1, sy1, sx2, sy2, x, y, angle, zoom, alpha, flipX, flipY, pivotX, pivotY);
        return;
    }
    transformedBlit(true, sx1, sy1, sx2, sy2, x, y, angle, zoom, zoom, alpha, flipX, flipY, pivotX, pivotY);
}

void ZGraphicGL::blitAlphaRectFxZoomXY(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                                       float zoomX, float zoomY, float alpha, bool flipX, bool flipY, float pivotX,
                                       float pivotY)
{
    if (!(zoomX > 0.0f) || !(zoomY > 0.0f) || !(alpha > 0.0f))
        return;
    if (spliceCount) {
        blitSplicedAlphaRectFxF(sx1, sy1, sx2, sy2, x, y, angle, zoomX, alpha, flipX, flipY, pivotX, pivotY);
        return;
    }
    transformedBlit(true, sx1, sy1, sx2, sy2, x, y, angle, zoomX, zoomY, alpha, flipX, flipY, pivotX, pivotY);
}

void ZGraphicGL::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                  float dy2, float alpha, float angle, float pivotX, float pivotY, bool flipX,
                                  bool flipY)
{
    if (!(alpha > 0.0f))
        return;
    // The source rectangle is stretched onto the destination rectangle, rotated about its centre
    // plus the pivot. For example, a destination of 100..300 by 50..150 with no pivot gives hw 100
    // and hh 50, a translation to (200, H - 100), and edges -100, 50, 100, -50.
    const float dw = dx2 - dx1, dh = dy2 - dy1;
    const float hw = dw / 2.0f + pivotX, hh = dh / 2.0f + pivotY;
    bindTextureBlended(0, alpha);
    glPushMatrix();
    glTranslatef(dx1 + hw, ZGLStateCache::get().viewHeight - dy1 - hh, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    // right = dw - hw and bottom = hh - dh keep the rectangle at full size while the pivot shifts
    // it off the rotation centre.
    drawStretchedQuad(flipX, flipY, sx1, sy1, sx2, sy2, -hw, hh, dw - hw, hh - dh);
    glPopMatrix();
}

void ZGraphicGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                   float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                   float dx4, float dy4)
{
    // A cut picture hands both quads to drawSplicedQuad, which clips the source against each
    // piece.
    if (spliceCount) {
        const float src[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
        const float dst[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
        drawSplicedQuad(src, dst);
        return;
    }
    bindTextureBlended(0, 1.0f);
    ZGLStateCache& c = ZGLStateCache::get();
    if (c.currentTexture == ZGLStateCache::NONE)
        return;
    const float ux = c.texCoordScaleX, uy = c.texCoordScaleY, H = c.viewHeight;
    // Source and destination corners are paired by index, and corners 3 and 4 swap into strip
    // order. The strip draws triangles (1, 2, 4) and (2, 4, 3), each mapping its texture linearly.
    setQuadPositions(c.quadTexCoords, sx1 / ux, sy1 / uy, sx2 / ux, sy2 / uy, sx4 / ux, sy4 / uy, sx3 / ux, sy3 / uy);
    setQuadPositions(c.quadPositions, dx1, H - dy1, dx2, H - dy2, dx4, H - dy4, dx3, H - dy3);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// --- pictures in pieces ---

// The splices in picture units (image pixels over the resolution factor).
int64_t ZGraphicGL::scaledSplices(ZTextureSplice* out) const
{
    // Splices are stored in image pixels. Dividing by the factor gives picture units: at factor 2,
    // a splice with x1 = 128 and u = 128 becomes 64 and 64, and its texture index is unchanged.
    const float f = resolutionFactor;
    for (int64_t i = 0; i < spliceCount; ++i) {
        const ZTextureSplice& s = splices[i];
        out[i] = ZTextureSplice{s.x1 / f, s.y1 / f, s.x2 / f, s.y2 / f, s.texture, s.u / f, s.v / f};
    }
    return spliceCount;
}

void ZGraphicGL::splicedBlit(bool blended, float sx1, float sy1, float sx2, float sy2, float x, float y,
                             float angle, float zoom, float alpha, bool flipX, bool flipY, float pivotX,
                             float pivotY)
{
    if (!(zoom > 0.0f) || spliceCount == 0)
        return;
    // The lambda captures nothing and receives this state through the context pointer handed to
    // walkPieces.
    struct Blit {
        ZGraphicGL* picture;
        bool blended;
        float alpha, sx1, sy1, sx2, sy2, hw, hh;
        bool flipX, flipY;
    };
    const float w = sx2 - sx1, h = sy2 - sy1;
    const float hw = w / 2.0f + pivotX, hh = h / 2.0f + pivotY;
    // The whole rectangle gets one transform, as in transformedBlit. Each piece is then drawn at
    // its offset inside it.
    glPushMatrix();
    glTranslatef(x + hw, ZGLStateCache::get().viewHeight - y - hh, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glScalef(zoom, zoom, 1.0f);
    ZTextureSplice pieces[MAX_SPLICES];
    const int64_t count = scaledSplices(pieces);
    Blit blit{this, blended, alpha, sx1, sy1, sx2, sy2, hw, hh, flipX, flipY};
    // The walk yields each splice once, so overlap rows and edge copies are not drawn twice.
    auto drawPiece = [](const ZTextureSplicer::Piece& p, void* context) {
        const Blit& b = *static_cast<const Blit*>(context);
        if (b.blended)
            b.picture->bindTextureBlended(p.splice->texture, b.alpha);
        else
            b.picture->bindTextureOpaque(p.splice->texture);
        // This is the piece's offset inside the source rectangle, mirrored when flipped. For
        // example, with source 0..100, hw 50 and a piece at x 60 of width 40, dx is 10 unflipped
        // and -50 flipped.
        const float dx = b.flipX ? -b.hw + (b.sx2 - p.x - p.w) : -b.hw + (p.x - b.sx1);
        const float top = b.flipY ? -b.hh + (b.sy2 - p.y - p.h) : -b.hh + (p.y - b.sy1);
        // The top is negated because drawTexturedQuad takes it in y-up space. The piece's own
        // texture coordinates (u, v) select its texels.
        b.picture->drawTexturedQuad(b.flipX, b.flipY, p.u, p.v, p.u + p.w, p.v + p.h, dx, -top);
    };
    // A negative source start is clamped to 0 only for the walk. Offsets still measure from the
    // unclamped sx1, so pieces keep their place in the rectangle.
    ZTextureSplicer::walkPieces(count, pieces, sx1 > 0.0f ? sx1 : 0.0f, sy1 > 0.0f ? sy1 : 0.0f, sx2, sy2, true,
                                drawPiece, &blit);
    glPopMatrix();
}

// The arbitrary quad on a cut picture: its two source triangles are clipped against every
// non-overlapping piece and each part is mapped into the destination quad.
void ZGraphicGL::drawSplicedQuad(const float* src, const float* dst)
{
    ZTextureSplice scaled[MAX_SPLICES], pieces[MAX_SPLICES];
    const int64_t count = scaledSplices(scaled);
    // clipRect turns the splices into non-overlapping pieces within the picture's size, so no
    // source point is drawn from two pieces.
    const int64_t n = ZTextureSplicer::clipRect(count, scaled, pieces, getWidth(), getHeight());
    // Source triangles (s1, s2, s3) and (s1, s3, s4) onto (d1, d2, d3) and (d1, d3, d4).
    static const int kCorners[2][3] = {{0, 1, 2}, {0, 2, 3}};
    float area[2];
    for (int t = 0; t < 2; ++t) {
        const float* a = src + 2 * kCorners[t][0];
        const float* b = src + 2 * kCorners[t][1];
        const float* c = src + 2 * kCorners[t][2];
        // This is twice the triangle's signed area (a cross product). For a(0,0), b(10,0), c(0,10)
        // it gives 100. The value is passed on to interpolateUV for every clipped point.
        area[t] = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    }
    // Up to 16 triangles of each source triangle per piece, drawn from fixed arrays.
    static float positions[2 * 16 * 3 * 2], texCoords[2 * 16 * 3 * 2];
    ZGLStateCache& cache = ZGLStateCache::get();
    for (int64_t i = 0; i < n; ++i) {
        const ZTextureSplice& piece = pieces[i];
        // Pieces no wider or taller than one unit, or with NaN edges, are skipped.
        if (!(piece.x2 - piece.x1 > 1.0f) || !(piece.y2 - piece.y1 > 1.0f))
            continue;
        int vertices = 0;
        float parts[16][3][2];
        for (int t = 0; t < 2; ++t) {
            // area != area is true only for NaN.
            if (area[t] == 0.0f || area[t] != area[t])
                continue;  // a flat or undefined triangle covers nothing
            const float* a = src + 2 * kCorners[t][0];
            const float* b = src + 2 * kCorners[t][1];
            const float* c = src + 2 * kCorners[t][2];
            // clipTriangle writes the parts of the triangle inside the piece into parts and
            // returns how many there are.
            const int64_t m = ZTextureSplicer::clipTriangle(parts, a[0], a[1], b[0], b[1], c[0], c[1], piece.x1,
                                                            piece.y1, piece.x2, piece.y2);
            for (int64_t k = 0; k < m; ++k) {
                for (int v = 0; v < 3; ++v, ++vertices) {
                    float x = 0.0f, y = 0.0f;
                    // Each clipped point, given in source space, is carried into the destination
                    // by the same source triangle and its matching destination triangle.
                    ZTextureSplicer::interpolateUV(&x, &y, area[t], a, b, c, parts[k][v], dst + 2 * kCorners[t][0],
                                                   dst + 2 * kCorners[t][1], dst + 2 * kCorners[t][2]);
                    positions[vertices * 2] = x;
                    positions[vertices * 2 + 1] = y;
                    // Texture coordinates are the point's offset from the piece's left edge plus
                    // the piece's place in its texture. For example, x 150 on a piece with x1 128
                    // and u 0 gives 22, divided by the scale below.
                    texCoords[vertices * 2] = parts[k][v][0] - piece.x1 + piece.u;
                    texCoords[vertices * 2 + 1] = parts[k][v][1] - piece.y1 + piece.v;
                }
            }
        }
        if (vertices == 0)
            continue;
        // Each piece binds its own texture. The bind sets the scale used just below, so the
        // division has to follow it.
        bindTextureBlended(piece.texture, 1.0f);
        if (cache.currentTexture == ZGLStateCache::NONE)
            continue;
        for (int v = 0; v < vertices; ++v) {
            // Positions are converted to y-up here, after interpolation in game space.
            positions[v * 2 + 1] = cache.viewHeight - positions[v * 2 + 1];
            texCoords[v * 2] /= cache.texCoordScaleX;
            texCoords[v * 2 + 1] /= cache.texCoordScaleY;
        }
        glVertexPointer(2, GL_FLOAT, 0, positions);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        glDrawArrays(GL_TRIANGLES, 0, vertices);
        // The pointers go back to the cache's quad arrays, because the other draws write those
        // arrays and rely on the pointers aiming at them.
        glVertexPointer(2, GL_FLOAT, 0, cache.quadPositions);
        glTexCoordPointer(2, GL_FLOAT, 0, cache.quadTexCoords);
    }
}

void ZGraphicGL::blitSplicedRectFx(float sx1, float sy1, float sx2, float sy2, int32_t x, int32_t y, float angle,
                                   float zoom, bool flipX, bool flipY, float pivotX, float pivotY)
{
    // All four spliced entry points funnel into splicedBlit; the integer forms only widen x and y.
    splicedBlit(false, sx1, sy1, sx2, sy2, float(x), float(y), angle, zoom, 1.0f, flipX, flipY, pivotX, pivotY);
}

void ZGraphicGL::blitSplicedAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int32_t x, int32_t y,
                                        float angle, float zoom, float alpha, bool flipX, bool flipY, float pivotX,
                                        float pivotY)
{
    splicedBlit(true, sx1, sy1, sx2, sy2, float(x), float(y), angle, zoom, alpha, flipX, flipY, pivotX, pivotY);
}

void ZGraphicGL::blitSplicedRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                                    float zoom, bool flipX, bool flipY, float pivotX, float pivotY)
{
    splicedBlit(false, sx1, sy1, sx2, sy2, x, y, angle, zoom, 1.0f, flipX, flipY, pivotX, pivotY);
}

void ZGraphicGL::blitSplicedAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                                         float zoom, float alpha, bool flipX, bool flipY, float pivotX, float pivotY)
{
    splicedBlit(true, sx1, sy1, sx2, sy2, x, y, angle, zoom, alpha, flipX, flipY, pivotX, pivotY);
}

// --- matrix blits ---

void ZGraphicGL::pushAffine(float m11, float m12, float tx, float m21, float m22, float ty)
{
    // The matrix is column-major. A local point (x, -y) maps to GL (m11 x + m12 y + tx, H - (m21 x
    // + m22 y + ty)), which is the game's y-down affine followed by the y flip.
    const float m[16] = {m11, -m21, 0.0f, 0.0f, -m12, m22, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                         tx, ZGLStateCache::get().viewHeight - ty, 0.0f, 1.0f};
    glPushMatrix();
    // The matrix is pushed here, so every caller pops after drawing.
    glMultMatrixf(m);
}

void ZGraphicGL::blitAlphaRectMatrix(float sx1, float sy1, float sx2, float sy2, float m11, float m12, float tx,
                                     float m21, float m22, float ty, float alpha)
{
    // Cut pictures, and a non-positive or NaN alpha, draw nothing.
    if (spliceCount || !(alpha > 0.0f))
        return;
    bindTextureBlended(0, alpha);
    pushAffine(m11, m12, tx, m21, m22, ty);
    // The quad is drawn at the origin with top 0 and bottom -(sy2 - sy1). Under pushAffine this is
    // the source rectangle at 0..w by 0..h in game terms before the matrix.
    drawTexturedQuad(false, false, sx1, sy1, sx2, sy2, 0.0f, 0.0f);
    glPopMatrix();
}

void ZGraphicGL::blitAlphaRectMatrixColours(float sx1, float sy1, float sx2, float sy2, float m11, float m12,
                                            float tx, float m21, float m22, float ty, float alpha,
                                            const float* colour1, const float* colour2, const float* colour3,
                                            const float* colour4)
{
    if (spliceCount || !(alpha > 0.0f))
        return;
    bindTextureBlended(0, alpha);
    pushAffine(m11, m12, tx, m21, m22, ty);
    drawTexturedQuadColours(false, false, colour1, colour2, colour3, colour4, sx1, sy1, sx2, sy2, 0.0f, 0.0f);
    glPopMatrix();
    // The colour array replaced GL's current colour; white must be set again before it is assumed.
    ZGLStateCache::get().colourChanged = true;
}

void ZGraphicGL::blitAlphaQuadMatrix(float sx1, float sy1, float sx2, float sy2, float m11, float m12, float tx,
                                     float m21, float m22, float ty, float p1x, float p1y, float p2x, float p2y,
                                     float p3x, float p3y, float p4x, float p4y, float alpha)
{
    if (spliceCount || !(alpha > 0.0f))
        return;
    bindTextureBlended(0, alpha);
    pushAffine(m11, m12, tx, m21, m22, ty);
    ZGLStateCache& c = ZGLStateCache::get();
    if (c.currentTexture != ZGLStateCache::NONE) {
        const float u1 = sx1 / c.texCoordScaleX, u2 = sx2 / c.texCoordScaleX;
        const float v1 = sy1 / c.texCoordScaleY, v2 = sy2 / c.texCoordScaleY;
        setQuadPositions(c.quadTexCoords, u1, v1, u2, v1, u1, v2, u2, v2);
        // The y values are negated to match pushAffine's local convention, and p3 and p4 swap into
        // strip order. The whole source rectangle maps p1 to (sx1, sy1), p2 to (sx2, sy1), p3 to
        // (sx2, sy2) and p4 to (sx1, sy2).
        setQuadPositions(c.quadPositions, p1x, -p1y, p2x, -p2y, p4x, -p4y, p3x, -p3y);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glPopMatrix();
}

void ZGraphicGL::drawVertexList(ZVertexList* list, float m11, float m12, float tx, float m21, float m22, float ty)
{
    // Like the matrix blits, a list draws nothing on a cut picture.
    const ZVertexListGL* vertices = static_cast<const ZVertexListGL*>(list);
    // A null list or one with no drawable vertices also draws nothing.
    if (!vertices || spliceCount || vertices->getDrawableCount() == 0)
        return;
    bindTextureBlended(0, 1.0f);
    ZGLStateCache& c = ZGLStateCache::get();
    if (c.currentTexture == ZGLStateCache::NONE)
        return;
    // The matrix is pushed only after the texture check, so the early return above leaves the
    // matrix stack untouched.
    pushAffine(m11, m12, tx, m21, m22, ty);
    glVertexPointer(2, GL_FLOAT, 0, vertices->getPositions());
    glTexCoordPointer(2, GL_FLOAT, 0, vertices->getTexCoords());
    glColorPointer(4, GL_FLOAT, 0, vertices->getColours());
    c.gl.enableClientState(GL_COLOR_ARRAY);
    // The list draws as a single triangle strip with its own per-vertex colours.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, vertices->getDrawableCount());
    c.gl.disableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, c.quadPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, c.quadTexCoords);
    glColorPointer(4, GL_FLOAT, 0, c.quadColours);
    glPopMatrix();
    // The colour array left GL's current colour undefined: white is set again before use.
    c.colourChanged = true;
}

// --- mask blit ---

void ZGraphicGL::blitWithMask(ZGraphic* maskPicture, bool flipX, bool flipY, float sx1, float sy1, float sx2,
                              float sy2, float mx1, float my1, float mx2, float my2, float dx1, float dy1, float dx2,
                              float dy2)
{
    ZGLStateCache& c = ZGLStateCache::get();
    ZGraphicGL* mask = static_cast<ZGraphicGL*>(maskPicture);
    // Without multitexturing there is no second unit to cut with, and nothing is drawn.
    if (!mask || !c.hasMultitexture)
        return;
    const TextureSlot& s = textures[0];
    const TextureSlot& m = mask->textures[0];
    if (s.textureId == NONE || m.textureId == NONE)
        return;
    c.forgetBatch();
    // Unit 1 reads its coordinates from here while drawing; unit 0 uses the cache's quad.
    static float maskCoords[8];
    setSlotTexCoords(c.quadTexCoords, s, sx1, sy1, sx2, sy2);
    setSlotTexCoords(maskCoords, m, mx1, my1, mx2, my2);
    setMaskQuadPositions(c.quadPositions, c.viewHeight, flipX, flipY, dx1, dy1, dx2, dy2);

    c.currentTexture = s.textureId;
    c.currentTarget = s.target;
    c.blendSource = blendSource;
    c.blendDest = blendDest;
    c.colourChanged = false;
    // The cache now names this texture, so its scale must be the one a bind would give, or the
    // next blit of this picture would reuse a stale scale.
    c.texCoordScaleX = s.target == GL_TEXTURE_RECTANGLE_ARB ? 1.0f : s.textureWidth / resolutionFactor;
    c.texCoordScaleY = s.target == GL_TEXTURE_RECTANGLE_ARB ? 1.0f : s.textureHeight / resolutionFactor;

    bindMaskUnit(c, GL_TEXTURE0, s, filter, wrap);
    c.gl.enable(GL_BLEND);
    c.gl.blendFunc(blendSource, blendDest);
    // The stored blit colour becomes the current colour. It is white unless setBlitColour changed
    // it.
    c.gl.color4f(blitColour[0], blitColour[1], blitColour[2], blitColour[3]);
    c.gl.disableClientState(GL_COLOR_ARRAY);
    c.gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, c.quadTexCoords);

    // The mask goes on unit 1 with the mask's own filter and wrap. Its coordinate array and
    // pointer apply to unit 1 because bindMaskUnit made that unit client-active.
    bindMaskUnit(c, GL_TEXTURE1, m, mask->filter, mask->wrap);
    c.gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, maskCoords);
    combineWithMaskAlpha();

    // The vertex array is enabled and pointed at the cache's positions explicitly for this draw.
    c.gl.enableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, c.quadPositions);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // Teardown runs while unit 1 is still active. It disables the mask target and its coordinate
    // array and restores modulate, then makes unit 0 active again so later binds and pointers
    // address it.
    c.gl.disable(m.target);
    c.gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glVertexPointer(2, GL_FLOAT, 0, c.quadPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, c.quadTexCoords);
    c.gl.color4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The mask's filter and wrap were set behind the cache's back.
    mask->textures[0].filterDirty = mask->textures[0].wrapDirty = true;
}

// --- untextured primitives ---

void ZGraphicGL::bindUntextured(float r, float g, float b, float a)
{
    // Dropping the texture makes the primitive take only the colour. It blends with this picture's
    // factors, and colourChanged is set because the colour is rarely white.
    ZGLStateCache& c = ZGLStateCache::get();
    c.forgetBatch();
    if (c.currentTexture != ZGLStateCache::NONE)
        c.resetTexture();
    c.gl.enable(GL_BLEND);
    c.setBlend(blendSource, blendDest);
    c.colourChanged = true;
    c.gl.color4f(r, g, b, a);
}

void ZGraphicGL::plotPixel(float x, float y, float r, float g, float b, float a)
{
    if (!(a > 0.0f))
        return;
    bindUntextured(r, g, b, a);
    ZGLStateCache& c = ZGLStateCache::get();
    // The cache's position array serves as scratch, since the vertex pointer already aims at it.
    // Only the first pair is written for a single point.
    c.quadPositions[0] = x;
    c.quadPositions[1] = c.viewHeight - y;
    glDrawArrays(GL_POINTS, 0, 1);
}

void ZGraphicGL::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    if (!(a > 0.0f))
        return;
    bindUntextured(r, g, b, a);
    ZGLStateCache& c = ZGLStateCache::get();
    const float H = c.viewHeight;
    // A line uses the first two position pairs, converted to y-up like every vertex in this file.
    c.quadPositions[0] = x1;
    c.quadPositions[1] = H - y1;
    c.quadPositions[2] = x2;
    c.quadPositions[3] = H - y2;
    glDrawArrays(GL_LINES, 0, 2);
}

void ZGraphicGL::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    if (!(a > 0.0f))
        return;
    bindUntextured(r, g, b, a);
    ZGLStateCache& c = ZGLStateCache::get();
    const float H = c.viewHeight;
    // The corners are already in strip order: (x1, y1), (x2, y1), (x1, y2), (x2, y2).
    setQuadPositions(c.quadPositions, x1, H - y1, x2, H - y1, x1, H - y2, x2, H - y2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void ZGraphicGL::fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                          float g, float b, float a)
{
    if (!(a > 0.0f))
        return;
    bindUntextured(r, g, b, a);
    ZGLStateCache& c = ZGLStateCache::get();
    const float H = c.viewHeight;
    // The corners arrive round the edge, so the fourth goes before the third in strip order.
    setQuadPositions(c.quadPositions, x1, H - y1, x2, H - y2, x4, H - y4, x3, H - y3);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void ZGraphicGL::fillQuadGradient(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                  float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2,
                                  float r3, float g3, float b3, float a3, float r4, float g4, float b4, float a4)
{
    if (!(a1 > 0.0f))
        return;
    bindUntextured(r1, g1, b1, a1);
    ZGLStateCache& c = ZGLStateCache::get();
    const float H = c.viewHeight;
    setQuadPositions(c.quadPositions, x1, H - y1, x2, H - y2, x4, H - y4, x3, H - y3);
    const float colours[16] = {r1, g1, b1, a1, r2, g2, b2, a2, r3, g3, b3, a3, r4, g4, b4, a4};
    for (int i = 0; i < 16; ++i)
        c.quadColours[i] = colours[i];
    // The colour array overrides the current colour set by bindUntextured while it is enabled, and
    // is switched off after the draw.
    glColorPointer(4, GL_FLOAT, 0, c.quadColours);
    c.gl.enableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    c.gl.disableClientState(GL_COLOR_ARRAY);
}

void ZGraphicGL::drawSolidRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    if (!(a > 0.0f))
        return;
    // This is static and uses no picture's state. It always blends by source alpha, whatever
    // factors the last picture set.
    ZGLStateCache& c = ZGLStateCache::get();
    c.forgetBatch();
    if (c.currentTexture != ZGLStateCache::NONE)
        c.resetTexture();
    c.gl.enable(GL_BLEND);
    c.setBlend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    c.colourChanged = true;
    c.gl.color4f(r, g, b, a);
    const float H = c.viewHeight;
    // The same strip layout as fillRect, with y converted by the cache's view height.
    setQuadPositions(c.quadPositions, x1, H - y1, x2, H - y1, x1, H - y2, x2, H - y2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
