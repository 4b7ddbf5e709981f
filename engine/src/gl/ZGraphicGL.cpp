// ZGraphicGL: construction and the global list, the window hooks, the drawing settings of a
// picture and its loading (files, memory, masks, caller pixels, phases).
#include "ZGraphicGL.h"

#include <cmath>
#include <cstring>

#include "ZFactory.h"
#include "ZGLStateCache.h"
#include "ZLog.h"
#include "ZResource.h"
#include "ZGLRecord.h"

#ifndef GL_TEXTURE_RECTANGLE_ARB
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

ZList<ZGraphicGL>& ZGraphicGL::list()
{
    // Every constructed picture joins this list and leaves it in the destructor, so freeAll
    // reaches each live one.
    static ZList<ZGraphicGL> pictures;
    return pictures;
}

ZGraphicGL::ZGraphicGL()
{
    list().append(this);
}

ZGraphicGL::~ZGraphicGL()
{
    // The picture is freed while it is still listed. Clearing keptPixels leaves nothing referring
    // to the caller's buffer afterwards.
    freePicture();
    keptPixels = nullptr;
    width = height = 0.0f;
    list().remove(this);
}

void ZGraphicGL::setupContext(ZWindowGL* window, const ZGraphicContextInfo& info)
{
    // The context's facts are copied into the shared cache. Then all texture, blend, batch and
    // target state is forgotten before installQuadArrays puts GL itself into the fixed drawing
    // state. viewHeight keeps the game height as a float, while gameHeight truncates it.
    ZGLStateCache& cache = ZGLStateCache::get();
    cache.window = window;
    cache.scaleFactor = info.scaleFactor;
    cache.hasRectangleTextures = info.hasRectangleTextures;
    cache.hasMultitexture = info.hasMultitexture;
    cache.hasFramebufferObjects = info.hasFramebufferObjects;
    cache.hasShaders = info.hasShaders;
    cache.hasVertexBuffers = info.hasVertexBuffers;
    cache.getProcAddress = info.getProcAddress;
    cache.maxTextureSize = info.maxTextureSize;
    cache.viewHeight = info.gameHeight;
    cache.gameWidth = info.gameWidth;
    cache.gameHeight = int64_t(info.gameHeight);
    cache.actualWidth = info.actualWidth;
    cache.actualHeight = info.actualHeight;
    cache.viewOffsetX = info.viewOffsetX;
    cache.viewOffsetY = info.viewOffsetY;
    cache.barsActive = info.barsActive;
    cache.gameFramebuffer = info.gameFramebuffer;
    cache.resetFull();
    cache.currentBatch = nullptr;
    cache.renderTarget = nullptr;
    for (ZGraphic*& t : cache.interruptedTargets)
        t = nullptr;
    cache.installQuadArrays();
}

void ZGraphicGL::freeAll()
{
    // Frees textures and pixels but leaves every picture listed and usable for a later load.
    for (ZGraphicGL* p = list().getFirst(); p; p = ZList<ZGraphicGL>::nextOf(p))
        p->freePicture();
}

void ZGraphicGL::setColourKey(bool on, int32_t blue, int32_t green, int32_t red)
{
    colourKeyOn = on;
    // The key packs blue, green and red bytes from high to low: blue 1, green 2, red 3 gives 65536
    // + 512 + 3 = 66051. When off, the key is always 0.
    colourKey = on ? uint32_t(blue) * 65536u + uint32_t(green) * 256u + uint32_t(red) : 0u;
}

void ZGraphicGL::setMipmapping(bool on)
{
    // Only a change of setting moves the filter. LINEAR pairs with LINEAR_MIPMAP_LINEAR and
    // NEAREST with LINEAR_MIPMAP_NEAREST; any other filter is kept as it is.
    if (on == mipmapping)
        return;
    if (on)
        filter = filter == GL_LINEAR ? GL_LINEAR_MIPMAP_LINEAR : (filter == GL_NEAREST ? GL_LINEAR_MIPMAP_NEAREST : filter);
    else
        filter = filter == GL_LINEAR_MIPMAP_LINEAR ? GL_LINEAR
                                                   : (filter == GL_LINEAR_MIPMAP_NEAREST ? GL_NEAREST : filter);
    // Each slot's filter is only marked dirty; no GL call is made here.
    for (int64_t i = 0; i < textureCount; ++i)
        textures[i].filterDirty = true;
    mipmapping = on;
}

void ZGraphicGL::setTextureQuality(bool linear)
{
    // The filter is chosen from the current mipmapping setting, and the slots are marked even when
    // the filter is unchanged.
    if (mipmapping)
        filter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    else
        filter = linear ? GL_LINEAR : GL_NEAREST;
    for (int64_t i = 0; i < textureCount; ++i)
        textures[i].filterDirty = true;
}

void ZGraphicGL::setBlendMode(int64_t preset)
{
    // Presets 0 and 4 give the same pair. A preset outside 0 to 5 leaves the picture's pair as it
    // was.
    static const uint32_t table[6][2] = {
        {GL_SRC_ALPHA, GL_ONE}, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
        {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, {GL_SRC_ALPHA, GL_ONE}, {GL_ZERO, GL_SRC_COLOR},
    };
    if (preset < 0 || preset > 5)
        return;
    blendSource = table[preset][0];
    blendDest = table[preset][1];
}

void ZGraphicGL::setBlendFactors(int32_t source, int32_t dest)
{
    static const uint32_t codes[11] = {
        GL_ZERO,      GL_ONE,           GL_DST_COLOR,           GL_ONE_MINUS_DST_COLOR,
        GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,     GL_ONE_MINUS_DST_ALPHA,
        GL_SRC_ALPHA_SATURATE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
    };
    // Indexes 0 to 10 pick from codes. Any other source falls back to GL_SRC_ALPHA, and any other
    // dest to GL_ONE.
    blendSource = (source >= 0 && source <= 10) ? codes[source] : GL_SRC_ALPHA;
    blendDest = (dest >= 0 && dest <= 10) ? codes[dest] : GL_ONE;
}

void ZGraphicGL::setTextureWrap(int64_t mode)
{
    // A mode other than 0, 1 or 2 keeps the current wrap but still marks every slot dirty.
    if (mode == 0)
        wrap = GL_CLAMP_TO_EDGE;
    else if (mode == 1)
        wrap = GL_REPEAT;
    else if (mode == 2)
        wrap = GL_MIRRORED_REPEAT;
    for (int64_t i = 0; i < textureCount; ++i)
        textures[i].wrapDirty = true;
}

void ZGraphicGL::setBlitColour(float r, float g, float b, float a)
{
    const float in[4] = {r, g, b, a};
    blitColourOn = false;
    for (int i = 0; i < 4; ++i) {
        // NaN clamps to 0 as well: a colour never reaches GL unclamped.
        blitColour[i] = in[i] >= 1.0f ? 1.0f : (in[i] > 0.0f ? in[i] : 0.0f);
        // The blit colour is on while any component is below 1. For example, (1, 1, 1, 0.5) turns
        // it on, while (2, 1.5, 1, 1) clamps to white and leaves it off.
        blitColourOn = blitColourOn || blitColour[i] < 1.0f;
    }
}

float ZGraphicGL::getTexCoordDivisorX()
{
    // Only slot 0 decides. A GL_TEXTURE_2D texture divides by its width; any other target, such as
    // a rectangle texture taking pixel coordinates, divides by 1.
    return textures[0].target == GL_TEXTURE_2D ? textures[0].textureWidth : 1.0f;
}

float ZGraphicGL::getTexCoordDivisorY()
{
    return textures[0].target == GL_TEXTURE_2D ? textures[0].textureHeight : 1.0f;
}

void ZGraphicGL::deleteSlot(int64_t i)
{
    TextureSlot& s = textures[i];
    if (s.textureId == NONE)
        return;
    ZGLStateCache& cache = ZGLStateCache::get();
    // The cache must not go on believing a deleted id is bound. GL can hand the same id to a new
    // texture, whose bind would then be skipped.
    if (cache.currentTexture == s.textureId)
        cache.resetTexture();
    GLuint id = s.textureId;
    glDeleteTextures(1, &id);
    s.textureId = NONE;
    s.internalFormat = NONE;
    // An empty slot reports the size of no texture, not of the one it held.
    s.textureWidth = s.textureHeight = 1.0f;
}

void ZGraphicGL::freePicture()
{
    // Zeroing the counts and decodedPending makes a later phase-2 upload on this picture fail,
    // instead of uploading freed pixels.
    releaseTarget();
    for (int64_t i = 0; i < textureCount; ++i) {
        if (textures[i].textureId == NONE)
            continue;
        deleteSlot(i);
        textures[i].textureWidth = textures[i].textureHeight = 1.0f;
    }
    textureCount = 0;
    spliceCount = 0;
    image.freePixels();
    maskImage.freePixels();
    decodedPending = false;
}

// --- loading ---

static bool nearScaleTwo()
{
    // The tolerance absorbs float error in the window's scale; only a factor of about 2 counts as
    // doubled.
    return std::fabs(ZGLStateCache::get().scaleFactor - 2.0f) < 1e-5f;
}

// Reads a file through the resources; the high-resolution name first on a doubled window.
static bool readPictureFile(const char* path, bool hiResOnly, uint8_t** data, int64_t* size, float* factor)
{
    *data = nullptr;
    *size = 0;
    if (nearScaleTwo()) {
        char hiRes[260];
        // On a doubled window the high-resolution name is tried first and reports factor 2. With
        // hiResOnly, a miss fails instead of falling back to the plain name.
        if (ZFactory::makeHiResName(hiRes, sizeof hiRes, path) &&
            ZResourceManager::loadFile(hiRes, reinterpret_cast<unsigned char**>(data), size)) {
            *factor = 2.0f;
            return true;
        }
        if (hiResOnly)
            return false;
    }
    *factor = 1.0f;
    return ZResourceManager::loadFile(path, reinterpret_cast<unsigned char**>(data), size);
}

bool ZGraphicGL::loadPicture(const char* path, bool hiQuality, bool hasAlpha, bool split, int64_t phase,
                             const ZTextureSplice* layout)
{
    // Phase 0 decodes and uploads, phase 1 only decodes, and phase 2 only uploads what phase 1
    // left. Phase 2 reads no file and passes null data on.
    if (phase < 0 || phase > 2 || !path)
        return false;
    uint8_t* data = nullptr;
    int64_t size = 0;
    if (phase != 2) {
        float factor = 1.0f;
        const bool ok = readPictureFile(path, false, &data, &size, &factor);
        // This is set even when the read fails, and halfResolution forces 0.5 whatever file was
        // found.
        resolutionFactor = halfResolution ? 0.5f : factor;
        if (!ok)
            return false;
    }
    const bool ok = loadPictureFromMemory(path, data, size, hiQuality, hasAlpha, split, phase, layout);
    delete[] data;
    return ok;
}

bool ZGraphicGL::loadPictureWithMask(const char* path, const char* maskPath, bool hiQuality, bool split,
                                     int64_t phase, const ZTextureSplice* layout)
{
    if (phase < 0 || phase > 2 || !path || !maskPath)
        return false;
    uint8_t *data = nullptr, *maskData = nullptr;
    int64_t size = 0, maskSize = 0;
    if (phase != 2) {
        float factor = 1.0f, maskFactor = 1.0f;
        // On a doubled window both reads demand the high-resolution file, so colour and mask never
        // come at different resolutions.
        const bool hiRes = nearScaleTwo();
        if (!readPictureFile(path, hiRes, &data, &size, &factor))
            return false;
        if (!readPictureFile(maskPath, hiRes, &maskData, &maskSize, &maskFactor)) {
            // The colour buffer read first is freed here, because the mask's failure returns
            // before the shared delete.
            delete[] data;
            return false;
        }
        resolutionFactor = halfResolution ? 0.5f : factor;
    }
    const bool ok = loadPictureWithMaskFromMemory(path, data, size, maskPath, maskData, maskSize, hiQuality, split,
                                                  phase, layout);
    delete[] data;
    delete[] maskData;
    return ok;
}

// Phases 0 and 1: free the picture and decode the colour image.
bool ZGraphicGL::decodeForLoad(const char* name, const uint8_t* data, int64_t size, bool hiQualityArg,
                               bool hasAlphaArg)
{
    // The old picture is freed before anything is checked, so a failed load leaves the picture
    // empty rather than holding the previous one.
    freePicture();
    // The caller's pixels belong to the picture that was: a reload must not read them at the
    // new picture's size.
    keptPixels = nullptr;
    if (!data || size <= 0)
        return false;
    if (!image.decodeImage(ZImage::getImageType(name), data, uint64_t(size))) {
        // The decoder's line says what is wrong; this one says with which file.
        ZLog::write("Image: cannot read the picture %s, ERROR", name ? name : "");
        return false;
    }
    // These are set only after a successful decode.
    hiQuality = hiQualityArg;
    hasAlpha = hasAlphaArg;
    width = float(image.getWidth());
    height = float(image.getHeight());
    return true;
}

bool ZGraphicGL::loadPictureFromMemory(const char* name, const uint8_t* data, int64_t size, bool hiQualityArg,
                                       bool hasAlphaArg, bool split, int64_t phase, const ZTextureSplice* layout)
{
    if (phase < 0 || phase > 2)
        return false;
    if (phase != 2) {
        if (!decodeForLoad(name, data, size, hiQualityArg, hasAlphaArg))
            return false;
        if (halfResolution) {
            // The image is halved to integer sizes: a 301 by 200 image is asked to become 150 by
            // 100, while width becomes 150.5.
            image.halve(image.getWidth() / 2, image.getHeight() / 2);
            width *= 0.5f;
            height *= 0.5f;
        }
        // Marks decoded pixels that a later phase-2 call may upload.
        decodedPending = true;
    }
    if (phase != 1) {
        // An upload needs the pixels of a successful decode; without them there is nothing to show.
        if (!decodedPending || !image.getPixels())
            return false;
        // The caller's hasAlpha can only be lowered here: with no alpha in either image and no
        // colour key, it is cleared.
        if (!image.hasAlpha() && !maskImage.hasAlpha() && !colourKeyOn)
            hasAlpha = false;
        uploadTextures(image.getPixels(), maskImage.getPixels(), image.getWidth(), image.getHeight(), split, layout);
        // Pixels are dropped once uploaded, so a second phase-2 call returns false.
        image.freePixels();
        maskImage.freePixels();
        decodedPending = false;
    }
    return true;
}

bool ZGraphicGL::loadPictureWithMaskFromMemory(const char* name, const uint8_t* data, int64_t size,
                                               const char* maskName, const uint8_t* maskData, int64_t maskSize,
                                               bool hiQualityArg, bool split, int64_t phase,
                                               const ZTextureSplice* layout)
{
    if (phase < 0 || phase > 2)
        return false;
    if (phase != 2) {
        // A masked picture is always loaded with alpha.
        if (!decodeForLoad(name, data, size, hiQualityArg, true))
            return false;
        if (!maskData || maskSize <= 0 ||
            !maskImage.decodeImage(ZImage::getImageType(maskName), maskData, uint64_t(maskSize))) {
            // decodeForLoad has already freed the old picture, so this failure leaves the picture
            // empty.
            image.freePixels();
            return false;
        }
        // The mask is read with the colour image's size; a smaller one would be read past its end.
        if (maskImage.getWidth() < image.getWidth() || maskImage.getHeight() < image.getHeight()) {
            ZLog::write("Image: mask %s (%dx%d) is smaller than its picture %s (%dx%d)", maskName,
                        maskImage.getWidth(), maskImage.getHeight(), name, image.getWidth(), image.getHeight());
            image.freePixels();
            maskImage.freePixels();
            return false;
        }
        if (maskImage.getWidth() != image.getWidth()) {
            // A wider mask is cut to the colour image's rows so both share one stride.
            const int32_t w = image.getWidth(), h = image.getHeight();
            // For example, a 100 by 50 picture with a 128 by 50 mask copies 100 pixels from each
            // 128-pixel row. A taller mask's extra rows are never read.
            uint32_t* cut = new uint32_t[size_t(w) * h];
            for (int32_t y = 0; y < h; ++y)
                std::memcpy(cut + size_t(y) * w, maskImage.getPixels() + size_t(y) * maskImage.getWidth(),
                            sizeof(uint32_t) * w);
            const bool alpha = maskImage.hasAlpha();
            maskImage.freePixels();
            maskImage.setImage(w, h, alpha, cut);
        }
        if (halfResolution) {
            // Both images are halved to the same size, so each colour pixel keeps its mask pixel.
            const int32_t hw = image.getWidth() / 2, hh = image.getHeight() / 2;
            image.halve(hw, hh);
            maskImage.halve(hw, hh);
            width *= 0.5f;
            height *= 0.5f;
        }
        decodedPending = true;
    }
    if (phase != 1) {
        // Both pixel sets are needed here; unlike the plain path, hasAlpha is never lowered.
        if (!decodedPending || !image.getPixels() || !maskImage.getPixels())
            return false;
        uploadTextures(image.getPixels(), maskImage.getPixels(), image.getWidth(), image.getHeight(), split, layout);
        image.freePixels();
        maskImage.freePixels();
        decodedPending = false;
    }
    return true;
}

bool ZGraphicGL::loadPictureFromPixels(const uint32_t* pixels, int64_t w, int64_t h, bool hiQualityArg,
                                       bool hasAlphaArg, bool split, const ZTextureSplice* layout)
{
    // Unlike the decoding paths, this neither frees the picture first nor touches decodedPending.
    if (!pixels || w <= 0 || h <= 0)
        return false;
    hiQuality = hiQualityArg;
    hasAlpha = hasAlphaArg;
    width = float(w);
    height = float(h);
    uploadTextures(pixels, nullptr, w, h, split, layout);
    // Only the caller's pointer is kept, and reloadPixels reads that buffer again. It must
    // therefore stay valid until the picture is freed, reloaded from a file or destroyed.
    keptPixels = pixels;
    return true;
}

void ZGraphicGL::reloadPixels()
{
    if (!keptPixels)
        return;
    // Entries past spliceCount stay zeroed. The picture is split again only if it had splices, and
    // its size comes from width and height truncated to integers.
    ZTextureSplice layout[MAX_SPLICES + 1];
    std::memset(layout, 0, sizeof layout);
    for (int64_t i = 0; i < spliceCount; ++i)
        layout[i] = splices[i];
    uploadTextures(keptPixels, nullptr, int64_t(width), int64_t(height), spliceCount != 0, layout);
}
