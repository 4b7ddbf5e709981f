// finbolt_bake: writes the game's data tree (graphics, sound, music, fonts) into the folder
// given on the command line, usually <build>/data/full; with --icons, the desktop icon instead;
// with --brief-music, only the brief music tracks that tests play.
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

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && strcmp(argv[1], "--icons") == 0 && argv[2][0] != '\0')
        return bakeIcons(argv[2]) ? 0 : 1;
    if (argc == 3 && strcmp(argv[1], "--brief-music") == 0 && argv[2][0] != '\0')
        return bakeBriefMusic(argv[2]) ? 0 : 1;
    if (argc != 2 || argv[1][0] == '\0') {
        fprintf(stderr, "usage: finbolt_bake <data folder> | finbolt_bake --icons <icon folder> | "
                        "finbolt_bake --brief-music <data folder>\n");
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
