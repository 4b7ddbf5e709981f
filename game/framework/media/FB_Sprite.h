// FB_Sprite: the game's drawable unit. A sprite lists the sheet frames it may show and a list
// of animations whose steps name those frames by position; every draw shows the current step
// of the current animation, its flips combined with the caller's. Owners build the sprite once,
// call update once per frame, then draw; neither allocates.
//
// A sprite without frames measures 0 x 0 and draws nothing; a step naming a frame the sprite
// lacks draws nothing either.
#pragma once

#include <cstdint>
#include <vector>

#include "FB_Animation.h"

class FB_SpriteSheet;
class FB_SpriteFrame;

// One frame a sprite may show: a sheet (not owned) and a frame number in it.
class FB_SpriteFrameRef {
public:
    FB_SpriteFrameRef(FB_SpriteSheet* sheet, int32_t frameIndex) : m_sheet(sheet), m_frameIndex(frameIndex) {}
    ~FB_SpriteFrameRef() {}
    FB_SpriteSheet* getSheet() const { return m_sheet; }
    int32_t getFrameIndex() const { return m_frameIndex; }

private:
    FB_SpriteSheet* m_sheet;
    int32_t m_frameIndex;
};

class FB_Sprite {
public:
    FB_Sprite();
    ~FB_Sprite();

    void addFrame(FB_SpriteSheet* sheet, int32_t frameIndex);
    // The sheet's frames 0, 1, 2 ... in order: count of them, all of them for -1, never more
    // than the sheet has.
    void addFrames(FB_SpriteSheet* sheet, int32_t count);
    int32_t getFrameCount() const { return static_cast<int32_t>(m_frames.size()); }

    void addAnimation(double duration);
    // The animation added last (null before the first), to which the owner adds steps.
    FB_Animation* getLastAnimation() const;
    // Makes the animation current and restarts it at speed 1, even when it already is current.
    void setAnimation(int32_t animation);
    int32_t getAnimation() const { return m_current; }
    int32_t getAnimationCount() const { return static_cast<int32_t>(m_animations.size()); }
    // Advances the current animation; true on the call that wraps it to its first step.
    bool update();

    // Size of the frame that frame reference 0 names; 0 without frames.
    int32_t getWidth() const;
    int32_t getHeight() const;
    // The frame the current step shows and the step's own flips; null without frames.
    FB_SpriteFrame* getCurrentFrame(bool& flipX, bool& flipY) const;

    void drawOpaque(int32_t x, int32_t y, bool flipX, bool flipY);
    void draw(int32_t x, int32_t y, bool flipX, bool flipY);
    void drawRotatedOpaque(int32_t x, int32_t y, bool flipX, bool flipY, double angle, double zoom);
    void drawRotated(int32_t x, int32_t y, bool flipX, bool flipY, double angle, double zoom, double alpha);
    void drawBelowLine(int32_t x, int32_t y, bool flipX, bool flipY, int32_t lineY, double angle, double zoom,
                       double alpha);
    void drawAboveLine(int32_t x, int32_t y, bool flipX, bool flipY, int32_t lineY, double angle, double zoom,
                       double alpha);
    // Frame reference 0 at zoom 1, whatever the animation shows.
    void drawFirstFrame(int32_t x, int32_t y, int32_t angle, bool flipX, bool flipY, double alpha);

    // The frame reference of the current step (null when there is none) and the flips to
    // draw it with: the step's combined with the caller's. Batched drawing goes through it.
    const FB_SpriteFrameRef* pick(bool& flipX, bool& flipY) const;

private:
    FB_Sprite(const FB_Sprite&) = delete;
    FB_Sprite& operator=(const FB_Sprite&) = delete;

    std::vector<FB_SpriteFrameRef*> m_frames;
    std::vector<FB_Animation*> m_animations;
    int32_t m_current = 0;
};
