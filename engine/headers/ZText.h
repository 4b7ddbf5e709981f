// ZText: the bitmap-font face. Glyphs are rectangles on up to eight page pictures loaded from
// image files; a glyph table (the caller's constant data, or one read from a "%ztext" font
// description file) tells where each code point lies and how far the pen moves. Also owns the
// description format and the numbering of page files (font.png, font2.png, font3.png, ...).
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZTextFace.h"
#include "ZTextGlyphLookup.h"

// One record of a bitmap font's glyph table; a record with code 0 ends the table. The
// rectangle is drawn from (x1, y1) to (x2 + 1, y2 + 1): x2 and y2 are the last column and row.
struct ZTextGlyph {
    int64_t code;
    int16_t x1, y1, x2, y2;
    int16_t advance;
    int16_t height;
    int64_t page;
    int64_t xOffset;
    int64_t yOffset;
};

class ZText : public ZTextFace {
public:
    enum { NAME_SIZE = 260, LINE_SIZE = 256 };

    ZText();
    // The table stays the caller's and must outlive the face; page 0 comes from the image file.
    ZText(const char* imagePath, const ZTextGlyph* table);
    ~ZText() override;

    void setGlyphTable(const ZTextGlyph* table);
    bool loadFontDescription(const char* path, int64_t* outPages, int64_t* outGlyphs);
    bool loadFont(const char* descriptionPath, const char* imagePath);
    bool loadPage(const char* imagePath, int64_t page);
    void setPageGraphic(ZGraphic* picture, int64_t page);
    ZGraphic* getPageGraphic(int64_t page);
    void setPageYOffset(int64_t page, int64_t offset);
    void setPageExtraAdvance(int64_t page, float value);
    int64_t findGlyph(int64_t code);
    void setUseYOffsets(bool on);

    // Class-wide: sets the default encoding and turns extended glyph mode on for good.
    static void setDefaultEncoding(int64_t encoding);
    static bool isExtendedGlyphMode();
    // Turns a page file name into the next one: font.png -> font2.png -> font3.png. Only the
    // part after the last '/' is numbered; false (name unchanged) when the result would not
    // fit in 259 characters or the number would need more than 8 digits.
    static bool nextFileName(char* name);

    // Parses a description held in memory into a new table of glyphs + 1 records (the last
    // all zero), owned by the caller (delete[]). False, with one log line naming 'path', for
    // a malformed file; never reads past size.
    static ZTextGlyph* parseFontDescription(const char* path, const uint8_t* data, size_t size, int64_t* outPages,
                                            int64_t* outGlyphs);
    // Writes a description of 'count' glyphs (the header line, then one line per glyph),
    // replacing the file atomically. False, with one log line, when it cannot be written.
    static bool writeFontDescription(const char* path, int64_t pages, const ZTextGlyph* glyphs, int64_t count);

    int64_t getDefaultEncoding() override;
    int64_t getLineHeight() override;
    float getCharXOffset(int64_t code) override;
    bool hasGlyph(int64_t code) override;

protected:
    bool prepare() override;
    bool place(int64_t code, Placed* out) override;

private:
    void makePage(const char* imagePath, int64_t page, bool* loaded);
    void releaseTable();

    bool m_tableOwned;
    const ZTextGlyph* m_table;
    ZTextGlyphLookup m_lookup;
    bool m_pageOwned[MAX_PAGES];
    float m_pageYOffset[MAX_PAGES];
    float m_pageExtraAdvance[MAX_PAGES];
    bool m_useYOffsets;
    int32_t m_lineHeight;
};
