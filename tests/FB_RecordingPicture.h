// A picture that records what is loaded into it and drawn with it instead of drawing, so the
// sprite tests check source rectangles, positions, flips and state without a GL context.
// Draws are kept in a fixed array: recording allocates nothing, which lets the tests count
// the allocations of a draw.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/NullGraphic.h"

enum FB_RecordedOp {
    FB_OP_BLIT_RECT,
    FB_OP_BLIT_RECT_FX,
    FB_OP_BLIT_ALPHA_RECT,
    FB_OP_BLIT_ALPHA_RECT_FX,
    FB_OP_QUAD,
    FB_OP_STRETCH
};

struct FB_RecordedDraw {
    FB_RecordedOp op;
    // Source rectangle (sx1, sy1, sx2, sy2), or the four source corners of a quad.
    float source[8];
    // Destination (x, y), the two corners of a stretch, or the four corners of a quad.
    float dest[8];
    float angle, zoom, alpha;
    bool flipX, flipY;
    float pivotX, pivotY;
};

class FB_RecordingPicture : public NullGraphic {
public:
    enum { CAPACITY = 64 };

    // Answers the size of a file by path, or false when the load should fail.
    typedef std::function<bool(const std::string& path, int* width, int* height)> Loader;

    explicit FB_RecordingPicture(Loader loader = Loader()) : m_loader(std::move(loader)) {}

    FB_RecordedDraw draws[CAPACITY];
    int drawCount = 0;
    std::vector<std::string> loads;   // "plain:<path>" or "mask:<path>|<mask path>"
    std::vector<std::string> states;  // "blend:<n>", "linear:<0|1>" in call order
    float colour[4] = {1, 1, 1, 1};
    float width = 0, height = 0;

    const FB_RecordedDraw& last() const { return draws[drawCount - 1]; }

    bool loadPicture(const char* path, bool, bool, bool, int64_t, const ZTextureSplice*) override
    {
        loads.push_back(std::string("plain:") + path);
        return take(path);
    }
    bool loadPictureWithMask(const char* path, const char* mask, bool, bool, int64_t,
                             const ZTextureSplice*) override
    {
        loads.push_back(std::string("mask:") + path + "|" + mask);
        return take(path);
    }
    float getWidth() override { return width; }
    float getHeight() override { return height; }
    void setTextureQuality(bool linear) override { states.push_back(linear ? "linear:1" : "linear:0"); }
    void setBlendMode(int64_t preset) override { states.push_back("blend:" + std::to_string(preset)); }
    void setBlitColour(float r, float g, float b, float a) override
    {
        colour[0] = r;
        colour[1] = g;
        colour[2] = b;
        colour[3] = a;
    }

    void blitRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool flipX, bool flipY) override
    {
        record(FB_OP_BLIT_RECT, sx1, sy1, sx2, sy2, x, y, 0, 1, 1, flipX, flipY, 0, 0);
    }
    void blitRectFx(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, float angle, float zoom,
                    bool flipX, bool flipY, float pivotX, float pivotY) override
    {
        record(FB_OP_BLIT_RECT_FX, sx1, sy1, sx2, sy2, x, y, angle, zoom, 1, flipX, flipY, pivotX, pivotY);
    }
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool flipX,
                       bool flipY) override
    {
        record(FB_OP_BLIT_ALPHA_RECT, sx1, sy1, sx2, sy2, x, y, 0, 1, 1, flipX, flipY, 0, 0);
    }
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, float angle, float zoom,
                         float alpha, bool flipX, bool flipY, float pivotX, float pivotY) override
    {
        record(FB_OP_BLIT_ALPHA_RECT_FX, sx1, sy1, sx2, sy2, x, y, angle, zoom, alpha, flipX, flipY, pivotX, pivotY);
    }
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                           float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                           float dy4) override
    {
        FB_RecordedDraw* d = next(FB_OP_QUAD);
        if (!d)
            return;
        const float s[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
        const float t[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
        std::memcpy(d->source, s, sizeof s);
        std::memcpy(d->dest, t, sizeof t);
    }
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                          float alpha, float angle, float pivotX, float pivotY, bool flipX, bool flipY) override
    {
        FB_RecordedDraw* d = next(FB_OP_STRETCH);
        if (!d)
            return;
        const float s[4] = {sx1, sy1, sx2, sy2};
        const float t[4] = {dx1, dy1, dx2, dy2};
        std::memcpy(d->source, s, sizeof s);
        std::memcpy(d->dest, t, sizeof t);
        d->angle = angle;
        d->alpha = alpha;
        d->pivotX = pivotX;
        d->pivotY = pivotY;
        d->flipX = flipX;
        d->flipY = flipY;
    }

    float getTextureWidth() override { return width; }
    float getTextureHeight() override { return height; }
    // Everything else is unused by the sprites and does nothing (NullGraphic).

private:
    bool take(const char* path)
    {
        int w = 0, h = 0;
        if (!m_loader || !m_loader(path, &w, &h))
            return false;
        width = static_cast<float>(w);
        height = static_cast<float>(h);
        return true;
    }

    FB_RecordedDraw* next(FB_RecordedOp op)
    {
        if (drawCount >= CAPACITY)
            return nullptr;
        FB_RecordedDraw* d = &draws[drawCount++];
        *d = FB_RecordedDraw();
        d->op = op;
        d->zoom = 1;
        d->alpha = 1;
        return d;
    }

    void record(FB_RecordedOp op, float sx1, float sy1, float sx2, float sy2, float x, float y, float angle,
                float zoom, float alpha, bool flipX, bool flipY, float pivotX, float pivotY)
    {
        FB_RecordedDraw* d = next(op);
        if (!d)
            return;
        const float s[4] = {sx1, sy1, sx2, sy2};
        std::memcpy(d->source, s, sizeof s);
        d->dest[0] = x;
        d->dest[1] = y;
        d->angle = angle;
        d->zoom = zoom;
        d->alpha = alpha;
        d->flipX = flipX;
        d->flipY = flipY;
        d->pivotX = pivotX;
        d->pivotY = pivotY;
    }

    Loader m_loader;
};
