// ZImage: a picture in memory (width, height, alpha flag and an owned array of 32-bit pixels
// 0xAABBGGRR, rows top to bottom without padding), the bridge between image files and
// textures. Codecs are ZImageHandler classes, made per call from an image type number:
// 0 BMP, 1 JPEG, 2 TGA, 3 PNG, 4 GIF, -1 none.
#pragma once

#include <cstdint>

#include "ZObjectBase.h"

class ZImage : public ZObjectBase {
public:
    enum { TYPE_NONE = -1, TYPE_BMP = 0, TYPE_JPEG = 1, TYPE_TGA = 2, TYPE_PNG = 3, TYPE_GIF = 4 };
    // Decoders refuse pictures with more pixels than this (or a side above MAX_SIDE) before
    // they allocate anything.
    enum : int64_t { MAX_SIDE = 16384, MAX_PIXELS = 16384LL * 16384LL / 4 };

    ZImage() {}
    ~ZImage() override;
    ZImage(const ZImage&) = delete;
    ZImage& operator=(const ZImage&) = delete;

    int32_t getWidth() const { return m_width; }
    int32_t getHeight() const { return m_height; }
    bool hasAlpha() const { return m_hasAlpha; }
    uint32_t* getPixels() const { return m_pixels; }

    // Stores the four values as given and takes ownership of the array. The previous array is
    // not deleted: free or take it first.
    void setImage(int32_t width, int32_t height, bool hasAlpha, uint32_t* pixels);
    // Deletes the pixels; the size and alpha flag stay.
    void freePixels();

    // Image type of the name's last extension, case-insensitive.
    static int32_t getImageType(const char* name);

    // Decodes a whole file held in memory; false leaves the image as it was.
    bool decodeImage(int64_t type, const uint8_t* data, uint64_t size);
    // Encodes into a new array the caller deletes with delete[]; outSize may be smaller.
    bool encodeImage(int64_t type, uint8_t** outBuffer, uint64_t* outSize, int32_t quality);

    // Four-sample average resize (16.16 fixed point); sides must stay below 32768.
    void resample(int32_t newWidth, int32_t newHeight);
    // 2 x 2 box filter to at most half of each side, rounded up.
    void halve(int32_t newWidth, int32_t newHeight);

    static void enableJ2kCodec();

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_hasAlpha = false;
    uint32_t* m_pixels = nullptr;
};

// A codec. One object is made for each decode or encode and deleted after it; it keeps no
// state between calls.
class ZImageHandler : public ZObjectBase {
public:
    // On success builds a new pixel array and hands it over with ZImage::setImage; on failure
    // leaves the image as it was, after one log line.
    virtual bool decode(const uint8_t* data, uint64_t size, ZImage* image) = 0;
    // On success *outBuffer is a new array the caller deletes with delete[] and *outSize the
    // bytes written into it. On failure nothing is handed over.
    virtual bool encode(uint8_t** outBuffer, uint64_t* outSize, ZImage* image, int32_t quality) = 0;
};
