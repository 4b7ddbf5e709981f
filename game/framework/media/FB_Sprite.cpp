// Animated sprites: picking the frame to show and handing each draw to its sheet.
#include "FB_Sprite.h"

#include "FB_SpriteSheet.h"
#include "FB_Utils.h"

FB_Sprite::FB_Sprite() {}

FB_Sprite::~FB_Sprite()
{
    // The sprite owns its frame references and animations but not the sheets they point to.
    for (FB_SpriteFrameRef* ref : m_frames)
        delete ref;
    for (FB_Animation* animation : m_animations)
        delete animation;
}

void FB_Sprite::addFrame(FB_SpriteSheet* sheet, int32_t frameIndex)
{
    m_frames.push_back(new FB_SpriteFrameRef(sheet, frameIndex));
}

void FB_Sprite::addFrames(FB_SpriteSheet* sheet, int32_t count)
{
    // Any negative count other than -1 adds nothing, as does a null sheet.
    if (!sheet || (count < 0 && count != -1))
        return;
    int32_t available = sheet->getFrameCount();
    // With an 8-frame sheet, count 10 or -1 adds 8 references and count 3 adds frames 0 to 2.
    int32_t n = count == -1 || count > available ? available : count;
    for (int32_t i = 0; i < n; ++i)
        addFrame(sheet, i);
}

void FB_Sprite::addAnimation(double duration)
{
    m_animations.push_back(new FB_Animation(duration));
}

FB_Animation* FB_Sprite::getLastAnimation() const
{
    return m_animations.empty() ? nullptr : m_animations.back();
}

void FB_Sprite::setAnimation(int32_t animation)
{
    // An index out of range is ignored and the current animation keeps running.
    if (animation < 0 || animation >= getAnimationCount())
        return;
    m_current = animation;
    m_animations[static_cast<size_t>(animation)]->restart(1.0);
}

bool FB_Sprite::update()
{
    if (m_animations.empty())
        return false;
    // m_current is only ever set to a valid index by setAnimation, and its default 0 is valid once
    // any animation exists.
    return m_animations[static_cast<size_t>(m_current)]->advance();
}

int32_t FB_Sprite::getWidth() const
{
    // Measures the first frame reference, not the frame currently shown.
    if (m_frames.empty() || !m_frames[0]->getSheet())
        return 0;
    return m_frames[0]->getSheet()->getFrameWidth(m_frames[0]->getFrameIndex());
}

int32_t FB_Sprite::getHeight() const
{
    if (m_frames.empty() || !m_frames[0]->getSheet())
        return 0;
    return m_frames[0]->getSheet()->getFrameHeight(m_frames[0]->getFrameIndex());
}

const FB_SpriteFrameRef* FB_Sprite::pick(bool& flipX, bool& flipY) const
{
    int32_t index = 0;
    bool stepFlipX = false, stepFlipY = false;
    // Without animations the sprite shows frame reference 0.
    if (!m_animations.empty())
        index = m_animations[static_cast<size_t>(m_current)]->getCurrentStep(stepFlipX, stepFlipY);
    // Flips combine by exclusive or: a step flipped in x drawn by a caller asking for an x flip
    // comes out unflipped.
    flipX = boolXor(stepFlipX, flipX);
    flipY = boolXor(stepFlipY, flipY);
    // A step index beyond the references, or a reference without a sheet, yields null so no draw
    // happens.
    if (index < 0 || index >= getFrameCount() || !m_frames[static_cast<size_t>(index)]->getSheet())
        return nullptr;
    return m_frames[static_cast<size_t>(index)];
}

FB_SpriteFrame* FB_Sprite::getCurrentFrame(bool& flipX, bool& flipY) const
{
    // Clearing the flags first leaves only the step's own flips in the outputs.
    flipX = flipY = false;
    const FB_SpriteFrameRef* ref = pick(flipX, flipY);
    return ref ? ref->getSheet()->getFrame(ref->getFrameIndex()) : nullptr;
}

void FB_Sprite::drawOpaque(int32_t x, int32_t y, bool flipX, bool flipY)
{
    // flipX and flipY are this call's copies; pick turns them into the combined flips for this
    // draw.
    if (const FB_SpriteFrameRef* ref = pick(flipX, flipY))
        ref->getSheet()->drawFrameOpaque(ref->getFrameIndex(), x, y, flipX, flipY);
}

void FB_Sprite::draw(int32_t x, int32_t y, bool flipX, bool flipY)
{
    if (const FB_SpriteFrameRef* ref = pick(flipX, flipY))
        ref->getSheet()->drawFrame(ref->getFrameIndex(), x, y, flipX, flipY);
}

void FB_Sprite::drawRotatedOpaque(int32_t x, int32_t y, bool flipX, bool flipY, double angle, double zoom)
{
    if (const FB_SpriteFrameRef* ref = pick(flipX, flipY))
        ref->getSheet()->drawFrameRotatedOpaque(ref->getFrameIndex(), x, y, flipX, flipY, angle, zoom);
}

void FB_Sprite::drawRotated(int32_t x, int32_t y, bool flipX, bool flipY, double angle, double zoom, double alpha)
{
    if (const FB_SpriteFrameRef* ref = pick(flipX, flipY))
        ref->getSheet()->drawFrameRotated(ref->getFrameIndex(), x, y, flipX, flipY, angle, zoom, alpha);
}

void FB_Sprite::drawBelowLine(int32_t x, int32_t y, bool flipX, bool flipY, int32_t lineY, double angle, double zoom,
                              double alpha)
{
    if (const FB_SpriteFrameRef* ref = pick(flipX, flipY))
        ref->getSheet()->drawFrameBelowLine(ref->getFrameIndex(), x, y, flipX, flipY, angle, zoom, alpha, lineY);
}

void FB_Sprite::drawAboveLine(int32_t x, int32_t y, bool flipX, bool flipY, int32_t lineY, double angle, double zoom,
                              double alpha)
{
    if (const FB_SpriteFrameRef* ref = pick(flipX, flipY))
        ref->getSheet()->drawFrameAboveLine(ref->getFrameIndex(), x, y, flipX, flipY, angle, zoom, alpha, lineY);
}

void FB_Sprite::drawFirstFrame(int32_t x, int32_t y, int32_t angle, bool flipX, bool flipY, double alpha)
{
    if (m_frames.empty() || !m_frames[0]->getSheet())
        return;
    // The integer angle is converted to double for the sheet's rotated draw.
    m_frames[0]->getSheet()->drawFrameRotated(m_frames[0]->getFrameIndex(), x, y, flipX, flipY, angle, 1.0, alpha);
}
