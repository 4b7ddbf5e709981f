// TrueType face: opening the font through the resource manager as a FreeType stream, sizes,
// the coordinate and measure factors of half-size and oversampled faces, and glyph lookup.
// The atlas itself is built in ZTrueTextAtlas.cpp, the character set in ZTrueTextCharset.cpp.
#include "ZTrueText.h"

#include <cstring>
#include <new>

#include "ZGraphic.h"
#include "ZLog.h"
#include "ZTrueTextFont.h"

// The library handle is shared by all faces. It is made by the first constructor and freed only
// once cleanup was asked for and s_liveFaces is back to 0.
void* ZTrueText::s_library = nullptr;
int64_t ZTrueText::s_liveFaces = 0;
bool ZTrueText::s_cleanupPending = false;

namespace {

// findGlyph answers -1 for this code, so it is never drawn, even when a fallback glyph exists.
const int64_t BYTE_ORDER_MARK = 0xFEFF;

FT_Library library(void* handle) { return static_cast<FT_Library>(handle); }

// FreeType's read function: a count of 0 is a seek, answering 0 on success.
unsigned long readStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    ZResource* file = static_cast<ZResource*>(stream->descriptor.pointer);
    bool ok = file && offset <= 0x7FFFFFFFul && count <= 0x7FFFFFFFul &&
              file->seek(0, static_cast<int32_t>(offset)) == Z_RESOURCE_OK;
    if (count == 0)
        return ok ? 0 : 1;
    if (ok && file->read(buffer, static_cast<int32_t>(count)) == Z_RESOURCE_OK)
        return count;
    return 0;
}

// Closing is harmless however often FreeType asks.
void closeStream(FT_Stream stream)
{
    ZResource* file = static_cast<ZResource*>(stream->descriptor.pointer);
    if (file)
        file->close();
}

// Keeps a size in 1..high. Example: 0 becomes 1.
int64_t clampSize(int64_t v, int64_t high) { return v < 1 ? 1 : (v > high ? high : v); }

} // namespace

ZTrueText::ZTrueText(const char* path)
    : ZTextFace(true), m_font(nullptr), m_halfSize(false), m_oversampleShift(0), m_sized(false), m_dirty(true),
      m_overshoot(0), m_pageCount(0), m_glyphCount(0), m_glyphCapacity(0), m_glyphs(nullptr), m_fallbackGlyph(0)
{
    for (uint32_t*& p : m_pagePixels)
        p = nullptr;
    m_fontName[0] = 0;
    // Counted before the library starts, so the destructor's decrement always balances, even when
    // FreeType failed to start.
    ++s_liveFaces;
    if (!s_library) {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) == 0)
            s_library = lib;
        else
            ZLog::write("ZTrueText: cannot start FreeType, ERROR");
    }
    m_font = new (std::nothrow) Font;
    if (m_font)
        std::memset(&m_font->stream, 0, sizeof m_font->stream);
    ensureCharacterSet();
    // Room for every character of the set plus one record.
    ensureGlyphCapacity(s_count + 1);
    if (path)
        openFont(path);
}

ZTrueText::~ZTrueText()
{
    // The face is closed before the file, because FreeType reads through the stream that points at
    // m_font->file.
    deletePages();
    m_lookup.clear();
    delete[] m_glyphs;
    if (m_font) {
        if (m_font->face)
            FT_Done_Face(m_font->face);
        m_font->file.close();
        delete m_font;
    }
    --s_liveFaces;
    releaseLibraryIfIdle();
}

void ZTrueText::cleanup()
{
    // While faces are still alive the library stays; the last destructor frees it.
    s_cleanupPending = true;
    releaseLibraryIfIdle();
}

// The library goes when clean-up was asked for and no face still uses it.
void ZTrueText::releaseLibraryIfIdle()
{
    if (s_cleanupPending && s_liveFaces == 0 && s_library) {
        FT_Done_FreeType(library(s_library));
        s_library = nullptr;
        s_cleanupPending = false;
    }
}

// Enough room keeps the records. Otherwise the old records are discarded (m_glyphCount goes to 0)
// and a zeroed array is made. On failure the capacity stays 0 and m_glyphs stays null.
bool ZTrueText::ensureGlyphCapacity(int64_t count)
{
    if (count <= m_glyphCapacity && m_glyphs)
        return true;
    delete[] m_glyphs;
    m_glyphCount = 0;
    m_glyphCapacity = 0;
    m_glyphs = new (std::nothrow) ZTrueTextGlyph[count];
    if (!m_glyphs) {
        ZLog::write("ZTrueText: out of memory for glyph records, ERROR");
        return false;
    }
    m_glyphCapacity = count;
    std::memset(m_glyphs, 0, sizeof(ZTrueTextGlyph) * static_cast<size_t>(count));
    return true;
}

void ZTrueText::deletePages()
{
    for (int i = MAX_PAGES - 1; i >= 0; --i) {
        delete m_pages[i];
        m_pages[i] = nullptr;
        delete[] m_pagePixels[i];
        m_pagePixels[i] = nullptr;
    }
    m_pageCount = 0;
}

ZGraphic* ZTrueText::getPage(int64_t page) const
{
    return (page >= 0 && page < MAX_PAGES) ? m_pages[page] : nullptr;
}

bool ZTrueText::openFont(const char* path)
{
    if (!m_font)
        return false;
    // The old face and file are closed first, so any failure below leaves the face with no font.
    if (m_font->face) {
        FT_Done_Face(m_font->face);
        m_font->face = nullptr;
    }
    m_font->file.close();
    if (!path || !s_library)
        return false;
    if (m_font->file.open(path, Z_RESOURCE_READ) != Z_RESOURCE_OK)
        return false;
    int32_t size = 0;
    // The size comes from seeking with origin 2 and reading tell; the file is then rewound before
    // FreeType uses it.
    if (m_font->file.seek(2, 0) != Z_RESOURCE_OK || m_font->file.tell(&size) != Z_RESOURCE_OK ||
        m_font->file.seek(0, 0) != Z_RESOURCE_OK || size <= 0) {
        m_font->file.close();
        return false;
    }
    std::memset(&m_font->stream, 0, sizeof m_font->stream);
    m_font->stream.size = static_cast<unsigned long>(size);
    m_font->stream.pos = 0;
    m_font->stream.descriptor.pointer = &m_font->file;
    m_font->stream.read = readStream;
    m_font->stream.close = closeStream;
    FT_Open_Args args;
    std::memset(&args, 0, sizeof args);
    args.flags = FT_OPEN_STREAM;
    args.stream = &m_font->stream;
    args.pathname = const_cast<char*>(path);
    FT_Face face = nullptr;
    if (FT_Open_Face(library(s_library), &args, 0, &face) != 0) {
        if (face)
            FT_Done_Face(face);
        m_font->face = nullptr;
        m_font->file.close();
        return false;
    }
    m_font->face = face;
    // The name is cut to NAME_SIZE - 1 characters and always ends in 0.
    std::strncpy(m_fontName, path, NAME_SIZE - 1);
    m_fontName[NAME_SIZE - 1] = 0;
    return true;
}

void ZTrueText::setSize(int64_t value, bool points)
{
    // Sizes are held to what an atlas page can take.
    value = value < 0 ? 0 : (value > MAX_PIXEL_SIZE * 4 ? MAX_PIXEL_SIZE * 4 : value);
    // Half size halves the request and oversampling multiplies it by 2^shift. Example: value 20
    // with shift 1 gives 40.
    int64_t h = m_halfSize ? value / 2 : value * (int64_t(1) << m_oversampleShift);
    // The point limit is three quarters of the pixel limit.
    h = clampSize(h, points ? MAX_PIXEL_SIZE * 3 / 4 : MAX_PIXEL_SIZE);
    if (!m_font || !m_font->face)
        return;
    int64_t old = getLineHeight();
    // Points are sent at 96 dpi in 26.6 fixed point, hence the factor 64.
    FT_Error error = points ? FT_Set_Char_Size(m_font->face, 0, static_cast<FT_F26Dot6>(h * 64), 96, 96)
                            : FT_Set_Pixel_Sizes(m_font->face, 0, static_cast<FT_UInt>(h));
    if (error != 0)
        return;
    m_sized = true;
    // The atlas is rebuilt only when the line height changed.
    if (getLineHeight() != old) {
        m_dirty = true;
        buildAtlas(nullptr, -1);
    }
}

void ZTrueText::setHeightPix(int64_t pixels) { setSize(pixels, false); }
void ZTrueText::setHeightPt(int64_t points) { setSize(points, true); }
void ZTrueText::setHalfSize(bool on) { m_halfSize = on; }

void ZTrueText::setOversampleShift(uint8_t value)
{
    m_oversampleShift = value > MAX_OVERSAMPLE_SHIFT ? static_cast<uint8_t>(MAX_OVERSAMPLE_SHIFT) : value;
}

int64_t ZTrueText::getAscender()
{
    return (m_font && m_font->face && m_font->face->size) ? (m_font->face->size->metrics.ascender >> 6) : 0;
}

int64_t ZTrueText::getDescender()
{
    return (m_font && m_font->face && m_font->face->size) ? (m_font->face->size->metrics.descender >> 6) : 0;
}

int64_t ZTrueText::getUnscaledLineHeight()
{
    if (!m_font || !m_font->face || !m_font->face->size)
        return 0;
    return (m_font->face->size->metrics.height >> 6) + m_overshoot;
}

// Any non-zero shift halves the height, whatever its value. Example: shift 2 with 80 gives 40.
int64_t ZTrueText::scaleLineHeight(int64_t unscaled)
{
    if (m_halfSize)
        return unscaled * 2;
    if (m_oversampleShift != 0)
        return unscaled / 2;
    return unscaled;
}

int64_t ZTrueText::getLineHeight() { return scaleLineHeight(getUnscaledLineHeight()); }

bool ZTrueText::renderGlyphs(const char* pageImagePath, int64_t imageType)
{
    return buildAtlas(pageImagePath, imageType);
}

// Moves every record carrying this code.
void ZTrueText::adjustGlyphYOffset(int64_t code, int pixels)
{
    for (int64_t k = 0; k < m_glyphCount; ++k)
        if (m_glyphs[k].code == code)
            m_glyphs[k].yOffset += static_cast<float>(pixels);
}

int64_t ZTrueText::findGlyph(int64_t code)
{
    if (code == BYTE_ORDER_MARK)
        return -1;
    int64_t i = m_lookup.find(code);
    // An unknown code gives m_fallbackGlyph, so hasGlyph depends on that index too.
    return i >= 0 ? i : m_fallbackGlyph;
}

int64_t ZTrueText::getDefaultEncoding() { return s_defaultEncoding; }

bool ZTrueText::hasGlyph(int64_t code) { return findGlyph(code) >= 0; }

// Rebuilds a dirty atlas first; true once any glyph record exists.
bool ZTrueText::prepare()
{
    if (!m_font || !m_font->face)
        return false;
    if (m_dirty)
        buildAtlas(nullptr, -1);
    return m_glyphCount > 0;
}

bool ZTrueText::place(int64_t code, Placed* out)
{
    int64_t i = findGlyph(code);
    if (i < 0 || i >= m_glyphCount)
        return false;
    const ZTrueTextGlyph& g = m_glyphs[i];
    out->x1 = g.x1;
    out->y1 = g.y1;
    out->x2 = g.x2;
    out->y2 = g.y2;
    out->advance = g.advance;
    out->lead = 0.0f;
    out->rightLead = 0.0f;
    out->dx = g.xOffset;
    out->dy = g.yOffset;
    out->extra = 0.0f;
    // A page index outside 0..MAX_PAGES - 1 gives a null page.
    out->page = (g.page >= 0 && g.page < MAX_PAGES) ? m_pages[g.page] : nullptr;
    return true;
}

// Half size: coordinates halve and measures double. Oversampled: the other way round.
float ZTrueText::coordF(float v)
{
    if (m_halfSize)
        return v * 0.5f;
    return m_oversampleShift != 0 ? v * 2.0f : v;
}

// Integer halving truncates: 5 becomes 2.
int64_t ZTrueText::coordI(int64_t v)
{
    if (m_halfSize)
        return v / 2;
    return m_oversampleShift != 0 ? v * 2 : v;
}

// Unlike coordI, this multiplies by 2^shift. Example: shift 2 turns 10 into 40, where coordI gives
// 20.
int64_t ZTrueText::extentBaseI(int64_t v)
{
    if (m_halfSize)
        return v / 2;
    return v * (int64_t(1) << m_oversampleShift);
}

// The inverse of coordF, for widths and advances.
float ZTrueText::measure(float v)
{
    if (m_halfSize)
        return v * 2.0f;
    return m_oversampleShift != 0 ? v * 0.5f : v;
}
