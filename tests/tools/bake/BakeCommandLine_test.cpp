// The baker's command line: --help prints the usage and bakes nothing; an unknown option, a
// missing or an extra folder is refused with one line and status 2, and nothing is written into
// the working folder (a mistyped option once became a folder full of data).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <dirent.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/bake/BakeTestFiles.h"
#include "TestFolder.h"

namespace {

struct BakeRun {
    int status = -1;
    std::string out, err;
};

std::string readText(const std::string& path)
{
    const std::vector<uint8_t> bytes = readAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// The baker run in `folder` with these arguments; its output is kept beside, in `capture`.
BakeRun bake(const std::vector<std::string>& args, const TestFolder& folder, const TestFolder& capture)
{
    const char* exe = std::getenv("FINBOLT_BAKE_EXE");
    BakeRun run;
    if (!exe)
        return run;
    const std::string out = capture / "out", err = capture / "err";
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(folder.path().c_str()) != 0)
            _exit(126);
        std::vector<char*> argv = {const_cast<char*>(exe)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe, argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.out = readText(out);
    run.err = readText(err);
    return run;
}

std::vector<std::string> entries(const std::string& path)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

int lines(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

} // namespace

TEST(BakeCommandLine, HelpPrintsTheUsageAndOtherOptionsAreRefusedWithOneLine)
{
    ASSERT_NE(nullptr, std::getenv("FINBOLT_BAKE_EXE")) << "FINBOLT_BAKE_EXE is not set";
    const struct Case {
        std::vector<std::string> args;
        int status;
        const char* said; // in the one line on standard error; null: the usage on standard output
    } cases[] = {
        {{"--help"}, 0, nullptr},
        {{"--icons", "--help"}, 0, nullptr},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"-h"}, 2, "unknown option '-h'"},
        {{"--icons", "-x"}, 2, "unknown option '-x'"},
        {{"data", "--help=no"}, 2, "unknown option '--help=no'"},
        {{}, 2, "usage: finbolt_bake"},
        {{"--icons"}, 2, "usage: finbolt_bake"},
        {{"--brief-music"}, 2, "usage: finbolt_bake"},
        {{"--brief-music", "-q"}, 2, "unknown option '-q'"},
        {{"one", "two"}, 2, "usage: finbolt_bake"},
    };
    for (const Case& c : cases) {
        std::string call;
        for (const std::string& a : c.args)
            call += " " + a;
        SCOPED_TRACE("finbolt_bake" + call);
        TestFolder folder, capture;
        ASSERT_TRUE(folder.valid() && capture.valid());
        const BakeRun run = bake(c.args, folder, capture);
        EXPECT_EQ(c.status, run.status);
        if (c.said) {
            EXPECT_EQ("", run.out);
            EXPECT_EQ(1, lines(run.err)) << run.err;
            EXPECT_NE(std::string::npos, run.err.find(c.said)) << run.err;
        } else {
            EXPECT_EQ("", run.err);
            EXPECT_EQ(0u, run.out.rfind("usage: finbolt_bake <data folder>", 0)) << run.out;
        }
        EXPECT_EQ(std::vector<std::string>{}, entries(folder.path())) << "nothing is baked";
    }
}
