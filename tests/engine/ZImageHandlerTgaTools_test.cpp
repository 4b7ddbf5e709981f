// TGA codec against programs that are not ours: files written by ImageMagick and netpbm decode
// to the colours they were made from, and files the engine writes read back the same in both.
// A reader or writer that swapped two channels would pass every round trip of its own; only
// another program's files show it. The tools are installed by scripts/setup.sh: a missing
// one fails the test instead of skipping it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ReadFile.h"
#include "TestFolder.h"
#include "ZImage.h"

extern char** environ;

namespace {

const char* const CONVERT = "/usr/bin/convert";
const char* const PAMTOTGA = "/usr/bin/pamtotga";
const char* const TGATOPPM = "/usr/bin/tgatoppm";

const int W = 23, H = 7;

// Runs a tool without a shell, its standard output into outFile when one is given.
bool run(const std::vector<std::string>& args, const std::string& outFile = std::string())
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    ::readFile(path, &bytes);
    return bytes;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The source picture as R, G, B, A bytes. Red, green and blue differ in every pixel, and runs of
// one colour give run-length packets; with few colours it fits a 256-entry colour map.
std::vector<uint8_t> sourcePicture(bool alpha, bool fewColours)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            int k = fewColours ? (x / 3 + y * 5) % 40 : (x / 2) * 31 + y * 57;
            uint8_t r = uint8_t(230 - (k * 37) % 200), g = uint8_t(20 + (k * 11) % 90), b = uint8_t((k * 53) % 40);
            rgba.insert(rgba.end(), {r, g, b, uint8_t(alpha ? 1 + (k * 29) % 255 : 255)});
        }
    }
    return rgba;
}

// "P6 w h maxval" and the samples; false for anything else.
bool readPpm(const std::vector<uint8_t>& file, int* w, int* h, int* maxval, std::vector<uint8_t>* rgb)
{
    std::string head(file.begin(), file.begin() + std::min<size_t>(file.size(), 64));
    int used = 0;
    if (std::sscanf(head.c_str(), "P6 %d %d %d%n", w, h, maxval, &used) != 3 || *maxval > 255)
        return false;
    size_t start = size_t(used) + 1;
    size_t count = size_t(*w) * size_t(*h) * 3;
    if (file.size() < start + count)
        return false;
    rgb->assign(file.begin() + long(start), file.begin() + long(start + count));
    return true;
}

uint32_t pixelOf(const uint8_t* rgba)
{
    return rgba[0] | (rgba[1] << 8) | (rgba[2] << 16) | (uint32_t(rgba[3]) << 24);
}

bool decodeFile(const std::string& path, ZImage* image)
{
    std::vector<uint8_t> bytes = readFile(path);
    return !bytes.empty() && image->decodeImage(ZImage::TYPE_TGA, bytes.data(), bytes.size());
}

class TgaToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.valid());
        for (const char* tool : {CONVERT, PAMTOTGA, TGATOPPM})
            ASSERT_EQ(0, access(tool, X_OK)) << tool << " is missing: scripts/setup.sh installs it";
    }
    TestFolder folder;
};

} // namespace

TEST_F(TgaToolsTest, FilesOfImageMagickDecodeToTheirColours)
{
    const struct {
        const char* name;
        std::vector<std::string> options;
        bool alpha, fewColours;
        int depth, type; // what the file must be, so that the case tests what it says
    } cases[] = {
        {"8-bit colour-mapped", {"-type", "Palette", "-compress", "None"}, false, true, 8, 1},
        {"8-bit colour-mapped RLE", {"-type", "Palette", "-compress", "RLE"}, false, true, 8, 9},
        {"16-bit", {"-type", "TrueColor", "-depth", "5", "-compress", "None"}, false, false, 16, 2},
        {"16-bit RLE", {"-type", "TrueColor", "-depth", "5", "-compress", "RLE"}, false, false, 16, 10},
        {"24-bit", {"-type", "TrueColor", "-compress", "None"}, false, false, 24, 2},
        {"24-bit RLE", {"-type", "TrueColor", "-compress", "RLE"}, false, false, 24, 10},
        {"32-bit", {"-type", "TrueColorAlpha", "-compress", "None"}, true, false, 32, 2},
        {"32-bit RLE", {"-type", "TrueColorAlpha", "-compress", "RLE"}, true, false, 32, 10},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> source = sourcePicture(c.alpha, c.fewColours);
        const std::string raw = folder / "source.rgba", tga = folder / "made.tga";
        ASSERT_TRUE(writeFile(raw, source));
        std::vector<std::string> args = {CONVERT, "-size", std::to_string(W) + "x" + std::to_string(H), "-depth", "8",
                                         "rgba:" + raw};
        // ImageMagick keeps a picture's orientation as a tag and writes the rows in memory order:
        // only a top-left origin gives a file whose rows match its header. (netpbm below writes
        // bottom-up files.)
        args.insert(args.end(), {"-orient", "top-left"});
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("tga:" + tga);
        ASSERT_TRUE(run(args)) << c.name;
        std::vector<uint8_t> file = readFile(tga);
        ASSERT_GE(file.size(), 18u) << c.name;
        EXPECT_EQ(c.type, file[2]) << c.name;
        EXPECT_EQ(c.depth, file[16]) << c.name;
        EXPECT_EQ(0x20, file[17] & 0x30) << c.name;

        ZImage image;
        ASSERT_TRUE(decodeFile(tga, &image)) << c.name;
        ASSERT_EQ(W, image.getWidth());
        ASSERT_EQ(H, image.getHeight());
        EXPECT_EQ(c.alpha, image.hasAlpha()) << c.name;
        // A 16-bit file keeps five bits a channel, which the tool chose by its own rounding:
        // there the reference is the tool's reading of its file, compared in those five bits
        // (the engine widens v to v * 8, the tool to v * 255 / 31).
        std::vector<uint8_t> reference = source;
        if (c.depth == 16) {
            const std::string back = folder / "back.rgba";
            ASSERT_TRUE(run({CONVERT, "tga:" + tga, "-auto-orient", "-depth", "8", "rgba:" + back}));
            reference = readFile(back);
            ASSERT_EQ(source.size(), reference.size());
        }
        int mismatches = 0;
        for (int i = 0; i < W * H; ++i) {
            const uint32_t got = image.getPixels()[i];
            const uint8_t* want = &reference[size_t(i) * 4];
            for (int ch = 0; ch < 4; ++ch) {
                int g = int((got >> (8 * ch)) & 0xFF), w = want[ch];
                bool same = c.depth == 16 && ch < 3 ? (g >> 3) == (w * 31 + 127) / 255 : g == w;
                mismatches += !same;
            }
        }
        EXPECT_EQ(0, mismatches) << c.name;
    }
}

TEST_F(TgaToolsTest, FilesOfNetpbmDecodeToTheirColours)
{
    const struct {
        const char* name;
        std::vector<std::string> options;
        int type;
    } cases[] = {
        {"colour-mapped", {"-cmap", "-norle"}, 1},
        {"colour-mapped RLE", {"-cmap"}, 9},
        {"24-bit", {"-rgb", "-norle"}, 2},
        {"24-bit RLE", {"-rgb"}, 10},
    };
    const std::vector<uint8_t> source = sourcePicture(false, true);
    std::vector<uint8_t> ppm;
    std::string head = "P6\n" + std::to_string(W) + " " + std::to_string(H) + "\n255\n";
    ppm.assign(head.begin(), head.end());
    for (size_t i = 0; i < source.size(); i += 4)
        ppm.insert(ppm.end(), {source[i], source[i + 1], source[i + 2]});
    const std::string ppmPath = folder / "source.ppm", tga = folder / "made.tga";
    ASSERT_TRUE(writeFile(ppmPath, ppm));
    for (const auto& c : cases) {
        std::vector<std::string> args = {PAMTOTGA};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(ppmPath);
        ASSERT_TRUE(run(args, tga)) << c.name;
        std::vector<uint8_t> file = readFile(tga);
        ASSERT_GE(file.size(), 18u) << c.name;
        EXPECT_EQ(c.type, file[2]) << c.name;
        ZImage image;
        ASSERT_TRUE(decodeFile(tga, &image)) << c.name;
        ASSERT_EQ(W, image.getWidth());
        ASSERT_EQ(H, image.getHeight());
        int mismatches = 0;
        for (int i = 0; i < W * H; ++i)
            mismatches += image.getPixels()[i] != pixelOf(&source[size_t(i) * 4]);
        EXPECT_EQ(0, mismatches) << c.name;
    }
}

TEST_F(TgaToolsTest, FilesTheEngineWritesReadTheSameInOtherPrograms)
{
    for (bool alpha : {false, true}) {
        const std::vector<uint8_t> source = sourcePicture(alpha, false);
        uint32_t* pixels = new uint32_t[W * H];
        for (int i = 0; i < W * H; ++i)
            pixels[i] = pixelOf(&source[size_t(i) * 4]);
        ZImage image;
        image.setImage(W, H, alpha, pixels);
        uint8_t* out = nullptr;
        uint64_t size = 0;
        ASSERT_TRUE(image.encodeImage(ZImage::TYPE_TGA, &out, &size, 0));
        const std::string tga = folder / "engine.tga";
        bool written = writeFile(tga, std::vector<uint8_t>(out, out + size));
        delete[] out;
        ASSERT_TRUE(written);

        // ImageMagick, every channel; it turns the bottom-up rows the right way up only when asked.
        const std::string raw = folder / "back.rgba";
        ASSERT_TRUE(run({CONVERT, "tga:" + tga, "-auto-orient", "-depth", "8", "rgba:" + raw})) << alpha;
        EXPECT_EQ(source, readFile(raw)) << "ImageMagick, alpha " << alpha;

        // netpbm, the colours.
        const std::string ppm = folder / "back.ppm";
        ASSERT_TRUE(run({TGATOPPM, tga}, ppm)) << alpha;
        int w = 0, h = 0, maxval = 0;
        std::vector<uint8_t> rgb;
        ASSERT_TRUE(readPpm(readFile(ppm), &w, &h, &maxval, &rgb)) << alpha;
        ASSERT_EQ(W, w);
        ASSERT_EQ(H, h);
        ASSERT_EQ(255, maxval);
        int mismatches = 0;
        for (int i = 0; i < W * H; ++i)
            for (int ch = 0; ch < 3; ++ch)
                mismatches += rgb[size_t(i) * 3 + ch] != source[size_t(i) * 4 + ch];
        EXPECT_EQ(0, mismatches) << "netpbm, alpha " << alpha;
    }
}
