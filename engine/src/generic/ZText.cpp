// Bitmap-font face: glyph table, page pictures and the class-wide extended glyph mode. The
// drawing and measuring algorithms are ZTextFace's; this file says where a glyph is.
#include "ZText.h"

#include <cstring>

#include "ZGraphic.h"
#include "ZLog.h"
#include "ZResource.h"

namespace {
int64_t s_defaultEncoding = Z_TEXT_ENCODING_8BIT;
// While off, every glyph comes from page 0 without its page, x offset or (unless the face
// asks) y offset: the game's fonts draw this way.
bool s_extendedGlyphMode = false;
} // namespace

ZText::ZText()
    : ZTextFace(false), m_tableOwned(false), m_table(nullptr), m_useYOffsets(false), m_lineHeight(0)
{
    for (int i = 0; i < MAX_PAGES; ++i) {
        m_pageOwned[i] = false;
        m_pageYOffset[i] = 0.0f;
        m_pageExtraAdvance[i] = 0.0f;
    }
}

ZText::ZText(const char* imagePath, const ZTextGlyph* table) : ZText()
{
    setGlyphTable(table);
    int64_t tallest = 0;
    if (table) {
        // The terminating record's height counts too.
        for (const ZTextGlyph* g = table;; ++g) {
            if (g->height > tallest)
                tallest = g->height;
            if (g->code == 0)
                break;
        }
    }
    m_lineHeight = static_cast<int32_t>(tallest);
    bool loaded = false;
    makePage(imagePath, 0, &loaded);
}

ZText::~ZText()
{
    for (int i = MAX_PAGES - 1; i >= 0; --i) {
        if (m_pageOwned[i])
            delete m_pages[i];
        m_pages[i] = nullptr;
        m_pageOwned[i] = false;
    }
    releaseTable();
}

void ZText::releaseTable()
{
    if (m_tableOwned)
        delete[] m_table;
    m_tableOwned = false;
    m_table = nullptr;
    m_lookup.clear();
}

void ZText::setGlyphTable(const ZTextGlyph* table)
{
    // A table this face read itself is freed when another takes its place.
    if (table != m_table)
        releaseTable();
    m_lookup.clear();
    m_table = table;
    if (!table)
        return;
    int64_t n = 0;
    while (table[n].code != 0)
        ++n;
    if (!m_lookup.build(&table[0].code, n, sizeof(ZTextGlyph)))
        ZLog::write("ZText: out of memory for the glyph lookup, ERROR");
}

void ZText::makePage(const char* imagePath, int64_t page, bool* loaded)
{
    *loaded = false;
    if (m_pages[page] && m_pageOwned[page])
        delete m_pages[page];
    m_pages[page] = nullptr;
    m_pageOwned[page] = false;
    ZGraphic* picture = makePicture();
    if (!picture)
        return;
    picture->setTextureQuality(true);
    *loaded = imagePath && picture->loadPicture(imagePath, true, true, false, 0, nullptr);
    applyPageState(picture);
    // The picture stays in its slot even when loading failed.
    m_pages[page] = picture;
    m_pageOwned[page] = true;
}

bool ZText::loadPage(const char* imagePath, int64_t page)
{
    if (page < 0 || page >= MAX_PAGES)
        return false;
    bool loaded = false;
    makePage(imagePath, page, &loaded);
    return loaded;
}

bool ZText::loadFontDescription(const char* path, int64_t* outPages, int64_t* outGlyphs)
{
    // The table in use (the face's own or a caller's) is replaced only by a table that was
    // read whole: a failed load leaves the face as it was.
    unsigned char* data = nullptr;
    int64_t size = 0;
    if (!path || !ZResourceManager::loadFile(path, &data, &size)) {
        ZLog::write("ZText: cannot read font description '%s', ERROR", path ? path : "");
        return false;
    }
    int64_t pages = 0;
    int64_t glyphs = 0;
    ZTextGlyph* table = parseFontDescription(path, data, size > 0 ? static_cast<size_t>(size) : 0, &pages, &glyphs);
    delete[] data;
    if (!table)
        return false;
    setGlyphTable(table);
    m_tableOwned = true;
    // A face filled from a description gets its line height the way a table face does.
    int64_t tallest = 0;
    for (const ZTextGlyph* g = table; g->code != 0; ++g)
        if (g->height > tallest)
            tallest = g->height;
    m_lineHeight = static_cast<int32_t>(tallest);
    if (outPages)
        *outPages = pages;
    if (outGlyphs)
        *outGlyphs = glyphs;
    return true;
}

bool ZText::loadFont(const char* descriptionPath, const char* imagePath)
{
    int64_t pages = 0;
    int64_t glyphs = 0;
    if (!loadFontDescription(descriptionPath, &pages, &glyphs))
        return false;
    if (!imagePath || std::strlen(imagePath) >= NAME_SIZE) {
        ZLog::write("ZText: page file name too long, ERROR");
        return false;
    }
    char name[NAME_SIZE];
    std::strcpy(name, imagePath);
    for (int64_t i = 0; i < pages; ++i) {
        if (i >= 1 && !nextFileName(name))
            return false;
        if (!loadPage(name, i))
            return false;
    }
    return true;
}

void ZText::setPageGraphic(ZGraphic* picture, int64_t page)
{
    if (page < 0 || page >= MAX_PAGES)
        return;
    if (m_pageOwned[page] && m_pages[page] != picture)
        delete m_pages[page];
    m_pages[page] = picture;
    m_pageOwned[page] = false;
    if (picture)
        applyPageState(picture);
}

ZGraphic* ZText::getPageGraphic(int64_t page) { return (page >= 0 && page < MAX_PAGES) ? m_pages[page] : nullptr; }

void ZText::setPageYOffset(int64_t page, int64_t offset)
{
    if (page >= 0 && page < MAX_PAGES)
        m_pageYOffset[page] = static_cast<float>(offset);
}

void ZText::setPageExtraAdvance(int64_t page, float value)
{
    if (page >= 0 && page < MAX_PAGES)
        m_pageExtraAdvance[page] = value;
}

int64_t ZText::findGlyph(int64_t code) { return m_table ? m_lookup.find(code) : -1; }

void ZText::setUseYOffsets(bool on) { m_useYOffsets = on; }

void ZText::setDefaultEncoding(int64_t encoding)
{
    s_defaultEncoding = encoding;
    s_extendedGlyphMode = true;
}

bool ZText::isExtendedGlyphMode() { return s_extendedGlyphMode; }

int64_t ZText::getDefaultEncoding() { return s_defaultEncoding; }

int64_t ZText::getLineHeight() { return m_table ? m_lineHeight : 0; }

float ZText::getCharXOffset(int64_t code)
{
    if (!s_extendedGlyphMode)
        return 0.0f;
    int64_t i = findGlyph(code);
    return i >= 0 ? static_cast<float>(m_table[i].xOffset) : 0.0f;
}

bool ZText::hasGlyph(int64_t code) { return findGlyph(code) >= 0; }

bool ZText::prepare() { return m_table != nullptr; }

bool ZText::place(int64_t code, Placed* out)
{
    int64_t i = findGlyph(code);
    if (i < 0)
        return false;
    const ZTextGlyph& g = m_table[i];
    const bool extended = s_extendedGlyphMode;
    int64_t page = extended ? g.page : 0;
    // The page slots are 0-7; a record naming another page is a missing glyph.
    if (page < 0 || page >= MAX_PAGES)
        return false;
    out->x1 = g.x1;
    out->y1 = g.y1;
    out->x2 = g.x2;
    out->y2 = g.y2;
    out->advance = g.advance;
    out->lead = extended ? static_cast<float>(g.xOffset) : 0.0f;
    out->rightLead = out->lead;
    out->dx = 0.0f;
    out->dy = ((extended || m_useYOffsets) ? static_cast<float>(g.yOffset) : 0.0f) + m_pageYOffset[page];
    out->extra = m_pageExtraAdvance[page];
    out->page = m_pages[page];
    return true;
}
