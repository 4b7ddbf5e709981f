/*
 * Exercises ZResourceArchiveZip on zip files written into a temporary folder by fixture helpers.
 * The ZipTest fixture opens an archive, optionally with one password for its encrypted entries,
 * and reads back names and contents. ZLog is reset around each test so that log assertions see
 * only that test's output. The cases cover stored, deflated and encrypted data, wrong passwords
 * and corrupted bytes, size fields that lie, unsafe and overlong names, and input that is not a
 * zip.
 */
#include "ZResourceArchiveZip.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "ArchiveFixtures.h"
#include "CoreFixtures.h"
#include "ZLog.h"

namespace {

using fixtures::ZipEntry;

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override { ZLog::reset(); }
    void TearDown() override { ZLog::reset(); }

    int32_t open(const std::vector<ZipEntry>& entries, const char* password = nullptr)
    {
        m_path = m_temp / "a.zip";
        EXPECT_TRUE(fixtures::writeZip(m_path, entries));
        return m_zip.openArchive(m_path.c_str(), 0, password);
    }
    // Answers "<failed>" when loadFile refuses, so failures compare like content. The caller frees
    // the returned buffer with delete[].
    std::string load(const char* path)
    {
        unsigned char* data = nullptr;
        int64_t size = -1;
        if (!m_zip.loadFile(path, &data, &size))
            return "<failed>";
        std::string text(reinterpret_cast<char*>(data), static_cast<size_t>(size));
        delete[] data;
        return text;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> list;
        for (int32_t i = 0; i < m_zip.getEntryCount(); ++i)
            list.push_back(m_zip.getEntryName(i));
        return list;
    }

    TestFolder m_temp;
    std::string m_path;
    ZResourceArchiveZip m_zip;
};

const std::string kText = "The dolphin jumps over the wave. The dolphin jumps over the wave.";

TEST_F(ZipTest, LoadsStoredDeflatedAndEncryptedEntries)
{
    // Encrypted entries, whether stored or deflated, are read with the password given to open. A
    // name ending in a slash is a folder and cannot be loaded.
    std::vector<ZipEntry> entries = {
        {"stored.txt", kText, 0, nullptr},
        {"deflated.txt", kText, Z_DEFLATED, nullptr},
        {"secret.txt", kText, Z_DEFLATED, "swim"},
        {"secret-stored.txt", kText, 0, "swim"},
        {"empty.txt", "", Z_DEFLATED, nullptr},
        {"folder/", "", 0, nullptr},
    };
    ASSERT_EQ(open(entries, "swim"), Z_RESOURCE_OK);
    EXPECT_EQ(load("stored.txt"), kText);
    EXPECT_EQ(load("DEFLATED.TXT"), kText);
    EXPECT_EQ(load("secret.txt"), kText);
    EXPECT_EQ(load("secret-stored.txt"), kText);
    EXPECT_EQ(load("empty.txt"), "");
    EXPECT_EQ(load("folder/"), "<failed>");
    EXPECT_NE(std::string(ZLog::getMemoryText()).find("Resource: added archive '" + m_path + "' with 6 entries"),
              std::string::npos);

    ZResourceEntryInfo info = {};
    ASSERT_TRUE(m_zip.getEntryInfo("folder/", &info));
    EXPECT_TRUE(info.isFolder);
    EXPECT_TRUE(info.inArchive);
    EXPECT_EQ(info.size, 0);
    ASSERT_TRUE(m_zip.getEntryInfo("deflated.txt", &info));
    EXPECT_FALSE(info.isFolder);
    EXPECT_EQ(info.size, static_cast<int64_t>(kText.size()));
    // struct tm counts years from 1900 and months from zero, and tm_isdst = -1 lets mktime decide
    // on daylight saving, so the expected value follows the local time zone.
    struct tm t = {};
    t.tm_year = 120;
    t.tm_mon = 5;
    t.tm_mday = 15;
    t.tm_hour = 12;
    t.tm_min = 30;
    t.tm_sec = 10;
    t.tm_isdst = -1;
    EXPECT_EQ(info.modificationTime, static_cast<int64_t>(mktime(&t)));
}

TEST_F(ZipTest, WrongPasswordsAndDamageFailTheLoad)
{
    struct Case {
        const char* what;
        const char* password;
        const char* corrupt;  // stored bytes replaced in the file, or null
    };
    const Case cases[] = {
        {"no password", nullptr, nullptr},
        {"wrong password", "sink", nullptr},
        {"corrupted stored data", "swim", "jumps over"},
    };
    for (const Case& c : cases) {
        ZLog::reset();
        m_path = m_temp / "b.zip";
        // Only plain.txt holds the text unencrypted, so in the corrupt case the patch lands in its
        // data and that load must fail.
        ASSERT_TRUE(fixtures::writeZip(m_path, {{"secret.txt", kText, 0, "swim"}, {"plain.txt", kText, 0, nullptr}}));
        if (c.corrupt) {
            ASSERT_TRUE(fixtures::patchFile(m_path, c.corrupt, "jumpz over"));
        }
        ASSERT_EQ(m_zip.openArchive(m_path.c_str(), 0, c.password), Z_RESOURCE_OK) << c.what;
        const char* target = c.corrupt ? "plain.txt" : "secret.txt";
        EXPECT_EQ(load(target), "<failed>") << c.what;
        std::unique_ptr<ZResourceFile> file(m_zip.openFile(target));
        // openFile must refuse the same entry instead of handing out a stream.
        EXPECT_EQ(file, nullptr) << c.what;
    }
}

TEST_F(ZipTest, DeclaredSizesNeverDecideTheAllocation)
{
    m_path = m_temp / "lie.zip";
    // Above the whole-load cap: refused before anything is read.
    ASSERT_TRUE(fixtures::writeLyingZip(m_path, "huge", "tiny", 300ull * 1024 * 1024));
    ASSERT_EQ(m_zip.openArchive(m_path.c_str(), 0, nullptr), Z_RESOURCE_OK);
    startCountingAllocations();
    EXPECT_EQ(load("huge"), "<failed>");
    stopCountingAllocations();
    EXPECT_LT(largestAllocation(), 1024 * 1024);

    // Below the cap but a lie: the buffer grows only with the bytes that really come.
    ASSERT_TRUE(fixtures::writeLyingZip(m_path, "liar", std::string(1000, 'a'), 200ull * 1024 * 1024));
    ASSERT_EQ(m_zip.openArchive(m_path.c_str(), 0, nullptr), Z_RESOURCE_OK);
    startCountingAllocations();
    EXPECT_EQ(load("liar"), "<failed>");
    stopCountingAllocations();
    EXPECT_LT(largestAllocation(), 1024 * 1024);
}

TEST_F(ZipTest, UnsafeAndOverlongNamesAreSkipped)
{
    // 200 + 1 + 58 = 259 is the longest name kept. One more character makes it too long.
    std::string limit = std::string(200, 'a') + "/" + std::string(58, 'b');  // 259
    ASSERT_EQ(open({{"/abs.txt", "a"},
                    {"x/../../y.txt", "b"},
                    {limit, "c"},
                    {limit + "c", "d"},
                    {std::string(300, 'l'), "e"},
                    {"inXside", "f"},
                    {"fine.txt", "g"}}),
              Z_RESOURCE_OK);
    EXPECT_EQ(names(), (std::vector<std::string>{limit, "inXside", "fine.txt"}));
    // An embedded NUL, written into both headers after the fact.
    ASSERT_TRUE(fixtures::patchFile(m_path, "inXside", std::string("in\0side", 7)));
    ZLog::reset();
    ASSERT_EQ(m_zip.openArchive(m_path.c_str(), 0, nullptr), Z_RESOURCE_OK);
    // With the NUL patched in, "inXside" drops out and the rest stay in order.
    EXPECT_EQ(names(), (std::vector<std::string>{limit, "fine.txt"}));
    EXPECT_EQ(load(limit.c_str()), "c");
    EXPECT_EQ(load((limit.substr(0, 258)).c_str()), "<failed>");
    std::string log = ZLog::getMemoryText();
    // The three unsafe names are the absolute path, the climbing path and the embedded NUL. The
    // two too long are 260 and 300 characters.
    EXPECT_NE(log.find("skipped 5 names (3 unsafe, 2 too long)"), std::string::npos) << log;
}

TEST_F(ZipTest, FilesThatAreNotZipsAreRefused)
{
    ASSERT_TRUE(writeFile(m_temp / "text.zip", "not a zip at all"));
    EXPECT_EQ(m_zip.openArchive((m_temp / "text.zip").c_str(), 0, nullptr), Z_RESOURCE_ERR_ARCHIVE);
    // A missing file answers the archive error here, not a separate open error.
    EXPECT_EQ(m_zip.openArchive((m_temp / "missing.zip").c_str(), 0, nullptr), Z_RESOURCE_ERR_ARCHIVE);
    // Nothing can be loaded after the failed opens.
    EXPECT_EQ(load("anything"), "<failed>");
}

}  // namespace
