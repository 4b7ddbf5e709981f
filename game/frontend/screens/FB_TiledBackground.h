// FB_TiledBackground: an 800 x 600 backdrop assembled from eight 256 x 256 JPEG pieces (the
// main menu's "title" pieces, the level select's "map" pieces). Pieces 1-6 are the six whole
// cells of the top-left 768 x 512; the 88-row bottom strip and the 32-column right strip are
// packed into pieces 7 and 8, so thirteen opaque blits cover the screen with no gap and no
// overlap. A piece that fails to load draws nothing.
#pragma once

#include <cstdint>
#include <string>

class ZGraphic;

class FB_TiledBackground {
public:
    // One blit of the packing: piece 0-7, its source rectangle (right, bottom exclusive) and
    // the top-left corner it lands on.
    struct Blit {
        int32_t piece;
        int32_t left, top, right, bottom;
        int32_t x, y;
    };
    static constexpr int32_t PIECE_COUNT = 8;
    static constexpr int32_t BLIT_COUNT = 13;
    static const Blit& getBlit(int32_t index);

    FB_TiledBackground();
    ~FB_TiledBackground();

    // Loads prefix + "1.jpg" ... prefix + "8.jpg" from the graphics folder.
    void load(const std::string& prefix);
    // The thirteen blits, no blending.
    void draw();
    ZGraphic* getPiece(int32_t index) const;

    // Tests draw through a recording picture: the maker replaces ZFactory::createGraphic for
    // backgrounds loaded afterwards. Null restores the factory.
    typedef ZGraphic* (*PictureMaker)();
    static void setPictureMaker(PictureMaker maker);

private:
    FB_TiledBackground(const FB_TiledBackground&) = delete;
    FB_TiledBackground& operator=(const FB_TiledBackground&) = delete;

    void freePieces();

    ZGraphic* m_pieces[PIECE_COUNT] = {};
};
