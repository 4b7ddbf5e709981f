// Archives with 10,000 small entries (a tar and a deflated zip): opening (reading the
// directory), loading every entry, and 10,000 name lookups, against libarchive and minizip
// called directly on the same files. Neither reference has a lookup by name that does not walk
// the whole directory, so their lookup cases use what a program would build on them: a hash
// map of names from one listing (libarchive) and of minizip's entry positions (minizip).
// Prints the ratios of one run after the table.
#include <benchmark/benchmark.h>

#include <archive.h>
#include <archive_entry.h>
#include <minizip/unzip.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchRatio.h"
#include "QuietProcessor.h"
#include "ZResourceArchiveTar.h"
#include "ZResourceArchiveZip.h"
#include "engine/ArchiveFixtures.h"

namespace {

// Entry count of both archives, and so also the number of loads and lookups in one iteration of
// the load and lookup cases.
const int kEntries = 10000;

// A temporary folder holding a tar and a zip of the same kEntries entries, with their names kept
// in the order written; the destructor deletes both files and the folder.
struct Files {
    std::string folder, tar, zip;
    std::vector<std::string> names;
    Files()
    {
        // mkdtemp replaces the X's in place, so pattern becomes the folder's name; if it fails,
        // the archives are written straight into /tmp.
        char pattern[] = "/tmp/finbolt-bench-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
        tar = folder + "/bench.tar";
        zip = folder + "/bench.zip";
        fixtures::TarWriter writer;
        std::vector<fixtures::ZipEntry> entries;
        for (int i = 0; i < kEntries; ++i) {
            char name[64];
            // The two-digit folder is i % 50 and the five-digit number is i, so every name is
            // distinct: i = 123 gives "level23/sprites/picture00123.png".
            std::snprintf(name, sizeof name, "level%02d/sprites/picture%05d.png", i % 50, i);
            // Each entry is 200 to 499 bytes of one letter. For example, i = 123 gives 323 bytes
            // of 't', since 123 % 26 is 19.
            std::string data(200 + i % 300, static_cast<char>('a' + i % 26));
            names.push_back(name);
            writer.file(name, data);
            // Method 8 is zip's deflate, so the zip cases pay for inflating where the tar cases
            // only copy.
            entries.push_back({name, data, 8, nullptr});
        }
        FILE* f = std::fopen(tar.c_str(), "wb");
        std::string bytes = writer.end();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        fixtures::writeZip(zip, entries);
    }
    ~Files()
    {
        std::remove(tar.c_str());
        std::remove(zip.c_str());
        rmdir(folder.c_str());
    }
};

// A function-local static: built on the first call and destroyed at program exit, which removes
// the files; main calls it before any benchmark so writing them is never timed.
const Files& files()
{
    static Files f;
    return f;
}

// Lowercases byte by byte, going through unsigned char so bytes above 127 never reach tolower as
// negative values. Both the map keys and the lookups are folded, so matching ignores case.
std::string folded(const std::string& name)
{
    std::string out = name;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Each iteration constructs, opens and destroys its own archive, so the time covers reading the
// directory and tearing it down again; passing the entry count to DoNotOptimize keeps the open
// from being dropped.
template <class Archive>
void openCase(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        Archive archive;
        if (archive.openArchive(path.c_str(), 1, nullptr) != Z_RESOURCE_OK)
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(archive.getEntryCount());
    }
}

// The open sits inside the timed loop, so loading every entry also pays for one open. Each loaded
// buffer is released here with delete[].
template <class Archive>
void loadAllCase(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        Archive archive;
        archive.openArchive(path.c_str(), 1, nullptr);
        for (const std::string& name : files().names) {
            unsigned char* data = nullptr;
            int64_t size = 0;
            if (!archive.loadFile(name.c_str(), &data, &size))
                state.SkipWithError("load failed");
            delete[] data;
        }
    }
}

// The archive is opened once, outside the timing, so each iteration measures only kEntries lookups
// in the order the names were written.
template <class Archive>
void lookupCase(benchmark::State& state, const std::string& path)
{
    Archive archive;
    archive.openArchive(path.c_str(), 1, nullptr);
    for (auto _ : state) {
        for (const std::string& name : files().names) {
            ZResourceEntryInfo info;
            if (!archive.getEntryInfo(name.c_str(), &info))
                state.SkipWithError("lookup failed");
            benchmark::DoNotOptimize(info.size);
        }
    }
}

// libarchive: every header in order; with data, every entry read whole.
void libarchivePass(benchmark::State& state, const std::string& path, bool zip, bool data,
                    std::vector<std::string>* names = nullptr)
{
    // A fresh reader on every call, so each pass pays for opening. The zip side uses the seekable
    // zip reader, the tar side the streaming tar reader; 65536 is the read block size.
    archive* a = archive_read_new();
    if (zip)
        archive_read_support_format_zip_seekable(a);
    else
        archive_read_support_format_tar(a);
    if (archive_read_open_filename(a, path.c_str(), 65536) != ARCHIVE_OK) {
        state.SkipWithError("libarchive open failed");
        archive_read_free(a);
        return;
    }
    archive_entry* entry;
    std::vector<unsigned char> buffer;
    // Without data, each call to next_header skips the previous entry's data. With data, the
    // buffer is sized from the header and reused, and every entry is read in one call.
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        if (names)
            names->push_back(archive_entry_pathname(entry));
        if (data) {
            buffer.resize(static_cast<size_t>(archive_entry_size(entry)));
            archive_read_data(a, buffer.data(), buffer.size());
        }
    }
    archive_read_free(a);
}

void BM_Tar_Open_Zerva(benchmark::State& s) { openCase<ZResourceArchiveTar>(s, files().tar); }
// For libarchive, opening is measured as one pass over every header without data, which is the
// closest it has to reading a directory.
void BM_Tar_Open_Libarchive(benchmark::State& s)
{
    for (auto _ : s)
        libarchivePass(s, files().tar, false, false);
}
void BM_Tar_LoadAll_Zerva(benchmark::State& s) { loadAllCase<ZResourceArchiveTar>(s, files().tar); }
void BM_Tar_LoadAll_Libarchive(benchmark::State& s)
{
    for (auto _ : s)
        libarchivePass(s, files().tar, false, true);
}
void BM_Tar_Lookup_Zerva(benchmark::State& s) { lookupCase<ZResourceArchiveTar>(s, files().tar); }

// A hash map of libarchive's listing (built once, outside the timing).
void libarchiveMapLookups(benchmark::State& state, const std::string& path, bool zip)
{
    // The listing and the map are built before the timed loop. The stored index is only a value
    // for lookups to return.
    std::vector<std::string> listed;
    libarchivePass(state, path, zip, false, &listed);
    std::unordered_map<std::string, size_t> map;
    for (size_t i = 0; i < listed.size(); ++i)
        map.emplace(folded(listed[i]), i);
    for (auto _ : state) {
        for (const std::string& name : files().names) {
            // The name is folded inside the timed loop, so each lookup pays for one lowercase copy
            // as well as the hash lookup.
            auto it = map.find(folded(name));
            if (it == map.end())
                state.SkipWithError("lookup failed");
            benchmark::DoNotOptimize(it->second);
        }
    }
}
void BM_Tar_Lookup_LibarchiveMap(benchmark::State& s) { libarchiveMapLookups(s, files().tar, false); }

void BM_Zip_Open_Zerva(benchmark::State& s) { openCase<ZResourceArchiveZip>(s, files().zip); }
void BM_Zip_Open_Minizip(benchmark::State& state)
{
    for (auto _ : state) {
        // Opening with minizip reads the central directory's location. Walking every header and
        // copying each name into a 260-byte buffer makes it match what the Zerva open reads.
        unzFile zip = unzOpen64(files().zip.c_str());
        int count = 0;
        for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
            unz_file_info64 info;
            char name[260];
            unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
            ++count;
        }
        unzClose(zip);
        benchmark::DoNotOptimize(count);
    }
}
void BM_Zip_Open_Libarchive(benchmark::State& s)
{
    for (auto _ : s)
        libarchivePass(s, files().zip, true, false);
}
void BM_Zip_LoadAll_Zerva(benchmark::State& s) { loadAllCase<ZResourceArchiveZip>(s, files().zip); }
void BM_Zip_LoadAll_Minizip(benchmark::State& state)
{
    std::vector<unsigned char> buffer;
    for (auto _ : state) {
        // minizip's close reports a CRC error when a fully read entry does not match, so checking
        // unzCloseCurrentFile catches a short or corrupt read.
        unzFile zip = unzOpen64(files().zip.c_str());
        for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
            unz_file_info64 info;
            unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
            buffer.resize(static_cast<size_t>(info.uncompressed_size));
            unzOpenCurrentFile(zip);
            unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (unzCloseCurrentFile(zip) != UNZ_OK)
                state.SkipWithError("minizip load failed");
        }
        unzClose(zip);
    }
}
void BM_Zip_LoadAll_Libarchive(benchmark::State& s)
{
    for (auto _ : s)
        libarchivePass(s, files().zip, true, true);
}
void BM_Zip_Lookup_Zerva(benchmark::State& s) { lookupCase<ZResourceArchiveZip>(s, files().zip); }
// minizip's own unzLocateFile walks the directory through the file for every name; a program
// wanting speed keeps the entry positions in a map and jumps there.
void BM_Zip_Lookup_MinizipMap(benchmark::State& state)
{
    // The walk that records each entry's position under its folded name is untimed. Each timed
    // lookup folds the name, finds it in the map, jumps to that position and reads the header
    // there.
    unzFile zip = unzOpen64(files().zip.c_str());
    std::unordered_map<std::string, unz64_file_pos> map;
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        char name[260];
        unz64_file_pos pos;
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        unzGetFilePos64(zip, &pos);
        map.emplace(folded(name), pos);
    }
    for (auto _ : state) {
        for (const std::string& name : files().names) {
            auto it = map.find(folded(name));
            unz_file_info64 info;
            if (it == map.end() || unzGoToFilePos64(zip, &it->second) != UNZ_OK ||
                unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
                state.SkipWithError("lookup failed");
            benchmark::DoNotOptimize(info.uncompressed_size);
        }
    }
    unzClose(zip);
}
void BM_Zip_Lookup_LibarchiveMap(benchmark::State& s) { libarchiveMapLookups(s, files().zip, true); }

}  // namespace

// Every benchmark reports in milliseconds and is pinned to the processor where memory is currently
// fastest before each of its runs.
BENCHMARK(BM_Tar_Open_Zerva)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Tar_Open_Libarchive)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Tar_LoadAll_Zerva)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Tar_LoadAll_Libarchive)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Tar_Lookup_Zerva)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Tar_Lookup_LibarchiveMap)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Zip_Open_Zerva)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Zip_Open_Minizip)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Zip_Open_Libarchive)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Zip_LoadAll_Zerva)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Zip_LoadAll_Minizip)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Zip_LoadAll_Libarchive)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Zip_Lookup_Zerva)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Zip_Lookup_MinizipMap)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_Zip_Lookup_LibarchiveMap)->Unit(benchmark::kMillisecond)->Setup(settleOnQuietProcessor);

int main(int argc, char** argv)
{
    // Five repetitions, each one's fastest processor time: single-threaded work that a loaded
    // machine would otherwise stretch by however long it waited for a processor.
    std::vector<char*> args = withRepetitions(argc, argv, 5);
    // The count excludes the trailing null that withRepetitions appends; Initialize removes the
    // flags it recognises from args and updates count.
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    // Writes both archives before any timing starts and before the processor is chosen.
    files();
    RatioReporter reporter;
    // Keeps each benchmark's fastest processor time across the five repetitions, not its wall
    // time.
    reporter.cpuTime = true;
    settleOnQuietProcessorAndSay();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Widths 22 and 28 fit the longest left-hand and right-hand names, so the ratio columns line
    // up.
    auto ratio = [&](const char* a, const char* b) { reporter.printRatio(a, b, 22, 28); };
    // A ratio above 1 means the Zerva case took longer than its reference; a pair where either
    // case did not run prints nothing.
    ratio("BM_Tar_Open_Zerva", "BM_Tar_Open_Libarchive");
    ratio("BM_Tar_LoadAll_Zerva", "BM_Tar_LoadAll_Libarchive");
    ratio("BM_Tar_Lookup_Zerva", "BM_Tar_Lookup_LibarchiveMap");
    ratio("BM_Zip_Open_Zerva", "BM_Zip_Open_Minizip");
    ratio("BM_Zip_Open_Zerva", "BM_Zip_Open_Libarchive");
    ratio("BM_Zip_LoadAll_Zerva", "BM_Zip_LoadAll_Minizip");
    ratio("BM_Zip_LoadAll_Zerva", "BM_Zip_LoadAll_Libarchive");
    ratio("BM_Zip_Lookup_Zerva", "BM_Zip_Lookup_MinizipMap");
    ratio("BM_Zip_Lookup_Zerva", "BM_Zip_Lookup_LibarchiveMap");
    // The archives themselves are removed later, when the static Files is destroyed after main
    // returns.
    benchmark::Shutdown();
    return 0;
}
