/*
 * Exercises ZResourceArchiveTar on tar images built in memory by TarWriter, and on archives
 * written by the system tar command. The TarTest fixture writes bytes to a temporary file, opens
 * them, and reads back the entry list and file contents. ZLog is reset around every test so that
 * log assertions see only that test's lines. The cases cover walking headers, long names, unsafe
 * names, damaged headers, octal fields, input that is not tar, exact name matching, duplicate
 * names, descriptors shared by open entries, folder listing and the entry cap.
 */
#include "ZResourceArchiveTar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveFixtures.h"
#include "CoreFixtures.h"
#include "ZLog.h"

namespace {

// Matches the limit quoted in the log line that EntryCountIsCapped checks.
const int kEntryCap = 65536;

using fixtures::TarHeader;
using fixtures::TarWriter;

class TarTest : public ::testing::Test {
protected:
    void SetUp() override { ZLog::reset(); }
    void TearDown() override { ZLog::reset(); }

    // Writes the bytes and opens them; answers the open's result.
    int32_t open(const std::string& bytes)
    {
        m_path = m_temp / "a.tar";
        EXPECT_TRUE(writeFile(m_path, bytes));
        // Reopening the same object replaces the earlier archive's entries, and the looping cases
        // rely on that.
        return m_tar.openArchive(m_path.c_str(), 0, nullptr);
    }
    // Names are kept in archive order because the tests compare whole vectors in sequence.
    std::vector<std::string> names() const
    {
        std::vector<std::string> list;
        for (int32_t i = 0; i < m_tar.getEntryCount(); ++i)
            list.push_back(m_tar.getEntryName(i));
        return list;
    }
    // Answers the text "<failed>" when loadFile refuses, so a missing entry or a folder compares
    // like any other content. The caller owns the returned buffer and frees it with delete[].
    std::string load(const char* path)
    {
        unsigned char* data = nullptr;
        int64_t size = -1;
        if (!m_tar.loadFile(path, &data, &size))
            return "<failed>";
        std::string text(reinterpret_cast<char*>(data), static_cast<size_t>(size));
        delete[] data;
        return text;
    }

    TestFolder m_temp;
    std::string m_path;
    ZResourceArchiveTar m_tar;
};

TEST_F(TarTest, WalksHeadersDataAndZeroBlocks)
{
    TarHeader prefixed;
    prefixed.name = "c.png";
    prefixed.prefix = "a/b";
    TarHeader gnu = prefixed;
    gnu.ustar = false;
    gnu.name = "d.png";
    // The walk must step over data rounded up to whole 512-byte blocks (513 bytes take two), keep
    // going past a single zero block, join a ustar prefix to its name with a slash, ignore the
    // prefix when the header is not ustar, and keep folders as entries.
    std::string bytes = TarWriter()
                            .file("empty", "")
                            .file("big", std::string(513, 'x'))  // header and two data blocks
                            .zeroBlock()                         // one zero block does not end it
                            .header(prefixed, "")
                            .header(gnu, "")
                            .folder("maps/")
                            .file("after", "tail")
                            .end();
    ASSERT_EQ(open(bytes), Z_RESOURCE_OK);
    EXPECT_EQ(names(), (std::vector<std::string>{"empty", "big", "a/b/c.png", "d.png", "maps/", "after"}));
    EXPECT_EQ(load("empty"), "");
    EXPECT_EQ(load("big"), std::string(513, 'x'));
    EXPECT_EQ(load("AFTER"), "tail") << "names compare without regard to case";
    EXPECT_EQ(load("maps/"), "<failed>") << "a folder is not a file";
    ZResourceEntryInfo info = {};
    ASSERT_TRUE(m_tar.getEntryInfo("maps/", &info));
    EXPECT_TRUE(info.isFolder);
    EXPECT_TRUE(info.inArchive);
    ASSERT_TRUE(m_tar.getEntryInfo("big", &info));
    EXPECT_FALSE(info.isFolder);
    EXPECT_EQ(info.size, 513);
    EXPECT_EQ(info.modificationTime, 014000000000);
    EXPECT_NE(std::string(ZLog::getMemoryText()).find("Resource: added archive '" + m_path + "' with 6 entries"),
              std::string::npos);
}

TEST_F(TarTest, LongNamesNameOnlyTheNextHeader)
{
    // 120 + 1 + 79 = 200 characters, more than the 100-byte name field holds, so it can only
    // arrive through a long-name record.
    std::string name200 = std::string(120, 'd') + "/" + std::string(79, 'f');
    // A long-name record renames only the header that follows it, so "own" keeps its own name. The
    // 300-character record is refused together with its file rather than cut short. The
    // 259-character one without a NUL is kept whole.
    std::string bytes = TarWriter()
                            .longName(name200 + '\0')
                            .file("cut-short-name", "one")
                            .file("own", "two")
                            .longName(std::string(300, 'g') + '\0')  // too long: refused, not cut
                            .file("skipped", "three")
                            .longName(std::string(259, 'h'))         // exactly the limit, no NUL
                            .file("x", "four")
                            .end();
    ASSERT_EQ(open(bytes), Z_RESOURCE_OK);
    EXPECT_EQ(names(), (std::vector<std::string>{name200, "own", std::string(259, 'h')}));
    EXPECT_EQ(load(name200.c_str()), "one");
    // The refused entry must not be reachable under a shortened name either.
    EXPECT_EQ(load(std::string(259, 'g').c_str()), "<failed>");
    EXPECT_NE(std::string(ZLog::getMemoryText()).find("skipped 1 name (0 unsafe, 1 too long)"), std::string::npos)
        << ZLog::getMemoryText();
}

TEST_F(TarTest, UnsafeNamesAreSkippedWithOneLine)
{
    // Five names are refused as unsafe: an absolute path, a path that climbs out with "..", a bare
    // "..", a name with an embedded NUL and an empty name. One summary line counts all five.
    std::string bytes = TarWriter()
                            .file("/etc/passwd", "a")
                            .file("data/../../x", "b")
                            .file("..", "c")
                            .longName(std::string("in\0side", 7) + '\0')
                            .file("nul", "d")
                            .longName(std::string(1, '\0'))
                            .file("empty-name", "e")
                            .file("ok/..hidden/x..", "f")  // ".." only as a whole part is refused
                            .end();
    ASSERT_EQ(open(bytes), Z_RESOURCE_OK);
    EXPECT_EQ(names(), (std::vector<std::string>{"ok/..hidden/x.."}));
    std::string log = ZLog::getMemoryText();
    EXPECT_NE(log.find("skipped 5 names (5 unsafe, 0 too long)"), std::string::npos) << log;
}

TEST_F(TarTest, DamageEndsTheWalkKeepingEarlierEntries)
{
    struct Case {
        const char* what;
        TarHeader bad;
        std::string data;
    };
    // Each bad header stops the walk at that point. Earlier entries stay loadable, later ones such
    // as "after" are dropped, and a warning is logged instead of the open failing.
    TarHeader negative;
    negative.name = "neg";
    negative.size = "-0000000001";
    TarHeader garbage;
    garbage.name = "garbage";
    garbage.size = "00000000x10";
    TarHeader checksum;
    checksum.name = "sum";
    checksum.checksumDelta = 1;
    TarHeader pastEnd;
    pastEnd.name = "past";
    // 4096 bytes are declared but only five follow, so the data runs past the end of the file.
    pastEnd.size = fixtures::octal(4096);
    const Case cases[] = {
        {"negative size", negative, ""},
        {"garbage in the size", garbage, ""},
        {"bad checksum", checksum, ""},
        {"data past the end of the file", pastEnd, "short"},
    };
    for (const Case& c : cases) {
        ZLog::reset();
        TarWriter writer;
        writer.file("before", "kept").header(c.bad, "");
        std::string bytes = writer.bytes() + c.data;
        // The truncated case must end right after its short data, so only the other cases get a
        // following entry and an end marker.
        if (std::string(c.what) != "data past the end of the file")
            bytes = TarWriter().raw(bytes).file("after", "lost").end();
        ASSERT_EQ(open(bytes), Z_RESOURCE_OK) << c.what;
        EXPECT_EQ(names(), (std::vector<std::string>{"before"})) << c.what;
        EXPECT_EQ(load("before"), "kept") << c.what;
        EXPECT_NE(std::string(ZLog::getMemoryText()).find("seems to be invalid, WARNING"), std::string::npos)
            << c.what;
    }
}

TEST_F(TarTest, OctalFieldsStayInsideTheirTwelveBytes)
{
    TarHeader full;
    full.name = "full";
    // Size and mtime fill all twelve bytes with no NUL or space, so parsing has to stop at the
    // field's end. Octal 12 is 10 bytes.
    full.size = "000000000012";  // twelve digits, no terminator: 10 bytes
    full.mtime = "777777777777";
    ASSERT_EQ(open(TarWriter().header(full, "0123456789").end()), Z_RESOURCE_OK);
    EXPECT_EQ(load("full"), "0123456789");
    ZResourceEntryInfo info = {};
    ASSERT_TRUE(m_tar.getEntryInfo("full", &info));
    // All twelve octal digits count, so no digit is lost at the field boundary.
    EXPECT_EQ(info.modificationTime, 0777777777777);
}

TEST_F(TarTest, FilesThatAreNotTarsAreRefused)
{
    // A PNG signature padded past one block, text shorter than a block, and a full block of
    // non-zero bytes are all rejected.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(600, 'p');
    const std::string notTars[] = {png, "short text", std::string(512, 'x')};
    for (const std::string& bytes : notTars)
        EXPECT_EQ(open(bytes), Z_RESOURCE_ERR_ARCHIVE) << bytes.substr(0, 8);
    // A folder path gives the archive error and a missing path gives the open error; neither
    // leaves entries behind.
    EXPECT_EQ(m_tar.openArchive(m_temp.path().c_str(), 0, nullptr), Z_RESOURCE_ERR_ARCHIVE) << "a folder";
    EXPECT_EQ(m_tar.openArchive((m_temp / "missing").c_str(), 0, nullptr), Z_RESOURCE_ERR_OPEN);
    EXPECT_EQ(m_tar.getEntryCount(), 0);
    // Zero bytes and two zero blocks are both valid empty archives.
    EXPECT_EQ(open(""), Z_RESOURCE_OK) << "an empty file is an empty archive";
    EXPECT_EQ(open(std::string(1024, '\0')), Z_RESOURCE_OK);
}

TEST_F(TarTest, NamesCompareWhole)
{
    // 250 + 5 = 255 characters, so this name needs the long-name record.
    std::string longName = std::string(250, 'n') + "/tail";  // 255 characters
    ASSERT_EQ(open(TarWriter().longName(longName + '\0').file("x", "long").file("abc", "abc").end()),
              Z_RESOURCE_OK);
    // Neither a prefix nor an extension of a stored name matches, and this holds at 255 characters
    // too.
    EXPECT_EQ(load("ab"), "<failed>");
    EXPECT_EQ(load("abcd"), "<failed>");
    EXPECT_EQ(load(longName.c_str()), "long");
    EXPECT_EQ(load((longName + "x").c_str()), "<failed>");
    EXPECT_EQ(load(longName.substr(0, 254).c_str()), "<failed>");
}

TEST_F(TarTest, TheFirstMatchWins)
{
    TarHeader folder;
    folder.name = "Dup";
    folder.type = '5';
    // A folder, then two files whose names differ only in case: lookups pass over the folder and
    // answer the first file.
    ASSERT_EQ(open(TarWriter().header(folder, "").file("dup", "first").file("DUP", "second").end()), Z_RESOURCE_OK);
    EXPECT_EQ(load("dUp"), "first") << "the first file of that name, past the folder";
    ZResourceEntryInfo info = {};
    ASSERT_TRUE(m_tar.getEntryInfo("DuP", &info));
    EXPECT_FALSE(info.isFolder) << "entry information describes the file that opens";
    // 5 is the length of "first".
    EXPECT_EQ(5, info.size);
}

TEST_F(TarTest, OpenEntriesShareTheDescriptorAndOutliveTheArchive)
{
    m_path = m_temp / "b.tar";
    ASSERT_TRUE(writeFile(m_path, TarWriter().file("one", "AAAA").file("two", "BBBB").end()));
    auto archive = std::make_unique<ZResourceArchiveTar>();
    ASSERT_EQ(archive->openArchive(m_path.c_str(), 0, nullptr), Z_RESOURCE_OK);
    std::unique_ptr<ZResourceFile> one(archive->openFile("one"));
    std::unique_ptr<ZResourceFile> two(archive->openFile("two"));
    ASSERT_TRUE(one && two);
    char a[3] = {}, b[3] = {};
    EXPECT_EQ(one->read(a, 2), Z_RESOURCE_OK);
    EXPECT_EQ(two->read(b, 2), Z_RESOURCE_OK);
    // Destroying the archive must not close the data that open entries still read from, and each
    // entry keeps its own read position.
    archive.reset();
    EXPECT_EQ(one->read(a, 2), Z_RESOURCE_OK) << "the entry keeps the descriptor open";
    EXPECT_STREQ(a, "AA");
    EXPECT_EQ(two->read(b, 2), Z_RESOURCE_OK);
    EXPECT_STREQ(b, "BB");
    // Each entry holds four bytes and two 2-byte reads have been made, so one more byte lies past
    // its end.
    EXPECT_EQ(one->read(a, 1), Z_RESOURCE_ERR_IO) << "a read past the entry's end";
}

TEST_F(TarTest, ListsDirectChildrenOnly)
{
    ASSERT_EQ(open(TarWriter()
                       .file("maps/x.lvl", "")
                       .folder("maps/sub/")
                       .file("maps/sub/y.lvl", "")
                       .file("database.png", "")
                       .file("data/z.png", "")
                       .file("top.txt", "")
                       .end()),
              Z_RESOURCE_OK);
    struct Case {
        const char* folder;
        std::vector<std::string> listed;
    };
    // Only direct children are listed. The trailing slash on the folder is optional, case is
    // ignored, and "database.png" does not count as inside "data". Folders appear only where they
    // have their own entry, such as maps/sub/, and without the slash maps lists x.lvl alone.
    const Case cases[] = {
        {"maps/", {"x.lvl", "sub/ (folder)"}},
        {"maps", {"x.lvl"}},
        {"MAPS/SUB/", {"y.lvl"}},
        {"data", {"z.png"}},
        {"data/", {"z.png"}},
        {"", {"database.png", "top.txt"}},
        {"nothing/", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> listed;
        auto collect = [](const char* name, bool isFolder, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(std::string(name) + (isFolder ? " (folder)" : ""));
            return true;
        };
        EXPECT_TRUE(m_tar.enumerateFolder(c.folder, collect, &listed));
        EXPECT_EQ(listed, c.listed) << "folder '" << c.folder << "'";
    }
    int calls = 0;
    // A callback that returns false stops the listing after the first child, and enumerateFolder
    // then answers false.
    auto stop = [](const char*, bool, void* user) {
        ++*static_cast<int*>(user);
        return false;
    };
    EXPECT_FALSE(m_tar.enumerateFolder("maps/", stop, &calls));
    EXPECT_EQ(calls, 1);
}

TEST_F(TarTest, EntryCountIsCapped)
{
    // The same one-name header is repeated kEntryCap + 1 times. The walk keeps the first kEntryCap
    // entries and logs that there were more.
    std::string block = fixtures::tarHeader([] {
        TarHeader h;
        h.name = "f";
        return h;
    }());
    std::string bytes;
    // One block per entry plus the two-block end marker.
    bytes.reserve((kEntryCap + 2) * 512 + 1024);
    for (int i = 0; i < kEntryCap + 1; ++i)
        bytes += block;
    ASSERT_EQ(open(bytes + std::string(1024, '\0')), Z_RESOURCE_OK);
    EXPECT_EQ(m_tar.getEntryCount(), kEntryCap);
    EXPECT_NE(std::string(ZLog::getMemoryText()).find("holds more than 65536 entries"), std::string::npos);
}

// GNU tar's own listing of archives it wrote, long names included, for both header formats.
TEST_F(TarTest, ListsWhatGnuTarLists)
{
    // This test runs the system shell and is skipped when tar cannot be run.
    if (std::system("tar --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU tar is not installed";
    const std::string root = m_temp / "tree";
    // The second path is 90 + 1 + 60 + 4 = 155 characters, which ustar must split into prefix and
    // name. "d/" plus 98 characters exactly fills the 100-byte name field. The fourth path nests
    // three long folders.
    const std::vector<std::string> files = {
        "short.txt",
        std::string(90, 'a') + "/" + std::string(60, 'b') + ".png",  // 155: split by ustar
        "d/" + std::string(98, 'c'),
        std::string(40, 'e') + "/" + std::string(40, 'f') + "/" + std::string(40, 'g') + "/h.txt",
    };
    for (const std::string& f : files) {
        std::string path = root + "/" + f;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(writeFile(path, "data of " + f));
    }
    // Both formats must give the same names, in the same order, as tar -t prints. gnu puts long
    // names in long-name records and ustar puts them in the prefix field.
    for (const char* format : {"gnu", "ustar"}) {
        std::string archive = m_temp / (std::string(format) + ".tar");
        std::string list = m_temp / (std::string(format) + ".txt");
        std::string command = "tar --format=" + std::string(format) + " -C '" + root + "' -cf '" + archive + "'";
        for (const std::string& f : files)
            command += " '" + f + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        ASSERT_EQ(std::system(("tar -tf '" + archive + "' > '" + list + "'").c_str()), 0);
        std::vector<std::string> expected;
        std::string text = readFile(list);
        // Each newline-terminated line of the listing is one expected name.
        for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            expected.push_back(text.substr(at, end - at));
        ZResourceArchiveTar tar;
        ASSERT_EQ(tar.openArchive(archive.c_str(), 0, nullptr), Z_RESOURCE_OK);
        std::vector<std::string> listed;
        for (int32_t i = 0; i < tar.getEntryCount(); ++i)
            listed.push_back(tar.getEntryName(i));
        EXPECT_EQ(listed, expected) << format;
        unsigned char* data = nullptr;
        int64_t size = 0;
        // Loading the split name checks that the joined name leads to the right data.
        ASSERT_TRUE(tar.loadFile(files[1].c_str(), &data, &size)) << format;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "data of " + files[1]);
        delete[] data;
    }
}

}  // namespace

// A folder and a file of one name: every lookup of the name answers the same entry, the file,
// and a read answers Z_RESOURCE_OK exactly when it delivered the whole count. GNU tar writes
// the folder as "maps/" (a file appended under the folder's name); hand-made archives may
// name it "maps" like the file, which is where the lookups used to part.
TEST_F(TarTest, AFolderAndAFileOfOneNameAnswerAlike)
{
    // One archive is made with the system tar: the folder first, then a file appended under the
    // same name. The other is made by hand, with the folder header named maps without a slash.
    const std::string a = m_temp / "a", b = m_temp / "b";
    std::filesystem::create_directories(a + "/maps");
    std::filesystem::create_directories(b);
    ASSERT_TRUE(writeFile(a + "/maps/x.lvl", "inside"));
    ASSERT_TRUE(writeFile(b + "/maps", "FILEDATA"));
    const std::string gnu = m_temp / "gnu.tar";
    ASSERT_EQ(0, std::system(("tar -C '" + a + "' -cf '" + gnu + "' maps").c_str()));
    ASSERT_EQ(0, std::system(("tar -C '" + b + "' -rf '" + gnu + "' maps").c_str()));
    TarHeader folder;
    folder.name = "maps";
    folder.type = '5';
    const std::string bare = m_temp / "bare.tar";
    ASSERT_TRUE(writeFile(bare, TarWriter().header(folder, "").file("maps/x.lvl", "inside").file("maps", "FILEDATA").end()));

    for (const std::string& archive : {gnu, bare}) {
        ZResourceArchiveTar tar;
        ASSERT_EQ(tar.openArchive(archive.c_str(), 0, nullptr), Z_RESOURCE_OK);
        // Three entries: the folder, maps/x.lvl and the file maps.
        ASSERT_EQ(3, tar.getEntryCount()) << archive;
        for (const char* name : {"maps", "MAPS"}) {
            ZResourceEntryInfo info = {};
            ASSERT_TRUE(tar.getEntryInfo(name, &info)) << archive << " " << name;
            EXPECT_FALSE(info.isFolder) << archive << " " << name;
            EXPECT_EQ(8, info.size) << archive << " " << name;
            std::unique_ptr<ZResourceFile> file(tar.openFile(name));
            ASSERT_TRUE(file) << archive << " " << name;
            char buffer[12];
            std::memset(buffer, '#', sizeof buffer);
            // The file holds eight bytes. Five are read now, and the next read asks for six when
            // only three remain.
            EXPECT_EQ(Z_RESOURCE_OK, file->read(buffer, 5));
            EXPECT_EQ("FILED", std::string(buffer, 5));
            // A read past the end delivers the rest, zeros after it, and says it came short.
            EXPECT_EQ(Z_RESOURCE_ERR_IO, file->read(buffer, 6));
            EXPECT_EQ(std::string("ATA\0\0\0", 6), std::string(buffer, 6));
            int32_t position = -1;
            EXPECT_EQ(Z_RESOURCE_OK, file->tell(&position));
            // The position stops at the entry's end, 8, and not at 5 + 6 = 11.
            EXPECT_EQ(8, position);
        }
        // The folder keeps its own name where it has one, and its listing.
        ZResourceEntryInfo info = {};
        // The check runs only when an entry named "maps/" is found.
        if (tar.getEntryInfo("maps/", &info))
            EXPECT_TRUE(info.isFolder) << archive;
        std::vector<std::string> children;
        // Listing maps must find the file inside the folder and not the file of the same name.
        tar.enumerateFolder("maps", [](const char* n, bool, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(n);
            return true;
        }, &children);
        EXPECT_EQ(std::vector<std::string>{"x.lvl"}, children) << archive;
    }
}
