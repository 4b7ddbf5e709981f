// FB_Picture: a large picture kept as a chain of mip levels in separate files (the full-size
// file, then base + "mip1", "mip2" ... at half, quarter ... size), loaded on demand up to the
// size it will be shown at and cut into source rectangles that are drawn one at a time.
// Pictures load without an alert: a missing file just ends the chain and draws nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZGraphic;

// A source rectangle in level-0 pixels; x2 and y2 exclusive.
struct FB_PictureRect {
    int32_t x1, y1, x2, y2;
};

// Multiplies the requested size when levels load and the zoom when a level is chosen to draw.
extern const double pictureDetail;

class FB_Picture {
public:
    // The most mip levels a picture has: level 15 is 1/32768 of the full size.
    static constexpr int32_t MAX_LEVELS = 16;

    FB_Picture(const std::string& fileName, bool inGraphicsFolder);
    ~FB_Picture();

    void setKeepLoaded(bool flag) { keepLoaded = flag; }
    // A positive size only ever raises the request; zero or below replaces it.
    void requestSize(int32_t size);
    int32_t getRequestedSize() const { return requestedSize; }
    // A kept picture loads everything once; any other picture loads up to its requested size.
    void loadIfNeeded();
    void loadAll();
    void loadLevels();
    void releaseUnneededLevels();
    void unloadLevels();
    bool hasLoadedLevel() const;
    int32_t getLevelCount() const { return static_cast<int32_t>(levels.size()); }
    bool isLevelLoaded(int32_t level) const;

    // Takes the size from level 0 when it is loaded.
    void readSize();
    void setSize(int32_t w, int32_t h);
    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }

    void addRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void addWholeRect();
    // Cells left to right, rows top to bottom; count -1 cuts every whole cell.
    void cutGrid(int32_t cellWidth, int32_t cellHeight, int32_t count);
    // The same with a one-pixel gutter around every cell.
    void cutGridWithGutter(int32_t cellWidth, int32_t cellHeight, int32_t count);
    int32_t getRectCount() const { return static_cast<int32_t>(rects.size()); }
    // Every load resets it to -1, so it is chosen after loading; draws need a valid one.
    void setCurrentRect(int32_t index) { currentRect = index; }
    int32_t getRectWidth() const;
    int32_t getRectHeight() const;
    void setClipRect(bool enabled, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    void setSmoothing(bool flag);
    void setColour(float r, float g, float b, float a);
    void setAlphaBlending();
    void setAdditiveBlending();

    // PNG first, then JPEG with the first mask that loads; null when neither file exists.
    ZGraphic* loadLevelFile(const std::string& path);

    void drawAt(int32_t x, int32_t y, bool flipX, bool flipY);
    void drawTransformed(int32_t x, int32_t y, bool flipX, bool flipY, float angle, float zoom, float alpha);
    void drawStretched(bool flipX, bool flipY, float x1, float y1, float x2, float y2, float angle, float alpha);
    // Orientations 0-3 turn by quarter turns, 4-7 mirror; any other value draws nothing.
    void drawOriented(int32_t orientation, float x1, float y1, float x2, float y2);
    // Draw from the level that suits the zoom, centred where the full rectangle would be.
    void drawTransformedMip(int32_t x, int32_t y, bool flipX, bool flipY, float angle, float zoom, float alpha);
    void drawTransformedMipF(bool flipX, bool flipY, float x, float y, float angle, float zoom, float alpha);

    // Tests draw through recording pictures: the maker replaces ZFactory::createGraphic for
    // levels loaded afterwards. Null restores the factory.
    typedef ZGraphic* (*PictureMaker)();
    static void setPictureMaker(PictureMaker maker);

private:
    FB_Picture(const FB_Picture&) = delete;
    FB_Picture& operator=(const FB_Picture&) = delete;

    struct ClippedSource {
        int32_t sx1, sy1, sx2, sy2;
        int32_t x, y;
    };

    std::string levelName(int32_t level) const;
    void findLevels();
    ZGraphic* loadLevelPng(const std::string& path);
    ZGraphic* loadLevelJpg(const std::string& path);
    ZGraphic* makeLevelGraphic();
    const FB_PictureRect* current() const;
    // The current rectangle clipped at (x, y); false when nothing is left to draw.
    bool clipCurrent(int32_t x, int32_t y, ClippedSource& out) const;
    // The level that suits the zoom, or the nearest loaded one; -1 when none is loaded.
    int32_t levelForZoom(float zoom) const;

    std::string fileName;
    bool inGraphicsFolder;
    std::vector<ZGraphic*> levels;
    // The level files have been searched since the list was last emptied.
    bool levelsSearched = false;
    bool highQuality = true;
    bool hasAlpha = true;
    bool smoothing = true;
    int32_t width = -1;
    int32_t height = -1;
    int32_t requestedSize = 0;
    bool keepLoaded = false;
    int32_t currentRect = -1;
    std::vector<FB_PictureRect> rects;
    bool clip = false;
    int32_t clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
};
