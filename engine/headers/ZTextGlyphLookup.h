// ZTextGlyphLookup: code point -> glyph record index for both face classes. The code space is
// cut into lookup pages of 2048 codes; a face keeps the few pages it uses, in ascending order,
// each a table of record index + 1 (0: no glyph). Built when a table or atlas changes; a
// lookup never allocates.
#pragma once

#include <cstdint>

class ZTextGlyphLookup {
public:
    enum { PAGE_CODES = 2048 };

    ZTextGlyphLookup();
    ~ZTextGlyphLookup();
    ZTextGlyphLookup(const ZTextGlyphLookup&) = delete;
    ZTextGlyphLookup& operator=(const ZTextGlyphLookup&) = delete;

    void clear();
    // Builds the lookup from count codes, read with a stride of 'stride' bytes from 'codes'
    // (so records of any layout can be walked). When a code occurs twice the first record wins.
    // Returns false (lookup empty) when memory runs out.
    bool build(const int64_t* codes, int64_t count, int64_t stride);
    // The record index, or -1.
    int64_t find(int64_t code) const;
    int64_t getPageCount() const { return m_pageCount; }

private:
    int64_t m_pageCount;
    int64_t* m_pageCodes;
    int64_t** m_tables;
};
