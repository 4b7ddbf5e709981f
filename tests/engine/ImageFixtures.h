// Small encoded pictures built in memory for the image tests and the benchmark: PNG files of
// any colour type, depth, transparency and interlacing written with libpng, their CgBI form,
// and JPEG files written with libjpeg-turbo.
#pragma once

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace fixtures {

// libpng write callback: appends each piece of output to the byte vector that makePng registers as
// the io pointer, so the whole file is built in memory.
inline void appendBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng requires a flush callback; there is nothing to flush, because the output already sits in
// a vector.
inline void noFlush(png_structp) {}

struct PngShape {
    int width, height;
    int colourType;  // PNG_COLOR_TYPE_*
    int depth;
    bool interlaced;
    // With a palette this writes one alpha value per entry; with any other colour type it writes a
    // single transparent key colour.
    bool trns;
};

// Deterministic sample bytes for a row; every sample of every depth takes varied values.
inline std::vector<uint8_t> sampleRows(const PngShape& s, int channels, std::vector<png_bytep>& rows)
{
    // Bits per row are rounded up to whole bytes: width 5, one channel and depth 1 give (5 + 7) /
    // 8 = 1 byte.
    const size_t rowBytes = (size_t(s.width) * channels * s.depth + 7) / 8;
    std::vector<uint8_t> block(rowBytes * s.height);
    // The seed mixes in colour type and depth, so each shape gets its own bytes; every step is a
    // linear congruential update, and bits 16 to 23 are kept.
    uint32_t seed = 12345u + s.colourType * 7 + s.depth;
    for (auto& b : block) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    // Each row pointer points into block's storage, which the caller takes over through the return
    // value.
    rows.resize(s.height);
    for (int y = 0; y < s.height; ++y)
        rows[y] = block.data() + rowBytes * y;
    return block;
}

inline int channelsOf(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    // Palette images count as one channel, since each sample is a single index.
    default: return 1;
    }
}

inline std::vector<uint8_t> makePng(const PngShape& s, const std::vector<uint8_t>* samples = nullptr)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp to this point, so a failed write frees the structs and
    // returns an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.colourType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    png_byte paletteAlpha[16];
    if (s.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 16; ++i) {
            // The 16 colours differ in every channel, and the alpha values i * 17 run from 0 to
            // 255.
            palette[i] = png_color{png_byte(i * 16), png_byte(255 - i * 13), png_byte(i * 7 + 3)};
            paletteAlpha[i] = png_byte(i * 17);
        }
        // Depths 1 and 2 get 2 and 4 entries, and depths 4 and 8 get 16, which is why generated
        // 8-bit palette samples are masked to 0x0F below.
        const int entries = s.depth < 4 ? (1 << s.depth) : 16;
        png_set_PLTE(png, info, palette, entries);
        if (s.trns)
            png_set_tRNS(png, info, paletteAlpha, entries, nullptr);
    } else if (s.trns) {
        png_color_16 key{};
        // Key values are masked to the depth's range: at depth 1, gray, red and blue stay 1 and
        // green, 2 & 1, becomes 0.
        const int maxv = (1 << s.depth) - 1;
        key.gray = png_uint_16(1 & maxv);
        key.red = png_uint_16(1 & maxv);
        key.green = png_uint_16(2 & maxv);
        key.blue = png_uint_16(3 & maxv);
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    std::vector<uint8_t> block;
    // Given samples must hold height rows of the packed row length, computed as in sampleRows.
    if (samples) {
        block = *samples;
        const size_t rowBytes = (size_t(s.width) * channelsOf(s.colourType) * s.depth + 7) / 8;
        rows.resize(s.height);
        for (int y = 0; y < s.height; ++y)
            rows[y] = block.data() + rowBytes * y;
    } else {
        block = sampleRows(s, channelsOf(s.colourType), rows);
        if (s.colourType == PNG_COLOR_TYPE_PALETTE && s.depth == 8) {
            for (auto& b : block)
                b &= 0x0F;
        }
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline uint32_t be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The CRC covers type and data but not the length, so start is taken after the four length bytes.
inline void putChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, uint32_t length)
{
    const uint8_t len[4] = {uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
    out.insert(out.end(), len, len + 4);
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (length)
        out.insert(out.end(), data, data + length);
    uint32_t crc = uint32_t(crc32(0, out.data() + start, length + 4));
    const uint8_t c[4] = {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)};
    out.insert(out.end(), c, c + 4);
}

// The CgBI form of a plain PNG: a CgBI chunk of cgbiLength bytes first, the image data as
// raw deflate (zlib header and checksum removed). The samples are used as given, so the
// caller stores blue-first premultiplied bytes to make a faithful file.
inline std::vector<uint8_t> toCgbi(const std::vector<uint8_t>& png, uint32_t cgbiLength = 4)
{
    // The 8-byte signature is kept and the CgBI chunk goes in ahead of every original chunk, IHDR
    // included.
    std::vector<uint8_t> out(png.begin(), png.begin() + 8);
    std::vector<uint8_t> cgbiData(cgbiLength, 0);
    putChunk(out, "CgBI", cgbiData.data(), cgbiLength);
    std::vector<uint8_t> zdata;
    size_t pos = 8;
    bool idatDone = false;
    // Each chunk takes 12 bytes for its length, type and CRC, on top of its data.
    while (pos + 12 <= png.size()) {
        uint32_t len = be32(&png[pos]);
        const char* type = reinterpret_cast<const char*>(&png[pos + 4]);
        const uint8_t* data = &png[pos + 8];
        pos += 12 + len;
        // The data of every IDAT chunk is gathered into one zlib stream before anything is
        // written.
        if (std::memcmp(type, "IDAT", 4) == 0) {
            zdata.insert(zdata.end(), data, data + len);
            continue;
        }
        // At the first chunk after the image data, a single IDAT is written without the 2-byte
        // zlib header or the 4-byte Adler-32 trailer, hence size minus 6.
        if (!zdata.empty() && !idatDone) {
            putChunk(out, "IDAT", zdata.data() + 2, uint32_t(zdata.size() - 6));
            idatDone = true;
        }
        putChunk(out, type, data, len);
    }
    return out;
}

inline std::vector<uint8_t> makeJpeg(int width, int height, int components, J_COLOR_SPACE space, int quality,
                                     bool progressive = false)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // jpeg_set_defaults reads in_color_space, so it must come after that field is set; quality and
    // progression then override its choices.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // Sample example: x = 1, y = 2, c = 0 gives 3 + 10 + (3 & 31) = 16.
    std::vector<uint8_t> row(size_t(width) * components);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < components; ++c)
                row[size_t(x) * components + c] = uint8_t((x * (3 + c) + y * (5 - c) + ((x ^ y) & 31)) & 0xFF);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    // Compression is finished and destroyed before the bytes are read, and jpeg_mem_dest's buffer
    // is copied out and then released with free.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(mem, mem + memSize);
    free(mem);
    return out;
}

}  // namespace fixtures
