/*
 * Tests the log's line format, its 1022-character message cut and its 8192-byte memory buffer, and
 * the move from memory to a file. Every line gets a zero-padded time stamp from a settable time
 * source; the fixture pins it to 09:05:03 and resets the log before and after each test. Lines
 * written before a successful open are collected in memory and then written to the file after its
 * start line.
 */
#include "ZLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Single-digit values show that each field is padded to two digits.
void fixedTime(int* h, int* m, int* s)
{
    *h = 9;
    *m = 5;
    *s = 3;
}

class ZLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLog::reset();
        ZLog::setTimeSource(fixedTime);
    }
    void TearDown() override
    {
        ZLog::reset();
        // Null puts back the default time source for other tests.
        ZLog::setTimeSource(nullptr);
    }
};

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST_F(ZLogTest, LineHasZeroPaddedTimeStampAndNewline)
{
    ZLog::write("System: %s", "initialized");
    EXPECT_STREQ("09:05:03: System: initialized\n", ZLog::getMemoryText());
}

TEST_F(ZLogTest, LongMessageIsCutTo1022Characters)
{
    std::string longText(2000, 'x');
    ZLog::write("%s", longText.c_str());
    std::string text = ZLog::getMemoryText();
    // A 10-character stamp "09:05:03: ", 1022 message characters and the newline: 1033.
    ASSERT_EQ(10u + 1022u + 1u, text.size());
    EXPECT_EQ(std::string(1022, 'x'), text.substr(10, 1022));
    EXPECT_EQ('\n', text.back());
}

TEST_F(ZLogTest, MemoryBufferFillsAndStaysFull)
{
    std::string chunk(500, 'a');
    // 40 lines of 511 bytes each (500 characters, stamp and newline excluded) far exceed 8192.
    for (int i = 0; i < 40; ++i)
        ZLog::write("%s", chunk.c_str());
    EXPECT_EQ(8192u, ZLog::getMemoryLength());
    // Once full, the buffer takes nothing more and stays at 8192.
    ZLog::write("more");
    EXPECT_EQ(8192u, ZLog::getMemoryLength());
}

TEST_F(ZLogTest, OpenWritesStartLineThenCollectedLines)
{
    ZLog::write("System: before");
    // Opening in a folder that does not exist fails, and writing goes on into memory.
    ZLog::open("/nonexistent-folder/log.txt", "a", "b", false);
    ZLog::write("System: still memory");
    EXPECT_NE(nullptr, strstr(ZLog::getMemoryText(), "still memory"));

    char path[] = "/tmp/zlogXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ZLog::open(path, "Finbolt", "1.0", false);
    ZLog::write("System: after");
    // Writes the end line and closes the file; the memory buffer is empty afterwards.
    ZLog::closeAtExit();
    EXPECT_EQ("09:05:03: Start log: Finbolt 1.0\n"
              "09:05:03: System: before\n"
              "09:05:03: System: still memory\n"
              "09:05:03: System: after\n"
              "09:05:03: End log\n",
              readAll(path));
    EXPECT_EQ(0u, ZLog::getMemoryLength());
    unlink(path);
}
