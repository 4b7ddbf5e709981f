// ZAtomicFile: a replacement lands whole or not at all, the old file survives every failure and
// every kill, no temporary file is left beside the target (a killed save's goes with the next
// save), and links are followed or replaced as asked.
#include "ZAtomicFile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CoreFixtures.h"
#include "KillMidSave.h"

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
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"level.bin"}) << "the temporary file has no name yet";
    EXPECT_STREQ(out.tempPath(), "");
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
        EXPECT_TRUE(out.write("newer", 5));
    } // destroyed without commit
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"options.xml"});

    // The same where temporary files are named from the start.
    ZAtomicFile::setTestHooks(nullptr, true);
    {
        ZAtomicFile out;
        ASSERT_EQ(out.open(path.c_str(), ZAtomicFile::OWNER_ONLY), ZAtomicFile::OK);
        EXPECT_EQ(std::string(out.tempPath()).rfind(path + ".saving.", 0), 0u) << out.tempPath();
        ASSERT_EQ(out.open(path.c_str(), ZAtomicFile::OWNER_ONLY), ZAtomicFile::OK);
        EXPECT_EQ(entries(dir.path()).size(), 2u) << "the first temporary file is gone, the second beside the target";
        EXPECT_TRUE(out.write("newer", 5));
    }
    ZAtomicFile::setTestHooks(nullptr, false);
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
    const size_t suffix = std::strlen(".saving.XXXXXX");
    std::string tooLong = path;
    tooLong.append(ZAtomicFile::MAX_TEMP_PATH - suffix - tooLong.size(), 'x');
    std::string fits = path;
    fits.append(ZAtomicFile::MAX_TEMP_PATH - suffix - 1 - fits.size(), 'x');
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

// With REPLACE_LINKS a link gives way to the new file: nothing it points to is written, whether
// it points at a file elsewhere, at nothing, or at a file made read-only.
TEST(ZAtomicFile, ReplacingLinksNeverWritesWhereTheyPoint)
{
    TestFolder dir;
    ASSERT_EQ(0, mkdir((dir / "inside").c_str(), 0700));
    ASSERT_TRUE(writeFile(dir / "outside.txt", "outside"));
    ASSERT_TRUE(writeFile(dir / "kept.txt", "kept"));
    ASSERT_EQ(0, chmod((dir / "kept.txt").c_str(), 0444));
    struct Case {
        const char* name;
        std::string pointsTo;
    } cases[] = {
        {"to.lvl", dir / "outside.txt"},
        {"dangling.lvl", dir / "gone/nothing.txt"},
        {"readonly.lvl", dir / "kept.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = dir / ("inside/" + std::string(c.name));
        ASSERT_EQ(0, symlink(c.pointsTo.c_str(), link.c_str()));
        EXPECT_EQ(ZAtomicFile::OK, ZAtomicFile::writeWhole(link.c_str(), "level", 5, ZAtomicFile::OWNER_ONLY,
                                                           nullptr, ZAtomicFile::REPLACE_LINKS));
        struct stat st {};
        ASSERT_EQ(0, lstat(link.c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ("level", readFile(link));
    }
    EXPECT_EQ("outside", readFile(dir / "outside.txt"));
    EXPECT_EQ("kept", readFile(dir / "kept.txt"));
    EXPECT_EQ((std::vector<std::string>{"inside", "kept.txt", "outside.txt"}), entries(dir.path()));
    EXPECT_EQ((std::vector<std::string>{"dangling.lvl", "readonly.lvl", "to.lvl"}), entries(dir / "inside"));
}

// A save removes the temporary files of its own target whose writer is gone, and nothing else:
// not one a live writer holds, not another target's, not a file that only looks alike, not a
// pipe or a link under such a name.
TEST(ZAtomicFile, TheNextSaveRemovesOnlyStaleTemporariesOfItsTarget)
{
    for (bool namedOnly : {false, true}) {
        SCOPED_TRACE(namedOnly ? "named temporaries" : "unnamed temporaries");
        ZAtomicFile::setTestHooks(nullptr, namedOnly);
        TestFolder dir;
        const std::string path = dir / "save.dat";
        ASSERT_TRUE(writeFile(path, "old"));
        ASSERT_TRUE(writeFile(dir / "save.dat.saving.Ab3xQ9", "left by a killed save"));
        ASSERT_TRUE(writeFile(dir / "save.dat.saving.Live01", "being written"));
        const int live = open((dir / "save.dat.saving.Live01").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(live, 0);
        ASSERT_EQ(0, flock(live, LOCK_EX | LOCK_NB));
        const std::vector<std::string> kept = {"other.dat.saving.Ab3xQ9", "save.dat.backup", "save.dat.saving.1234567",
                                               "save.dat.saving.12345",   "save.dat.saving.ab-def"};
        for (const std::string& name : kept)
            ASSERT_TRUE(writeFile(dir / name, "not ours"));
        ASSERT_EQ(0, mkfifo((dir / "save.dat.saving.Fifo01").c_str(), 0600));
        ASSERT_EQ(0, symlink("save.dat.backup", (dir / "save.dat.saving.Link01").c_str()));

        ASSERT_EQ(ZAtomicFile::OK, ZAtomicFile::writeWhole(path.c_str(), "new", 3, ZAtomicFile::OWNER_ONLY));
        close(live);
        std::vector<std::string> expected = kept;
        expected.insert(expected.end(), {"save.dat", "save.dat.saving.Fifo01", "save.dat.saving.Link01",
                                         "save.dat.saving.Live01"});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, entries(dir.path()));
        EXPECT_EQ("new", readFile(path));
        for (const std::string& name : kept)
            EXPECT_EQ("not ours", readFile(dir / name));
        // Its writer gone, the formerly live one goes with the next save.
        ASSERT_EQ(ZAtomicFile::OK, ZAtomicFile::writeWhole(path.c_str(), "newer", 5, ZAtomicFile::OWNER_ONLY));
        const std::vector<std::string> after = entries(dir.path());
        EXPECT_EQ(after.end(), std::find(after.begin(), after.end(), "save.dat.saving.Live01"));
    }
    ZAtomicFile::setTestHooks(nullptr, false);
}

namespace {

size_t temporariesIn(const std::string& folder)
{
    size_t n = 0;
    for (const std::string& name : entries(folder))
        n += name.find(".saving.") != std::string::npos;
    return n;
}

} // namespace

// A process killed at any point of a save leaves the old file whole (or the new one, once it is
// in place). An unnamed temporary file vanishes with the process; a named one is removed by the
// next save of the same file.
TEST(ZAtomicFile, AKillAtAnyStepLeavesAWholeFileAndTheNextSaveNoTemporary)
{
    const std::string older(64 * 1024, 'o'), newer(96 * 1024, 'n');
    struct Case {
        ZAtomicFile::Step step;
        bool namedOnly;
        size_t leftUntilNextSave;
        bool replaced;
    } cases[] = {
        {ZAtomicFile::STEP_CREATED, false, 0, false},  {ZAtomicFile::STEP_WRITTEN, false, 0, false},
        {ZAtomicFile::STEP_NAMED, false, 1, false},    {ZAtomicFile::STEP_REPLACED, false, 0, true},
        {ZAtomicFile::STEP_CREATED, true, 1, false},   {ZAtomicFile::STEP_WRITTEN, true, 1, false},
        {ZAtomicFile::STEP_NAMED, true, 1, false},     {ZAtomicFile::STEP_REPLACED, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + (c.namedOnly ? ", named" : ", unnamed"));
        TestFolder dir;
        const std::string path = dir / "completedlevels";
        ASSERT_TRUE(writeFile(path, older));
        ASSERT_TRUE(fbtest::killedMidSave(
            c.step,
            [&] { ZAtomicFile::writeWhole(path.c_str(), newer.data(), newer.size(), ZAtomicFile::OWNER_ONLY); },
            c.namedOnly));
        EXPECT_EQ(c.replaced ? newer : older, readFile(path));
        EXPECT_EQ(c.leftUntilNextSave, temporariesIn(dir.path()));
        ASSERT_EQ(ZAtomicFile::OK, ZAtomicFile::writeWhole(path.c_str(), "next", 4, ZAtomicFile::OWNER_ONLY));
        EXPECT_EQ(std::vector<std::string>{"completedlevels"}, entries(dir.path()));
        EXPECT_EQ("next", readFile(path));
    }
}

// A real kill loop: a child saves two contents in turn as fast as it can and is killed at
// moments of no chosen step, 25 times. The file is always one whole content, and after the
// next save no temporary file is left.
TEST(ZAtomicFile, KilledWhileSavingOverAndOverTheFileIsAlwaysWhole)
{
    for (bool namedOnly : {false, true}) {
        SCOPED_TRACE(namedOnly ? "named temporaries" : "unnamed temporaries");
        TestFolder dir;
        const std::string path = dir / "options";
        const std::string first(256 * 1024, 'a'), second(128 * 1024, 'b');
        ASSERT_TRUE(writeFile(path, first));
        unsigned seed = 12345;
        for (int round = 0; round < 25; ++round) {
            pid_t child = fork();
            if (child == 0) {
                ZAtomicFile::setTestHooks(nullptr, namedOnly);
                for (int i = 0;; ++i) {
                    const std::string& bytes = (i % 2) ? first : second;
                    ZAtomicFile::writeWhole(path.c_str(), bytes.data(), bytes.size(), ZAtomicFile::OWNER_ONLY);
                }
            }
            ASSERT_GT(child, 0);
            seed = seed * 1103515245u + 12345u;
            usleep(500 + (seed >> 16) % 5000);
            kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(child, waitpid(child, &status, 0));
            const std::string now = readFile(path);
            EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
            EXPECT_LE(temporariesIn(dir.path()), 1u) << "round " << round;
        }
        ASSERT_EQ(ZAtomicFile::OK, ZAtomicFile::writeWhole(path.c_str(), "last", 4, ZAtomicFile::OWNER_ONLY));
        EXPECT_EQ(std::vector<std::string>{"options"}, entries(dir.path()));
    }
}
