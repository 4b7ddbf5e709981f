/*
 * Checks how ZBaseFolder::find picks a base folder: a non-empty environment value that fits the
 * buffer comes first, then the executable's own folder when it holds data/, then a share/finbolt
 * folder beside the executable's parent. A result that does not fit the buffer is refused, not
 * cut.
 */
#include "ZBaseFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "CoreFixtures.h"

namespace {

TEST(ZBaseFolderTest, RulesInOrder)
{
    TestFolder temp;
    // <temp>/game holds data/; <temp>/prefix/bin is an installed binary's folder.
    ASSERT_EQ(mkdir((temp / "game").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((temp / "game/data").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((temp / "prefix").c_str(), 0700), 0);
    // No share folder is made, so the installed-binary case expects a path that need not exist.
    ASSERT_EQ(mkdir((temp / "prefix/bin").c_str(), 0700), 0);
    // 301 characters cannot fit the 260-byte buffer, so the next rule decides.
    const std::string tooLong = "/" + std::string(300, 'x');

    struct Case {
        const char* name;
        const char* env;
        std::string exe;
        bool found;
        std::string expected;
    } cases[] = {
        {"environment wins", "/opt/fb/", temp / "game/finbolt", true, "/opt/fb"},
        {"empty environment is unset", "", temp / "game/finbolt", true, temp / "game"},
        {"too long environment is passed over", tooLong.c_str(), temp / "game/finbolt", true, temp / "game"},
        {"executable beside data", nullptr, temp / "game/finbolt", true, temp / "game"},
        {"installed binary", nullptr, temp / "prefix/bin/finbolt", true, temp / "prefix/share/finbolt"},
        {"binary in the root", nullptr, "/finbolt", true, "/share/finbolt"},
        {"no executable", nullptr, "", false, ""},
    };
    for (const Case& c : cases) {
        char out[260] = "untouched";
        EXPECT_EQ(ZBaseFolder::find(c.env, c.exe.c_str(), out, sizeof out), c.found) << c.name;
        // When nothing is found only the return value is checked.
        if (c.found) {
            EXPECT_EQ(std::string(out), c.expected) << c.name;
        }
    }
}

TEST(ZBaseFolderTest, ACandidateThatDoesNotFitIsNotCut)
{
    // Eight bytes hold "/a/base" (7 plus terminator) but not the 12-character "/a/long/base".
    char out[8];
    EXPECT_FALSE(ZBaseFolder::find("/a/long/base", nullptr, out, sizeof out));
    EXPECT_TRUE(ZBaseFolder::find("/a/base", nullptr, out, sizeof out));
    EXPECT_STREQ(out, "/a/base");
}

}  // namespace
