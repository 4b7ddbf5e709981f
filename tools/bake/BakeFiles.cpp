// File helpers of the asset baker: folders, atomic replacement and deterministic PNG and JPEG
// writers.
#include "Bake.h"
#include "ZAtomicFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

// Joins with exactly one slash unless the folder already ends in one, so "out" and "out/" with
// "a.png" both give "out/a.png"; a result that snprintf had to cut (n >= outSize) counts as
// failure, so a shortened path is never used.
bool bakeJoinPath(char* out, size_t outSize, const char* dir, const char* name)
{
    size_t dl = strlen(dir);
    bool slash = dl > 0 && dir[dl - 1] == '/';
    int n = snprintf(out, outSize, slash ? "%s%s" : "%s/%s", dir, name);
    if (n < 0 || (size_t)n >= outSize) {
        fprintf(stderr, "bake: path too long: %s/%s\n", dir, name);
        return false;
    }
    return true;
}

// Creates every missing folder along the path, parent first; the path must fit in buf with its
// terminator, so at most 4095 characters.
bool bakeMakeDirs(const char* path)
{
    char buf[4096];
    size_t len = strlen(path);
    if (len == 0 || len >= sizeof(buf)) {
        fprintf(stderr, "bake: bad folder path\n");
        return false;
    }
    memcpy(buf, path, len + 1);
    // Starting at 1 keeps the leading '/' of an absolute path from being tried as an empty name,
    // and running to i == len makes the terminator create the full path: "a/b" makes "a" at i = 1,
    // then "a/b" at i = 3.
    for (size_t i = 1; i <= len; ++i) {
        if (buf[i] != '/' && buf[i] != '\0')
            continue;
        char keep = buf[i];
        buf[i] = '\0';
        // EEXIST is accepted so existing folders pass, but a plain file of that name also gives
        // EEXIST, which is why the stat check below confirms a folder.
        if (mkdir(buf, 0755) != 0 && errno != EEXIST) {
            fprintf(stderr, "bake: cannot create folder %s: %s\n", buf, strerror(errno));
            return false;
        }
        buf[i] = keep;
    }
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISDIR(st.st_mode)) {
        fprintf(stderr, "bake: %s is not a folder\n", path);
        return false;
    }
    return true;
}

bool bakeWriteFile(const char* path, const void* data, size_t size)
{
    ZAtomicFile out;
    ZAtomicFile::Result result = out.open(path, ZAtomicFile::FROM_UMASK);
    if (result == ZAtomicFile::TOO_LONG) {
        fprintf(stderr, "bake: path too long: %s\n", path);
        return false;
    }
    if (result == ZAtomicFile::CANNOT_CREATE) {
        fprintf(stderr, "bake: cannot write %s: %s\n", out.tempPath(), strerror(out.error()));
        return false;
    }
    // A failed write is turned into WRITE_FAILED so it takes the same abandon-and-report path as a
    // failed commit.
    if (result == ZAtomicFile::OK && out.write(data, size))
        result = out.commit();
    else if (result == ZAtomicFile::OK)
        result = ZAtomicFile::WRITE_FAILED;
    if (result != ZAtomicFile::OK) {
        // An empty name fails where the rename would: no such file.
        int err = result == ZAtomicFile::BAD_ARGUMENT ? ENOENT : out.error();
        out.abandon();
        fprintf(stderr, "bake: cannot write %s: %s\n", path, strerror(err));
        return false;
    }
    return true;
}

namespace {

// libpng's write callback: each encoded chunk is appended to the vector set as the I/O pointer, so
// the whole file is built in memory before bakeWriteFile writes it.
void pngAppend(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing is buffered outside the vector, so there is nothing to flush.
void pngFlush(png_structp) {}

// libpng reports errors through longjmp; the baker is built without exceptions, so the
// encoder keeps its png state in one function with a setjmp guard.
bool encodePNG(std::vector<uint8_t>& out, int width, int height, const uint8_t* rgba, size_t stride)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows((size_t)height);
    // A nonzero return means libpng jumped back from an error in a later call; the png state is
    // freed here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, pngAppend, pngFlush);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 9 is zlib's strongest compression.
    png_set_compression_level(png, 9);
    // Rows point into the caller's buffer, stride bytes apart, so padded rows work; each row is
    // read as width RGBA pixels of 8 bits.
    for (int y = 0; y < height; ++y)
        rows[(size_t)y] = const_cast<png_bytep>(rgba + (size_t)y * stride);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool bakeWritePNG(const char* path, int width, int height, const uint8_t* rgba, size_t stride)
{
    // Each row needs at least width * 4 bytes: a width of 100 needs a stride of at least 400.
    if (width <= 0 || height <= 0 || !rgba || stride < (size_t)width * 4) {
        fprintf(stderr, "bake: bad picture for %s\n", path);
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!encodePNG(bytes, width, height, rgba, stride)) {
        fprintf(stderr, "bake: cannot encode %s\n", path);
        return false;
    }
    return bakeWriteFile(path, bytes.data(), bytes.size());
}

namespace {

// libjpeg reports errors through error_exit; like the PNG encoder, a setjmp guard brings the
// failure back as false (the baker has no exceptions).
struct JpegError {
    // pub must stay the first member: cinfo->err points at it and jpegErrorExit casts that pointer
    // back to the whole JpegError.
    jpeg_error_mgr pub;
    jmp_buf recovery;
};

void jpegErrorExit(j_common_ptr cinfo)
{
    // Never returns to libjpeg; control resumes at the setjmp in encodeJPEG.
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->recovery, 1);
}

bool encodeJPEG(std::vector<uint8_t>& out, int width, int height, const uint8_t* rgba, size_t stride, int quality)
{
    jpeg_compress_struct cinfo;
    JpegError err;
    // jpeg_mem_dest fills these with a malloc'ed buffer and its length, which is why they are
    // released with free on both paths.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegErrorExit;
    if (setjmp(err.recovery)) {
        jpeg_destroy_compress(&cinfo);
        free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = 4;
    // JCS_EXT_RGBX reads four bytes per pixel and ignores the fourth, so alpha is dropped.
    cinfo.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // This must come after jpeg_set_defaults, which would otherwise subsample the colour
    // components; factors of 1 keep full colour resolution.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgba + (size_t)cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    out.assign(buffer, buffer + size);
    free(buffer);
    return true;
}

} // namespace

bool bakeWriteJPEG(const char* path, int width, int height, const uint8_t* rgba, size_t stride, int quality)
{
    // Besides the stride rule of the PNG writer, quality must lie in libjpeg's range 1 to 100.
    if (width <= 0 || height <= 0 || !rgba || stride < (size_t)width * 4 || quality < 1 || quality > 100) {
        fprintf(stderr, "bake: bad picture for %s\n", path);
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!encodeJPEG(bytes, width, height, rgba, stride, quality)) {
        fprintf(stderr, "bake: cannot encode %s\n", path);
        return false;
    }
    return bakeWriteFile(path, bytes.data(), bytes.size());
}
