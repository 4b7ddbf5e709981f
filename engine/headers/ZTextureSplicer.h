// ZTextureSplicer: cuts a picture too large for one texture into at most 16 pieces (splices)
// on at most 8 textures of 512 x 512 texels, and the geometry that draws such a picture: the
// piece walk over a source rectangle, non-overlapping tiling, triangle clipping and the
// mapping of a point between triangles. Pieces that meet in the image get a copy of their
// neighbour's edge row or column beside them in the texture, so linear filtering shows no
// seam. Free functions over one module state in fixed pools; nothing allocates and nothing is
// reentrant (main thread only).
#pragma once

#include <cstdint>

#include "ZGraphic.h"

namespace ZTextureSplicer {

enum { TEXTURE_SIDE = 512, MAX_TEXTURES = 8, MAX_IMAGE_NODES = 32, MAX_FREE_NODES = 40, MAX_SPLICES = 16 };

struct ImageNode {
    bool split;
    int64_t child1, child2;
    int64_t x1, y1, x2, y2;
    bool placed;
    bool top, bottom, left, right;  // the edge wants a one-texel copy beside it
};

struct FreeNode {
    bool split;
    int64_t child1, child2;
    int64_t x1, y1, x2, y2;
    int64_t texture;
    bool used;
};

struct TextureEntry {
    bool used;
    int64_t rootNode;
};

struct State {
    const char* lastError;
    int64_t imageWidth, imageHeight;
    ImageNode imageNodes[MAX_IMAGE_NODES];
    int64_t imageNodeCount;
    TextureEntry textures[MAX_TEXTURES];
    int64_t textureCount;
    FreeNode freeNodes[MAX_FREE_NODES];
    int64_t freeNodeCount;
    ZTextureSplice splices[MAX_SPLICES + 1];  // the last stays zero: the end mark
    int64_t spliceCount;
};

// The module state, for the picture module's tests.
const State& state();

// The splices of a width x height picture: a fixed layout for 800 x 600 and 1024 x 768, else
// a packed one; one splice of the whole picture in texture 0 when packing fails; 0 for a
// picture without pixels. At most `capacity` records are written to out, the count first;
// the all-zero end record follows only when there is room for it.
int64_t getSplices(int64_t width, int64_t height, ZTextureSplice* out, int64_t capacity);
bool pack(int64_t width, int64_t height);

// The non-overlapping pieces covering (0, 0)-(width, height); out holds at least `count`.
int64_t clipRect(int64_t count, const ZTextureSplice* splices, ZTextureSplice* out, float width, float height);
// The parts of a triangle inside the rectangle, as up to 16 triangles of 3 points (x, y) each.
int64_t clipTriangle(float out[16][3][2], float x0, float y0, float x1, float y1, float x2, float y2, float rx1,
                     float ry1, float rx2, float ry2);
// Maps p from triangle (a, b, c) into (A, B, C); area is cross(b - a, c - a) and must not be 0.
void interpolateUV(float* outX, float* outY, float area, const float* a, const float* b, const float* c,
                   const float* p, const float* A, const float* B, const float* C);

// One piece of a walk: its top-left and size, the splice it comes from and its texel position.
struct Piece {
    float x, y, w, h;
    const ZTextureSplice* splice;
    float u, v;
};
typedef void (*PieceVisitor)(const Piece& piece, void* context);
// Covers [x0, x1) x [y0, y1) with pieces of the splices, each splice used at most once, so
// overlap rows and edge copies are drawn once. With clamp, pieces end at the rectangle.
void walkPieces(int64_t count, const ZTextureSplice* splices, float x0, float y0, float x1, float y1, bool clamp,
                PieceVisitor visit, void* context);

// The packer's steps, public for their tests.
int64_t setError(const char* text);
void reset();
bool beginImage(int64_t width, int64_t height);
bool addTexture();
int64_t findLargestFreeNode();
bool splitImageNode(int64_t node, int64_t w, int64_t h);
bool splitFreeNode(int64_t node, int64_t w, int64_t h);
void padPieceSize(const FreeNode* f, const ImageNode* p, int64_t* w, int64_t* h);
int compareSize(int64_t w1, int64_t h1, int64_t w2, int64_t h2);
int64_t nodeArea(const ImageNode* node);
int64_t nodeArea(const FreeNode* node);
bool addSplice(float x1, float y1, float x2, float y2, int64_t texture, float u, float v);

}  // namespace ZTextureSplicer
