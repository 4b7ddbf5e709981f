// ZTrueText: a TrueType face. The font file is read through the resource manager and handed to
// FreeType as a stream; every character of the shared character set is rendered once into a
// glyph atlas of at most eight square page pictures, and from then on the face draws and
// measures like a bitmap face (one blit per glyph, never a FreeType call while drawing). The
// atlas is rebuilt when a size change changes the line height, and lazily before the first
// draw or measure. It can be saved as page images plus a "%ztext" description for ZText.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZTextFace.h"
#include "ZTextGlyphLookup.h"

// One glyph of the atlas: its bitmap rectangle on its page (x2 = x1 + width, y2 = y1 + rows),
// whole-pixel advance, page, left bearing and the distance from the line top to its top.
struct ZTrueTextGlyph {
    int64_t code;
    float x1, y1, x2, y2;
    float advance;
    int64_t page;
    float xOffset;
    float yOffset;
};

// Shelf packing of glyph boxes into square page areas, in input order: rows from (2, 2), 2
// pixels between glyphs and rows, a row pitch of the tallest glyph + 5 that is never lowered
// within a page, at most 8 pages. Pure, so the atlas rules can be checked without FreeType.
struct ZTextShelfBox {
    int32_t width, height;
};
struct ZTextShelfPlace {
    int64_t page;
    float x, y;
};
struct ZTextShelfResult {
    int64_t placed;      // boxes placed (the rest did not fit in 8 pages)
    int64_t pages;       // pages used
    int64_t textureSide; // power of two, >= 4, covering every page's used area
};
ZTextShelfResult packGlyphShelves(const ZTextShelfBox* boxes, int64_t count, int64_t areaSide,
                                  ZTextShelfPlace* places);

class ZTrueText : public ZTextFace {
public:
    enum { NAME_SIZE = 260, MAX_CHARACTERS = 2048, MAX_OVERSAMPLE_SHIFT = 3, MAX_PIXEL_SIZE = 256 };

    explicit ZTrueText(const char* path);
    ~ZTrueText() override;

    bool openFont(const char* path);
    void setHeightPix(int64_t pixels);
    void setHeightPt(int64_t points);
    void setHalfSize(bool on);
    void setOversampleShift(uint8_t value);
    int64_t getAscender();
    int64_t getDescender();
    int64_t getUnscaledLineHeight();
    // Rebuilds the atlas; with a path each page is also saved (page 0 under the path, the
    // others under the names ZText::nextFileName makes). False when a page could not be saved.
    bool renderGlyphs(const char* pageImagePath, int64_t imageType);
    bool saveFontDescription(const char* descriptionPath, const char* pageImagePath, int64_t imageType);
    void adjustGlyphYOffset(int64_t code, int pixels);
    int64_t findGlyph(int64_t code);

    // The atlas as last built, for tools and tests.
    int64_t getGlyphCount() const { return m_glyphCount; }
    const ZTrueTextGlyph* getGlyphs() const { return m_glyphs; }
    int64_t getPageCount() const { return m_pageCount; }
    ZGraphic* getPage(int64_t page) const;

    // Class-wide character set (built from strings before faces are made; default 32-255 and
    // U+FFFD). False when characters had to be dropped past 2048 codes.
    static bool setCharacterSet(int64_t count, const void* const* strings, int64_t encoding);
    static void sortCharacterSet();
    // "count\n" then one upper-case hex code per line; into the caller's buffer, cut to fit.
    static void describeCharacterSet(char* out, size_t outSize);
    static int64_t getCharacterCount();
    static const int64_t* getCharacterCodes();
    static int64_t getCharacterLookupPages();
    // Releases the FreeType library shared by all faces (faces are deleted before).
    static void cleanup();

    int64_t getDefaultEncoding() override;
    int64_t getLineHeight() override;
    bool hasGlyph(int64_t code) override;

protected:
    bool prepare() override;
    bool place(int64_t code, Placed* out) override;
    float coordF(float v) override;
    int64_t coordI(int64_t v) override;
    int64_t extentBaseI(int64_t v) override;
    float measure(float v) override;

private:
    struct Font; // FreeType face, stream record and the open file

    void setSize(int64_t value, bool points);
    int64_t scaleLineHeight(int64_t unscaled);
    bool ensureGlyphCapacity(int64_t count);
    bool buildAtlas(const char* pageImagePath, int64_t imageType);
    void deletePages();
    static void ensureCharacterSet();
    static void releaseLibraryIfIdle();

    // Class-wide: the character set, the default encoding and the FreeType library.
    static int64_t s_codes[MAX_CHARACTERS];
    static int64_t s_count;
    static int64_t s_lookupPages;
    static int64_t s_defaultEncoding;
    static void* s_library;
    static int64_t s_liveFaces;
    static bool s_cleanupPending;

    Font* m_font;
    bool m_halfSize;
    uint8_t m_oversampleShift;
    bool m_sized;
    bool m_dirty;
    int64_t m_overshoot;
    int64_t m_pageCount;
    int64_t m_glyphCount;
    int64_t m_glyphCapacity;
    ZTrueTextGlyph* m_glyphs;
    int64_t m_fallbackGlyph;
    ZTextGlyphLookup m_lookup;
    // Each page keeps its pixels while it lives, so the picture can always upload them again.
    uint32_t* m_pagePixels[MAX_PAGES];
    char m_fontName[NAME_SIZE];
};
