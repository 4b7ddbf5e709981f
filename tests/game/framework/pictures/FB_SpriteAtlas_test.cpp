// Sprite atlases: a table of small XML texts and the chunks each adds to a bank, with refused
// names and rectangles.

#include <unistd.h>

#include "FB_Picture.h"
#include "FB_PictureBank.h"
#include "FB_SpriteAtlas.h"
#include "PictureFixture.h"

namespace {

// Atlas picture names are relative to the bank's folder; before the shell starts that is the
// empty root folder, so the tests work inside the temporary folder.
class SpriteAtlasTest : public PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        // getcwd returns null when the working folder's path does not fit in oldFolder, which
        // stops the test before any chdir.
        ASSERT_NE(nullptr, getcwd(oldFolder, sizeof oldFolder));
        // Moving into the temporary folder lets the atlas's relative picture names resolve there.
        ASSERT_EQ(0, chdir(folder.path().c_str()));
    }
    void TearDown() override
    {
        // Restores the old folder, so later tests and the fixture's own cleanup run from it.
        EXPECT_EQ(0, chdir(oldFolder));
        PictureFixture::TearDown();
    }
    // Compares the name as it was handed to the load, relative, where the fixture's probeFor
    // compares full paths; deleted probes are skipped through alive().
    static PictureProbe* probeLoading(const std::string& relative)
    {
        for (PictureProbe* p : PictureProbe::made())
            if (PictureProbe::alive().count(p) && p->loaded == relative)
                return p;
        return nullptr;
    }
    // Loads the text as an atlas into a fresh bank; the file names are relative to the folder.
    void loadText(FB_PictureBank& bank, const std::string& text)
    {
        touch("atlas.xml", text);
        std::string file = path("atlas.xml");
        // loadAtlas takes the name as a modifiable string; the check below shows it comes back
        // unchanged.
        bank.loadAtlas(file);
        EXPECT_EQ(path("atlas.xml"), file);
    }
    // The rectangle counts of the bank's pictures.
    static std::vector<int32_t> rectCounts(const FB_PictureBank& bank)
    {
        std::vector<int32_t> counts;
        for (int32_t i = 0; i < bank.getPictureCount(); ++i) {
            // Each picture's rectangle count must match the length of its offset list: one offset
            // per chunk.
            counts.push_back(bank.getPicture(i)->getRectCount());
            EXPECT_EQ(static_cast<size_t>(counts.back()), bank.getOffsets(i).size()) << "picture " << i;
        }
        return counts;
    }

    char oldFolder[4096] = {};
};

using Counts = std::vector<int32_t>;

// A valid 8-by-8 chunk at the origin; the cases add it beside bad chunks, so the count shows which
// were refused.
const char* const CHUNK = "<chunk srcX1='0' srcY1='0' srcX2='8' srcY2='8' dstX='0' dstY='0'/>";

std::string file(const std::string& name, const std::string& chunks)
{
    // The name goes in unescaped, so the names passed here hold no quotes.
    return "<file name='" + name + "'>" + chunks + "</file>";
}

} // namespace

TEST_F(SpriteAtlasTest, TableOfAtlasTexts)
{
    const std::string c = CHUNK;
    // A bad chunk or file is dropped on its own and its valid siblings are kept. Non-integer,
    // overflowing or missing attributes, unnamed files, names that leave the folder, and negative
    // or inverted source rectangles each leave a count of 1. The last chunk of its case shows that
    // a negative destination is accepted. A width or height that fails to parse reads 0, and
    // broken or rootless text leaves the bank empty and 0 by 0.
    struct Case {
        const char* name;
        std::string text;
        Counts counts;
        int32_t width, height;
    } cases[] = {
        {"two files", "<atlas width='1024' height='768'>" + file("a", c + c + c) + file("b", c + c) + "</atlas>",
         {3, 2}, 1024, 768},
        {"chunk without dstY", "<r>" + file("a", "<chunk srcX1='0' srcY1='0' srcX2='8' srcY2='8' dstX='0'/>" + c) +
                                   "</r>",
         {1}, 0, 0},
        {"non-integer attributes", "<r>" + file("a", "<chunk srcX1='1.5' srcY1='0' srcX2='8' srcY2='8' dstX='0' "
                                                     "dstY='0'/><chunk srcX1='x' srcY1='0' srcX2='8' srcY2='8' "
                                                     "dstX='0' dstY='0'/><chunk srcX1='99999999999' srcY1='0' "
                                                     "srcX2='8' srcY2='8' dstX='0' dstY='0'/>" + c) + "</r>",
         {1}, 0, 0},
        {"file without name", "<r><file>" + c + "</file>" + file("b", c) + "</r>", {1}, 0, 0},
        {"comments, text and other elements", "<r width='x' height='5'><!-- c --> text <other/>" +
                                                   file("a", "<!-- c -->t<other/>" + c) + "</r>",
         {1}, 0, 5},
        {"empty root", "<r width='7' height='9'/>", {}, 7, 9},
        {"names leaving the folder", "<r>" + file("../a", c) + file("/etc/a", c) + file("x/../../a", c) +
                                         file("a\\..\\b", c) + file("", c) + file("sub/a", c) + "</r>",
         {1}, 0, 0},
        {"negative or inverted rectangles", "<r>" + file("a",
             "<chunk srcX1='-1' srcY1='0' srcX2='8' srcY2='8' dstX='0' dstY='0'/>"
             "<chunk srcX1='0' srcY1='-4' srcX2='8' srcY2='8' dstX='0' dstY='0'/>"
             "<chunk srcX1='8' srcY1='0' srcX2='0' srcY2='8' dstX='0' dstY='0'/>"
             "<chunk srcX1='0' srcY1='8' srcX2='8' srcY2='0' dstX='-5' dstY='-5'/>"
             "<chunk srcX1='0' srcY1='0' srcX2='8' srcY2='8' dstX='-5' dstY='-5'/>") + "</r>",
         {1}, 0, 0},
        {"not XML", "<r><file name='a'>", {}, 0, 0},
        {"no root", "just text", {}, 0, 0},
    };
    for (const Case& k : cases) {
        // A fresh bank for each case, so the counts never include pictures from an earlier case.
        FB_PictureBank bank(false);
        loadText(bank, k.text);
        EXPECT_EQ(k.counts, rectCounts(bank)) << k.name;
        EXPECT_EQ(k.width, bank.getWidth()) << k.name;
        EXPECT_EQ(k.height, bank.getHeight()) << k.name;
    }
}

TEST_F(SpriteAtlasTest, ChunksPairRectanglesWithOffsetsAndDraw)
{
    // An empty sheet.png lets the picture load; the atlas names it 'sheet', and the probe is found
    // under "sheet.png".
    touch("sheet.png");
    FB_PictureBank bank(false);
    loadText(bank, "<atlas width='100' height='50'><file name='sheet'>"
                   "<chunk srcX1='0' srcY1='0' srcX2='10' srcY2='20' dstX='30' dstY='40'/>"
                   "<chunk srcX1='10' srcY1='0' srcX2='15' srcY2='5' dstX='-2' dstY='3'/>"
                   "</file></atlas>");
    ASSERT_EQ(1, bank.getPictureCount());
    EXPECT_TRUE(bank.getPicture(0)->hasLoadedLevel()); // kept and loaded at once
    // Each chunk draws at the bank position plus its destination: 100 + 30 = 130, 200 + 40 = 240
    // and 100 − 2 = 98. The source rectangle passes through unchanged, so the first ends at y 20
    // and the second starts at x 10.
    bank.draw(100, 200);
    PictureProbe* p = probeLoading("sheet.png");
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(2u, p->draws.size());
    EXPECT_EQ(130.0f, p->draws[0].x1);
    EXPECT_EQ(240.0f, p->draws[0].y1);
    EXPECT_EQ(20.0f, p->draws[0].sy2);
    EXPECT_EQ(98.0f, p->draws[1].x1);
    EXPECT_EQ(10.0f, p->draws[1].sx1);
}

TEST_F(SpriteAtlasTest, MissingFileLeavesTheBank)
{
    FB_PictureBank bank(false);
    std::string name = path("nothing.xml");
    // A missing file adds no picture and leaves the size at 0.
    bank.loadAtlas(name);
    EXPECT_EQ(0, bank.getPictureCount());
    EXPECT_EQ(0, bank.getWidth());
}

TEST(SpriteAtlasNames, StayInTheirFolder)
{
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {
        {"menu", true},      {"sub/menu", true},  {"a..b", true},      {"..", false},
        {"../menu", false},  {"sub/..", false},   {"/abs", false},     {"a\\b", false},
        {"", false},         {"a/./b", true},     {"line\nbreak", false},
        // ':' separates parts as '/' does: the resource layer reads "..:..:x" as "../../x".
        {"..:..:x", false},  {"sub:..", false},   {":abs", false},     {"sub:menu", true},
        {"a:..b", true},
    };
    // The table refuses only parts that are exactly "..", so "a..b" and "a:..b" pass; empty names,
    // backslashes, line breaks and leading separators fail.
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, isAtlasNameInFolder(c.name)) << c.name;
}
