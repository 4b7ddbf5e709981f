// Decoding speed of the GIF and TGA readers on 1024 x 1024 pictures: GIF against giflib
// (DGifSlurp plus the palette expansion to RGBA that a picture needs) and stb_image, TGA (24-bit
// run-length and 32-bit raw) against stb_image. Prints the ratios of one run after the table.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "QuietProcessor.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_GIF
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ZImage.h"
#include "engine/GifFixtures.h"

namespace {

// Width and height of every picture here, so each decode produces 1,048,576 pixels.
const int kSide = 1024;

const std::vector<uint8_t>& gifFile()
{
    // A single frame as large as the canvas, built once on first call and shared by all three GIF
    // benchmarks.
    static const std::vector<uint8_t> file = [] {
        giffix::File f;
        f.width = f.height = kSide;
        f.globalTable = giffix::table(8, 3);
        giffix::Frame frame;
        frame.width = frame.height = kSide;
        frame.indices = giffix::pattern(kSide, kSide, 8, 11);
        f.frames.push_back(frame);
        return giffix::build(f);
    }();
    return file;
}

// A smooth picture with runs and noise, written by the engine's own encoder, then packed with
// run-length packets for the 24-bit file.
std::vector<uint8_t> tgaFile(bool alpha, bool rle)
{
    // Builds a new file on each call; tgaRle24 and tgaRaw32 call it once each and keep what it
    // returns.
    ZImage image;
    uint32_t* px = new uint32_t[size_t(kSide) * kSide];
    uint32_t seed = 5;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // About 3 pixels in 16 (top four bits below 3) get a random byte and the rest get 0;
            // the XOR with 0x40 then leaves 0x40 on most pixels.
            const uint32_t noise = (seed >> 28) < 3 ? (seed >> 8) & 0xFF : 0;
            // The low byte x / 16 and the next byte y / 16 stay the same along 16-pixel stretches
            // of a row, the third byte carries the noise, and the top byte x & 255 changes on
            // every pixel.
            px[size_t(y) * kSide + x] = uint32_t((x / 16) & 0xFF) | (uint32_t((y / 16) & 0xFF) << 8) |
                                        ((noise ^ 0x40u) << 16) | (uint32_t(x & 0xFF) << 24);
        }
    }
    image.setImage(kSide, kSide, alpha, px);
    uint8_t* out = nullptr;
    uint64_t size = 0;
    // The encoder allocates the output buffer; its bytes are copied into a vector and the buffer
    // is released with delete[].
    image.encodeImage(ZImage::TYPE_TGA, &out, &size, 0);
    std::vector<uint8_t> raw(out, out + size);
    delete[] out;
    if (!rle)
        return raw;
    const size_t bpp = alpha ? 4 : 3;
    // Keeps the 18-byte TGA header, with the pixel data taken to start right after it, and sets
    // byte 2, the image type, to 10, run-length true-colour.
    std::vector<uint8_t> packed(raw.begin(), raw.begin() + 18);
    packed[2] = 10;
    // Each row is packed on its own, so no packet spans two rows.
    for (int r = 0; r < kSide; ++r) {
        const uint8_t* row = raw.data() + 18 + size_t(r) * kSide * bpp;
        int x = 0;
        while (x < kSide) {
            int run = 1;
            // Counts identical pixels from x, at most 128, the largest count that seven bits can
            // hold as count - 1.
            while (x + run < kSide && run < 128 && std::memcmp(row + (x + run) * bpp, row + x * bpp, bpp) == 0)
                ++run;
            if (run > 1) {
                // Run packet: high bit set, count - 1 below it, then the one repeated pixel.
                packed.push_back(uint8_t(0x80 | (run - 1)));
                packed.insert(packed.end(), row + x * bpp, row + (x + 1) * bpp);
                x += run;
                continue;
            }
            int n = 1;
            // The raw stretch grows while each pixel differs from the one before it, also capped
            // at 128.
            while (x + n < kSide && n < 128 && std::memcmp(row + (x + n) * bpp, row + (x + n - 1) * bpp, bpp) != 0)
                ++n;
            // Raw packet: count - 1 with the high bit clear, then that many pixels; a row of A A A
            // B C D becomes 0x82 A, then 0x02 B C D.
            packed.push_back(uint8_t(n - 1));
            packed.insert(packed.end(), row + x * bpp, row + (x + n) * bpp);
            x += n;
        }
    }
    return packed;
}

const std::vector<uint8_t>& tgaRle24()
{
    static const std::vector<uint8_t> file = tgaFile(false, true);
    return file;
}

const std::vector<uint8_t>& tgaRaw32()
{
    static const std::vector<uint8_t> file = tgaFile(true, false);
    return file;
}

// A read cursor over a GIF held in memory, handed to giflib as its user data.
struct Reader {
    const std::vector<uint8_t>* data;
    size_t position;
};

// giflib's input callback copies up to length bytes from the cursor and advances it; near the end
// it copies only what remains, so position never passes the size and the return value is the count
// actually copied.
int readMemory(GifFileType* gif, GifByteType* out, int length)
{
    auto* r = static_cast<Reader*>(gif->UserData);
    const size_t n = std::min(size_t(length), r->data->size() - r->position);
    std::memcpy(out, r->data->data() + r->position, n);
    r->position += n;
    return int(n);
}

void BM_Gif_ZImage(benchmark::State& state)
{
    const auto& f = gifFile();
    for (auto _ : state) {
        ZImage image;
        if (!image.decodeImage(ZImage::TYPE_GIF, f.data(), f.size()))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.getPixels());
    }
}

void BM_Gif_Giflib(benchmark::State& state)
{
    const auto& f = gifFile();
    for (auto _ : state) {
        // The cursor starts at 0 in every iteration, so each pass decodes the whole file again.
        Reader reader{&f, 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&reader, readMemory, &error);
        if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
            state.SkipWithError("giflib failed");
            // Leaves the loop because gif may be null and the code below needs a decoded first
            // image.
            break;
        }
        const SavedImage& image = gif->SavedImages[0];
        // A frame's own colour map takes precedence; otherwise the screen's global map is used.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        // Zeroed, so any index past ColorCount expands to 0 and not to whatever was on the stack.
        uint32_t palette[256] = {};
        // Red goes in the low byte, then green and blue, with alpha forced to 0xFF in the top
        // byte.
        for (int i = 0; i < map->ColorCount; ++i)
            palette[i] = uint32_t(map->Colors[i].Red) | (uint32_t(map->Colors[i].Green) << 8) |
                         (uint32_t(map->Colors[i].Blue) << 16) | 0xFF000000u;
        // Counts screen pixels while RasterBits holds the frame's; the two counts are the same
        // here because the one frame covers the whole canvas.
        const size_t count = size_t(gif->SWidth) * gif->SHeight;
        uint32_t* px = new uint32_t[count];
        for (size_t i = 0; i < count; ++i)
            px[i] = palette[image.RasterBits[i]];
        benchmark::DoNotOptimize(px);
        delete[] px;
        // Closing frees the saved images and their raster, which is why it comes after the last
        // read of RasterBits.
        DGifCloseFile(gif, &error);
    }
}

void BM_Gif_Stb(benchmark::State& state)
{
    const auto& f = gifFile();
    for (auto _ : state) {
        int w, h, n;
        stbi_uc* px = stbi_load_from_memory(f.data(), int(f.size()), &w, &h, &n, 4);
        benchmark::DoNotOptimize(px);
        stbi_image_free(px);
    }
}

// A shared loop for both TGA files, so one body times both the run-length decode and the raw
// decode.
void decodeTga(benchmark::State& state, const std::vector<uint8_t>& f)
{
    for (auto _ : state) {
        ZImage image;
        if (!image.decodeImage(ZImage::TYPE_TGA, f.data(), f.size()))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.getPixels());
    }
}

void stbTga(benchmark::State& state, const std::vector<uint8_t>& f)
{
    for (auto _ : state) {
        int w, h, n;
        stbi_uc* px = stbi_load_from_memory(f.data(), int(f.size()), &w, &h, &n, 4);
        benchmark::DoNotOptimize(px);
        stbi_image_free(px);
    }
}

void BM_TgaRle24_ZImage(benchmark::State& state) { decodeTga(state, tgaRle24()); }
void BM_TgaRle24_Stb(benchmark::State& state) { stbTga(state, tgaRle24()); }
void BM_TgaRaw32_ZImage(benchmark::State& state) { decodeTga(state, tgaRaw32()); }
void BM_TgaRaw32_Stb(benchmark::State& state) { stbTga(state, tgaRaw32()); }

BENCHMARK(BM_Gif_ZImage)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Gif_Giflib)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Gif_Stb)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_TgaRle24_ZImage)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_TgaRle24_Stb)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_TgaRaw32_ZImage)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_TgaRaw32_Stb)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);

}  // namespace

int main(int argc, char** argv)
{
    // Five repetitions, each one's fastest processor time: single-threaded work that a loaded
    // machine would otherwise stretch by however long it waited for a processor.
    std::vector<char*> args = withRepetitions(argc, argv, 5);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    reporter.cpuTime = true;
    settleOnQuietProcessorAndSay();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each ratio puts ZImage against one other reader on the same file.
    auto ratio = [&](const char* a, const char* b) { reporter.printRatio(a, b, 20, 20); };
    ratio("BM_Gif_ZImage", "BM_Gif_Giflib");
    ratio("BM_Gif_ZImage", "BM_Gif_Stb");
    ratio("BM_TgaRle24_ZImage", "BM_TgaRle24_Stb");
    ratio("BM_TgaRaw32_ZImage", "BM_TgaRaw32_Stb");
    benchmark::Shutdown();
    return 0;
}
