// ZBatchGL: the batch on GL client arrays. Quads keep 2 position floats a vertex and draw as
// GL_QUADS, triangles 4 (homogeneous) and draw as GL_TRIANGLES; the two kinds are never
// pending together. The mesh is 8 floats a vertex (position, normal, texture coordinate).
#pragma once

#include <cstdint>

#include "ZBatch.h"
#include "ZList.h"

// Declares a batch that gathers 2D quads and perspective triangles into arrays it owns, plus a
// separate 3D mesh, for drawing through GL client arrays. allocateQuads or allocateVertices size
// the arrays, and freeBuffers releases them. A begin call takes the picture to draw, then fill and
// blit calls add vertices until endBatch. The mesh is filled between beginVertexEdit and
// endVertexEdit through setVertex3D, and drawTriangles3D draws a range of it. The static list()
// gathers batches for freeAll.
class ZGraphicGL;

class ZBatchGL : public ZBatch {
public:
    // The value buffer holds until one is assigned.
    static constexpr uint32_t NONE = 0xFFFFFFFFu;
    // Larger batches are refused: 4M vertices is 160 MB of arrays.
    enum : int64_t { MAX_VERTICES = 1 << 22 };

    ZBatchGL();
    ~ZBatchGL() override;
    // Copying is deleted because a copy would hold the same raw array pointers and buffer id as
    // the original.
    ZBatchGL(const ZBatchGL&) = delete;
    ZBatchGL& operator=(const ZBatchGL&) = delete;

    bool allocateQuads(int64_t quads) override;
    bool allocateVertices(int64_t vertices, int64_t mode) override;
    void freeBuffers() override;
    void beginBatch(ZGraphic* picture) override;
    void beginOpaqueBatch(ZGraphic* picture) override;
    ZGraphic* getPicture() override;
    void endBatch() override;
    void fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                      float a) override;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void blitRect(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX, bool flipY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                         float alpha, bool flipX, bool flipY, float pivotX, float pivotY) override;
    void blitAlphaRectFxZoomXY(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoomX,
                               float zoomY, float alpha, bool flipX, bool flipY, float pivotX, float pivotY) override;
    void blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float x, float y, float zoom, float alpha,
                           float pivotX, float pivotY) override;
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                           float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override;
    void blitPerspectiveTriangle(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1, float y1,
                                 float z1, float w1, float x2, float y2, float z2, float w2, float x3, float y3,
                                 float z3, float w3) override;
    void blitPerspectiveTriangleShaded(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1,
                                       float y1, float z1, float w1, float s1, float x2, float y2, float z2, float w2,
                                       float s2, float x3, float y3, float z3, float w3, float s3) override;
    void blitPerspectiveTriangleColours(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1,
                                        float y1, float z1, float w1, float r1, float g1, float b1, float x2,
                                        float y2, float z2, float w2, float r2, float g2, float b2, float x3,
                                        float y3, float z3, float w3, float r3, float g3, float b3) override;
    void beginVertexEdit() override;
    void setVertex3D(int64_t index, float x, float y, float z, float nx, float ny, float nz, float u,
                     float v) override;
    void endVertexEdit() override;
    void drawTriangles3D(int32_t first, int32_t count, ZGraphic* picture) override;
    int64_t reserved() override { return 0; }

    static void freeAll();
    // Has an empty body: a batch keeps no per-frame work to finish.
    static void endFrame() {}
    static ZList<ZBatchGL>& list();

    // For tests.
    int64_t getCapacity() const { return capacity; }
    int64_t getQuadVertices() const { return quadVertices; }
    int64_t getTriangleVertices() const { return triangleVertices; }
    bool isActive() const { return active; }
    bool isOpaque() const { return opaque; }
    const float* getPositions() const { return positions; }
    const float* getTexCoords() const { return texCoords; }
    const float* getColours() const { return colours; }
    uint32_t getBuffer() const { return buffer; }

private:
    void begin(ZGraphic* picture, bool opaque);
    // The quad argument names the kind about to be added. Quads and triangles are never pending
    // together, and they lay out positions differently, so room depends on which kind is asked
    // for.
    bool makeRoom(bool quad);
    void blitColour(float alpha, float* out) const;
    void addQuad(const float* xy, const float* uv, const float* rgba);
    void addTriangle(const float* xyzw, const float* uv, const float* rgba);
    // Its parameters match blitAlphaRectFxZoomXY. blitAlphaRectFx (one zoom) and blitAlphaRectZoom
    // (no angle or flips) take subsets of them.
    void zoomedQuad(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoomX,
                    float zoomY, float alpha, bool flipX, bool flipY, float pivotX, float pivotY);
    void perspective(const float* src, const float* xyzw, const float* rgba);

    int64_t capacity = 0;
    float* positions = nullptr;
    float* texCoords = nullptr;
    float* colours = nullptr;
    // Holds 8 floats per vertex, which match setVertex3D's arguments in order: x y z, nx ny nz, u
    // v. So vertex i starts at float 8*i, for example vertex 3 at float 24.
    float* mesh = nullptr;
    bool active = false;
    bool opaque = false;
    bool editing = false;
    uint32_t buffer = NONE;
    ZGraphicGL* picture = nullptr;
    float texScaleX = 1.0f, texScaleY = 1.0f;
    // Vertex counts of the pending kind, with at most one of them non-zero. A quad adds 4 vertices
    // and so 8 position floats. A triangle adds 3 vertices and 12 position floats, since it keeps
    // 4 floats per vertex.
    int64_t quadVertices = 0;
    int64_t triangleVertices = 0;
};
