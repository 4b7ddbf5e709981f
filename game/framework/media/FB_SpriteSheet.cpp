// Sprite sheets and loadGamePicture.
#include "FB_SpriteSheet.h"

#include <algorithm>
#include <limits>

#include "FB_Paths.h"
#include "FB_Utils.h"
#include "ZBatch.h"
#include "ZFactory.h"
#include "ZGraphic.h"
#include "ZMiscTools.h"

namespace {

// Read only while a sheet is being constructed, so changing it later leaves the pictures of
// existing sheets as they are.
FB_SpriteSheet::PictureMaker s_pictureMaker = nullptr;

ZGraphic* makePicture()
{
    // If the maker gives null the sheet has no picture: it measures 0 by 0 and draws nothing,
    // since every draw goes through drawable.
    return s_pictureMaker ? s_pictureMaker() : ZFactory::createGraphic();
}

bool fitsInt16(int64_t v)
{
    // The blit calls take destinations as int16_t, where 40000 would wrap to -25536 and put a
    // far-off sprite back on screen, so positions outside -32768..32767 are skipped.
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

bool loadPlain(ZGraphic* picture, const std::string& path)
{
    return picture->loadPicture(path.c_str(), true, true, false, 0, nullptr);
}

// Mode 1: the PNG when it exists and loads, else the JPEG with the first mask found.
bool loadWithoutExtension(ZGraphic* picture, const std::string& path)
{
    std::string png = path + ".png";
    // A PNG that exists but fails to load falls through to the JPEG instead of failing the call.
    if (fileExists(png.c_str()) && loadPlain(picture, png))
        return true;
    std::string jpg = path + ".jpg";
    // Neither file exists: false, so the caller shows the "masked" alert.
    if (!fileExists(jpg.c_str()))
        return false;
    static const char* const kMaskEndings[] = {"mask.bmp", "mask.png", "mask.jpg"};
    // The endings are tried in this order and only the first mask file found is used; that masked
    // load's result is returned as is, with no plain JPEG load after it.
    for (const char* ending : kMaskEndings) {
        std::string mask = path + ending;
        if (fileExists(mask.c_str()))
            return picture->loadPictureWithMask(jpg.c_str(), mask.c_str(), true, false, 0, nullptr);
    }
    return loadPlain(picture, jpg);
}

} // namespace

void loadGamePicture(ZGraphic* picture, const std::string& name, int32_t mode)
{
    // A null picture or an unknown mode returns silently, without the alert.
    if (!picture || (mode != 0 && mode != 1))
        return;
    // In mode 1 name carries no extension: "sky" tries the folder's "sky.png", then "sky.jpg" with
    // "skymask.bmp", "skymask.png" or "skymask.jpg".
    std::string path = FB_Paths::getGraphicsFolder() + name;
    bool loaded = mode == 0 ? loadPlain(picture, path) : loadWithoutExtension(picture, path);
    if (loaded)
        return;
    // The message names the file as given, without folder or extension; mode 1 adds "masked", e.g.
    // File "sky" masked failed to load.
    std::string text = "File \"" + name + (mode == 0 ? "\" failed to load" : "\" masked failed to load");
    ZMiscTools::messageBox("Failed to Load Picture", text.c_str());
}

// Delegating first makes the picture before load runs, while m_loadMode is still 0, so this
// constructor always loads in mode 0; setLoadMode only affects later loads.
FB_SpriteSheet::FB_SpriteSheet(const std::string& name, bool blendPreset, bool smoothing)
    : FB_SpriteSheet(blendPreset, smoothing)
{
    load(name);
}

// The flags are kept as 1 or 0 and applied to the picture again after each load.
FB_SpriteSheet::FB_SpriteSheet(bool blendPreset, bool smoothing)
    : m_picture(makePicture()), m_blendPreset(blendPreset ? 1 : 0), m_smoothing(smoothing ? 1 : 0)
{
}

FB_SpriteSheet::~FB_SpriteSheet()
{
    for (FB_SpriteFrame* frame : m_frames)
        delete frame;
    delete m_picture;
}

void FB_SpriteSheet::setPictureMaker(PictureMaker maker)
{
    s_pictureMaker = maker;
}

void FB_SpriteSheet::load(const std::string& name)
{
    // The name is recorded before loading, so a file that failed is not tried again, nor its alert
    // shown again, by another call with the same name.
    if (name == m_fileName)
        return;
    m_fileName = name;
    loadGamePicture(m_picture, name, m_loadMode);
    // Applied after every load, whether it succeeded or not.
    if (m_picture) {
        m_picture->setBlendMode(m_blendPreset);
        m_picture->setTextureQuality(m_smoothing != 0);
    }
}

void FB_SpriteSheet::setLoadMode(int32_t mode)
{
    m_loadMode = mode;
}

void FB_SpriteSheet::addFrame(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The edges are stored as given, not checked against the picture's size; frame numbers follow
    // the order of adding.
    m_frames.push_back(new FB_SpriteFrame(left, top, right, bottom, this));
}

void FB_SpriteSheet::addFrameGrid(int32_t cellWidth, int32_t cellHeight, int32_t count)
{
    // A cell without area would never leave the picture: nothing to cut.
    if (cellWidth <= 0 || cellHeight <= 0 || (count < 0 && count != -1))
        return;
    // count -1 becomes the largest int32_t, in effect no limit; 64-bit products keep (c + 1) * w
    // from overflowing.
    const int64_t limit = count == -1 ? std::numeric_limits<int32_t>::max() : count;
    const int64_t w = cellWidth, h = cellHeight;
    const int64_t pictureWidth = getPictureWidth(), pictureHeight = getPictureHeight();
    int64_t cut = 0;
    // Only whole cells, in reading order: a 100 x 70 picture with 32 x 32 cells gives 3 columns
    // and 2 rows, six frames, the leftover strips uncut; a 0-wide or 0-high picture gives none.
    for (int64_t r = 0; (r + 1) * h <= pictureHeight; ++r) {
        for (int64_t c = 0; (c + 1) * w <= pictureWidth; ++c) {
            // Checked before each cut, so count 0 adds nothing and count 4 on that grid stops
            // after the first row and one cell of the second.
            if (cut >= limit)
                return;
            addFrame(static_cast<int32_t>(c * w), static_cast<int32_t>(r * h), static_cast<int32_t>((c + 1) * w),
                     static_cast<int32_t>((r + 1) * h));
            ++cut;
        }
    }
}

void FB_SpriteSheet::addWholeFrame()
{
    // Uses the picture's size at the time of the call; without a picture this is a 0 x 0 frame.
    addFrame(0, 0, getPictureWidth(), getPictureHeight());
}

int32_t FB_SpriteSheet::getPictureWidth() const
{
    return m_picture ? roundToInt(m_picture->getWidth()) : 0;
}

int32_t FB_SpriteSheet::getPictureHeight() const
{
    return m_picture ? roundToInt(m_picture->getHeight()) : 0;
}

FB_SpriteFrame* FB_SpriteSheet::getFrame(int32_t frame) const
{
    if (frame < 0 || frame >= getFrameCount())
        return nullptr;
    return m_frames[static_cast<size_t>(frame)];
}

int32_t FB_SpriteSheet::getFrameWidth(int32_t frame) const
{
    const FB_SpriteFrame* f = getFrame(frame);
    return f ? f->getRight() - f->getLeft() : 0;
}

int32_t FB_SpriteSheet::getFrameHeight(int32_t frame) const
{
    const FB_SpriteFrame* f = getFrame(frame);
    return f ? f->getBottom() - f->getTop() : 0;
}

void FB_SpriteSheet::setColour(float r, float g, float b, float a)
{
    if (m_picture)
        m_picture->setBlitColour(r, g, b, a);
}

const FB_SpriteFrame* FB_SpriteSheet::drawable(int32_t frame) const
{
    // Because every draw starts here, the draw code after it may use m_picture without checking
    // it.
    return m_picture ? getFrame(frame) : nullptr;
}

void FB_SpriteSheet::drawFrameOpaque(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY)
{
    const FB_SpriteFrame* f = drawable(frame);
    if (!f || !fitsInt16(x) || !fitsInt16(y))
        return;
    m_picture->blitRect(static_cast<float>(f->getLeft()), static_cast<float>(f->getTop()),
                        static_cast<float>(f->getRight()), static_cast<float>(f->getBottom()),
                        static_cast<int16_t>(x), static_cast<int16_t>(y), flipX, flipY);
}

void FB_SpriteSheet::drawFrame(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY)
{
    const FB_SpriteFrame* f = drawable(frame);
    if (!f || !fitsInt16(x) || !fitsInt16(y))
        return;
    m_picture->blitAlphaRect(static_cast<float>(f->getLeft()), static_cast<float>(f->getTop()),
                             static_cast<float>(f->getRight()), static_cast<float>(f->getBottom()),
                             static_cast<int16_t>(x), static_cast<int16_t>(y), flipX, flipY);
}

void FB_SpriteSheet::drawFrameRotatedOpaque(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY,
                                            double angle, double zoom)
{
    const FB_SpriteFrame* f = drawable(frame);
    if (!f || !fitsInt16(x) || !fitsInt16(y))
        return;
    m_picture->blitRectFx(static_cast<float>(f->getLeft()), static_cast<float>(f->getTop()),
                          static_cast<float>(f->getRight()), static_cast<float>(f->getBottom()),
                          static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<float>(angle),
                          static_cast<float>(zoom), flipX, flipY, 0.0f, 0.0f);
}

void FB_SpriteSheet::drawFrameRotated(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY, double angle,
                                      double zoom, double alpha)
{
    const FB_SpriteFrame* f = drawable(frame);
    // The position check is left to blitPart, which makes it for both the picture and a batch.
    if (!f)
        return;
    blitPart(f->getLeft(), f->getTop(), f->getRight(), f->getBottom(), x, y, flipX, flipY, angle, zoom, alpha,
             nullptr);
}

void FB_SpriteSheet::batchFrame(ZBatch* batch, int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY,
                                double angle)
{
    const FB_SpriteFrame* f = drawable(frame);
    if (!f || !batch || !fitsInt16(x) || !fitsInt16(y))
        return;
    const float l = static_cast<float>(f->getLeft()), t = static_cast<float>(f->getTop()),
                r = static_cast<float>(f->getRight()), b = static_cast<float>(f->getBottom());
    // An angle of exactly 0 takes the plain rectangle blit; any other the effect blit at zoom 1
    // and alpha 1; the batch gets float positions, yet the int16_t check skips the same draws.
    if (angle == 0.0)
        batch->blitRect(l, t, r, b, static_cast<float>(x), static_cast<float>(y), flipX, flipY);
    else
        batch->blitAlphaRectFx(l, t, r, b, static_cast<float>(x), static_cast<float>(y), static_cast<float>(angle),
                               1.0f, 1.0f, flipX, flipY, 0.0f, 0.0f);
}

void FB_SpriteSheet::blitPart(int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t x, int64_t y,
                              bool flipX, bool flipY, double angle, double zoom, double alpha, ZBatch* batch)
{
    if (!fitsInt16(x) || !fitsInt16(y))
        return;
    if (batch) {
        batch->blitAlphaRectFx(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                               static_cast<float>(bottom), static_cast<float>(x), static_cast<float>(y),
                               static_cast<float>(angle), static_cast<float>(zoom), static_cast<float>(alpha), flipX,
                               flipY, 0.0f, 0.0f);
        return;
    }
    m_picture->blitAlphaRectFx(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                               static_cast<float>(bottom), static_cast<int16_t>(x), static_cast<int16_t>(y),
                               static_cast<float>(angle), static_cast<float>(zoom), static_cast<float>(alpha), flipX,
                               flipY, 0.0f, 0.0f);
}

void FB_SpriteSheet::drawFrameBelowLine(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY, double angle,
                                        double zoom, double alpha, int32_t lineY, ZBatch* batch)
{
    const FB_SpriteFrame* f = drawable(frame);
    if (!f)
        return;
    const int32_t L = f->getLeft(), T = f->getTop(), R = f->getRight(), B = f->getBottom();
    // h is the frame's height and d how far the line lies below the frame's top, both 64-bit so
    // the differences cannot overflow.
    const int64_t h = static_cast<int64_t>(B) - T;
    const int64_t d = static_cast<int64_t>(lineY) - y;
    // Line at or above the top: the whole frame is below it.
    if (d <= 0) {
        blitPart(L, T, R, B, x, y, flipX, flipY, angle, zoom, alpha, batch);
        return;
    }
    // Line past the bottom: nothing below. With y 100 and a 64-high frame, lineY 170 gives d 70
    // and no draw; lineY 120 gives d 20, drawing source rows from T + 20 at y 120.
    if (d > h)
        return;
    // Angles in (-45, 45] count as unturned and are cut in source rows.
    if (angle > -45 && angle <= 45) {
        blitPart(L, static_cast<int32_t>(T + d), R, B, x, lineY, flipX, flipY, angle, zoom, alpha, batch);
        return;
    }
    // A tile turned by quarter turns: the part below the line fills its 64 x 64 box from
    // the line down; each row of the table gives the source point of the box's top-left,
    // top-right, bottom-right and bottom-left corners.
    int turns = 3;
    // Turns: (45, 135] is 1, (135, 225] is 2, everything else, such as -90 or 270, is 3.
    if (angle > 45 && angle <= 135)
        turns = 1;
    else if (angle > 135 && angle <= 225)
        turns = 2;
    const float l = static_cast<float>(L), t = static_cast<float>(T), r = static_cast<float>(R),
                b = static_cast<float>(B), dd = static_cast<float>(d);
    float s[8];
    // The key runs from 2 to 7, default taking 3 turns flipped; flipY, zoom and alpha are not used
    // on this path.
    switch (turns * 2 + (flipX ? 1 : 0)) {
    // E.g. one turn unflipped, d 20, a 64-wide tile: source columns l to r - 20 fill the 44 rows
    // of the box below the line.
    case 2: { const float v[8] = {r - dd, t, r - dd, b, l, b, l, t}; std::copy(v, v + 8, s); break; }
    case 3: { const float v[8] = {l + dd, t, l + dd, b, r, b, r, t}; std::copy(v, v + 8, s); break; }
    case 4: { const float v[8] = {r, b - dd, l, b - dd, l, t, r, t}; std::copy(v, v + 8, s); break; }
    case 5: { const float v[8] = {l, b - dd, r, b - dd, r, t, l, t}; std::copy(v, v + 8, s); break; }
    case 6: { const float v[8] = {l + dd, b, l + dd, t, r, t, r, b}; std::copy(v, v + 8, s); break; }
    default: { const float v[8] = {r - dd, b, r - dd, t, l, t, l, b}; std::copy(v, v + 8, s); break; }
    }
    // The box is 64 x 64 whatever the frame's size or zoom; its top is the line and its bottom
    // stays at y + 64.
    const float left = static_cast<float>(x), right = static_cast<float>(x) + 64.0f;
    const float top = static_cast<float>(lineY), bottom = static_cast<float>(y) + 64.0f;
    if (batch)
        batch->blitArbitraryQuad(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], left, top, right, top, right,
                                 bottom, left, bottom);
    else
        m_picture->blitArbitraryQuad(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], left, top, right, top, right,
                                     bottom, left, bottom);
}

void FB_SpriteSheet::drawFrameAboveLine(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY, double angle,
                                        double zoom, double alpha, int32_t lineY, ZBatch* batch)
{
    const FB_SpriteFrame* f = drawable(frame);
    if (!f)
        return;
    const int64_t h = static_cast<int64_t>(f->getBottom()) - f->getTop();
    // e counts the frame's rows at or below the line: y 100, a 64-high frame and lineY 140 give e
    // 24, and the 40 rows above are drawn.
    const int64_t e = static_cast<int64_t>(y) + h - lineY;
    // The whole frame lies below the line: nothing to draw.
    if (e > h)
        return;
    // e <= 0 keeps the whole frame; otherwise only the source bottom moves, and blitPart still
    // places the part's top at y.
    const int32_t bottom = e <= 0 ? f->getBottom() : static_cast<int32_t>(f->getBottom() - e);
    blitPart(f->getLeft(), f->getTop(), f->getRight(), bottom, x, y, flipX, flipY, angle, zoom, alpha, batch);
}

void FB_SpriteSheet::drawFrameLeftOfLine(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY, double angle,
                                         double zoom, double alpha, int32_t lineX)
{
    const FB_SpriteFrame* f = drawable(frame);
    if (!f)
        return;
    const int64_t w = static_cast<int64_t>(f->getRight()) - f->getLeft();
    const int64_t e = static_cast<int64_t>(x) + w - lineX;
    if (e > w)
        return;
    const int32_t right = e <= 0 ? f->getRight() : static_cast<int32_t>(f->getRight() - e);
    blitPart(f->getLeft(), f->getTop(), right, f->getBottom(), x, y, flipX, flipY, angle, zoom, alpha, nullptr);
}

void FB_SpriteSheet::drawFrameStretched(int32_t frame, bool flipX, bool flipY, float x1, float y1, float x2,
                                        float y2, float angle, float alpha)
{
    const FB_SpriteFrame* f = drawable(frame);
    if (!f)
        return;
    // No position check here: the corners reach the picture as float, the frame's source rectangle
    // stretched over (x1, y1)-(x2, y2).
    m_picture->stretchAlphaRect(static_cast<float>(f->getLeft()), static_cast<float>(f->getTop()),
                                static_cast<float>(f->getRight()), static_cast<float>(f->getBottom()), x1, y1, x2, y2,
                                alpha, angle, 0.0f, 0.0f, flipX, flipY);
}
