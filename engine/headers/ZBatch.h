// ZBatch: many small primitives of one picture (quads from source rectangles with flips,
// rotation, zoom and alpha; filled rectangles and triangles; perspective triangles) collected
// into vertex arrays and drawn with one call per kind, plus a 3-D triangle mesh kept in a
// buffer object where the driver offers them. Made by ZFactory::createBatch; every live batch
// is in one list so that the window can free their buffers before its context goes.
// Coordinates are game pixels (y down), sources are picture units, angles degrees.
#pragma once

#include <cstdint>

#include "ZObjectBase.h"

class ZGraphic;

class ZBatch : public ZObjectListable {
public:
    // Room for that many quads (six vertices each).
    virtual bool allocateQuads(int64_t quads) = 0;
    // Mode 0 or 1: arrays for quads and triangles; mode 2: a mesh. Any other mode, or a count
    // too small for one primitive or too large to hold, answers false and keeps the arrays.
    virtual bool allocateVertices(int64_t vertices, int64_t mode) = 0;
    virtual void freeBuffers() = 0;
    virtual void beginBatch(ZGraphic* picture) = 0;
    // A batch whose quads replace what lies under them (no blending), for art without
    // transparency; ended like any other.
    virtual void beginOpaqueBatch(ZGraphic* picture) = 0;
    // The picture of the batch under way; null when none could begin (no arrays).
    virtual ZGraphic* getPicture() = 0;
    virtual void endBatch() = 0;
    virtual void fillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                              float a) = 0;
    virtual void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void blitRect(float sx1, float sy1, float sx2, float sy2, float x, float y, bool flipX, bool flipY) = 0;
    virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle, float zoom,
                                 float alpha, bool flipX, bool flipY, float pivotX, float pivotY) = 0;
    virtual void blitAlphaRectFxZoomXY(float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                                       float zoomX, float zoomY, float alpha, bool flipX, bool flipY, float pivotX,
                                       float pivotY) = 0;
    virtual void blitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float x, float y, float zoom,
                                   float alpha, float pivotX, float pivotY) = 0;
    virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                   float sy4, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                   float y4) = 0;
    virtual void blitPerspectiveTriangle(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float x1,
                                         float y1, float z1, float w1, float x2, float y2, float z2, float w2,
                                         float x3, float y3, float z3, float w3) = 0;
    virtual void blitPerspectiveTriangleShaded(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                               float x1, float y1, float z1, float w1, float s1, float x2, float y2,
                                               float z2, float w2, float s2, float x3, float y3, float z3, float w3,
                                               float s3) = 0;
    virtual void blitPerspectiveTriangleColours(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                                float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                                                float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                                                float x3, float y3, float z3, float w3, float r3, float g3,
                                                float b3) = 0;
    virtual void beginVertexEdit() = 0;
    virtual void setVertex3D(int64_t index, float x, float y, float z, float nx, float ny, float nz, float u,
                             float v) = 0;
    virtual void endVertexEdit() = 0;
    virtual void drawTriangles3D(int32_t first, int32_t count, ZGraphic* picture) = 0;
    virtual int64_t reserved() = 0;
};
