// The glyph atlas of a TrueType face: every character of the shared set is rendered once,
// packed onto shelves of square pages and uploaded; optionally each page is saved as an image
// and the whole as a "%ztext" description that a bitmap face can read.
#include <algorithm>
#include <cstring>
#include <new>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "ZGraphic.h"
#include "ZImage.h"
#include "ZLog.h"
#include "ZText.h"
#include "ZTextFileWrite.h"
#include "ZTrueText.h"
#include "ZTrueTextFont.h"

ZTextShelfResult packGlyphShelves(const ZTextShelfBox* boxes, int64_t count, int64_t areaSide,
                                  ZTextShelfPlace* places)
{
    ZTextShelfResult result = {0, 0, 4};
    int64_t x = 2;
    int64_t y = 2;
    int64_t pitch = 0;
    int64_t page = 0;
    // The texture must hold every row's right end (with the 2-pixel gap, which covers the
    // extra drawn column) and every glyph's bottom with its extra drawn row.
    int64_t needX = 0;
    int64_t needY = 0;
    for (int64_t i = 0; i < count; ++i) {
        int64_t w = std::max<int64_t>(0, boxes[i].width);
        int64_t h = std::max<int64_t>(0, boxes[i].height);
        if (x + w + 2 > areaSide) {
            y += pitch + 2;
            x = 2;
        }
        if (y + pitch > areaSide) {
            if (page == ZTextFace::MAX_PAGES - 1)
                break;
            ++page;
            pitch = 0;
            x = 2;
            y = 2;
        }
        places[i].page = page;
        places[i].x = static_cast<float>(x);
        places[i].y = static_cast<float>(y);
        // A taller glyph raises the pitch; a shorter one never lowers it.
        if (h > pitch)
            pitch = h + 5;
        x += w + 2;
        needX = std::max(needX, x);
        needY = std::max(needY, std::max(y + pitch, y + h + 1));
        result.placed = i + 1;
    }
    result.pages = result.placed > 0 ? page + 1 : 0;
    int64_t need = std::max(needX, needY);
    while (result.textureSide < need)
        result.textureSide *= 2;
    return result;
}

namespace {

// Copies a rendered coverage bitmap into the page as white pixels with the coverage as alpha,
// cut to the glyph's own rectangle and to the page.
void copyBitmap(const FT_Bitmap& bitmap, uint32_t* pixels, int64_t side, int64_t left, int64_t top, int64_t maxW,
                int64_t maxH)
{
    if (!bitmap.buffer)
        return;
    bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    int64_t rows = std::min<int64_t>(bitmap.rows, maxH);
    int64_t width = std::min<int64_t>(bitmap.width, maxW);
    int64_t pitch = bitmap.pitch;
    for (int64_t r = 0; r < rows; ++r) {
        int64_t py = top + r;
        if (py < 0 || py >= side)
            continue;
        const unsigned char* src = pitch >= 0 ? bitmap.buffer + r * pitch
                                              : bitmap.buffer + (static_cast<int64_t>(bitmap.rows) - 1 - r) * -pitch;
        for (int64_t c = 0; c < width; ++c) {
            int64_t px = left + c;
            if (px < 0 || px >= side)
                continue;
            uint32_t value;
            if (mono)
                value = (src[c >> 3] & (0x80 >> (c & 7))) ? 0xFFFFFFFFu : 0x00FFFFFFu;
            else
                value = (static_cast<uint32_t>(src[c]) << 24) | 0x00FFFFFFu;
            pixels[py * side + px] = value;
        }
    }
}

bool savePage(const uint32_t* pixels, int64_t side, int64_t imageType, const char* name)
{
    ZImage image;
    image.setImage(static_cast<int32_t>(side), static_cast<int32_t>(side), true, const_cast<uint32_t*>(pixels));
    uint8_t* data = nullptr;
    uint64_t size = 0;
    bool ok = image.encodeImage(imageType, &data, &size, 94);
    // The image only borrowed the pixels.
    image.setImage(0, 0, false, nullptr);
    if (ok)
        ok = ZTextFileWrite::replaceFile(name, data, static_cast<size_t>(size));
    delete[] data;
    return ok;
}

// The page name is kept in a buffer the numbering of later pages can rewrite in place; a path
// that does not fit is refused, never cut, so no other file is overwritten.
bool copyPageName(const char* pageImagePath, char* name)
{
    name[0] = 0;
    if (std::strlen(pageImagePath) >= ZTrueText::NAME_SIZE) {
        ZLog::write("ZTrueText: page file name too long: %.64s..., ERROR", pageImagePath);
        return false;
    }
    std::strcpy(name, pageImagePath);
    return true;
}

// Measuring and rendering use the same flags, so no rendered bitmap is larger than its place.
const FT_Int32 kGlyphLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;

// Measures every character of the set into glyphs and boxes (one entry per character FreeType
// could load) and answers how many were stored. U+FFFD goes first, so that it is packed before
// any other glyph and survives an atlas that overflows: every character left out then draws
// as it.
int64_t measureGlyphs(FT_Face face, const int64_t* codes, int64_t count, int64_t ascender, ZTrueTextGlyph* glyphs,
                      ZTextShelfBox* boxes)
{
    int64_t replacement = -1;
    for (int64_t i = 0; i < count; ++i)
        if (codes[i] == 0xFFFD)
            replacement = i;
    int64_t stored = 0;
    for (int64_t n = 0; n < count; ++n) {
        const int64_t i = replacement < 0 ? n : (n == 0 ? replacement : (n <= replacement ? n - 1 : n));
        if (FT_Load_Char(face, static_cast<FT_ULong>(codes[i]), kGlyphLoadFlags) != 0)
            continue;
        FT_GlyphSlot slot = face->glyph;
        ZTrueTextGlyph& g = glyphs[stored];
        g.code = codes[i];
        boxes[stored].width = static_cast<int32_t>(slot->bitmap.width);
        boxes[stored].height = static_cast<int32_t>(slot->bitmap.rows);
        g.xOffset = static_cast<float>(slot->bitmap_left);
        g.yOffset = static_cast<float>(ascender - slot->bitmap_top);
        g.advance = static_cast<float>(slot->advance.x >> 6);
        ++stored;
    }
    return stored;
}

// Gives each of the first count glyphs its packed page and rectangle; answers how far the
// tallest glyph rises above the line top (0 when none does).
int64_t placeGlyphs(const ZTextShelfPlace* places, const ZTextShelfBox* boxes, int64_t count, ZTrueTextGlyph* glyphs)
{
    int64_t overshoot = 0;
    for (int64_t k = 0; k < count; ++k) {
        ZTrueTextGlyph& g = glyphs[k];
        g.page = places[k].page;
        g.x1 = places[k].x;
        g.y1 = places[k].y;
        g.x2 = g.x1 + static_cast<float>(boxes[k].width);
        g.y2 = g.y1 + static_cast<float>(boxes[k].height);
        int64_t rise = -static_cast<int64_t>(g.yOffset);
        if (rise > overshoot)
            overshoot = rise;
    }
    return overshoot;
}

// No glyph may rise above the line top: all move down by the overshoot.
void liftGlyphs(ZTrueTextGlyph* glyphs, int64_t count, int64_t overshoot)
{
    if (overshoot > 0)
        for (int64_t k = 0; k < count; ++k)
            glyphs[k].yOffset += static_cast<float>(overshoot);
}

// Renders the glyphs of one page, starting at *next (glyphs are stored in page order) and
// leaving *next at the first glyph of a later page. Null when the pixels cannot be allocated.
uint32_t* renderPage(FT_Face face, const ZTrueTextGlyph* glyphs, const ZTextShelfBox* boxes, int64_t count,
                     int64_t page, int64_t side, int64_t* next)
{
    uint32_t* pixels = new (std::nothrow) uint32_t[side * side];
    if (!pixels)
        return nullptr;
    std::memset(pixels, 0, sizeof(uint32_t) * static_cast<size_t>(side * side));
    int64_t& k = *next;
    for (; k < count && glyphs[k].page == page; ++k) {
        const ZTrueTextGlyph& g = glyphs[k];
        if (FT_Load_Char(face, static_cast<FT_ULong>(g.code), kGlyphLoadFlags) != 0)
            continue;
        copyBitmap(face->glyph->bitmap, pixels, side, static_cast<int64_t>(g.x1), static_cast<int64_t>(g.y1),
                   boxes[k].width, boxes[k].height);
    }
    return pixels;
}

// Page 0 goes under the given name, each later page under the next numbered name. A page
// whose name cannot be made fails the save instead of overwriting another.
bool saveNextPage(const uint32_t* pixels, int64_t side, int64_t imageType, int64_t page, char* name)
{
    if (page > 0 && !ZText::nextFileName(name))
        return false;
    return savePage(pixels, side, imageType, name);
}

// The fallback stays what it was unless this build stored a U+FFFD glyph; an index the new
// atlas no longer has falls back to glyph 0.
int64_t chooseFallback(const ZTrueTextGlyph* glyphs, int64_t count, int64_t current)
{
    if (current >= count)
        current = 0;
    for (int64_t i = 0; i < count; ++i)
        if (glyphs[i].code == 0xFFFD)
            return i;
    return current;
}

} // namespace

bool ZTrueText::buildAtlas(const char* pageImagePath, int64_t imageType)
{
    if (!m_font || !m_font->face)
        return true;
    FT_Face face = m_font->face;
    m_dirty = false;
    bool saving = pageImagePath != nullptr;
    char name[NAME_SIZE];
    bool saveFailed = saving && !copyPageName(pageImagePath, name);

    deletePages();
    m_glyphCount = 0;
    m_lookup.clear();
    if (!m_sized)
        FT_Set_Char_Size(face, 0, 12 * 64, 96, 96);
    ensureCharacterSet();
    if (!ensureGlyphCapacity(s_count + 1))
        return false;
    m_glyphs[0].code = 0;

    const int64_t ascender = face->size ? (face->size->metrics.ascender >> 6) : 0;
    m_overshoot = 0;
    const int64_t areaSide = getLineHeight() >= 20 ? 512 : 256;

    ZTextShelfBox* boxes = new (std::nothrow) ZTextShelfBox[s_count > 0 ? s_count : 1];
    ZTextShelfPlace* places = new (std::nothrow) ZTextShelfPlace[s_count > 0 ? s_count : 1];
    if (!boxes || !places) {
        delete[] boxes;
        delete[] places;
        ZLog::write("ZTrueText: %s: out of memory for the atlas, ERROR", m_fontName);
        return false;
    }

    int64_t stored = measureGlyphs(face, s_codes, s_count, ascender, m_glyphs, boxes);
    ZTextShelfResult packed = packGlyphShelves(boxes, stored, areaSide, places);
    if (packed.placed < stored)
        ZLog::write("ZTrueText: %s: maximum graphics per font reached, some characters will be missing, WARNING.",
                    m_fontName);
    stored = packed.placed;
    m_overshoot = placeGlyphs(places, boxes, stored, m_glyphs);
    std::memset(&m_glyphs[stored], 0, sizeof(ZTrueTextGlyph));
    liftGlyphs(m_glyphs, stored, m_overshoot);

    const int64_t side = packed.textureSide;
    int64_t k = 0;
    for (int64_t page = 0; page < packed.pages; ++page) {
        uint32_t* pixels = renderPage(face, m_glyphs, boxes, stored, page, side, &k);
        if (!pixels) {
            ZLog::write("ZTrueText: %s: out of memory for the atlas, ERROR", m_fontName);
            break;
        }
        m_pagePixels[page] = pixels;
        ZGraphic* picture = makePicture();
        if (picture) {
            picture->loadPictureFromPixels(pixels, side, side, true, true, false, nullptr);
            picture->setTextureQuality(true);
            applyPageState(picture);
        }
        m_pages[page] = picture;
        m_pageCount = page + 1;
        if (saving && !saveFailed && !saveNextPage(pixels, side, imageType, page, name))
            saveFailed = true;
    }
    delete[] boxes;
    delete[] places;

    m_glyphCount = stored;
    if (!m_lookup.build(&m_glyphs[0].code, stored, sizeof(ZTrueTextGlyph)))
        ZLog::write("ZTrueText: %s: out of memory for the glyph lookup, ERROR", m_fontName);
    m_fallbackGlyph = chooseFallback(m_glyphs, stored, m_fallbackGlyph);
    return !saving || !saveFailed;
}

bool ZTrueText::saveFontDescription(const char* descriptionPath, const char* pageImagePath, int64_t imageType)
{
    if (!buildAtlas(pageImagePath, imageType))
        return false;
    ZTextGlyph* table = new (std::nothrow) ZTextGlyph[m_glyphCount + 1];
    if (!table)
        return false;
    for (int64_t i = 0; i < m_glyphCount; ++i) {
        const ZTrueTextGlyph& g = m_glyphs[i];
        ZTextGlyph& t = table[i];
        t.code = g.code;
        t.x1 = static_cast<int16_t>(g.x1);
        t.y1 = static_cast<int16_t>(g.y1);
        t.x2 = static_cast<int16_t>(g.x2);
        t.y2 = static_cast<int16_t>(g.y2);
        t.advance = static_cast<int16_t>(g.advance);
        t.height = static_cast<int16_t>(static_cast<int64_t>(g.y2) - static_cast<int64_t>(g.y1));
        t.page = g.page;
        t.xOffset = static_cast<int64_t>(g.xOffset);
        t.yOffset = static_cast<int64_t>(g.yOffset);
    }
    bool ok = ZText::writeFontDescription(descriptionPath, m_pageCount, table, m_glyphCount);
    delete[] table;
    return ok;
}
