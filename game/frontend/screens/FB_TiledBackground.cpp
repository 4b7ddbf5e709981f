// FB_TiledBackground: the thirteen-blit packing of the 800 x 600 backdrop.
#include "FB_TiledBackground.h"

#include "FB_SpriteSheet.h"
#include "ZFactory.h"
#include "ZGraphic.h"

namespace {

// Piece numbers are 0-based here (piece 7 of the packing is index 6).
const FB_TiledBackground::Blit BLITS[FB_TiledBackground::BLIT_COUNT] = {
    {0, 0, 0, 256, 256, 0, 0},
    {1, 0, 0, 256, 256, 256, 0},
    {2, 0, 0, 256, 256, 512, 0},
    {3, 0, 0, 256, 256, 0, 256},
    {4, 0, 0, 256, 256, 256, 256},
    {5, 0, 0, 256, 256, 512, 256},
    // Bottom strip, first 512 columns: piece 7 rows 0-87 and 128-215.
    {6, 0, 0, 256, 88, 0, 512},
    {6, 0, 128, 256, 216, 256, 512},
    // Right strip: piece 8 in three columns of 32.
    {7, 0, 0, 32, 256, 768, 0},
    {7, 32, 0, 64, 256, 768, 256},
    {7, 64, 0, 96, 88, 768, 512},
    // Bottom strip, columns 512-767: two 128 x 88 blocks of piece 8.
    {7, 96, 0, 224, 88, 512, 512},
    {7, 96, 88, 224, 176, 640, 512},
};

FB_TiledBackground::PictureMaker g_maker = nullptr;

} // namespace

const FB_TiledBackground::Blit& FB_TiledBackground::getBlit(int32_t index)
{
    return BLITS[index >= 0 && index < BLIT_COUNT ? index : 0];
}

void FB_TiledBackground::setPictureMaker(PictureMaker maker) { g_maker = maker; }

FB_TiledBackground::FB_TiledBackground() {}

FB_TiledBackground::~FB_TiledBackground() { freePieces(); }

void FB_TiledBackground::freePieces()
{
    for (ZGraphic*& piece : m_pieces) {
        delete piece;
        piece = nullptr;
    }
}

void FB_TiledBackground::load(const std::string& prefix)
{
    freePieces();
    for (int32_t i = 0; i < PIECE_COUNT; ++i) {
        m_pieces[i] = g_maker ? g_maker() : ZFactory::createGraphic();
        if (m_pieces[i])
            loadGamePicture(m_pieces[i], prefix + static_cast<char>('1' + i) + ".jpg", 0);
    }
}

void FB_TiledBackground::draw()
{
    for (const Blit& b : BLITS) {
        ZGraphic* piece = m_pieces[b.piece];
        if (piece)
            piece->blitRect((float)b.left, (float)b.top, (float)b.right, (float)b.bottom, (int16_t)b.x,
                            (int16_t)b.y, false, false);
    }
}

ZGraphic* FB_TiledBackground::getPiece(int32_t index) const
{
    return index >= 0 && index < PIECE_COUNT ? m_pieces[index] : nullptr;
}
