// JPEG codec. Library errors longjmp to the call's recovery point; the memory the call owns
// is kept in its error record so that the recovery path frees it.
#include "ZImageHandlerJpg.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "ZLog.h"

namespace {

struct ErrorRecord {
    jpeg_error_mgr pub;
    jmp_buf recovery;
    uint32_t* pixels;
    JSAMPROW* rows;
    uint8_t* output;
    char message[JMSG_LENGTH_MAX];
};

struct MemorySource {
    jpeg_source_mgr pub;
    const uint8_t* buffer;
    uint32_t length;
    // Set when the library first asks for bytes past the end, so the note is printed once a decode.
    bool ranDry;
};

struct MemoryDest {
    jpeg_destination_mgr pub;
    uint8_t* buffer;
    uint32_t capacity;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void initSource(j_decompress_ptr cinfo)
{
    MemorySource* src = reinterpret_cast<MemorySource*>(cinfo->src);
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = src->length;
    src->ranDry = false;
}

// The whole file is in memory, so running dry means the file was cut short: note it and end
// the image, which makes the library fill the rows it still owes. A damaged file can ask again
// and again (every byte of a marker segment that runs past the end), so the note is printed
// only the first time.
boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    MemorySource* src = reinterpret_cast<MemorySource*>(cinfo->src);
    if (!src->ranDry)
        std::fputs("jmem_src: fill_input_buffer: should not be called.\n", stderr);
    src->ranDry = true;
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

// A skip past the end (a marker that claims more bytes than are left) empties the buffer at
// once; the next read then ends the image.
void skipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    const size_t n = size_t(count);
    if (n >= cinfo->src->bytes_in_buffer) {
        cinfo->src->next_input_byte += cinfo->src->bytes_in_buffer;
        cinfo->src->bytes_in_buffer = 0;
        return;
    }
    cinfo->src->next_input_byte += n;
    cinfo->src->bytes_in_buffer -= n;
}

void termSource(j_decompress_ptr) {}

void initDestination(j_compress_ptr cinfo)
{
    MemoryDest* dest = reinterpret_cast<MemoryDest*>(cinfo->dest);
    if (!dest->buffer) {
        std::fputs("jmem_dest: init_destination: buffer not allocated\n", stderr);
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = dest->capacity;
}

boolean emptyOutputBuffer(j_compress_ptr cinfo)
{
    std::fputs("jmem_dest: empty_output_buffer: buffer should not ever be full\n", stderr);
    ERREXIT(cinfo, JERR_BUFFER_SIZE);
    return FALSE;
}

void termDestination(j_compress_ptr) {}

}  // namespace

void jpeg_memory_src(jpeg_decompress_struct* cinfo, const uint8_t* buffer, uint32_t length)
{
    if (!cinfo->src) {
        cinfo->src = static_cast<jpeg_source_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemorySource)));
    }
    MemorySource* src = reinterpret_cast<MemorySource*>(cinfo->src);
    src->pub.init_source = initSource;
    src->pub.fill_input_buffer = fillInputBuffer;
    src->pub.skip_input_data = skipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = termSource;
    src->pub.next_input_byte = nullptr;
    src->pub.bytes_in_buffer = 0;
    src->buffer = buffer;
    src->length = length;
    src->ranDry = false;
}

void jpeg_memory_dest(jpeg_compress_struct* cinfo, uint8_t* buffer, uint32_t capacity)
{
    if (!buffer) {
        std::fputs("jpeg_memory_dest: memory buffer needs to be allocated\n", stderr);
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    if (!cinfo->dest) {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemoryDest)));
    }
    MemoryDest* dest = reinterpret_cast<MemoryDest*>(cinfo->dest);
    dest->pub.init_destination = initDestination;
    dest->pub.empty_output_buffer = emptyOutputBuffer;
    dest->pub.term_destination = termDestination;
    dest->buffer = buffer;
    dest->capacity = capacity;
}

void ZImageHandlerJpg::errorExit(jpeg_common_struct* cinfo)
{
    ErrorRecord* err = reinterpret_cast<ErrorRecord*>(cinfo->err);
    // Kept for the caller's one log line; nothing is printed here.
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->recovery, 1);
}

static void freeRecord(ErrorRecord& err)
{
    delete[] err.pixels;
    delete[] err.rows;
    delete[] err.output;
    err.pixels = nullptr;
    err.rows = nullptr;
    err.output = nullptr;
}

bool ZImageHandlerJpg::decode(const uint8_t* data, uint64_t size, ZImage* image)
{
    if (!data || !image)
        return false;
    // The source counts bytes in 32 bits; a larger file is not a picture this engine reads.
    if (size > 0xFFFFFFFFu) {
        ZLog::write("Jpeg: file too large (%llu bytes)", static_cast<unsigned long long>(size));
        return false;
    }
    jpeg_decompress_struct cinfo;
    ErrorRecord err;
    std::memset(&err, 0, sizeof err);
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = &ZImageHandlerJpg::errorExit;
    if (setjmp(err.recovery)) {
        ZLog::write("Jpeg: library error: %s", err.message);
        jpeg_destroy_decompress(&cinfo);
        freeRecord(err);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_memory_src(&cinfo, data, uint32_t(size));
    jpeg_read_header(&cinfo, TRUE);

    int components = 0;
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        components = 1;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        components = 4;
        break;
    default:
        components = cinfo.num_components == 3 ? 3 : cinfo.num_components;
        break;
    }
    if (components != 1 && components != 3) {
        ZLog::write("Jpeg: unsupported number of color components (%d)", components);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const uint64_t width = cinfo.image_width, height = cinfo.image_height;
    if (width > uint64_t(ZImage::MAX_SIDE) || height > uint64_t(ZImage::MAX_SIDE) ||
        width * height > uint64_t(ZImage::MAX_PIXELS)) {
        ZLog::write("Jpeg: image too large (%llu x %llu)", static_cast<unsigned long long>(width),
                    static_cast<unsigned long long>(height));
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // libjpeg-turbo writes RGBA with alpha 255 straight into the pixel array, for colour and
    // gray-scale files alike.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const uint32_t outWidth = cinfo.output_width, outHeight = cinfo.output_height;
    err.pixels = new uint32_t[size_t(outWidth) * outHeight];
    err.rows = new JSAMPROW[outHeight ? outHeight : 1];
    for (uint32_t y = 0; y < outHeight; ++y)
        err.rows[y] = reinterpret_cast<JSAMPROW>(err.pixels + size_t(y) * outWidth);
    while (cinfo.output_scanline < outHeight)
        jpeg_read_scanlines(&cinfo, err.rows + cinfo.output_scanline, outHeight - cinfo.output_scanline);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);

    uint32_t* pixels = err.pixels;
    err.pixels = nullptr;
    freeRecord(err);
    image->setImage(int32_t(outWidth), int32_t(outHeight), false, pixels);
    return true;
}

bool ZImageHandlerJpg::encode(uint8_t** outBuffer, uint64_t* outSize, ZImage* image, int32_t quality)
{
    if (!outBuffer || !outSize || !image)
        return false;
    const int32_t width = image->getWidth(), height = image->getHeight();
    const uint32_t* pixels = image->getPixels();
    jpeg_compress_struct cinfo;
    ErrorRecord err;
    std::memset(&err, 0, sizeof err);
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = &ZImageHandlerJpg::errorExit;
    if (setjmp(err.recovery)) {
        jpeg_destroy_compress(&cinfo);
        freeRecord(err);
        return false;
    }
    jpeg_create_compress(&cinfo);
    if (width <= 0 || height <= 0 || !pixels || width > ZImage::MAX_SIDE || height > ZImage::MAX_SIDE)
        ERREXIT(&cinfo, JERR_EMPTY_IMAGE);
    // Worst case for baseline JPEG, in 64-bit arithmetic so a large image cannot wrap it.
    const uint64_t capacity = uint64_t(width) * uint64_t(height) * 3 * 2 + 4096;
    if (capacity > 0xFFFFFFFFu)
        ERREXIT(&cinfo, JERR_BUFFER_SIZE);
    err.output = new uint8_t[capacity];
    jpeg_memory_dest(&cinfo, err.output, uint32_t(capacity));

    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    // The alpha byte is ignored: RGBX input is the RGB of every pixel.
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(pixels) + size_t(cinfo.next_scanline) * width);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    const uint64_t length = capacity - cinfo.dest->free_in_buffer;
    jpeg_destroy_compress(&cinfo);

    *outBuffer = err.output;
    *outSize = length;
    err.output = nullptr;
    freeRecord(err);
    return true;
}
