// The "%ztext" font description: reading small texts, writing and reading back, loading a
// bitmap font from a description and its page files, and the numbering of page file names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "TestFolder.h"
#include "TextFixtures.h"
#include "ZResource.h"

namespace {

// Counts records up to the first with code 0, the record that ends a parsed table. A zero code
// read from a junk line ends the count just as early.
int64_t tableLength(const ZTextGlyph* t)
{
    int64_t n = 0;
    while (t[n].code != 0)
        ++n;
    return n;
}

// One folder for the whole program, removed at exit.
std::string tempFolder()
{
    static TestFolder folder;
    // A function-local static is initialised once, so the comma expression runs
    // ZResourceManager::init on the first call only and leaves a bool to hold.
    static bool ready = (ZResourceManager::init(), true);
    (void)ready;
    return folder.path();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps "\r" bytes as written. The ASSERT_NE returns only from this helper, not
    // from the calling test.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace

TEST(ZTextDescription, ReadsSmallTexts)
{
    // Ten numbers per record: code, the corners x1 y1 x2 y2, width, height, page, x offset and y
    // offset. The header holds version, page count and record count.
    const std::string g1 = "65 0 0 7 9 8 10 0 0 0";
    const std::string g2 = "66 8 0 15 9 8 10 0 1 -2";
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        int64_t glyphs; // records in the table
    };
    // Counts that do not match the records fall back to the records found: 3 announced with 2
    // present gives 2, and a negative count gives an empty table that still counts as a success. A
    // bad rectangle, page 8 or -1, or version 2 fails the whole read. A NUL ends the text, so the
    // records after it are never seen.
    const Case cases[] = {
        {"LF", "%ztext 1 1 2\n" + g1 + "\n" + g2 + "\n", true, 2},
        {"CR LF", "%ztext 1 1 2\r\n" + g1 + "\r\n" + g2 + "\r\n", true, 2},
        {"CR", "%ztext 1 1 2\r" + g1 + "\r" + g2, true, 2},
        {"blank lines are passed over", "%ztext 1 1 2\n\n" + g1 + "\n\n\n" + g2 + "\n", true, 2},
        {"fewer lines than announced", "%ztext 1 1 3\n" + g1 + "\n" + g2 + "\n", true, 2},
        {"huge count is held to the lines", "%ztext 1 1 999999999999999\n" + g1 + "\n", true, 1},
        {"count overflowing a long", "%ztext 1 1 99999999999999999999999999\n" + g1 + "\n", true, 1},
        {"negative count", "%ztext 1 1 -4\n" + g1 + "\n", true, 0},
        {"header only", "%ztext 1", true, 0},
        {"version 2", "%ztext 2 1 1\n" + g1 + "\n", false, 0},
        {"version missing", "%ztext \n" + g1, false, 0},
        {"too short", "%ztext ", false, 0},
        {"no blank after the word", "%ztext1 1 1\n" + g1, false, 0},
        {"another format", "<font>\n" + g1, false, 0},
        {"junk line reads as zeros and ends the table", "%ztext 1 1 2\nabc def\n" + g1 + "\n", true, 0},
        {"negative rectangle", "%ztext 1 1 1\n65 -1 0 7 9 8 10 0 0 0\n", false, 0},
        {"inverted rectangle", "%ztext 1 1 1\n65 8 0 7 9 8 10 0 0 0\n", false, 0},
        {"inverted rows", "%ztext 1 1 1\n65 0 9 7 8 8 10 0 0 0\n", false, 0},
        {"rectangle past 16 bits", "%ztext 1 1 1\n65 0 0 40000 9 8 10 0 0 0\n", false, 0},
        {"page 8", "%ztext 1 1 1\n65 0 0 7 9 8 10 8 0 0\n", false, 0},
        {"page -1", "%ztext 1 1 1\n65 0 0 7 9 8 10 -1 0 0\n", false, 0},
        {"embedded NUL", "%ztext 1 1 2\n" + g1 + "\n" + std::string("\0\0 1 2", 6), true, 1},
    };
    for (const Case& c : cases) {
        int64_t pages = -1, glyphs = -1;
        ZTextGlyph* table = ZText::parseFontDescription(
            "test", reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), &pages, &glyphs);
        // A null table means failure. A returned table belongs to the caller and is freed with
        // delete[], which does nothing on null.
        EXPECT_EQ(table != nullptr, c.ok) << c.what;
        if (table) {
            EXPECT_EQ(tableLength(table), c.glyphs) << c.what;
        }
        delete[] table;
    }
}

TEST(ZTextDescription, LongLinesAreReadFromTheirFirst255Characters)
{
    std::string line = "65 1 2 7 9 8 10 0 0";
    // The padding makes "33", the y offset, start at character 255. Only the first 255 characters
    // of a line are read, so the record keeps y offset 0 while the nine numbers before it are read
    // normally.
    std::string text = "%ztext 1 1 1\n" + line + std::string(255 - line.size(), ' ') + "33\n";
    ZTextGlyph* table =
        ZText::parseFontDescription("t", reinterpret_cast<const uint8_t*>(text.data()), text.size(), nullptr, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0].code, 65);
    EXPECT_EQ(table[0].y1, 2);
    EXPECT_EQ(table[0].yOffset, 0);
    delete[] table;
}

TEST(ZTextDescription, SaveThenLoadGivesTheSameRecords)
{
    textfixtures::MonoTable mono;
    mono.glyphs[3].page = 2;
    mono.glyphs[4].xOffset = -3;
    mono.glyphs[5].yOffset = 7;
    // The count leaves out the vector's last record.
    int64_t count = static_cast<int64_t>(mono.glyphs.size()) - 1;
    std::string path = tempFolder() + "/mono.txt";
    ASSERT_TRUE(ZText::writeFontDescription(path.c_str(), 3, mono.glyphs.data(), count));

    textfixtures::RecordingPictures pictures;
    ZText face;
    int64_t pages = 0, glyphs = 0;
    // Loading reports the page and record counts from the header. Every code must be found at the
    // index it had when written, so writing keeps the order.
    ASSERT_TRUE(face.loadFontDescription(path.c_str(), &pages, &glyphs));
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(glyphs, count);
    EXPECT_EQ(face.getLineHeight(), textfixtures::MonoTable::CELL_H);
    for (int64_t i = 0; i < count; ++i) {
        ASSERT_EQ(face.findGlyph(mono.glyphs[i].code), i);
    }
    // The face reads what was written: widths and placement match the source table.
    ZText source("mono.png", mono.glyphs.data());
    EXPECT_FLOAT_EQ(face.getStringWidth("Hello", -1, 1.0f, 1.0f), source.getStringWidth("Hello", -1, 1.0f, 1.0f));
    // A failed load leaves the face with the table it had.
    EXPECT_FALSE(face.loadFontDescription((tempFolder() + "/missing.txt").c_str(), &pages, &glyphs));
    EXPECT_EQ(face.getLineHeight(), textfixtures::MonoTable::CELL_H);
    EXPECT_EQ(face.findGlyph(mono.glyphs[2].code), 2);

    // So does a face drawing from a caller's table.
    ZText caller("mono.png", mono.glyphs.data());
    const std::string bad = tempFolder() + "/bad.txt";
    // Version 9 is refused, so the load fails after the file is read. The face built on the
    // caller's table keeps using it for lookups and widths.
    writeFile(bad, "%ztext 9 1 1\n65 0 0 7 9 8 10 0 0 0\n");
    EXPECT_FALSE(caller.loadFontDescription(bad.c_str(), &pages, &glyphs));
    EXPECT_EQ(caller.findGlyph(mono.glyphs[1].code), 1);
    EXPECT_FLOAT_EQ(caller.getStringWidth("Hello", -1, 1.0f, 1.0f), source.getStringWidth("Hello", -1, 1.0f, 1.0f));
}

TEST(ZTextDescription, LoadFontNumbersItsPageFiles)
{
    std::string folder = tempFolder();
    std::string desc = folder + "/paged.txt";
    writeFile(desc, "%ztext 1 3 1\n65 0 0 7 9 8 10 0 0 0\n");
    std::vector<std::string> asked;
    // LoadRecorder is a local class and the lambda has no captures, so neither can reach the local
    // vector itself; this static pointer bridges the two.
    static std::vector<std::string>* s_asked;
    s_asked = &asked;
    struct LoadRecorder : RecordingGraphic {
        bool loadPicture(const char* path, bool, bool, bool, int64_t, const ZTextureSplice*) override
        {
            s_asked->push_back(path);
            return true;
        }
    };
    ZTextFace::setPictureMaker([]() -> ZGraphic* { return new LoadRecorder; });
    ZText face;
    EXPECT_TRUE(face.loadFont(desc.c_str(), (folder + "/page.png").c_str()));
    ZTextFace::setPictureMaker(nullptr);
    // The first page takes the given name, and each later page takes the next name from
    // nextFileName: page.png, then page2.png and page3.png.
    EXPECT_EQ(asked, (std::vector<std::string>{folder + "/page.png", folder + "/page2.png", folder + "/page3.png"}));
    // More pages than slots fails at the ninth.
    writeFile(desc, "%ztext 1 9 1\n65 0 0 7 9 8 10 0 0 0\n");
    asked.clear();
    ZTextFace::setPictureMaker([]() -> ZGraphic* { return new LoadRecorder; });
    ZText many;
    EXPECT_FALSE(many.loadFont(desc.c_str(), (folder + "/page.png").c_str()));
    ZTextFace::setPictureMaker(nullptr);
    // Eight names were asked for before the ninth page failed, one for each slot a face holds.
    EXPECT_EQ(asked.size(), 8u);
}

TEST(ZTextDescription, NextFileName)
{
    struct Case {
        std::string name;
        bool ok;
        std::string next;
    };
    const std::string longName = std::string(255, 'a') + ".png"; // 259 characters
    // The number is the run of digits at the end of the last path part, before its extension.
    // Without digits, 2 is appended, and leading zeros are dropped (007 gives 8). Digits and dots
    // in folder names are left alone. A result needing more than eight digits, or longer than 259
    // characters, fails and leaves the buffer as it was.
    const Case cases[] = {
        {"font.png", true, "font2.png"},
        {"font2.png", true, "font3.png"},
        {"font9.png", true, "font10.png"},
        {"font", true, "font2"},
        {"font007.png", true, "font8.png"},
        {"/data/f/font.png", true, "/data/f/font2.png"},
        {"dir.v2/font", true, "dir.v2/font2"},
        {"pages3/font", true, "pages3/font2"},
        {"a/b9/font.png", true, "a/b9/font2.png"},
        {"font99999998.png", true, "font99999999.png"},
        {"font99999999.png", false, "font99999999.png"},
        {"font123456789.png", false, "font123456789.png"},
        {"font99999999999999999999.png", false, "font99999999999999999999.png"},
        {longName, false, longName},
        {longName.substr(1), true, longName.substr(1, 254) + "2.png"},
    };
    for (const Case& c : cases) {
        char buffer[ZText::NAME_SIZE];
        // The 'x' fill leaves no stray zero after the copied name, so the string read back ends
        // only at a terminator that strcpy or nextFileName wrote.
        std::memset(buffer, 'x', sizeof buffer);
        std::strcpy(buffer, c.name.c_str());
        EXPECT_EQ(ZText::nextFileName(buffer), c.ok) << c.name;
        EXPECT_EQ(std::string(buffer), c.next) << c.name;
    }
}
