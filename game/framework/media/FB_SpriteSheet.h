// Sprite sheets: one picture of the graphics folder cut into frame rectangles, and the one
// routine through which the game loads its pictures (loadGamePicture), which tells the player
// when a file is missing. The sprite bank owns the shared sheets; screens make their own.
//
// Draws are one call on the picture each and never allocate. Positions reach the picture as
// 16-bit values: a draw whose position does not fit is far off screen and is skipped rather
// than wrapped round onto it. Frame numbers that a sheet lacks (its picture failed to load and
// no grid could be cut) draw nothing and measure 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FB_SpriteFrame.h"

class ZBatch;
class ZGraphic;

// Loads name (relative to the graphics folder) into picture. Mode 0 takes the file as named;
// mode 1 takes name + ".png", else name + ".jpg" with an optional mask file; other modes do
// nothing. A failed load shows the "Failed to Load Picture" alert and the game goes on.
void loadGamePicture(ZGraphic* picture, const std::string& name, int32_t mode);

class FB_SpriteSheet {
public:
    // Makes the picture and loads name into it at once.
    FB_SpriteSheet(const std::string& name, bool blendPreset, bool smoothing);
    // A sheet whose picture comes later through load.
    FB_SpriteSheet(bool blendPreset, bool smoothing);
    ~FB_SpriteSheet();

    // Loads another file into the same picture; nothing when name is the file it holds.
    // Frames stay as they are; blend preset and smoothing are applied again.
    void load(const std::string& name);
    void setLoadMode(int32_t mode);
    const std::string& getFileName() const { return m_fileName; }

    void addFrame(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Cuts whole cells in reading order; count -1 takes every whole cell.
    void addFrameGrid(int32_t cellWidth, int32_t cellHeight, int32_t count);
    void addWholeFrame();

    int32_t getPictureWidth() const;
    int32_t getPictureHeight() const;
    int32_t getFrameCount() const { return static_cast<int32_t>(m_frames.size()); }
    // Null for a frame number the sheet lacks.
    FB_SpriteFrame* getFrame(int32_t frame) const;
    int32_t getFrameWidth(int32_t frame) const;
    int32_t getFrameHeight(int32_t frame) const;
    // The colour that multiplies every later draw of the sheet.
    void setColour(float r, float g, float b, float a);
    ZGraphic* getPicture() const { return m_picture; }

    // (x, y) is the top-left corner of the frame at zoom 1; angle and zoom act about its centre.
    void drawFrameOpaque(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY);
    void drawFrame(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY);
    void drawFrameRotatedOpaque(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY, double angle,
                                double zoom);
    void drawFrameRotated(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY, double angle, double zoom,
                          double alpha);
    // Only the rows of the frame below the horizontal line; a tile turned by quarter turns is
    // drawn into its 64 x 64 box. With a batch (begun on this sheet's picture) the quad is
    // added to it instead of drawn.
    void drawFrameBelowLine(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY, double angle, double zoom,
                            double alpha, int32_t lineY, ZBatch* batch = nullptr);
    void drawFrameAboveLine(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY, double angle, double zoom,
                            double alpha, int32_t lineY, ZBatch* batch = nullptr);
    // The frame's quad at zoom 1 added to a batch begun on this sheet's picture: what
    // drawFrame and drawFrameRotated draw, the blending being the batch's.
    void batchFrame(ZBatch* batch, int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY, double angle);
    void drawFrameLeftOfLine(int32_t frame, int32_t x, int32_t y, bool flipX, bool flipY, double angle, double zoom,
                             double alpha, int32_t lineX);
    void drawFrameStretched(int32_t frame, bool flipX, bool flipY, float x1, float y1, float x2, float y2,
                            float angle, float alpha);

    // Tests draw through a recording picture: the maker replaces ZFactory::createGraphic for
    // sheets made afterwards. Null restores the factory.
    typedef ZGraphic* (*PictureMaker)();
    static void setPictureMaker(PictureMaker maker);

private:
    FB_SpriteSheet(const FB_SpriteSheet&) = delete;
    FB_SpriteSheet& operator=(const FB_SpriteSheet&) = delete;

    // The frame when it exists and the sheet has a picture to draw it with.
    const FB_SpriteFrame* drawable(int32_t frame) const;
    void blitPart(int32_t left, int32_t top, int32_t right, int32_t bottom, int64_t x,
                  int64_t y, bool flipX, bool flipY, double angle, double zoom, double alpha, ZBatch* batch);

    ZGraphic* m_picture = nullptr;
    std::string m_fileName;
    std::vector<FB_SpriteFrame*> m_frames;
    uint8_t m_blendPreset;
    uint8_t m_smoothing;
    int32_t m_loadMode = 0;
};
