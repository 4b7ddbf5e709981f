// finbolt_bake: writes the game's data tree (graphics, sound, music, fonts) into the folder
// given on the command line, usually <build>/data/full; with --icons, the desktop icon instead;
// with --brief-music, only the brief music tracks that tests play; --help prints the usage.
// Any other option is refused, never taken for a folder.
// Exits non-zero when any part fails, so the build stops instead of shipping a partial tree.
#include "Bake.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

double seconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec / 1e9;
}

struct Step {
    const char* name;
    bool (*run)(const char*);
};

const char USAGE[] = "usage: finbolt_bake <data folder> | finbolt_bake --icons <icon folder> | "
                     "finbolt_bake --brief-music <data folder> | finbolt_bake --help\n";

bool isFolderOption(const char* word)
{
    return strcmp(word, "--icons") == 0 || strcmp(word, "--brief-music") == 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A word that starts with '-' is never taken for a folder: a mistyped option bakes nothing.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-' || (i == 1 && isFolderOption(argv[i])))
            continue;
        if (strcmp(argv[i], "--help") == 0) {
            printf("%s"
                   "Writes the game's data tree (graphics, sound, music, fonts, levels) into <data folder>,\n"
                   "usually <build>/data/full, or the desktop icon into <icon folder>, or only the brief\n"
                   "music tracks that tests play into <data folder>. Exits non-zero when any part fails.\n",
                   USAGE);
            return 0;
        }
        fprintf(stderr, "finbolt_bake: unknown option '%s' (see --help)\n", argv[i]);
        return 2;
    }
    const bool icons = argc > 1 && strcmp(argv[1], "--icons") == 0;
    if (icons && argc == 3 && argv[2][0] != '\0')
        return bakeIcons(argv[2]) ? 0 : 1;
    if (argc == 3 && strcmp(argv[1], "--brief-music") == 0 && argv[2][0] != '\0')
        return bakeBriefMusic(argv[2]) ? 0 : 1;
    if (argc != 2 || isFolderOption(argv[1]) || argv[1][0] == '\0') {
        fputs(USAGE, stderr);
        return 2;
    }
    const char* dataDir = argv[1];
    if (!bakeMakeDirs(dataDir))
        return 1;
    const Step steps[] = {
        {"pictures", bakePictures}, {"sounds", bakeSounds}, {"music", bakeMusic}, {"fonts", bakeFonts},
        {"levels", bakeLevels},
    };
    bool ok = true;
    double start = seconds();
    for (const Step& s : steps) {
        double t0 = seconds();
        bool stepOk = s.run(dataDir);
        printf("bake: %s %s in %.2f s\n", s.name, stepOk ? "done" : "FAILED", seconds() - t0);
        ok = stepOk && ok;
    }
    printf("bake: total %.2f s\n", seconds() - start);
    return ok ? 0 : 1;
}
