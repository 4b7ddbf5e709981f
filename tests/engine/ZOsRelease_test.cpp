/*
 * Checks ZOsRelease::readField, which finds one KEY=value line in a byte buffer, copies the value
 * into a caller's buffer of given size and answers whether the key was found. The cases cover
 * quoting, escapes, comments, truncation and degenerate input.
 */
#include "ZOsRelease.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ZOsReleaseTest, ReadsFieldsInEveryQuotingStyle)
{
    const std::string text =
        "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
        "NAMEX=wrong\n"
        "NAME=\"Debian \\\"GNU\\\"/Linux\"\n"
        "  VERSION_ID='12'\n"
        "ID=debian # comment\n"
        "EMPTY=\n"
        "LAST=no-newline";
    struct Case {
        const char* key;
        bool found;
        const char* value;
    } cases[] = {
        {"NAME", true, "Debian \"GNU\"/Linux"},
        {"PRETTY_NAME", true, "Debian GNU/Linux 12 (bookworm)"},
        {"VERSION_ID", true, "12"},
        {"ID", true, "debian"},
        {"EMPTY", true, ""},
        {"LAST", true, "no-newline"},
        {"MISSING", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        char out[64] = "";
        EXPECT_EQ(ZOsRelease::readField(text.data(), text.size(), c.key, out, sizeof out), c.found) << c.key;
        if (c.found) {
            EXPECT_STREQ(out, c.value) << c.key;
        }
    }
}

TEST(ZOsReleaseTest, UnexpectedTextNeverOverrunsAnything)
{
    char out[4];
    // No closing quote and no NUL: the value is cut to three characters so that out keeps its
    // terminator.
    const char unterminated[] = {'N', 'A', 'M', 'E', '=', '"', 'a', 'b', 'c', 'd', 'e'};
    EXPECT_TRUE(ZOsRelease::readField(unterminated, sizeof unterminated, "NAME", out, sizeof out));
    EXPECT_STREQ(out, "abc");
    const char embedded[] = "NAME=a\0b\n";
    EXPECT_TRUE(ZOsRelease::readField(embedded, sizeof embedded - 1, "NAME", out, sizeof out));
    EXPECT_STREQ(out, "a");
    EXPECT_FALSE(ZOsRelease::readField("NAME", 4, "NAME", out, sizeof out));
    EXPECT_FALSE(ZOsRelease::readField(nullptr, 0, "NAME", out, sizeof out));
    // A zero-size output buffer answers false even though the key is present.
    EXPECT_FALSE(ZOsRelease::readField("NAME=x", 6, "NAME", out, 0));
}

}  // namespace
