// What the folder, zip and tar files share (one read table), and the manager's order: archives
// first, first added first, then the file system.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveFixtures.h"
#include "CoreFixtures.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZResource.h"
#include "ZResourceArchiveTar.h"
#include "ZResourceArchiveZip.h"

namespace {

// Ten bytes at positions 0 to 9; every position, count and expected text in kSteps is worked out
// from this length.
const std::string kTen = "0123456789";

struct Step {
    int op;  // 0 read, 1 seek, 2 tell
    // For a read, a is the byte count; for a seek, a is the origin (0 start, 1 current, 2 end) and
    // b the offset, so {1, 1, 3} moves from 3 to 6 and {1, 2, -2} lands on 10 - 2 = 8.
    int32_t a, b;
    // The expected return code; a short read still reports Z_RESOURCE_ERR_IO even though it fills
    // the buffer.
    int32_t result;
    const char* bytes;  // read: the buffer's first a bytes; tell: the position as text
};

// Every kind of resource file answers these steps alike.
const Step kSteps[] = {
    {0, 3, 0, Z_RESOURCE_OK, "012"},
    {1, 1, 3, Z_RESOURCE_OK, nullptr},
    {2, 0, 0, Z_RESOURCE_OK, "6"},
    {0, 10, 0, Z_RESOURCE_ERR_IO, "6789\0\0\0\0\0\0"},  // short: the rest is zeros
    {2, 0, 0, Z_RESOURCE_OK, "10"},
    {1, 2, -2, Z_RESOURCE_OK, nullptr},
    {2, 0, 0, Z_RESOURCE_OK, "8"},
    {1, 0, -1, Z_RESOURCE_ERR_IO, nullptr},  // before the start: refused, position kept
    {2, 0, 0, Z_RESOURCE_OK, "8"},
    {1, 7, 0, Z_RESOURCE_ERR_IO, nullptr},
    {0, -1, 0, Z_RESOURCE_ERR_IO, ""},
    {0, 0, 0, Z_RESOURCE_OK, ""},
    {1, 0, 20, Z_RESOURCE_OK, nullptr},  // past the end is a place, not an error
    {0, 2, 0, Z_RESOURCE_ERR_IO, "\0\0"},
    {2, 0, 0, Z_RESOURCE_OK, "20"},
    {1, 0, 0, Z_RESOURCE_OK, nullptr},
    {0, 10, 0, Z_RESOURCE_OK, "0123456789"},
};

// Steps run in table order on one open file, so each step starts from the position the one before
// it left.
void runSteps(ZResourceFile* file, const std::string& kind)
{
    // ASSERT returns from this void function, so a file that failed to open skips every step
    // instead of crashing.
    ASSERT_NE(file, nullptr) << kind;
    int index = 0;
    for (const Step& s : kSteps) {
        char buffer[16];
        // Filling with 'J' makes a read that leaves part of the buffer untouched fail the
        // comparison, because the expected short-read tail is zeros, not leftovers.
        std::memset(buffer, 'J', sizeof buffer);
        // Starting at -1 means a tell that never writes the position shows as "-1" and fails.
        int32_t position = -1;
        switch (s.op) {
        case 0:
            EXPECT_EQ(file->read(buffer, s.a), s.result) << kind << " step " << index;
            // Counts of 0 and -1 compare no bytes, so their empty expected text is never read.
            if (s.a > 0) {
                // The length is given explicitly so the embedded zeros of a short read are
                // compared too.
                EXPECT_EQ(std::string(buffer, s.a), std::string(s.bytes, s.a)) << kind << " step " << index;
            }
            break;
        case 1:
            EXPECT_EQ(file->seek(s.a, s.b), s.result) << kind << " step " << index;
            break;
        default:
            EXPECT_EQ(file->tell(&position), s.result) << kind << " step " << index;
            EXPECT_EQ(std::to_string(position), s.bytes) << kind << " step " << index;
        }
        ++index;
    }
}

// The same ten bytes are stored as a plain file, a tar member and a zip member, and all three must
// pass the one table.
TEST(ResourceFiles, FolderZipAndTarFilesReadAlike)
{
    TestFolder temp;
    ASSERT_TRUE(writeFile(temp / "ten.bin", kTen));
    ASSERT_TRUE(writeFile(temp / "a.tar", fixtures::TarWriter().file("ten.bin", kTen).end()));
    ASSERT_TRUE(fixtures::writeZip(temp / "a.zip", {{"ten.bin", kTen}}));

    ZResourceArchiveDirect folder;
    // The folder reader takes a full path, while the archive readers below take member names.
    std::unique_ptr<ZResourceFile> direct(folder.openFile((temp / "ten.bin").c_str()));
    runSteps(direct.get(), "folder");

    ZResourceArchiveTar tar;
    ASSERT_EQ(tar.openArchive((temp / "a.tar").c_str(), 0, nullptr), Z_RESOURCE_OK);
    std::unique_ptr<ZResourceFile> tarFile(tar.openFile("ten.bin"));
    runSteps(tarFile.get(), "tar");

    ZResourceArchiveZip zip;
    ASSERT_EQ(zip.openArchive((temp / "a.zip").c_str(), 0, nullptr), Z_RESOURCE_OK);
    std::unique_ptr<ZResourceFile> zipFile(zip.openFile("ten.bin"));
    runSteps(zipFile.get(), "zip");
}

class ResourceManagerTest : public ::testing::Test {
protected:
    // The temporary folder is the base folder, which the archives' names leave out.
    void SetUp() override
    {
        // The base folder is set before initSystem, so every lookup in the tests runs with it
        // already in place.
        setenv("FINBOLT_BASE", m_temp.path().c_str(), 1);
        ZMiscTools::initSystem();
        ZLog::reset();
    }
    void TearDown() override
    {
        // Logging is switched off again so the next test starts quiet.
        ZResourceManager::setLogging(false);
        ZMiscTools::cleanupSystem();
        unsetenv("FINBOLT_BASE");
        ZLog::reset();
    }
    // Answers "<failed>" when loading fails; on success the caller owns the buffer and frees it
    // with delete[].
    std::string load(const std::string& path)
    {
        unsigned char* data = nullptr;
        int64_t size = -1;
        if (!ZResourceManager::loadFile(path.c_str(), &data, &size))
            return "<failed>";
        std::string text(reinterpret_cast<char*>(data), static_cast<size_t>(size));
        delete[] data;
        return text;
    }
    // Reads at most 31 bytes into a zeroed 32-byte buffer, so the text always ends in a zero.
    // read's result is ignored because a short read returns an error yet still fills the buffer.
    std::string read(const std::string& path)
    {
        ZResource resource;
        char buffer[32] = {};
        if (resource.open(path.c_str(), Z_RESOURCE_READ) != Z_RESOURCE_OK)
            return "<failed>";
        resource.read(buffer, 31);
        return buffer;
    }

    TestFolder m_temp;
};

TEST_F(ResourceManagerTest, ArchivesComeFirstInTheOrderAdded)
{
    // A full path under the base folder must find the tar's "shadowed.txt", whose name leaves the
    // base out, before the file on disk.
    const std::string shadowed = m_temp / "shadowed.txt";
    ASSERT_TRUE(writeFile(shadowed, "from the folder"));
    ASSERT_TRUE(writeFile(m_temp / "only-here.txt", "folder only"));
    ASSERT_TRUE(writeFile(m_temp / "first.tar", fixtures::TarWriter()
                                                    .file("shadowed.txt", "from the tar")
                                                    .file("both.txt", "tar wins")
                                                    .file("x/other.txt", "found by a cut prefix")
                                                    .folder("list/")
                                                    .file("list/t.txt", "")
                                                    .end()));
    ASSERT_TRUE(fixtures::writeZip(m_temp / "second.zip",
                                   {{"both.txt", "zip loses"}, {"zip-only.txt", "zipped"}, {"list/z.txt", ""}}));
    ASSERT_EQ(ZResourceManager::addArchive((m_temp / "first.tar").c_str(), 0, nullptr), Z_RESOURCE_OK);
    ASSERT_EQ(ZResourceManager::addArchive((m_temp / "second.zip").c_str(), 0, nullptr), Z_RESOURCE_OK);

    EXPECT_EQ(load(shadowed), "from the tar");
    EXPECT_EQ(read(shadowed), "from the tar");
    std::string upper = m_temp.path();
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The base folder written in upper case and followed by a backslash is still recognised and
    // stripped.
    EXPECT_EQ(load(upper + "\\shadowed.txt"), "from the tar") << "the base folder's case does not matter";
    // Joined with no separator, the base is only a text prefix of the path, so nothing is stripped
    // and the tar's "x/other.txt" is not found.
    EXPECT_EQ(load(m_temp.path() + "x/other.txt"), "<failed>") << "the base folder counts only whole";
    // Both archives hold both.txt; the tar was added first, so its copy is the one answered.
    EXPECT_EQ(load("both.txt"), "tar wins");
    EXPECT_EQ(read("both.txt"), "tar wins");
    EXPECT_EQ(load("zip-only.txt"), "zipped");
    // ".." is not resolved, so this name matches no entry and the lookup fails.
    EXPECT_EQ(load("sub\\..\\zip-only.txt"), "<failed>");
    EXPECT_EQ(load(m_temp / "only-here.txt"), "folder only");
    ZResourceEntryInfo info = {};
    ASSERT_TRUE(ZResourceManager::getEntryInfo("zip-only.txt", &info));
    EXPECT_TRUE(info.inArchive);
    ASSERT_TRUE(ZResourceManager::getEntryInfo((m_temp / "only-here.txt").c_str(), &info));
    EXPECT_FALSE(info.inArchive);

    std::vector<std::string> listed;
    // Returning true keeps the listing going; the bool argument is ignored.
    auto collect = [](const char* name, bool, void* user) {
        static_cast<std::vector<std::string>*>(user)->push_back(name);
        return true;
    };
    // The listing merges the tar's and the zip's entries under "list", and the tar's "list/"
    // folder entry does not appear among the names.
    ZResourceManager::enumerateFolder("list", collect, &listed);
    EXPECT_EQ(listed, (std::vector<std::string>{"t.txt", "z.txt"}));

    // Logging is turned on only now, so the log holds just the two loads below.
    ZResourceManager::setLogging(true);
    load("both.txt");
    load(m_temp / "only-here.txt");
    std::string log = ZLog::getMemoryText();
    EXPECT_NE(log.find("Resource: opened 'both.txt' (archive)"), std::string::npos) << log;
    EXPECT_NE(log.find("Resource: opened '" + (m_temp / "only-here.txt") + "' (filesystem)"), std::string::npos);
}

TEST_F(ResourceManagerTest, FilesThatAreNeitherZipNorTarAreRefused)
{
    // A PNG header followed by 1024 filler bytes gives a real file that is neither a zip nor a
    // tar.
    ASSERT_TRUE(writeFile(m_temp / "picture.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(1024, 'p')));
    // Each path is refused for its own reason: a non-archive file, a folder, and a path that does
    // not exist.
    const std::string refused[] = {m_temp / "picture.png", m_temp.path(), m_temp / "missing.zip"};
    for (const std::string& path : refused) {
        // The log is cleared before each path so the quiet check covers only that path's call.
        ZLog::reset();
        EXPECT_EQ(ZResourceManager::addArchive(path.c_str(), 1, nullptr), Z_RESOURCE_ERR_ARCHIVE) << path;
        EXPECT_EQ(ZLog::getMemoryLength(), 0u) << "flag bit 0 keeps it quiet";
        EXPECT_EQ(ZResourceManager::addArchive(path.c_str(), 0, nullptr), Z_RESOURCE_ERR_ARCHIVE) << path;
        EXPECT_NE(std::string(ZLog::getMemoryText()).find("Resource: missing archive '" + path + "'"),
                  std::string::npos);
    }
    // Refused archives leave the manager working, and plain files are still found.
    ASSERT_TRUE(writeFile(m_temp / "real.txt", "still found"));
    EXPECT_EQ(load(m_temp / "real.txt"), "still found");
}

}  // namespace
