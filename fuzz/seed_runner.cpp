// Runs a fuzz target once on every file of the seed folders named on the command line,
// so that the seeds are an ordinary regression test in every build. A missing folder is
// skipped; a folder list with no file at all fails, so a lost seed set is noticed. A target
// that defines FuzzSeedsReachedParser is asked after the last seed whether any of them got
// through to what it tests; "no" fails the run too.
#include <dirent.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) bool FuzzSeedsReachedParser();

static bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    out.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return true;
}

int main(int argc, char** argv)
{
    int ran = 0;
    for (int i = 1; i < argc; ++i) {
        DIR* d = opendir(argv[i]);
        if (!d)
            continue;
        std::vector<std::string> names;
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        }
        closedir(d);
        for (const std::string& name : names) {
            std::vector<uint8_t> data;
            std::string path = std::string(argv[i]) + "/" + name;
            if (!readFile(path, data))
                continue;
            // An empty vector has no storage; hand the target a valid pointer anyway.
            static const uint8_t empty = 0;
            LLVMFuzzerTestOneInput(data.empty() ? &empty : data.data(), data.size());
            ++ran;
        }
    }
    std::printf("%d seeds run\n", ran);
    if (ran > 0 && FuzzSeedsReachedParser && !FuzzSeedsReachedParser()) {
        std::printf("no seed reached the parser\n");
        return 1;
    }
    return ran > 0 ? 0 : 1;
}
