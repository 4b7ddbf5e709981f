// JPEG codec: decodes equal to libjpeg-turbo's own, the truncated-file fill, damaged files
// that end at once with one note, refusals, and the encoder with its fixed output buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <iterator>
#include <string>

#include "ZImage.h"
#include "ZImageHandlerJpg.h"
#include "ZLog.h"
#include "engine/ImageFixtures.h"

namespace {

// Reference: libjpeg-turbo with its default output (RGB or gray), one row at a time.
bool referenceDecode(const std::vector<uint8_t>& file, int& w, int& h, std::vector<uint8_t>& rgb)
{
    // The library's default error manager is used, so this reference only suits files the library
    // can read to the end. The function returns true on every path it comes back from.
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), file.size());
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    w = int(cinfo.output_width);
    h = int(cinfo.output_height);
    // The output has 1 component for gray and 3 for colour.
    const int n = cinfo.output_components;
    std::vector<uint8_t> row(size_t(w) * n);
    rgb.assign(size_t(w) * h * 3, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        // output_scanline is the index of the row the next read fills.
        const size_t y = cinfo.output_scanline;
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&cinfo, &r, 1);
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c)
                rgb[(y * w + x) * 3 + c] = row[size_t(x) * n + (n == 1 ? 0 : c)];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool logHas(const char* text)
{
    return std::strstr(ZLog::getMemoryText(), text) != nullptr;
}

long lineCount(const std::string& text)
{
    return long(std::count(text.begin(), text.end(), '\n'));
}

// The one line the engine's memory source is expected to print when the library asks for bytes
// past the end of the data.
const char kNote[] = "jmem_src: fill_input_buffer: should not be called.\n";

long noteCount(const std::string& err)
{
    long n = 0;
    // Searching again from at + 1 counts every occurrence; the lines cannot overlap because the
    // text ends in a newline.
    for (size_t at = err.find(kNote); at != std::string::npos; at = err.find(kNote, at + 1))
        ++n;
    return n;
}

// Where the first scan's entropy-coded data ends: the first marker after its start-of-scan
// (0xDA) header.
size_t afterFirstScan(const std::vector<uint8_t>& file)
{
    // The walk starts after the two-byte start-of-image marker. Each segment's big-endian length
    // counts its own two length bytes but not the marker, so a table segment FF DB 00 43 moves at
    // forward by 2 + 67 = 69.
    size_t at = 2;
    while (at + 4 <= file.size() && !(file[at] == 0xFF && file[at + 1] == 0xDA))
        at += 2 + ((size_t(file[at + 2]) << 8) | file[at + 3]);
    // Skips the start-of-scan header itself, leaving at on the first byte of entropy-coded data.
    at += 2 + ((size_t(file[at + 2]) << 8) | file[at + 3]);
    // Inside the scan, FF 00 is a stuffed data byte and FF D0 to D7 are restart markers, so
    // neither ends it.
    while (at + 1 < file.size() &&
           !(file[at] == 0xFF && file[at + 1] != 0x00 && (file[at + 1] < 0xD0 || file[at + 1] > 0xD7)))
        ++at;
    return at;
}

// A comment marker that claims the most bytes a marker can, with two of them present.
const uint8_t kLongComment[] = {0xFF, JPEG_COM, 0xFF, 0xFF, 'n', 'o'};
// A quantisation table cut off after its first value: the library reads the other 63 a byte at
// a time, asking for more at every other byte.
const uint8_t kCutTable[] = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x01};

}  // namespace

TEST(ZImageHandlerJpg, DecodesEqualToTheLibrary)
{
    const struct {
        const char* name;
        int w, h, components;
        J_COLOR_SPACE space;
        bool progressive;
    } cases[] = {
        {"colour", 37, 21, 3, JCS_RGB, false},
        {"gray", 19, 9, 1, JCS_GRAYSCALE, false},
        {"progressive", 40, 33, 3, JCS_RGB, true},
        {"one pixel", 1, 1, 3, JCS_RGB, false},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = fixtures::makeJpeg(c.w, c.h, c.components, c.space, 85, c.progressive);
        int w = 0, h = 0;
        std::vector<uint8_t> ref;
        ASSERT_TRUE(referenceDecode(file, w, h, ref)) << c.name;
        ZImage image;
        ASSERT_TRUE(image.decodeImage(ZImage::TYPE_JPEG, file.data(), file.size())) << c.name;
        ASSERT_EQ(image.getWidth(), w) << c.name;
        ASSERT_EQ(image.getHeight(), h) << c.name;
        EXPECT_FALSE(image.hasAlpha()) << c.name;
        // The decoded image is read as R, G, B, A bytes per pixel; every alpha must be 255.
        const uint8_t* px = reinterpret_cast<const uint8_t*>(image.getPixels());
        int mismatches = 0;
        for (size_t i = 0; i < size_t(w) * h; ++i) {
            // Counts mismatching pixels, not channels.
            mismatches += px[i * 4] != ref[i * 3] || px[i * 4 + 1] != ref[i * 3 + 1] ||
                          px[i * 4 + 2] != ref[i * 3 + 2] || px[i * 4 + 3] != 255;
        }
        EXPECT_EQ(mismatches, 0) << c.name;
    }
}

TEST(ZImageHandlerJpg, TruncatedFileDecodesToTheFullSize)
{
    std::vector<uint8_t> file = fixtures::makeJpeg(64, 48, 3, JCS_RGB, 90);
    // Keeps the first half of the file, cutting into the scan data and dropping the end marker.
    file.resize(file.size() / 2);
    ZImage image;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(image.decodeImage(ZImage::TYPE_JPEG, file.data(), file.size()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(noteCount(err), 1) << err;
    EXPECT_EQ(image.getWidth(), 64);
    EXPECT_EQ(image.getHeight(), 48);
    // The last pixel, index 64 * 48 - 1, is opaque, so the rows past the cut were filled as well.
    EXPECT_EQ(image.getPixels()[64 * 48 - 1] >> 24, 255u);
}

// Damaged files end at once and print the note once, however often the library asks for bytes
// past the end; besides it the library prints at most its own first warning. The files are the
// fuzz seeds cut-short.jpg, long-skip-header.jpg, cut-table.jpg and long-skip-scans.jpg.
TEST(ZImageHandlerJpg, DataPastTheEndEndsTheImageWithOneNote)
{
    std::vector<uint8_t> cutShort = fixtures::makeJpeg(8, 8, 3, JCS_RGB, 90);
    // Dropping 12 bytes removes the end marker and the tail of the scan data.
    cutShort.resize(cutShort.size() - 12);
    const std::vector<uint8_t> soi = {0xFF, 0xD8};
    // The start marker followed by a comment whose length claims 65533 bytes, of which only two
    // follow.
    std::vector<uint8_t> skipInHeader = soi;
    skipInHeader.insert(skipInHeader.end(), std::begin(kLongComment), std::end(kLongComment));
    // Between the scans of a progressive file: the first scan gives the picture.
    std::vector<uint8_t> skipInScans = fixtures::makeJpeg(8, 8, 1, JCS_GRAYSCALE, 90, true);
    // The progressive file is cut after its first scan; the long comment then asks for far more
    // than is left.
    skipInScans.resize(afterFirstScan(skipInScans));
    skipInScans.insert(skipInScans.end(), std::begin(kLongComment), std::end(kLongComment));
    const struct {
        const char* name;
        std::vector<uint8_t> data;
        bool decodes;
    } cases[] = {
        {"cut short in the scan", cutShort, true},
        {"long skip in the header", skipInHeader, false},
        {"table cut short in the header", std::vector<uint8_t>(std::begin(kCutTable), std::end(kCutTable)), false},
        {"long skip between scans", skipInScans, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZLog::reset();
        ZImage image;
        testing::internal::CaptureStderr();
        const bool decoded = image.decodeImage(ZImage::TYPE_JPEG, c.data.data(), c.data.size());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(noteCount(err), 1) << err.substr(0, 500);
        // At most two lines: the note, plus possibly the library's first warning.
        EXPECT_LE(lineCount(err), 2) << err.substr(0, 500);
        // Asserted only after the stderr checks, so the note is checked whether or not the file
        // decodes.
        ASSERT_EQ(decoded, c.decodes);
        if (!decoded) {
            const std::string log = ZLog::getMemoryText();
            EXPECT_EQ(lineCount(log), 1) << log;
            EXPECT_TRUE(logHas("Jpeg: library error: ")) << log;
            continue;
        }
        // What the library's own memory source makes of the same bytes.
        int w = 0, h = 0;
        std::vector<uint8_t> ref;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(referenceDecode(c.data, w, h, ref));
        // The reference decode's own warnings are captured and thrown away.
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(image.getWidth(), w);
        ASSERT_EQ(image.getHeight(), h);
        const uint8_t* px = reinterpret_cast<const uint8_t*>(image.getPixels());
        int mismatches = 0;
        for (size_t i = 0; i < size_t(w) * h; ++i)
            mismatches += px[i * 4] != ref[i * 3] || px[i * 4 + 1] != ref[i * 3 + 1] || px[i * 4 + 2] != ref[i * 3 + 2];
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(ZImageHandlerJpg, RefusedFilesLeaveTheImageAsItWas)
{
    // A 4-component file stands for the refused colour spaces; a GIF header and a bare start
    // marker each fail inside the library.
    std::vector<uint8_t> cmyk = fixtures::makeJpeg(8, 8, 4, JCS_CMYK, 90);
    std::vector<uint8_t> good = fixtures::makeJpeg(8, 8, 3, JCS_RGB, 90);
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 2);
    const struct {
        const char* name;
        std::vector<uint8_t> data;
        const char* logLine;
    } cases[] = {
        {"cmyk", cmyk, "Jpeg: unsupported number of color components (4)"},
        {"not a jpeg", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "Jpeg: library error: "},
        {"start marker only", headerOnly, "Jpeg: library error: "},
    };
    for (const auto& c : cases) {
        ZLog::reset();
        ZImage image;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(image.decodeImage(ZImage::TYPE_JPEG, c.data.data(), c.data.size())) << c.name;
        testing::internal::GetCapturedStderr();
        // The image stays empty, with no pixels and width 0, as it was before the call.
        EXPECT_EQ(image.getPixels(), nullptr) << c.name;
        EXPECT_EQ(image.getWidth(), 0) << c.name;
        EXPECT_TRUE(logHas(c.logLine)) << c.name;
        const std::string log = ZLog::getMemoryText();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
    }
}

TEST(ZImageHandlerJpg, EncoderRoundTripsAtQuality94)
{
    const int w = 48, h = 32;
    uint32_t* px = new uint32_t[w * h];
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            px[y * w + x] = uint32_t(x * 5) | (uint32_t(y * 7) << 8) | (128u << 16) | (uint32_t(x) << 24);
    }
    ZImage image;
    image.setImage(w, h, true, px);
    uint8_t* out = nullptr;
    uint64_t outSize = 0;
    ASSERT_TRUE(image.encodeImage(ZImage::TYPE_JPEG, &out, &outSize, 94));
    // The output must start with the start-of-image marker and end with the end-of-image marker.
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0xD8);
    EXPECT_EQ(out[outSize - 2], 0xFF);
    EXPECT_EQ(out[outSize - 1], 0xD9);
    ZImage back;
    ASSERT_TRUE(back.decodeImage(ZImage::TYPE_JPEG, out, outSize));
    EXPECT_EQ(back.getWidth(), w);
    EXPECT_EQ(back.getHeight(), h);
    EXPECT_FALSE(back.hasAlpha());
    int worst = 0;
    for (int i = 0; i < w * h; ++i) {
        EXPECT_EQ(back.getPixels()[i] >> 24, 255u);
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int((back.getPixels()[i] >> (8 * c)) & 0xFF) - int((px[i] >> (8 * c)) & 0xFF));
            worst = std::max(worst, d);
        }
    }
    // At quality 94 no channel may drift by more than 12 levels.
    EXPECT_LE(worst, 12);
    delete[] out;
}

TEST(ZImageHandlerJpg, EncodingOnePixelAndEmptyImages)
{
    ZImage one;
    one.setImage(1, 1, false, new uint32_t[1]{0xFF336699u});
    uint8_t* out = nullptr;
    uint64_t outSize = 0;
    ASSERT_TRUE(one.encodeImage(ZImage::TYPE_JPEG, &out, &outSize, 94));
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0xD8);
    EXPECT_LT(outSize, 4102u);
    delete[] out;

    ZImage empty;
    out = nullptr;
    // An image with no pixels is refused and out is left null.
    EXPECT_FALSE(empty.encodeImage(ZImage::TYPE_JPEG, &out, &outSize, 94));
    EXPECT_EQ(out, nullptr);
}

// The memory destination never grows and never cuts: a full buffer is an error.
TEST(ZImageHandlerJpg, FullDestinationIsAnErrorNotACutFile)
{
    // The library's error manager comes first, so the c->err pointer passed to error_exit can be
    // cast back to Err.
    struct Err {
        jpeg_error_mgr pub;
        jmp_buf jump;
    } err;
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&err.pub);
    // Jumps back to setjmp instead of letting the library's default handler end the process.
    err.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Err*>(c->err)->jump, 1); };
    // A 300-byte destination for a 64 x 64 image at quality 100, which the test expects to fill
    // before compression finishes.
    std::vector<uint8_t> buffer(300);
    std::vector<uint8_t> row(64 * 3);
    // volatile because it is written after setjmp returns through longjmp and read afterwards.
    volatile bool failed = false;
    testing::internal::CaptureStderr();
    if (setjmp(err.jump)) {
        failed = true;
    } else {
        jpeg_create_compress(&cinfo);
        jpeg_memory_dest(&cinfo, buffer.data(), uint32_t(buffer.size()));
        cinfo.image_width = 64;
        cinfo.image_height = 64;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 100, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        for (int y = 0; y < 64; ++y) {
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = uint8_t(i * 37 + y * 91);
            JSAMPROW r = row.data();
            jpeg_write_scanlines(&cinfo, &r, 1);
        }
        jpeg_finish_compress(&cinfo);
    }
    const std::string stderrText = testing::internal::GetCapturedStderr();
    // Runs on both paths, after the jump as well as after a normal finish.
    jpeg_destroy_compress(&cinfo);
    EXPECT_TRUE(failed);
    EXPECT_NE(stderrText.find("jmem_dest: empty_output_buffer: buffer should not ever be full"), std::string::npos);
}
