/*
 * Tests the ZResource handle and ZResourceManager against the plain file system, with no archive
 * added. The fixture initialises the manager and creates ten.bin, empty.bin and the folder sub in
 * a fresh temporary folder before each test, then cleans up afterwards. The tests cover reads,
 * seeks and tells before and after an open, and show that a failed open or a wrong mode closes a
 * handle that was already open. They also check whole-file loads that leave their outputs
 * untouched on failure, the refusal of pipes, folders and devices without blocking, and entry info
 * along with lookup logging.
 */
#include "ZResource.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <cstring>
#include <string>

#include "CoreFixtures.h"
#include "ZLog.h"
#include "ZMiscTools.h"

namespace {

class ZResourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLog::reset();
        ZResourceManager::init();
        ASSERT_TRUE(writeFile(m_temp / "ten.bin", "0123456789"));
        ASSERT_TRUE(writeFile(m_temp / "empty.bin", ""));
        // mkdir returns 0 only when it created the folder, so a leftover folder would fail the
        // setup.
        ASSERT_EQ(mkdir((m_temp / "sub").c_str(), 0700), 0);
    }
    void TearDown() override
    {
        ZResourceManager::setLogging(false);
        ZResourceManager::cleanup();
        ZLog::reset();
    }
    TestFolder m_temp;
};

TEST_F(ZResourceTest, ReadsSeeksAndTellsThroughTheHandle)
{
    ZResource resource;
    char buffer[16] = {};
    int32_t position = -1;
    // Before any open, read, tell and seek all answer Z_RESOURCE_ERR_NOFILE.
    EXPECT_EQ(resource.read(buffer, 1), Z_RESOURCE_ERR_NOFILE);
    EXPECT_EQ(resource.tell(&position), Z_RESOURCE_ERR_NOFILE);
    EXPECT_EQ(resource.seek(0, 0), Z_RESOURCE_ERR_NOFILE);

    // Backslashes and colons in the caller's path become slashes.
    std::string path = m_temp.path() + "\\ten.bin";
    ASSERT_EQ(resource.open(path.c_str(), Z_RESOURCE_READ), Z_RESOURCE_OK);
    EXPECT_EQ(resource.read(buffer, 3), Z_RESOURCE_OK);
    EXPECT_STREQ(buffer, "012");
    // Origin 1 is the current position: 3 + 3 = 6.
    EXPECT_EQ(resource.seek(1, 3), Z_RESOURCE_OK);
    EXPECT_EQ(resource.tell(&position), Z_RESOURCE_OK);
    EXPECT_EQ(position, 6);
    // Ten bytes asked, four left: a short read, with the four in the buffer.
    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(resource.read(buffer, 10), Z_RESOURCE_ERR_IO);
    EXPECT_STREQ(buffer, "6789");
    // Origin 2 is the end: 10 - 2 = 8.
    EXPECT_EQ(resource.seek(2, -2), Z_RESOURCE_OK);
    EXPECT_EQ(resource.tell(&position), Z_RESOURCE_OK);
    EXPECT_EQ(position, 8);
    // Seeking before the start, using an unknown origin 7, or reading a negative count each fails
    // with Z_RESOURCE_ERR_IO.
    EXPECT_EQ(resource.seek(0, -1), Z_RESOURCE_ERR_IO);
    EXPECT_EQ(resource.seek(7, 0), Z_RESOURCE_ERR_IO);
    EXPECT_EQ(resource.read(buffer, -1), Z_RESOURCE_ERR_IO);
}

TEST_F(ZResourceTest, FailedOrWrongModeOpensLeaveNothingOpen)
{
    ZResource resource;
    char buffer[4];
    ASSERT_EQ(resource.open((m_temp / "ten.bin").c_str(), Z_RESOURCE_READ), Z_RESOURCE_OK);
    // The open with an unknown mode fails, and it also drops the file that was open, so the read
    // that follows finds nothing.
    EXPECT_EQ(resource.open((m_temp / "ten.bin").c_str(), 1001), Z_RESOURCE_ERR_MODE);
    EXPECT_EQ(resource.read(buffer, 1), Z_RESOURCE_ERR_NOFILE);

    ASSERT_EQ(resource.open((m_temp / "ten.bin").c_str(), Z_RESOURCE_READ), Z_RESOURCE_OK);
    EXPECT_EQ(resource.open((m_temp / "missing").c_str(), Z_RESOURCE_READ), Z_RESOURCE_ERR_OPEN);
    EXPECT_EQ(resource.read(buffer, 1), Z_RESOURCE_ERR_NOFILE);

    // A 300-character file name cannot be opened and gives Z_RESOURCE_ERR_OPEN.
    const std::string tooLong = m_temp.path() + "/" + std::string(300, 'n');
    EXPECT_EQ(resource.open(tooLong.c_str(), Z_RESOURCE_READ), Z_RESOURCE_ERR_OPEN);
    // A null path is refused with an error code rather than followed.
    EXPECT_EQ(resource.open(nullptr, Z_RESOURCE_READ), Z_RESOURCE_ERR_OPEN);
}

TEST_F(ZResourceTest, LoadsWholeFiles)
{
    unsigned char* data = nullptr;
    int64_t size = -1;
    ASSERT_TRUE(ZResourceManager::loadFile((m_temp / "ten.bin").c_str(), &data, &size));
    EXPECT_EQ(size, 10);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 10), "0123456789");
    delete[] data;

    data = nullptr;
    // An empty file still loads successfully, with a size of 0.
    ASSERT_TRUE(ZResourceManager::loadFile((m_temp / "empty.bin").c_str(), &data, &size));
    EXPECT_EQ(size, 0);
    delete[] data;

    // A missing file, a folder and an over-long name must all fail while leaving data null and
    // size at -1.
    const std::string failures[] = {m_temp / "missing", m_temp / "sub", m_temp / std::string(300, 'n')};
    for (const std::string& path : failures) {
        data = nullptr;
        size = -1;
        EXPECT_FALSE(ZResourceManager::loadFile(path.c_str(), &data, &size)) << path;
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, -1);
    }
}

// A named pipe where a data file should be once held the program for good in its open; every
// reader now refuses anything but a regular file at once. The alarm turns a hang into a failure.
TEST_F(ZResourceTest, PipesFoldersAndDevicesAreRefusedWithoutWaiting)
{
    // A FIFO with no writer would block an ordinary open for reading.
    ASSERT_EQ(0, mkfifo((m_temp / "pipe").c_str(), 0600));
    alarm(20);
    struct Case {
        std::string path;
        int err;
    } cases[] = {{m_temp / "pipe", EINVAL}, {m_temp / "sub", EISDIR}, {"/dev/zero", EINVAL},
                 {m_temp / "missing", ENOENT}};
    for (const Case& c : cases) {
        // errno is cleared first so a value left from an earlier call cannot pass the check.
        errno = 0;
        FILE* f = ZMiscTools::openForReading(c.path.c_str());
        EXPECT_EQ(nullptr, f) << c.path;
        EXPECT_EQ(c.err, errno) << c.path;
        if (f)
            std::fclose(f);
        unsigned char* data = nullptr;
        int64_t size = -1;
        EXPECT_FALSE(ZResourceManager::loadFile(c.path.c_str(), &data, &size)) << c.path;
        ZResource resource;
        EXPECT_EQ(Z_RESOURCE_ERR_OPEN, resource.open(c.path.c_str(), Z_RESOURCE_READ)) << c.path;
    }
    // Cancels the alarm before the regular file is checked to open and read all ten bytes.
    alarm(0);
    FILE* f = ZMiscTools::openForReading((m_temp / "ten.bin").c_str());
    ASSERT_NE(nullptr, f);
    char text[11] = {};
    EXPECT_EQ(10u, std::fread(text, 1, 10, f));
    EXPECT_STREQ("0123456789", text);
    std::fclose(f);
}

TEST_F(ZResourceTest, EntryInfoAndLookupLines)
{
    ZResourceEntryInfo info = {};
    ASSERT_TRUE(ZResourceManager::getEntryInfo((m_temp / "ten.bin").c_str(), &info));
    EXPECT_FALSE(info.isFolder);
    EXPECT_FALSE(info.inArchive);
    EXPECT_EQ(info.size, 10);
    // A file on disk reports a nonzero modification time.
    EXPECT_GT(info.modificationTime, 0);
    ASSERT_TRUE(ZResourceManager::getEntryInfo((m_temp / "sub").c_str(), &info));
    EXPECT_TRUE(info.isFolder);
    EXPECT_FALSE(ZResourceManager::getEntryInfo((m_temp / "missing").c_str(), &info));

    ZResource resource;
    // This failed open happens with logging off, so it must leave the log empty.
    resource.open((m_temp / "missing").c_str(), Z_RESOURCE_READ);
    EXPECT_EQ(ZLog::getMemoryLength(), 0u) << "lookups are silent unless logging is on";
    // With logging on, both a successful open and a failed one each write a line.
    ZResourceManager::setLogging(true);
    resource.open((m_temp / "ten.bin").c_str(), Z_RESOURCE_READ);
    resource.open((m_temp / "missing").c_str(), Z_RESOURCE_READ);
    std::string log = ZLog::getMemoryText();
    EXPECT_NE(log.find("Resource: opened '" + (m_temp / "ten.bin") + "' (filesystem)"), std::string::npos) << log;
    EXPECT_NE(log.find("Resource: failed to open '" + (m_temp / "missing") + "'"), std::string::npos) << log;
}

}  // namespace
