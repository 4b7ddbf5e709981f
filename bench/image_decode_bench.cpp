// Decoding speed of the image codecs: a 1024 x 1024 RGBA PNG and an 800 x 600 JPEG into ZImage,
// against libpng's simplified API, libjpeg-turbo called directly and stb_image, on the same bytes.
// Prints the ratios of one run after the table.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "QuietProcessor.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#include <cstdio>
#include <map>
#include <string>

#include "ZImage.h"
#include "engine/ImageFixtures.h"

namespace {

// Built on the first call and kept for the whole process, so encoding stays out of every timed
// loop and all three PNG decoders read the same bytes.
const std::vector<uint8_t>& pngFile()
{
    static const std::vector<uint8_t> file = [] {
        fixtures::PngShape shape{1024, 1024, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false};
        // Four bytes per pixel for 1024 x 1024 pixels, 4 MiB in all.
        std::vector<uint8_t> px(size_t(1024) * 1024 * 4);
        uint32_t seed = 7;
        for (int y = 0; y < 1024; ++y) {
            for (int x = 0; x < 1024; ++x) {
                // A 32-bit linear congruential step; the fixed seed makes the picture the same on
                // every run.
                seed = seed * 1664525u + 1013904223u;
                // Red is x / 4 plus the seed's top two bits (0 to 3), wrapping through uint8_t: at
                // x = 1023 with noise 3 it is 255 + 3 = 258, stored as 2.
                uint8_t* p = &px[(size_t(y) * 1024 + x) * 4];
                // Smooth shapes with a little noise, like a painted sprite sheet.
                p[0] = uint8_t(x / 4 + ((seed >> 28) & 3));
                p[1] = uint8_t(y / 4);
                // Blue flips between 200 and 40 on bit 6 of x ^ y, which gives 64-pixel bands that
                // cross each other.
                p[2] = uint8_t(((x ^ y) & 64) ? 200 : 40);
                // Alpha is opaque on 32-pixel squares where x / 32 + y / 32 is odd, and a ramp of
                // x & 255 on the others; at (10, 0) the sum is 0, so alpha is 10.
                p[3] = uint8_t(((x / 32 + y / 32) & 1) ? 255 : (x & 255));
            }
        }
        return fixtures::makePng(shape, &px);
    }();
    return file;
}

const std::vector<uint8_t>& jpegFile()
{
    // Built once on first use, so every JPEG decoder times the same bytes and none pays for the
    // encoding.
    static const std::vector<uint8_t> file = fixtures::makeJpeg(800, 600, 3, JCS_RGB, 90);
    return file;
}

void BM_Png_ZImage(benchmark::State& state)
{
    const auto& f = pngFile();
    for (auto _ : state) {
        // A fresh ZImage in each iteration, so allocating and releasing its pixel buffer is timed,
        // as the other decoders' new[] and free are.
        ZImage image;
        // SkipWithError does not leave the loop at once, so getPixels still runs for the failing
        // iteration.
        if (!image.decodeImage(ZImage::TYPE_PNG, f.data(), f.size()))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.getPixels());
    }
}

void BM_Png_LibpngSimplified(benchmark::State& state)
{
    const auto& f = pngFile();
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        // The header pass fills width and height; format is set only afterwards, and it makes
        // finish_read convert to four bytes per pixel in RGBA order.
        png_image_begin_read_from_memory(&image, f.data(), f.size());
        image.format = PNG_FORMAT_RGBA;
        uint32_t* px = new uint32_t[size_t(image.width) * image.height];
        // A row stride of 0 lets libpng work out the packed stride from width and format, which
        // fits the one uint32_t per pixel allocated above.
        png_image_finish_read(&image, nullptr, px, 0, nullptr);
        benchmark::DoNotOptimize(px);
        delete[] px;
    }
}

void BM_Png_Stb(benchmark::State& state)
{
    const auto& f = pngFile();
    for (auto _ : state) {
        int w, h, n;
        // Asking for 4 components makes stb_image convert to RGBA whatever the file holds; n still
        // receives the file's own component count.
        stbi_uc* px = stbi_load_from_memory(f.data(), int(f.size()), &w, &h, &n, 4);
        benchmark::DoNotOptimize(px);
        stbi_image_free(px);
    }
}

void BM_Jpeg_ZImage(benchmark::State& state)
{
    const auto& f = jpegFile();
    for (auto _ : state) {
        ZImage image;
        if (!image.decodeImage(ZImage::TYPE_JPEG, f.data(), f.size()))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.getPixels());
    }
}

void BM_Jpeg_LibjpegTurbo(benchmark::State& state)
{
    const auto& f = jpegFile();
    for (auto _ : state) {
        // A new decompressor in each iteration, so its creation and teardown are timed like the
        // other decoders' setup.
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr jerr;
        cinfo.err = jpeg_std_error(&jerr);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, f.data(), f.size());
        jpeg_read_header(&cinfo, TRUE);
        // JCS_EXT_RGBA, a libjpeg-turbo extension, has to be set after the header is read and
        // before decompression starts; it makes each output pixel four bytes, matching the buffer
        // below.
        cinfo.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&cinfo);
        const size_t w = cinfo.output_width;
        uint8_t* px = new uint8_t[w * cinfo.output_height * 4];
        // One scanline per call, written at the row that output_scanline points to; the call
        // advances output_scanline, which ends the loop after output_height rows.
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = px + cinfo.output_scanline * w * 4;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(px);
        delete[] px;
    }
}

void BM_Jpeg_Stb(benchmark::State& state)
{
    const auto& f = jpegFile();
    for (auto _ : state) {
        int w, h, n;
        stbi_uc* px = stbi_load_from_memory(f.data(), int(f.size()), &w, &h, &n, 4);
        benchmark::DoNotOptimize(px);
        stbi_image_free(px);
    }
}

// Setup runs settleOnQuietProcessor before each run of the benchmark; all six are reported in
// milliseconds.
BENCHMARK(BM_Png_ZImage)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Png_LibpngSimplified)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Png_Stb)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Jpeg_ZImage)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Jpeg_LibjpegTurbo)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Jpeg_Stb)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);


}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    settleOnQuietProcessorAndSay();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each ratio puts ZImage against one other decoder on the same file.
    auto ratio = [&](const char* a, const char* b) { reporter.printRatio(a, b, 24, 26); };
    ratio("BM_Png_ZImage", "BM_Png_LibpngSimplified");
    ratio("BM_Png_ZImage", "BM_Png_Stb");
    ratio("BM_Jpeg_ZImage", "BM_Jpeg_LibjpegTurbo");
    ratio("BM_Jpeg_ZImage", "BM_Jpeg_Stb");
    benchmark::Shutdown();
    return 0;
}
