// Text on a real Mesa context: red text lands inside its measured box, clipped text stays in
// its clip, and a paragraph in each font kind (TrueType, and the bitmap font saved from it) is
// saved as a PNG for a look. Pixel values are the renderer's; only places and colours count.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "GLTestContext.h"
#include "TestFolder.h"
#include "ZImage.h"
#include "ZResource.h"
#include "ZText.h"
#include "ZTrueText.h"

namespace {

const char* const SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const int W = 640;
const int H = 480;

ZGraphic* makeGLPicture() { return new ZGraphicGL; }

struct Box {
    int x1, y1, x2, y2;
};

bool lit(uint32_t p) { return ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) > 24; }

class ZTextGL : public ::testing::Test {
protected:
    // One context for the program, left open: closing it unloads the GL driver, after which
    // the leak checker can no longer tell the driver's own allocations from ours.
    static void SetUpTestSuite()
    {
        context = new GLTestContext;
        opened = context->open(W, H);
    }

    void SetUp() override
    {
        ASSERT_TRUE(opened) << context->error;
        ZTextFace::setPictureMaker(makeGLPicture);
        ZResourceManager::init();
        ASSERT_TRUE(temp.valid());
        folder = temp.path();
    }
    void TearDown() override
    {
        ZTextFace::setPictureMaker(nullptr);
        ZGraphicGL::freeAll();
    }

    // Every lit pixel inside the box (with a pixel of slack for anti-aliasing), red ones
    // only, and some of them there at all.
    void expectOnlyInside(const Box& b, const char* what)
    {
        uint32_t* frame = gl.frame();
        int count = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                uint32_t p = frame[y * W + x];
                if (!lit(p))
                    continue;
                ++count;
                bool inside = x >= b.x1 - 1 && x <= b.x2 && y >= b.y1 - 1 && y <= b.y2;
                EXPECT_TRUE(inside) << what << " lit at " << x << "," << y;
                EXPECT_LE((p >> 8) & 0xFF, 8u) << what << " green at " << x << "," << y;
                EXPECT_LE((p >> 16) & 0xFF, 8u) << what << " blue at " << x << "," << y;
                if (!inside)
                    break;
            }
        delete[] frame;
        EXPECT_GT(count, 50) << what;
    }

    // A bitmap face from the TrueType atlas saved as a description and PNG pages.
    ZText* savedBitmapFace(ZTrueText& source)
    {
        std::string desc = folder + "/font.txt";
        EXPECT_TRUE(source.saveFontDescription(desc.c_str(), (folder + "/font.png").c_str(), 3));
        ZText* face = new ZText;
        EXPECT_TRUE(face->loadFont(desc.c_str(), (folder + "/font.png").c_str()));
        return face;
    }

    static GLTestContext* context;
    static bool opened;
    GLTestContext& gl = *context;
    TestFolder temp;
    std::string folder;
};

GLTestContext* ZTextGL::context = nullptr;
bool ZTextGL::opened = false;

} // namespace

TEST_F(ZTextGL, RedTextLandsInsideItsMeasuredBox)
{
    ZTrueText face(SANS);
    face.setHeightPt(20);
    face.setColour(1.0f, 0.0f, 0.0f, 1.0f);
    const char* text = "Finbolt swims";
    gl.clear(0, 0, 0);
    face.drawString(text, 40, 60, -1, 0.0f);
    int width = static_cast<int>(face.getStringWidth(text, -1, 0.0f, 1.0f));
    expectOnlyInside({40, 60, 40 + width, 60 + static_cast<int>(face.getLineHeight())}, "TrueType");

    ZText* bitmap = savedBitmapFace(face);
    bitmap->setColour(1.0f, 0.0f, 0.0f, 1.0f);
    gl.clear(0, 0, 0);
    bitmap->setUseYOffsets(true);
    bitmap->drawString(text, 100, 200, -1, 0.0f);
    width = static_cast<int>(bitmap->getStringWidth(text, -1, 0.0f, 1.0f));
    expectOnlyInside({100, 200, 100 + width + 2, 200 + static_cast<int>(face.getLineHeight())}, "bitmap");
    delete bitmap;
}

TEST_F(ZTextGL, ClippedTextStaysInItsClip)
{
    ZTrueText face(SANS_BOLD);
    face.setHeightPt(28);
    face.setColour(1.0f, 0.0f, 0.0f, 1.0f);
    gl.clear(0, 0, 0);
    const Box clip = {60, 100, 230, 118};
    face.drawStringClipped("Clipped on every side of the box", clip.x1, clip.y1, clip.x2, clip.y2, -25, -8, -1,
                           nullptr, nullptr, -1, 0.0f);
    expectOnlyInside({clip.x1 + 1, clip.y1 + 1, clip.x2 - 1, clip.y2 - 1}, "clipped");
}

TEST_F(ZTextGL, ParagraphInEachFontKindIsSavedAsPNG)
{
    const char* text = "Finbolt the dolphin leaps out of the water, flips twice and dives back into the "
                       "deep blue sea.\nA second paragraph: right after a line feed, justified to both edges "
                       "of its box.";
    ZTrueText face(SANS);
    face.setHeightPt(14);
    ZText* bitmap = savedBitmapFace(face);
    gl.clear(0.05f, 0.15f, 0.35f);
    face.setColour(1.0f, 1.0f, 1.0f, 1.0f);
    face.drawString("TrueType", 20, 12, -1, 0.0f);
    face.drawParagraph(text, 20, 300, 40, Z_TEXT_STYLE_JUSTIFIED, 0.0f, -1.0f);
    bitmap->setColour(1.0f, 0.85f, 0.3f, 1.0f);
    bitmap->setUseYOffsets(true);
    bitmap->drawString("Bitmap font", 340, 12, -1, 0.0f);
    bitmap->drawParagraph(text, 340, 620, 40, Z_TEXT_STYLE_JUSTIFIED, 0.0f, -1.0f);
    face.drawParagraph("Centred lines under each other, one after another.", 20, 620, 300,
                       Z_TEXT_STYLE_CENTERED, 0.0f, -1.0f);
    delete bitmap;

    uint32_t* frame = gl.frame();
    ZImage image;
    image.setImage(W, H, false, frame);
    uint8_t* data = nullptr;
    uint64_t size = 0;
    ASSERT_TRUE(image.encodeImage(3, &data, &size, 94));
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    std::string path = std::string(build ? build : ".") + "/text_paragraphs.png";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fwrite(data, 1, size, f), size);
    std::fclose(f);
    delete[] data;
    std::printf("saved %s\n", path.c_str());
}
