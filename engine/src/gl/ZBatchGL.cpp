// ZBatchGL: collecting quads and triangles into the batch's arrays (drawing and reopening on
// its own when they are full or the other kind is pending), drawing them with one call per
// kind, and the 3-D mesh with its buffer object. Counts and indices are checked against the
// capacity, and the state cache forgets a batch whose arrays are freed.
#define GL_GLEXT_PROTOTYPES 1

#include "ZBatchGL.h"

#include <cmath>
#include <cstdint>

#include "ZGLStateCache.h"
#include "ZGraphicGL.h"
#include "ZLog.h"

#include <GL/glext.h>
#include "ZGLRecord.h"

#ifndef GL_TEXTURE_RECTANGLE_ARB
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

namespace {

inline float absf(float v)
{
    return v < 0.0f ? -v : v;
}

}  // namespace

ZList<ZBatchGL>& ZBatchGL::list()
{
    // Every live batch registers here. A function-local static is built on first use, so batches
    // made during static initialisation still find it.
    static ZList<ZBatchGL> batches;
    return batches;
}

ZBatchGL::ZBatchGL()
{
    list().append(this);
}

ZBatchGL::~ZBatchGL()
{
    freeBuffers();
    list().remove(this);
}

void ZBatchGL::freeAll()
{
    // The batches stay listed with their arrays gone. Each must be allocated again before it can
    // draw.
    for (ZBatchGL* b = list().getFirst(); b; b = ZList<ZBatchGL>::nextOf(b))
        b->freeBuffers();
}

bool ZBatchGL::allocateQuads(int64_t quads)
{
    // Six vertex slots are reserved per quad, while addQuad uses four. For example, 100 quads give
    // 600 vertices, which hold 150 quads or 200 triangles.
    if (quads <= 0 || quads > MAX_VERTICES / 6) {
        ZLog::write("OpenGL: batch of %lld quads refused", static_cast<long long>(quads));
        return false;
    }
    return allocateVertices(quads * 6, 1);
}

bool ZBatchGL::allocateVertices(int64_t vertices, int64_t mode)
{
    // Modes 0 and 1 both get the 2-D arrays, and mode 2 gets the 3-D mesh.
    if (mode < 0 || mode > 2)
        return false;
    // Every add needs room for a whole quad, so fewer vertices could never hold one.
    const int64_t minimum = mode == 2 ? 1 : 4;
    if (vertices < minimum || vertices > MAX_VERTICES) {
        ZLog::write("OpenGL: batch of %lld vertices refused", static_cast<long long>(vertices));
        return false;
    }
    freeBuffers();
    capacity = vertices;
    quadVertices = triangleVertices = 0;
    if (mode != 2) {
        // Positions take four floats per vertex because triangles store x, y, z, w. Quads store
        // only x and y, two floats apart, in the same array. Colours take four floats per vertex
        // and texture coordinates two.
        positions = new float[size_t(vertices) * 4];
        texCoords = new float[size_t(vertices) * 2];
        colours = new float[size_t(vertices) * 4];
    } else {
        // The mesh holds eight zeroed floats per vertex: position, normal and texture coordinate.
        // A GL buffer is named only when vertex buffers exist; otherwise the mesh is drawn from
        // client memory.
        mesh = new float[size_t(vertices) * 8]();
        if (ZGLStateCache::get().hasVertexBuffers) {
            GLuint name = 0;
            glGenBuffers(1, &name);
            buffer = name;
        }
    }
    return true;
}

void ZBatchGL::freeBuffers()
{
    ZGLStateCache& c = ZGLStateCache::get();
    // The cache must not keep pointing GL at arrays that are gone.
    if (c.currentBatch == this)
        c.forgetBatch();
    // freeBuffers may run again on an already freed batch, because it resets every pointer and
    // name it releases.
    if (buffer != NONE) {
        if (c.hasVertexBuffers) {
            GLuint name = buffer;
            glDeleteBuffers(1, &name);
        }
        buffer = NONE;
    }
    delete[] positions;
    delete[] texCoords;
    delete[] colours;
    delete[] mesh;
    positions = texCoords = colours = mesh = nullptr;
    // Dropping the picture and the active flag means the batch must be begun again before any add.
    picture = nullptr;
    active = editing = false;
    quadVertices = triangleVertices = 0;
}

void ZBatchGL::beginBatch(ZGraphic* p)
{
    begin(p, false);
}

void ZBatchGL::beginOpaqueBatch(ZGraphic* p)
{
    begin(p, true);
}

void ZBatchGL::begin(ZGraphic* p, bool withoutBlending)
{
    // A batch that has not been allocated, or a mesh batch, has no positions, so begin leaves it
    // inactive and every add refuses.
    if (!p || !positions)
        return;
    opaque = withoutBlending;
    picture = static_cast<ZGraphicGL*>(p);
    const ZGraphicGL::TextureSlot& s = picture->getSlot(0);
    const float f = picture->getResolutionFactor();
    // texScale turns source pixels into texture coordinates, u = sx / (textureWidth / f). For
    // example, a 256-wide texture at factor 1 maps sx 64 to u 0.25. Rectangle textures give u = sx
    // * f.
    if (s.target == GL_TEXTURE_2D) {
        texScaleX = s.textureWidth / f;
        texScaleY = s.textureHeight / f;
    } else {
        // Rectangle textures take texel coordinates.
        texScaleX = texScaleY = 1.0f / f;
    }
    quadVertices = triangleVertices = 0;
    active = true;
}

ZGraphic* ZBatchGL::getPicture()
{
    return picture;
}

void ZBatchGL::endBatch()
{
    // With nothing pending, GL is not touched and the batch stays active.
    if (!active || (quadVertices == 0 && triangleVertices == 0))
        return;
    ZGLStateCache& c = ZGLStateCache::get();
    if (picture->isRenderTarget() && c.renderTarget == picture) {
        // A target's own picture is not drawn into itself.
        quadVertices = triangleVertices = 0;
        active = false;
        return;
    }
    // Binding forgets whatever batch the cache names; this batch's arrays are put back after.
    const bool installed = c.currentBatch == this;
    c.currentBatch = nullptr;
    if (opaque)
        picture->bindTextureOpaque(0);
    else
        picture->bindTextureBlended(0, 1.0f);
    // Texture coordinate and colour pointers are set only when another batch, or none, was
    // installed. The vertex pointer is set below for each kind, because quads read two components
    // and triangles four from the same array.
    if (!installed) {
        c.gl.enableClientState(GL_COLOR_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        glColorPointer(4, GL_FLOAT, 0, colours);
    }
    c.currentBatch = this;
    // Colours now come from the array, so the cache must not assume its last colour is still
    // current.
    c.colourChanged = true;
    if (quadVertices > 0) {
        // Quads draw before triangles. makeRoom keeps only one kind pending at a time, so draw
        // order matches add order.
        glVertexPointer(2, GL_FLOAT, 0, positions);
        glDrawArrays(GL_QUADS, 0, GLsizei(quadVertices));
        quadVertices = 0;
    }
    if (triangleVertices > 0) {
        glVertexPointer(4, GL_FLOAT, 0, positions);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(triangleVertices));
        triangleVertices = 0;
    }
    active = false;
}

// Draws and reopens when the other kind is pending or the arrays are full.
bool ZBatchGL::makeRoom(bool quad)
{
    if (!active || !positions)
        return false;
    const int64_t need = quad ? 4 : 3;
    const int64_t pending = quad ? quadVertices : triangleVertices;
    const int64_t other = quad ? triangleVertices : quadVertices;
    // For example, with capacity 600, 598 quad vertices pending and a quad needing 4, the total is
    // 602, so the batch draws and reopens. Adding a quad while triangles are pending also draws
    // them first.
    if (other > 0 || pending + need > capacity) {
        ZGraphicGL* p = picture;
        endBatch();
        begin(p, opaque);
    }
    // This answers false when the batch cannot be reopened, so the caller adds nothing.
    return active && (quad ? quadVertices : triangleVertices) + need <= capacity;
}

void ZBatchGL::blitColour(float alpha, float* out) const
{
    // The picture's blit colour tints every vertex, and its alpha is multiplied by the caller's
    // alpha.
    if (picture->isBlitColourOn()) {
        const float* b = picture->getBlitColour();
        out[0] = b[0];
        out[1] = b[1];
        out[2] = b[2];
        out[3] = b[3] * alpha;
    } else {
        out[0] = out[1] = out[2] = 1.0f;
        out[3] = alpha;
    }
}

void ZBatchGL::addQuad(const float* xy, const float* uv, const float* rgba)
{
    // The caller must have called makeRoom. Quad positions sit two floats per vertex, so a quad
    // writes eight position floats and sixteen colour floats.
    float* p = positions + quadVertices * 2;
    float* t = texCoords + quadVertices * 2;
    float* c = colours + quadVertices * 4;
    for (int i = 0; i < 8; ++i) {
        p[i] = xy[i];
        t[i] = uv[i];
    }
    for (int v = 0; v < 4; ++v)
        for (int k = 0; k < 4; ++k)
            c[v * 4 + k] = rgba[v * 4 + k];
    quadVertices += 4;
}

void ZBatchGL::addTriangle(const float* xyzw, const float* uv, const float* rgba)
{
    // Triangle positions sit four floats per vertex: x, y, z, w.
    float* p = positions + triangleVertices * 4;
    float* t = texCoords + triangleVertices * 2;
    float* c = colours + triangleVertices * 4;
    for (int i = 0; i < 12; ++i)
        p[i] = xyzw[i];
    for (int i = 0; i < 6; ++i)
        t[i] = uv[i];
    for (int i = 0; i < 12; ++i)
        c[i] = rgba[i];
    triangleVertices += 3;
}

void ZBatchGL::fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                            float a)
{
    if (!makeRoom(false))
        return;
    // y is flipped because GL counts up from the bottom while callers count down from the top. For
    // example, with viewHeight 480, y 0 becomes 480.
    const float H = ZGLStateCache::get().viewHeight;
    const float xyzw[12] = {x1, H - y1, 0, 1, x2, H - y2, 0, 1, x3, H - y3, 0, 1};
    const float uv[6] = {};
    const float rgba[12] = {r, g, b, a, r, g, b, a, r, g, b, a};
    addTriangle(xyzw, uv, rgba);
}

void ZBatchGL::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    if (!makeRoom(true))
        return;
    const float H = ZGLStateCache::get().viewHeight;
    const float xy[8] = {x1, H - y1, x2, H - y1, x2, H - y2, x1, H - y2};
    const float uv[8] = {};
    const float rgba[16] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
    addQuad(xy, uv, rgba);
}

void ZBatchGL::blitRect(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX, bool flipY)
{
    if (!makeRoom(true))
        return;
    const float H = ZGLStateCache::get().viewHeight;
    const float w = sx2 - sx1, h = sy2 - sy1;
    // Corners go top-left, top-right, bottom-right, bottom-left, and the texture coordinates
    // follow the same order.
    const float xy[8] = {x, H - y, x + w, H - y, x + w, H - y - h, x, H - y - h};
    float ul = sx1 / texScaleX, ur = sx2 / texScaleX, vt = sy1 / texScaleY, vb = sy2 / texScaleY;
    if (flipX) {
        const float t = ul;
        ul = ur;
        ur = t;
    }
    if (flipY) {
        const float t = vt;
        vt = vb;
        vb = t;
    }
    const float uv[8] = {ul, vt, ur, vt, ur, vb, ul, vb};
    float c[4];
    blitColour(1.0f, c);
    const float rgba[16] = {c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3],
                            c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]};
    addQuad(xy, uv, rgba);
}

void ZBatchGL::zoomedQuad(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoomX,
                          float zoomY, float alpha, bool flipX, bool flipY, float pivotX, float pivotY)
{
    if (!makeRoom(true))
        return;
    const float H = ZGLStateCache::get().viewHeight;
    const float w = sx2 - sx1, h = sy2 - sy1;
    // Zoom keeps the centre plus the pivot fixed. For example, w 100, pivot 0 and zoom 2 give left
    // x - 50 and right x + 150, so the centre stays at x + 50.
    const float left = x + (w / 2.0f + pivotX) * (1.0f - zoomX);
    const float top = y + (h / 2.0f + pivotY) * (1.0f - zoomY);
    const float right = left + w * zoomX, bottom = top + h * zoomY;
    float xy[8] = {left, H - top, right, H - top, right, H - bottom, left, H - bottom};
    if (angle != 0.0f) {
        // Degrees become radians. Each corner turns about the quad's centre in GL's upward y, so a
        // positive angle turns counter-clockwise on screen.
        const float a = angle * 3.1415927f / 180.0f;
        const float cs = std::cos(a), sn = std::sin(a);
        const float cx = (left + right) / 2.0f, cy = ((H - top) + (H - bottom)) / 2.0f;
        for (int i = 0; i < 4; ++i) {
            const float dx = xy[i * 2] - cx, dy = xy[i * 2 + 1] - cy;
            xy[i * 2] = cx + dx * cs - dy * sn;
            xy[i * 2 + 1] = cy + dx * sn + dy * cs;
        }
    }
    float ul = sx1 / texScaleX, ur = sx2 / texScaleX, vt = sy1 / texScaleY, vb = sy2 / texScaleY;
    if (flipX) {
        const float t = ul;
        ul = ur;
        ur = t;
    }
    if (flipY) {
        const float t = vt;
        vt = vb;
        vb = t;
    }
    const float uv[8] = {ul, vt, ur, vt, ur, vb, ul, vb};
    float c[4];
    blitColour(alpha, c);
    const float rgba[16] = {c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3],
                            c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]};
    addQuad(xy, uv, rgba);
}

void ZBatchGL::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                               float alpha, bool flipX, bool flipY, float pivotX, float pivotY)
{
    // A negated comparison also rejects NaN, so a zero, negative or undefined zoom or alpha draws
    // nothing.
    if (!(zoom > 0.0f) || !(alpha > 0.0f))
        return;
    zoomedQuad(sx1, sy1, sx2, sy2, x, y, angle, zoom, zoom, alpha, flipX, flipY, pivotX, pivotY);
}

void ZBatchGL::blitAlphaRectFxZoomXY(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                                     float zoomX, float zoomY, float alpha, bool flipX, bool flipY, float pivotX,
                                     float pivotY)
{
    if (!(zoomX > 0.0f) || !(zoomY > 0.0f) || !(alpha > 0.0f))
        return;
    zoomedQuad(sx1, sy1, sx2, sy2, x, y, angle, zoomX, zoomY, alpha, flipX, flipY, pivotX, pivotY);
}

void ZBatchGL::blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float x, float y, float zoom,
                                 float alpha, float pivotX, float pivotY)
{
    if (!(zoom > 0.0f) || !(alpha > 0.0f))
        return;
    zoomedQuad(sx1, sy1, sx2, sy2, x, y, 0.0f, zoom, zoom, alpha, false, false, pivotX, pivotY);
}

void ZBatchGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                 float sy4, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                 float y4)
{
    if (!makeRoom(true))
        return;
    const float H = ZGLStateCache::get().viewHeight;
    const float xy[8] = {x1, H - y1, x2, H - y2, x3, H - y3, x4, H - y4};
    // Each source corner maps to the destination corner of the same number, so any four-sided
    // shape can be filled.
    const float uv[8] = {sx1 / texScaleX, sy1 / texScaleY, sx2 / texScaleX, sy2 / texScaleY,
                         sx3 / texScaleX, sy3 / texScaleY, sx4 / texScaleX, sy4 / texScaleY};
    float c[4];
    blitColour(1.0f, c);
    const float rgba[16] = {c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3],
                            c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]};
    addQuad(xy, uv, rgba);
}

// One perspective triangle: src holds three (sx, sy), xyzw three (x, y, z, w) in game terms.
void ZBatchGL::perspective(const float* src, const float* xyzw, const float* rgba)
{
    if (!makeRoom(false))
        return;
    const float H = ZGLStateCache::get().viewHeight;
    float p[12], uv[6];
    for (int i = 0; i < 3; ++i) {
        // x, y and depth are multiplied by |w| and w is stored, so GL's division by w gives back
        // the given position while texture coordinates are interpolated with perspective. For
        // example, x 10 with w 2 is stored as 20 and drawn at 10. Depth is turned to 1 - z.
        const float w = absf(xyzw[i * 4 + 3]);
        p[i * 4] = xyzw[i * 4] * w;
        p[i * 4 + 1] = (H - xyzw[i * 4 + 1]) * w;
        p[i * 4 + 2] = (1.0f - xyzw[i * 4 + 2]) * w;
        p[i * 4 + 3] = w;
        uv[i * 2] = src[i * 2] / texScaleX;
        uv[i * 2 + 1] = src[i * 2 + 1] / texScaleY;
    }
    addTriangle(p, uv, rgba);
}

void ZBatchGL::blitPerspectiveTriangle(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1,
                                       float y1, float z1, float w1, float x2, float y2, float z2, float w2,
                                       float x3, float y3, float z3, float w3)
{
    if (!active)
        return;
    const float src[6] = {sx1, sy1, sx2, sy2, sx3, sy3};
    const float xyzw[12] = {x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3};
    float c[4];
    blitColour(1.0f, c);
    const float rgba[12] = {c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3], c[0], c[1], c[2], c[3]};
    perspective(src, xyzw, rgba);
}

void ZBatchGL::blitPerspectiveTriangleShaded(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                             float x1, float y1, float z1, float w1, float s1, float x2, float y2,
                                             float z2, float w2, float s2, float x3, float y3, float z3, float w3,
                                             float s3)
{
    if (!active)
        return;
    const float src[6] = {sx1, sy1, sx2, sy2, sx3, sy3};
    const float xyzw[12] = {x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3};
    float c[4];
    blitColour(1.0f, c);
    // Each vertex's shade scales only red, green and blue; alpha stays that of the blit colour.
    const float rgba[12] = {c[0] * s1, c[1] * s1, c[2] * s1, c[3], c[0] * s2, c[1] * s2,
                            c[2] * s2, c[3],      c[0] * s3, c[1] * s3, c[2] * s3, c[3]};
    perspective(src, xyzw, rgba);
}

void ZBatchGL::blitPerspectiveTriangleColours(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                              float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                                              float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                                              float x3, float y3, float z3, float w3, float r3, float g3, float b3)
{
    if (!active)
        return;
    const float src[6] = {sx1, sy1, sx2, sy2, sx3, sy3};
    const float xyzw[12] = {x1, y1, z1, w1, x2, y2, z2, w2, x3, y3, z3, w3};
    float c[4];
    blitColour(1.0f, c);
    const float rgba[12] = {c[0] * r1, c[1] * g1, c[2] * b1, c[3], c[0] * r2, c[1] * g2,
                            c[2] * b2, c[3],      c[0] * r3, c[1] * g3, c[2] * b3, c[3]};
    perspective(src, xyzw, rgba);
}

void ZBatchGL::beginVertexEdit()
{
    // Only a mesh batch can be edited.
    if (mesh)
        editing = true;
}

void ZBatchGL::setVertex3D(int64_t index, float x, float y, float z, float nx, float ny, float nz, float u, float v)
{
    // Writes go to the mesh in memory; an index outside 0 to capacity - 1 is ignored.
    if (!editing || !mesh || index < 0 || index >= capacity)
        return;
    float* m = mesh + size_t(index) * 8;
    const float values[8] = {x, y, z, nx, ny, nz, u, v};
    for (int i = 0; i < 8; ++i)
        m[i] = values[i];
}

void ZBatchGL::endVertexEdit()
{
    if (editing && buffer != NONE && mesh) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // The whole mesh is uploaded at 32 bytes (eight floats) per vertex. Without a buffer, the
        // mesh is read straight from memory when drawn.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity * 32), mesh, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    editing = false;
}

void ZBatchGL::drawTriangles3D(int32_t first, int32_t count, ZGraphic* p)
{
    // The range must lie inside the mesh, or GL would read past its end.
    if (!mesh || first < 0 || count <= 0 || int64_t(first) + count > capacity)
        return;
    ZGLStateCache& c = ZGLStateCache::get();
    // As in endBatch, the cache's batch is cleared before binding and this batch is named after
    // it.
    c.currentBatch = nullptr;
    if (p)
        static_cast<ZGraphicGL*>(p)->bindTextureBlended(0, 1.0f);
    c.currentBatch = this;
    c.colourChanged = true;
    const bool useBuffer = buffer != NONE;
    const char* base = reinterpret_cast<const char*>(mesh);
    if (useBuffer) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // With the buffer bound, the pointers become byte offsets into it: 0 for position, 12 for
        // the normal and 24 for the texture coordinate.
        base = nullptr;
    }
    glVertexPointer(3, GL_FLOAT, 32, base);
    glNormalPointer(GL_FLOAT, 32, base + 12);
    glEnableClientState(GL_NORMAL_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 32, base + 24);
    // With the colour array off, every vertex takes GL's current colour.
    c.gl.disableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_TRIANGLES, first, count);
    glDisableClientState(GL_NORMAL_ARRAY);
    if (useBuffer)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The pointers name the mesh layout: the next 2-D draw, of a batch or a picture, must set
    // its own arrays again.
    c.forgetBatch();
}
