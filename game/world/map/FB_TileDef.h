// FB_TileDef: what one tile code draws: a sprite over one of the tile-set sheets, its
// orientation and whether it blends. Every cell holding the code shares the one definition,
// so animated water advances once per frame for the whole map. Drawing never allocates.
#pragma once

#include <cstdint>

class FB_Sprite;
class FB_SpriteSheet;
class ZBatch;

// How a definition reaches its sprite, fixed at construction.
enum {
    FB_TILE_DRAW_OPAQUE = 0,
    FB_TILE_DRAW_BLENDED = 1,
    FB_TILE_DRAW_OPAQUE_ROTATED = 2,
    FB_TILE_DRAW_BLENDED_ROTATED = 3
};

class FB_TileDef {
public:
    // Takes ownership of sprite (which may be null: nothing is drawn). A vertical mirror is
    // stored as a horizontal one plus a half turn, so getFlipY is always false.
    FB_TileDef(FB_Sprite* sprite, bool opaque, int32_t rotation, bool flipX, bool flipY);
    ~FB_TileDef();

    // (x, y): screen pixels of the cell's top-left corner.
    void draw(int32_t x, int32_t y);
    // Only the part above (below) the screen row lineY; these always blend.
    void drawAboveLine(int32_t x, int32_t y, int32_t lineY);
    void drawBelowLine(int32_t x, int32_t y, int32_t lineY);
    // One animation step of the sprite, when there is one.
    void updateAnimation();

    // The sheet of the frame shown now; null when the tile draws nothing.
    FB_SpriteSheet* getCurrentSheet() const;
    // The quad draw, drawAboveLine (part 1) or drawBelowLine (part 2) would draw, added to a
    // batch begun on getCurrentSheet()'s picture, opaque for part 0 of an opaque tile and
    // blended otherwise.
    void addToBatch(ZBatch* batch, int32_t x, int32_t y, int32_t part, int32_t lineY);

    bool isOpaque() const { return m_opaque; }
    int32_t getRotation() const { return m_rotation; }
    bool getFlipX() const { return m_flipX; }
    bool getFlipY() const { return m_flipY; }
    int32_t getDrawKind() const { return m_drawKind; }
    FB_Sprite* getSprite() const { return m_sprite; }

private:
    FB_TileDef(const FB_TileDef&) = delete;
    FB_TileDef& operator=(const FB_TileDef&) = delete;

    FB_Sprite* m_sprite;
    bool m_opaque;
    int32_t m_rotation;
    bool m_flipX;
    bool m_flipY;
    int32_t m_drawKind;
};
