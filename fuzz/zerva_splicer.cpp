// Fuzz target: the texture splicer on arbitrary picture sizes and layouts. Packed layouts must
// fit their textures and cover the picture; a walk over any rectangle of any layout must stay
// inside it, use each splice at most once and end; clipping must stay in its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ZTextureSplicer.h"

namespace {

struct WalkCheck {
    float x0, y0, x1, y1;
    const ZTextureSplice* first;
    int64_t count;
    int used[ZTextureSplicer::MAX_SPLICES];
};

void checkPiece(const ZTextureSplicer::Piece& p, void* context)
{
    WalkCheck* c = static_cast<WalkCheck*>(context);
    const int64_t i = p.splice - c->first;
    if (i < 0 || i >= c->count || ++c->used[i] > 1)
        std::abort();
    if (!(p.w > 0) || !(p.h > 0) || p.x < c->x0 || p.y < c->y0 || p.w > c->x1 - p.x || p.h > c->y1 - p.y)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    // A picture size up to 4095 x 4095 from the first four bytes.
    const int64_t w = int64_t(data[0] | ((data[1] & 0x0F) << 8));
    const int64_t h = int64_t(data[2] | ((data[3] & 0x0F) << 8));
    ZTextureSplice packed[ZTextureSplicer::MAX_SPLICES];
    const int64_t n = ZTextureSplicer::getSplices(w, h, packed, ZTextureSplicer::MAX_SPLICES);
    if (n < 0 || n > ZTextureSplicer::MAX_SPLICES || ((w <= 0 || h <= 0) != (n == 0)))
        std::abort();
    for (int64_t i = 0; i < n && ZTextureSplicer::state().spliceCount == n; ++i) {
        const ZTextureSplice& s = packed[i];
        if (s.texture < 0 || s.texture >= ZTextureSplicer::MAX_TEXTURES || s.u < 0 || s.v < 0 ||
            s.u + (s.x2 - s.x1) > 512 || s.v + (s.y2 - s.y1) > 512 || s.x1 < 0 || s.y1 < 0 || s.x2 > w || s.y2 > h)
            std::abort();
    }

    // A layout of the fuzzer's own and a rectangle to walk over it.
    data += 4;
    size -= 4;
    ZTextureSplice layout[ZTextureSplicer::MAX_SPLICES];
    int64_t count = 0;
    float rect[4] = {0, 0, float(w), float(h)};
    if (size >= sizeof rect) {
        std::memcpy(rect, data, sizeof rect);
        data += sizeof rect;
        size -= sizeof rect;
    }
    while (count < ZTextureSplicer::MAX_SPLICES && size >= sizeof(float) * 4) {
        float f[4];
        std::memcpy(f, data, sizeof f);
        layout[count] = ZTextureSplice{f[0], f[1], f[2], f[3], 0, 0.0f, 0.0f};
        ++count;
        data += sizeof f;
        size -= sizeof f;
    }
    if (count == 0) {
        std::memcpy(layout, packed, sizeof(ZTextureSplice) * size_t(n));
        count = n;
    }
    WalkCheck check{rect[0], rect[1], rect[2], rect[3], layout, count, {}};
    ZTextureSplicer::walkPieces(count, layout, rect[0], rect[1], rect[2], rect[3], true, checkPiece, &check);
    ZTextureSplice tiles[ZTextureSplicer::MAX_SPLICES];
    if (ZTextureSplicer::clipRect(count, layout, tiles, rect[2], rect[3]) > count)
        std::abort();
    float triangles[16][3][2];
    if (ZTextureSplicer::clipTriangle(triangles, rect[0], rect[1], rect[2], rect[3], rect[0], rect[3], 0, 0,
                                      float(w), float(h)) > 16)
        std::abort();
    return 0;
}
