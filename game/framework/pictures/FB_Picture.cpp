// Pictures with mip levels: finding and loading the level files, releasing levels that are
// larger than needed, cutting rectangles and the draw operations.
#include "FB_Picture.h"

#include "FB_Paths.h"
#include "FB_Utils.h"
#include "ZFactory.h"
#include "ZGraphic.h"
#include "ZMiscTools.h"

// Scales every size request and zoom before they are compared with level widths; at 1.0 they
// compare unchanged.
const double pictureDetail = 1.0;

namespace {

// loadLevels then loads each level up to the first whose expected width reaches 10000.
const int32_t LOAD_EVERYTHING = 10000;
// loadLevels raises smaller positive requests to this and keeps the raised value.
const int32_t SMALLEST_REQUEST = 256;

FB_Picture::PictureMaker s_pictureMaker = nullptr;

bool exists(const std::string& path) { return ZMiscTools::fileExists(path.c_str()); }

// The expected width of the smallest of n levels.
int64_t smallestLevelWidth(int32_t width, size_t n)
{
    // Levels are taken to halve in width each step: width 1024 with 3 levels gives 256; no levels
    // gives 0.
    return n == 0 ? 0 : static_cast<int64_t>(width) / (int64_t(1) << (n - 1));
}

} // namespace

void FB_Picture::setPictureMaker(PictureMaker maker) { s_pictureMaker = maker; }

FB_Picture::FB_Picture(const std::string& fileName, bool inGraphicsFolder)
    : fileName(fileName), inGraphicsFolder(inGraphicsFolder)
{
}

FB_Picture::~FB_Picture() { unloadLevels(); }

void FB_Picture::requestSize(int32_t size)
{
    // Positive requests keep the largest seen, 300 then 200 leaving 300; zero or a negative value
    // replaces it, so loadLevels does nothing and releaseUnneededLevels unloads everything.
    requestedSize = size > 0 ? maxInt(size, requestedSize) : size;
}

void FB_Picture::loadIfNeeded()
{
    // Without keepLoaded each call runs loadLevels, which loads only levels still missing; with
    // it, levels load all at once and only when the list is empty.
    if (!keepLoaded) {
        loadLevels();
        return;
    }
    if (levels.empty()) {
        requestedSize = LOAD_EVERYTHING;
        loadLevels();
    }
}

void FB_Picture::loadAll()
{
    requestedSize = LOAD_EVERYTHING;
    loadLevels();
}

std::string FB_Picture::levelName(int32_t level) const
{
    std::string base = (inGraphicsFolder ? FB_Paths::getGraphicsFolder() : FB_Paths::getRootFolder()) + fileName;
    // Level 0 is the base name and level 2, for example, adds "mip2"; callers add the extension.
    return level == 0 ? base : base + "mip" + std::to_string(level);
}

void FB_Picture::findLevels()
{
    // The chain is searched once per emptied list, so a picture loaded every frame does not
    // probe the file system (or build names) every frame.
    if (levelsSearched)
        return;
    levelsSearched = true;
    // Probing stops at the first index with neither a JPEG nor a PNG, so a gap ends the chain:
    // mip1 present, mip2 missing and mip3 present give two levels.
    while (static_cast<int32_t>(levels.size()) < MAX_LEVELS) {
        std::string name = levelName(static_cast<int32_t>(levels.size()));
        if (!exists(name + ".jpg") && !exists(name + ".png"))
            break;
        // A null slot marks a level whose file exists but is not loaded.
        levels.push_back(nullptr);
    }
}

void FB_Picture::loadLevels()
{
    if (requestedSize <= 0)
        return;
    requestedSize = maxInt(requestedSize, SMALLEST_REQUEST);
    findLevels();
    // From the smallest level up to the first whose expected width reaches the request; while
    // the width is unknown (s <= 0) every level loads.
    int64_t s = smallestLevelWidth(width, levels.size());
    // Walks from the smallest level up: width 1024, 3 levels, request 300 loads level 2 (256, too
    // small), then level 1 (512, reaches it) and stops, leaving level 0; with width still 0, s
    // stays 0 and every level loads.
    bool loading = true;
    for (int32_t i = static_cast<int32_t>(levels.size()) - 1; i >= 0; --i) {
        if (loading && !levels[i])
            levels[i] = loadLevelFile(levelName(i));
        if (requestedSize * pictureDetail <= static_cast<double>(s))
            loading = false;
        s *= 2;
    }
    // Each load clears the current rectangle and the clip, so callers pick both again afterwards.
    currentRect = -1;
    setClipRect(false, 0, 0, 0, 0);
}

void FB_Picture::releaseUnneededLevels()
{
    if (keepLoaded)
        return;
    if (requestedSize <= 0) {
        unloadLevels();
        return;
    }
    int64_t s = smallestLevelWidth(width, levels.size());
    // Walks from the smallest level; every level after the first one strictly wider than the
    // request is freed: width 1024, 3 levels, request 300 keeps levels 2 and 1 and frees level 0.
    bool passedWider = false;
    for (int32_t i = static_cast<int32_t>(levels.size()) - 1; i >= 0; --i) {
        if (passedWider) {
            delete levels[i];
            // The slot stays, as null, so level numbers keep their meaning and loadLevels can load
            // it again.
            levels[i] = nullptr;
        }
        if (s > requestedSize)
            passedWider = true;
        s *= 2;
    }
}

void FB_Picture::unloadLevels()
{
    for (ZGraphic* level : levels)
        delete level;
    levels.clear();
    // With the list emptied the next loadLevels probes the files again.
    levelsSearched = false;
}

bool FB_Picture::hasLoadedLevel() const
{
    for (ZGraphic* level : levels)
        if (level)
            return true;
    return false;
}

bool FB_Picture::isLevelLoaded(int32_t level) const
{
    return level >= 0 && level < getLevelCount() && levels[level];
}

void FB_Picture::readSize()
{
    // The size comes only from level 0; without it the size stays as set, e.g. by setSize.
    if (!isLevelLoaded(0))
        return;
    width = roundToInt(levels[0]->getWidth());
    height = roundToInt(levels[0]->getHeight());
}

void FB_Picture::setSize(int32_t w, int32_t h)
{
    width = w;
    height = h;
}

void FB_Picture::addRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { rects.push_back({x1, y1, x2, y2}); }
// Uses width and height, which are 0 until readSize or setSize sets them.
void FB_Picture::addWholeRect() { addRect(0, 0, width, height); }

void FB_Picture::cutGrid(int32_t cellWidth, int32_t cellHeight, int32_t count)
{
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    // Whole cells only, by integer division; count -1 takes every cell, otherwise cutting stops
    // once count rects are added.
    int32_t columns = width / cellWidth, rows = height / cellHeight, cut = 0;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns && (count == -1 || cut < count); ++c, ++cut)
            addRect(c * cellWidth, r * cellHeight, (c + 1) * cellWidth, (r + 1) * cellHeight);
}

void FB_Picture::cutGridWithGutter(int32_t cellWidth, int32_t cellHeight, int32_t count)
{
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    // Each cell sits in a 1-pixel border: 32 x 32 cells in a 102-wide picture make 34-pixel steps,
    // 3 columns, and rects 1-33, 35-67 and 69-101 across.
    int32_t w = cellWidth + 2, h = cellHeight + 2;
    int32_t columns = width / w, rows = height / h, cut = 0;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns && (count == -1 || cut < count); ++c, ++cut)
            addRect(c * w + 1, r * h + 1, (c + 1) * w - 1, (r + 1) * h - 1);
}

const FB_PictureRect* FB_Picture::current() const
{
    return currentRect >= 0 && currentRect < getRectCount() ? &rects[currentRect] : nullptr;
}

int32_t FB_Picture::getRectWidth() const
{
    const FB_PictureRect* r = current();
    return r ? r->x2 - r->x1 : 0;
}

int32_t FB_Picture::getRectHeight() const
{
    const FB_PictureRect* r = current();
    return r ? r->y2 - r->y1 : 0;
}

void FB_Picture::setClipRect(bool enabled, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    clip = enabled;
    clipX1 = x1;
    clipY1 = y1;
    clipX2 = x2;
    clipY2 = y2;
}

void FB_Picture::setSmoothing(bool flag)
{
    for (ZGraphic* level : levels)
        if (level)
            level->setTextureQuality(flag);
}

void FB_Picture::setColour(float r, float g, float b, float a)
{
    for (ZGraphic* level : levels)
        if (level)
            level->setBlitColour(r, g, b, a);
}

void FB_Picture::setAlphaBlending()
{
    for (ZGraphic* level : levels)
        if (level)
            level->setBlendMode(1);
}

void FB_Picture::setAdditiveBlending()
{
    for (ZGraphic* level : levels)
        if (level)
            level->setBlendMode(0);
}

ZGraphic* FB_Picture::makeLevelGraphic()
{
    ZGraphic* g = s_pictureMaker ? s_pictureMaker() : ZFactory::createGraphic();
    if (g) {
        g->setTextureQuality(smoothing);
        g->setMipmapping(false);
    }
    return g;
}

ZGraphic* FB_Picture::loadLevelFile(const std::string& path)
{
    ZGraphic* g = loadLevelPng(path);
    return g ? g : loadLevelJpg(path);
}

ZGraphic* FB_Picture::loadLevelPng(const std::string& path)
{
    std::string png = path + ".png";
    if (!exists(png))
        return nullptr;
    ZGraphic* g = makeLevelGraphic();
    // A file that does not decode still gives the level its graphic, which then draws nothing.
    if (g)
        g->loadPicture(png.c_str(), highQuality, hasAlpha, false, 0, nullptr);
    return g;
}

ZGraphic* FB_Picture::loadLevelJpg(const std::string& path)
{
    std::string jpg = path + ".jpg";
    if (!exists(jpg))
        return nullptr;
    ZGraphic* g = makeLevelGraphic();
    if (!g)
        return nullptr;
    // A mask that does not decode (the image handlers read no BMP) gives way to the next one;
    // when none loads the picture loads without a mask.
    for (const char* suffix : {"mask.bmp", "mask.png", "mask.jpg"}) {
        std::string mask = path + suffix;
        if (exists(mask) && g->loadPictureWithMask(jpg.c_str(), mask.c_str(), highQuality, false, 0, nullptr))
            return g;
    }
    g->loadPicture(jpg.c_str(), highQuality, hasAlpha, false, 0, nullptr);
    return g;
}

bool FB_Picture::clipCurrent(int32_t x, int32_t y, ClippedSource& out) const
{
    const FB_PictureRect* r = current();
    if (!r)
        return false;
    // The source is drawn at scale 1, so each pixel trimmed from a screen edge moves the matching
    // source edge by one: a 64-wide rect at x 10 with clipX1 20 starts at source 10, and with
    // clipX2 50 ends at source 40.
    out = {r->x1, r->y1, r->x2, r->y2, x, y};
    int32_t dx2 = x + (r->x2 - r->x1), dy2 = y + (r->y2 - r->y1);
    if (clip) {
        if (clipX1 > out.x) {
            out.sx1 += clipX1 - out.x;
            out.x = clipX1;
        }
        if (clipX2 < dx2)
            out.sx2 -= dx2 - clipX2;
        if (clipY1 > out.y) {
            out.sy1 += clipY1 - out.y;
            out.y = clipY1;
        }
        if (clipY2 < dy2)
            out.sy2 -= dy2 - clipY2;
    }
    // A rect clipped away entirely gives false and is not drawn.
    return out.sx1 < out.sx2 && out.sy1 < out.sy2;
}

void FB_Picture::drawAt(int32_t x, int32_t y, bool flipX, bool flipY)
{
    ClippedSource c;
    // Only level 0 is drawn, at full size, whichever smaller levels are loaded.
    if (!isLevelLoaded(0) || !clipCurrent(x, y, c))
        return;
    levels[0]->blitAlphaRect(c.sx1, c.sy1, c.sx2, c.sy2, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y),
                             flipX, flipY);
}

void FB_Picture::drawTransformed(int32_t x, int32_t y, bool flipX, bool flipY, float angle, float zoom, float alpha)
{
    ClippedSource c;
    if (!isLevelLoaded(0) || !clipCurrent(x, y, c))
        return;
    levels[0]->blitAlphaRectFx(c.sx1, c.sy1, c.sx2, c.sy2, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y),
                               angle, zoom, alpha, flipX, flipY, 0, 0);
}

void FB_Picture::drawStretched(bool flipX, bool flipY, float x1, float y1, float x2, float y2, float angle,
                               float alpha)
{
    const FB_PictureRect* r = current();
    // The stretched draw takes the whole rect and ignores the clip.
    if (!isLevelLoaded(0) || !r)
        return;
    levels[0]->stretchAlphaRect(r->x1, r->y1, r->x2, r->y2, x1, y1, x2, y2, alpha, angle, 0, 0, flipX, flipY);
}

void FB_Picture::drawOriented(int32_t orientation, float x1, float y1, float x2, float y2)
{
    // Which source corner (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left) lands on
    // the box's top-left, top-right, bottom-right and bottom-left corners.
    static const int8_t corners[8][4] = {
        {0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 0, 1, 2},
        {1, 0, 3, 2}, {0, 3, 2, 1}, {3, 2, 1, 0}, {2, 1, 0, 3},
    };
    const FB_PictureRect* r = current();
    // An orientation outside 0 to 7 draws nothing; the clip is not applied here.
    if (orientation < 0 || orientation > 7 || !isLevelLoaded(0) || !r)
        return;
    const float sx[4] = {float(r->x1), float(r->x2), float(r->x2), float(r->x1)};
    const float sy[4] = {float(r->y1), float(r->y1), float(r->y2), float(r->y2)};
    // Rows 0 to 3 step the corners round by quarter turns; rows 4 to 7 are mirrored, row 4
    // swapping left and right.
    const int8_t* k = corners[orientation];
    levels[0]->blitArbitraryQuad(sx[k[0]], sy[k[0]], sx[k[1]], sy[k[1]], sx[k[2]], sy[k[2]], sx[k[3]], sy[k[3]], x1,
                                 y1, x2, y1, x2, y2, x1, y2);
}

int32_t FB_Picture::levelForZoom(float zoom) const
{
    int32_t n = getLevelCount();
    if (n == 0)
        return -1;
    double z = zoom * pictureDetail;
    // Picks the first level i where zoom is at least 0.5 / 2^i: with 3 levels, zoom 1 picks 0,
    // zoom 0.3 picks 1, and zoom 0.1 matches none and falls to the smallest, 2.
    int32_t level = n - 1;
    for (int32_t i = 0; i < n; ++i) {
        if (z >= 0.5 / static_cast<double>(int64_t(1) << i)) {
            level = i;
            break;
        }
    }
    if (levels[level])
        return level;
    // An unloaded choice falls back to the loaded level with the lowest index before it, so the
    // largest, then to the nearest loaded one after it; -1 when none is loaded.
    for (int32_t i = 0; i < level; ++i)
        if (levels[i])
            return i;
    for (int32_t i = level + 1; i < n; ++i)
        if (levels[i])
            return i;
    return -1;
}

void FB_Picture::drawTransformedMip(int32_t x, int32_t y, bool flipX, bool flipY, float angle, float zoom,
                                    float alpha)
{
    ClippedSource c;
    if (!clipCurrent(x, y, c))
        return;
    int32_t level = levelForZoom(zoom);
    if (level < 0)
        return;
    // Level i is 2^i times smaller, so source edges are divided and zoom multiplied by s; a
    // 64-wide rect at level 1 gives a 32-wide source drawn at x + 16 with zoom doubled, covering x
    // to x + 64 again.
    int32_t s = 1 << level;
    const FB_PictureRect& r = *current();
    int32_t sx1 = c.sx1 / s, sy1 = c.sy1 / s, sx2 = c.sx2 / s, sy2 = c.sy2 / s;
    int32_t dx = static_cast<int32_t>(x + (r.x2 - r.x1) / 2 - (sx2 - sx1) * 0.5);
    int32_t dy = static_cast<int32_t>(y + (r.y2 - r.y1) / 2 - (sy2 - sy1) * 0.5);
    levels[level]->blitAlphaRectFx(sx1, sy1, sx2, sy2, static_cast<int16_t>(dx), static_cast<int16_t>(dy), angle,
                                   zoom * s, alpha, flipX, flipY, 0, 0);
}

void FB_Picture::drawTransformedMipF(bool flipX, bool flipY, float x, float y, float angle, float zoom, float alpha)
{
    // The clip works in whole pixels; only its source edges matter here.
    ClippedSource c;
    // Truncating x and y only changes which source edges the clip trims; the draw below uses the
    // float position.
    if (!clipCurrent(static_cast<int32_t>(x), static_cast<int32_t>(y), c))
        return;
    int32_t level = levelForZoom(zoom);
    if (level < 0)
        return;
    int32_t s = 1 << level;
    const FB_PictureRect& r = *current();
    int32_t sx1 = c.sx1 / s, sy1 = c.sy1 / s, sx2 = c.sx2 / s, sy2 = c.sy2 / s;
    float dx = static_cast<float>(x + (r.x2 - r.x1) / 2 - (sx2 - sx1) * 0.5);
    float dy = static_cast<float>(y + (r.y2 - r.y1) / 2 - (sy2 - sy1) * 0.5);
    // Same level choice and centring as drawTransformedMip, with the destination kept in float.
    levels[level]->blitAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom * s, alpha, flipX, flipY, 0, 0);
}
