// Glyph lookup pages shared by both face classes.
#include "ZTextGlyphLookup.h"

#include <cstring>
#include <new>

// An empty lookup, in which find answers -1 for every code.
ZTextGlyphLookup::ZTextGlyphLookup() : m_pageCount(0), m_pageCodes(nullptr), m_tables(nullptr) {}

ZTextGlyphLookup::~ZTextGlyphLookup() { clear(); }

void ZTextGlyphLookup::clear()
{
    // Frees each page table and then both arrays, leaving an empty lookup that can be built again.
    for (int64_t i = 0; i < m_pageCount; ++i)
        delete[] m_tables[i];
    delete[] m_tables;
    delete[] m_pageCodes;
    m_tables = nullptr;
    m_pageCodes = nullptr;
    m_pageCount = 0;
}

// Records are stride bytes apart, and each record starts with its code: with stride 16, record 3's
// code is at byte 48.
static int64_t codeAt(const int64_t* codes, int64_t i, int64_t stride)
{
    return *reinterpret_cast<const int64_t*>(reinterpret_cast<const char*>(codes) + i * stride);
}

// A code's page is code >> 11, and its slot within the page is code & (PAGE_CODES - 1). Each slot
// stores the record's index plus one, so 0 means no record. Example: if code 65 is record 3, page
// 0's slot 65 holds 4 and find(65) answers 3. After any allocation failure the lookup is left
// empty and false is returned.
bool ZTextGlyphLookup::build(const int64_t* codes, int64_t count, int64_t stride)
{
    clear();
    if (count <= 0)
        return true;
    // Distinct page codes in ascending order: a sorted copy of the page numbers.
    int64_t* pages = new (std::nothrow) int64_t[count];
    if (!pages)
        return false;
    for (int64_t i = 0; i < count; ++i)
        pages[i] = codeAt(codes, i, stride) >> 11;
    // Insertion sort: tables hold at most a few thousand records and are built rarely.
    for (int64_t i = 1; i < count; ++i) {
        int64_t v = pages[i];
        int64_t j = i;
        while (j > 0 && pages[j - 1] > v) {
            pages[j] = pages[j - 1];
            --j;
        }
        pages[j] = v;
    }
    int64_t distinct = 0;
    for (int64_t i = 0; i < count; ++i)
        if (i == 0 || pages[i] != pages[i - 1])
            pages[distinct++] = pages[i];

    m_pageCodes = new (std::nothrow) int64_t[distinct];
    m_tables = new (std::nothrow) int64_t*[distinct];
    if (!m_pageCodes || !m_tables) {
        delete[] pages;
        delete[] m_pageCodes;
        delete[] m_tables;
        m_pageCodes = nullptr;
        m_tables = nullptr;
        return false;
    }
    for (int64_t p = 0; p < distinct; ++p) {
        m_pageCodes[p] = pages[p];
        m_tables[p] = new (std::nothrow) int64_t[PAGE_CODES];
        if (!m_tables[p]) {
            // Setting m_pageCount to p means clear frees only the tables allocated so far.
            m_pageCount = p;
            delete[] pages;
            clear();
            return false;
        }
        std::memset(m_tables[p], 0, sizeof(int64_t) * PAGE_CODES);
    }
    m_pageCount = distinct;
    delete[] pages;

    // Walking downward lets the first record win when a code occurs twice.
    for (int64_t i = count; i >= 1; --i) {
        int64_t code = codeAt(codes, i - 1, stride);
        for (int64_t p = 0; p < m_pageCount; ++p) {
            if (m_pageCodes[p] == (code >> 11)) {
                m_tables[p][code & (PAGE_CODES - 1)] = i;
                break;
            }
        }
    }
    return true;
}

// A linear search over the page codes. Either an absent page or an empty slot answers -1.
int64_t ZTextGlyphLookup::find(int64_t code) const
{
    int64_t page = code >> 11;
    for (int64_t p = 0; p < m_pageCount; ++p) {
        if (m_pageCodes[p] == page)
            return m_tables[p][code & (PAGE_CODES - 1)] - 1;
    }
    return -1;
}
