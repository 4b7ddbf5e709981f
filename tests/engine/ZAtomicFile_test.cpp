// ZAtomicFile: a replacement lands whole or not at all, the old file survives every failure,
// and no temporary file is ever left beside the target.
#include "ZAtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CoreFixtures.h"

namespace {

// Every name in the folder, so a stray temporary file shows up whatever it is called.
std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(folder, ignored))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

} // namespace

TEST(ZAtomicFile, WriteWholeReplacesTheContentWithTheCallersPermissions)
{
    TestFolder dir;
    const std::string path = dir / "save.dat";
    ASSERT_TRUE(writeFile(path, "an older and much longer content"));
    mode_t mask = umask(022);
    umask(mask);
    struct Case {
        ZAtomicFile::Permissions permissions;
        mode_t mode;
    } cases[] = {
        {ZAtomicFile::OWNER_ONLY, 0600},
        {ZAtomicFile::READABLE_BY_ALL, 0644},
        {ZAtomicFile::FROM_UMASK, mode_t(0666 & ~mask)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.permissions);
        const std::string bytes = "new" + std::to_string(c.permissions);
        int err = -1;
        EXPECT_EQ(ZAtomicFile::writeWhole(path.c_str(), bytes.data(), bytes.size(), c.permissions, &err),
                  ZAtomicFile::OK);
        EXPECT_EQ(readFile(path), bytes); // the shorter content leaves no tail of the old one
        EXPECT_EQ(modeOf(path), c.mode);
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"save.dat"});
    }
    // Zero bytes is a valid, empty file.
    EXPECT_EQ(ZAtomicFile::writeWhole(path.c_str(), nullptr, 0, ZAtomicFile::OWNER_ONLY), ZAtomicFile::OK);
    EXPECT_EQ(readFile(path), "");
}

TEST(ZAtomicFile, StreamedWritesBecomeVisibleOnlyAtCommit)
{
    TestFolder dir;
    const std::string path = dir / "level.bin";
    ASSERT_TRUE(writeFile(path, "old"));
    ZAtomicFile out;
    ASSERT_EQ(out.open(path.c_str(), ZAtomicFile::OWNER_ONLY), ZAtomicFile::OK);
    EXPECT_TRUE(out.write("pa", 2));
    EXPECT_EQ(std::fputs("rt", out.file()), 1);
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entries(dir.path()).size(), 2u) << "the temporary file lives beside the target";
    EXPECT_EQ(std::string(out.tempPath()).rfind(path + ".", 0), 0u);
    EXPECT_EQ(out.commit(true), ZAtomicFile::OK);
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(readFile(path), "part");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"level.bin"});
    EXPECT_EQ(out.commit(), ZAtomicFile::NOT_OPEN);

    // A relative path with no folder part commits (and syncs ".") as well.
    const std::string here = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    EXPECT_EQ(ZAtomicFile::writeWhole("level.bin", "rel", 3, ZAtomicFile::OWNER_ONLY), ZAtomicFile::OK);
    ASSERT_EQ(chdir(here.c_str()), 0);
    EXPECT_EQ(readFile(path), "rel");
}

TEST(ZAtomicFile, AbandonAndDestructionKeepTheOldFile)
{
    TestFolder dir;
    const std::string path = dir / "options.xml";
    ASSERT_TRUE(writeFile(path, "old"));
    {
        ZAtomicFile out;
        ASSERT_EQ(out.open(path.c_str(), ZAtomicFile::OWNER_ONLY), ZAtomicFile::OK);
        EXPECT_TRUE(out.write("new", 3));
        out.abandon();
        EXPECT_FALSE(out.isOpen());
        EXPECT_EQ(out.commit(), ZAtomicFile::NOT_OPEN);
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"options.xml"});

        // Opening again after an open file drops the first temporary file.
        ASSERT_EQ(out.open(path.c_str(), ZAtomicFile::OWNER_ONLY), ZAtomicFile::OK);
        ASSERT_EQ(out.open(path.c_str(), ZAtomicFile::OWNER_ONLY), ZAtomicFile::OK);
        EXPECT_EQ(entries(dir.path()).size(), 2u);
        EXPECT_TRUE(out.write("newer", 5));
    } // destroyed without commit
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"options.xml"});
}

TEST(ZAtomicFile, FailuresKeepTheOldFileAndLeaveNoTemporaryFile)
{
    TestFolder dir;
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    ASSERT_TRUE(writeFile(dir / "folder/inside", "kept"));
    ASSERT_EQ(mkdir((dir / "locked").c_str(), 0755), 0);
    ASSERT_TRUE(writeFile(dir / "locked/save.dat", "old"));
    ASSERT_EQ(chmod((dir / "locked").c_str(), 0555), 0);
    const bool root = geteuid() == 0; // permissions do not stop root

    struct Case {
        const char* name;
        std::string path;
        ZAtomicFile::Result result;
        int err;
        bool skip;
    } cases[] = {
        {"folder missing", dir / "missing/save.dat", ZAtomicFile::CANNOT_CREATE, ENOENT, false},
        {"target is a folder", dir / "folder", ZAtomicFile::CANNOT_REPLACE, EISDIR, false},
        {"unwritable folder", dir / "locked/save.dat", ZAtomicFile::CANNOT_CREATE, EACCES, root},
        {"empty path", "", ZAtomicFile::BAD_ARGUMENT, 0, false},
    };
    const std::vector<std::string> before = entries(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.skip)
            continue;
        int err = -1;
        EXPECT_EQ(ZAtomicFile::writeWhole(c.path.c_str(), "new", 3, ZAtomicFile::READABLE_BY_ALL, &err), c.result);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(entries(dir.path()), before);
        EXPECT_EQ(entries(dir / "folder"), std::vector<std::string>{"inside"});
        EXPECT_EQ(entries(dir / "locked"), std::vector<std::string>{"save.dat"});
        EXPECT_EQ(readFile(dir / "locked/save.dat"), "old");
    }
    EXPECT_EQ(ZAtomicFile::writeWhole(nullptr, "new", 3, ZAtomicFile::OWNER_ONLY), ZAtomicFile::BAD_ARGUMENT);
    EXPECT_EQ(ZAtomicFile::writeWhole((dir / "x").c_str(), nullptr, 3, ZAtomicFile::OWNER_ONLY),
              ZAtomicFile::BAD_ARGUMENT);
    EXPECT_EQ(entries(dir.path()), before);
    // A place no one may create files in, which stops root as well.
    EXPECT_EQ(ZAtomicFile::writeWhole("/proc/finbolt-atomic-test", "new", 3, ZAtomicFile::OWNER_ONLY),
              ZAtomicFile::CANNOT_CREATE);
    chmod((dir / "locked").c_str(), 0755);
}

TEST(ZAtomicFile, ATooLongPathIsRefusedNotCut)
{
    TestFolder dir;
    const std::string path = dir / "save.dat";
    ASSERT_TRUE(writeFile(path, "old"));
    // Long enough that only the temporary name's suffix would not fit: cutting it would
    // write to a different, shorter name.
    std::string tooLong = path;
    tooLong.append(ZAtomicFile::MAX_TEMP_PATH - 7 - tooLong.size(), 'x');
    std::string fits = path;
    fits.append(ZAtomicFile::MAX_TEMP_PATH - 8 - fits.size(), 'x');
    int err = 0;
    ZAtomicFile out;
    EXPECT_EQ(out.open(tooLong.c_str(), ZAtomicFile::OWNER_ONLY), ZAtomicFile::TOO_LONG);
    EXPECT_EQ(out.error(), ENAMETOOLONG);
    EXPECT_EQ(ZAtomicFile::writeWhole(tooLong.c_str(), "new", 3, ZAtomicFile::OWNER_ONLY, &err),
              ZAtomicFile::TOO_LONG);
    EXPECT_EQ(err, ENAMETOOLONG);
    // One character less is tried (and fails only at the system's own limit on a name).
    EXPECT_NE(out.open(fits.c_str(), ZAtomicFile::OWNER_ONLY), ZAtomicFile::TOO_LONG);
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"save.dat"});
}

// Replacing a link replaces the file it points to and keeps the link; a link to nowhere and a
// file its owner made read-only are refused and stay as they are.
TEST(ZAtomicFile, LinksAreFollowedAndReadOnlyFilesKept)
{
    TestFolder dir;
    ASSERT_EQ(0, mkdir((dir / "real").c_str(), 0700));
    ASSERT_TRUE(writeFile(dir / "real/save.dat", "old"));
    ASSERT_EQ(0, symlink("real/save.dat", (dir / "link.dat").c_str()));
    ASSERT_EQ(ZAtomicFile::OK, ZAtomicFile::writeWhole((dir / "link.dat").c_str(), "new", 3, ZAtomicFile::OWNER_ONLY));
    struct stat st {};
    ASSERT_EQ(0, lstat((dir / "link.dat").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ("new", readFile(dir / "real/save.dat"));
    EXPECT_EQ((std::vector<std::string>{"save.dat"}), entries(dir / "real"));

    ASSERT_EQ(0, symlink("gone/save.dat", (dir / "dangling.dat").c_str()));
    EXPECT_NE(ZAtomicFile::OK, ZAtomicFile::writeWhole((dir / "dangling.dat").c_str(), "x", 1, ZAtomicFile::OWNER_ONLY));
    ASSERT_EQ(0, lstat((dir / "dangling.dat").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    if (geteuid() == 0) {
        std::printf("skipped the read-only file: root may write any file\n");
        return;
    }
    ASSERT_TRUE(writeFile(dir / "kept.dat", "kept"));
    ASSERT_EQ(0, chmod((dir / "kept.dat").c_str(), 0444));
    int err = 0;
    EXPECT_EQ(ZAtomicFile::READ_ONLY,
              ZAtomicFile::writeWhole((dir / "kept.dat").c_str(), "x", 1, ZAtomicFile::OWNER_ONLY, &err));
    EXPECT_EQ(EACCES, err);
    EXPECT_EQ("kept", readFile(dir / "kept.dat"));
    EXPECT_EQ(0444u, modeOf(dir / "kept.dat"));
}
