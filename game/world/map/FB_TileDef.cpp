// FB_TileDef: one tile code's sprite, orientation and draw path.
#include "FB_TileDef.h"

#include "FB_Sprite.h"
#include "FB_SpriteSheet.h"

// Example: rotation 270 with flipY becomes flipX toggled and rotation 90 (270 + 180 - 360).
FB_TileDef::FB_TileDef(FB_Sprite* sprite, bool opaque, int32_t rotation, bool flipX, bool flipY)
    : m_sprite(sprite), m_opaque(opaque), m_rotation(rotation), m_flipX(flipX), m_flipY(flipY)
{
    // A vertical mirror equals a horizontal one turned half way round; keeping one form lets
    // every draw path handle flipX only.
    if (m_flipY) {
        m_flipX = !m_flipX;
        m_flipY = false;
        m_rotation += 180;
        // One subtraction keeps a rotation given in 0-359 within 0-359.
        if (m_rotation >= 360)
            m_rotation -= 360;
    }
    // The draw kind depends only on opacity and on whether any rotation remains after the mirror
    // conversion.
    const bool rotated = m_rotation != 0;
    if (m_opaque)
        m_drawKind = rotated ? FB_TILE_DRAW_OPAQUE_ROTATED : FB_TILE_DRAW_OPAQUE;
    else
        m_drawKind = rotated ? FB_TILE_DRAW_BLENDED_ROTATED : FB_TILE_DRAW_BLENDED;
}

// The definition owns the sprite; copying is deleted so it is never freed twice.
FB_TileDef::~FB_TileDef() { delete m_sprite; }

void FB_TileDef::draw(int32_t x, int32_t y)
{
    if (!m_sprite)
        return;
    switch (m_drawKind) {
    case FB_TILE_DRAW_OPAQUE:
        m_sprite->drawOpaque(x, y, m_flipX, m_flipY);
        break;
    case FB_TILE_DRAW_BLENDED:
        m_sprite->draw(x, y, m_flipX, m_flipY);
        break;
    case FB_TILE_DRAW_OPAQUE_ROTATED:
        m_sprite->drawRotatedOpaque(x, y, m_flipX, m_flipY, m_rotation, 1.0);
        break;
    // Covers FB_TILE_DRAW_BLENDED_ROTATED, the only kind left.
    default:
        m_sprite->drawRotated(x, y, m_flipX, m_flipY, m_rotation, 1.0, 1.0);
        break;
    }
}

void FB_TileDef::drawAboveLine(int32_t x, int32_t y, int32_t lineY)
{
    if (m_sprite)
        m_sprite->drawAboveLine(x, y, m_flipX, m_flipY, lineY, m_rotation, 1.0, 1.0);
}

void FB_TileDef::drawBelowLine(int32_t x, int32_t y, int32_t lineY)
{
    if (m_sprite)
        m_sprite->drawBelowLine(x, y, m_flipX, m_flipY, lineY, m_rotation, 1.0, 1.0);
}

void FB_TileDef::updateAnimation()
{
    if (m_sprite)
        m_sprite->update();
}

FB_SpriteSheet* FB_TileDef::getCurrentSheet() const
{
    if (!m_sprite)
        return nullptr;
    // pick gets throwaway flags; only the chosen frame's sheet is used here.
    bool flipX = false, flipY = false;
    const FB_SpriteFrameRef* ref = m_sprite->pick(flipX, flipY);
    return ref ? ref->getSheet() : nullptr;
}

void FB_TileDef::addToBatch(ZBatch* batch, int32_t x, int32_t y, int32_t part, int32_t lineY)
{
    if (!m_sprite)
        return;
    // pick gets copies of the stored flags, so whatever it does with them leaves the definition
    // unchanged and this quad uses the flags pick leaves.
    bool flipX = m_flipX, flipY = m_flipY;
    const FB_SpriteFrameRef* ref = m_sprite->pick(flipX, flipY);
    if (!ref || !ref->getSheet())
        return;
    FB_SpriteSheet* sheet = ref->getSheet();
    // Parts 1 and 2 cut at lineY; any other part value adds the whole quad.
    if (part == 1)
        sheet->drawFrameAboveLine(ref->getFrameIndex(), x, y, flipX, flipY, m_rotation, 1.0, 1.0, lineY, batch);
    else if (part == 2)
        sheet->drawFrameBelowLine(ref->getFrameIndex(), x, y, flipX, flipY, m_rotation, 1.0, 1.0, lineY, batch);
    else
        sheet->batchFrame(batch, ref->getFrameIndex(), x, y, flipX, flipY, m_rotation);
}
