// FB_Options: the settings and their file, on the binary file primitives.
#include "FB_Options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "FB_BinaryFile.h"
#include "FB_ControllerStub.h"
#include "FB_FileAside.h"
#include "FB_Paths.h"
#include "FB_Utils.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZSound.h"

namespace {

const double DEFAULT_RATIO = 0.34;

int32_t g_difficulty = FB_DIFFICULTY_EASY;
double g_musicVolume = 0.5;
double g_effectsVolume = 0.5;
bool g_windowed = true;
bool g_autoAim = true;
double g_ratio = DEFAULT_RATIO;
int32_t g_controlScheme = 0;
// The file is left alone for the whole run: there is no user folder, or the file there could
// not be read.
bool g_fileKept = false;

std::string optionsPath() { return FB_Paths::getUserFolder() + "options"; }

} // namespace

namespace FB_Options {

void init()
{
    g_ratio = DEFAULT_RATIO;
    loadOptions();
}

void shutdown() { saveOptions(); }

int32_t getDifficulty() { return g_difficulty; }
void setDifficulty(int32_t difficulty) { g_difficulty = difficulty; }
double getMusicVolume() { return g_musicVolume; }
void setMusicVolume(double volume) { g_musicVolume = volume; }
double getEffectsVolume() { return g_effectsVolume; }
void setEffectsVolume(double volume) { g_effectsVolume = volume; }
bool isWindowed() { return g_windowed; }
void setWindowed(bool windowed) { g_windowed = windowed; }
bool isAutoAim() { return g_autoAim; }
void setAutoAim(bool autoAim) { g_autoAim = autoAim; }
double getRatio() { return g_ratio; }

void setRatio(double ratio)
{
    clampDouble(ratio, 0, 1);
    g_ratio = ratio;
}

double getDefaultRatio() { return DEFAULT_RATIO; }

double usableVolume(double volume)
{
    // Written so that NaN fails the first test and lands on 0.
    if (!(volume > 0))
        return 0;
    if (volume > 1)
        return 1;
    return volume;
}

int64_t enginePercent(double volume)
{
    double percent = volume * 100.0;
    if (!(percent > 0.0))
        return 0;
    if (percent >= 100.0)
        return 100;
    return static_cast<int64_t>(percent);
}

void applyVolumes()
{
    int64_t music = enginePercent(usableVolume(g_musicVolume));
    ZSound::setGlobalVolumes(music, enginePercent(usableVolume(g_effectsVolume)));
    ZMiscTools::setMusicVolume(music);
}

void notifyChanged() {}

void setControlScheme(int32_t scheme) { g_controlScheme = scheme; }

int32_t getControlScheme()
{
    return FB_ControllerStub::get()->isActive() ? 8 : g_controlScheme;
}

void resetDefaults()
{
    g_difficulty = FB_DIFFICULTY_EASY;
    g_musicVolume = 0.5;
    g_effectsVolume = 0.5;
    g_windowed = true;
    g_autoAim = true;
    g_ratio = DEFAULT_RATIO;
    g_controlScheme = 0;
    g_fileKept = false;
}

} // namespace FB_Options

namespace {

// The stored fields, read whole before any of them is used.
struct StoredOptions {
    int32_t version = 0;
    int32_t difficulty = 0;
    double musicVolume = 0, effectsVolume = 0, reserved = 0, ratio = 0;
    bool windowed = false, autoAim = false;
};

// Reads the fields of the file's version (a newer version: the fields this one knows). false
// when the file is shorter than its version's layout; FB_BinaryFile has logged the first
// missing field with the file's name.
bool readStored(StoredOptions& s)
{
    int32_t reservedInt = 0;
    bool ok = FB_BinaryFile::readInt(s.version) && FB_BinaryFile::readInt(s.difficulty) &&
              FB_BinaryFile::readDouble(s.musicVolume) && FB_BinaryFile::readDouble(s.effectsVolume) &&
              FB_BinaryFile::readInt(reservedInt);
    if (ok && s.version >= 1)
        ok = FB_BinaryFile::readDouble(s.reserved);
    if (ok && s.version >= 2)
        ok = FB_BinaryFile::readDouble(s.ratio);
    if (ok && s.version >= 3)
        ok = FB_BinaryFile::readBool(s.windowed);
    if (ok && s.version >= 4)
        ok = FB_BinaryFile::readBool(s.autoAim);
    return ok;
}

// Why the fields cannot be right whatever they are used for; null when they may be.
const char* damage(const StoredOptions& s)
{
    if (s.version < 0)
        return "negative version";
    if (!std::isfinite(s.musicVolume) || !std::isfinite(s.effectsVolume) || !std::isfinite(s.reserved) ||
        !std::isfinite(s.ratio))
        return "non-finite number";
    return nullptr;
}

// Brings each field that indexes or scales something to the nearest end of its range (the
// difficulty picks rows of tables, the volumes scale the sound; the ratio is kept to 0..1 as
// its setter keeps it); one log line names the repaired fields. The file keeps its bytes until the next save writes the repaired values.
void bringIntoRange(StoredOptions& s, const std::string& path)
{
    std::string repaired;
    auto note = [&repaired](const char* field, const std::string& from, const std::string& to) {
        repaired += (repaired.empty() ? "" : ", ") + std::string(field) + " " + from + " -> " + to;
    };
    auto number = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    const int32_t difficulty = s.difficulty;
    clampInt(s.difficulty, FB_DIFFICULTY_VERY_EASY, FB_DIFFICULTY_EXTREME);
    if (s.difficulty != difficulty)
        note("difficulty", std::to_string(difficulty), std::to_string(s.difficulty));
    const struct {
        const char* name;
        double* value;
    } fractions[] = {{"music volume", &s.musicVolume}, {"effects volume", &s.effectsVolume}, {"ratio", &s.ratio}};
    for (const auto& f : fractions) {
        const double before = *f.value;
        clampDouble(*f.value, 0, 1);
        if (*f.value != before)
            note(f.name, number(before), number(*f.value));
    }
    if (!repaired.empty())
        ZLog::write("System: values out of range in %s repaired (%s), WARNING", path.c_str(), repaired.c_str());
}

// A damaged file is moved aside (beside earlier ones) and the values in memory become the new
// file, as on a first run; one that cannot be moved is kept and not replaced this run.
void keepAside(const std::string& path)
{
    const std::string aside = FB_FileAside::moveAside(path);
    if (aside.empty()) {
        ZLog::write("System: %s could not be moved aside (%s): kept as it is and not saved, ERROR", path.c_str(),
                    std::strerror(errno));
        g_fileKept = true;
        return;
    }
    ZLog::write("System: damaged %s moved aside as %s, WARNING", path.c_str(), aside.c_str());
    saveOptions();
}

} // namespace

void loadOptions()
{
    g_fileKept = false;
    // Without a user folder there is no file: FB_Paths has said so once.
    if (!FB_Paths::isUserFolderAvailable()) {
        g_fileKept = true;
        return;
    }
    std::string path = optionsPath();
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
        // The first run: the current values, i.e. the defaults, become the file.
        saveOptions();
        return;
    }
    if (!FB_BinaryFile::openRead(path.c_str())) {
        // Something is there that cannot be read (permissions, a folder, a link to nowhere, a
        // pipe): it may be the player's, so it is never replaced in this run.
        int err = errno;
        g_fileKept = true;
        ZLog::write("System: cannot read %s (%s): kept as it is and not saved, default options used, ERROR",
                    path.c_str(), err == EINVAL ? "not a regular file" : std::strerror(err));
        return;
    }
    // All or nothing: a damaged file changes none of the values in memory.
    StoredOptions s;
    bool complete = readStored(s);
    FB_BinaryFile::closeRead();
    const char* why = complete ? damage(s) : nullptr;
    if (why)
        ZLog::write("System: bad data in %s (%s), default options used, ERROR", path.c_str(), why);
    if (!complete || why) {
        keepAside(path);
        return;
    }
    bringIntoRange(s, path);
    g_difficulty = s.difficulty;
    g_musicVolume = s.musicVolume;
    g_effectsVolume = s.effectsVolume;
    if (s.version >= 2)
        g_ratio = s.ratio;
    if (s.version >= 3)
        g_windowed = s.windowed;
    if (s.version >= 4)
        g_autoAim = s.autoAim;
}

bool saveOptions()
{
    // A file that could not be read stays as it was; without a user folder nothing is written.
    if (g_fileKept)
        return false;
    std::string path = optionsPath();
    if (!FB_BinaryFile::openWrite(path.c_str()))
        return false;
    FB_BinaryFile::writeInt(FB_Options::FILE_VERSION);
    FB_BinaryFile::writeInt(g_difficulty);
    FB_BinaryFile::writeDouble(g_musicVolume);
    FB_BinaryFile::writeDouble(g_effectsVolume);
    FB_BinaryFile::writeInt(0);
    FB_BinaryFile::writeDouble(0.0);
    FB_BinaryFile::writeDouble(g_ratio);
    FB_BinaryFile::writeBool(g_windowed);
    FB_BinaryFile::writeBool(g_autoAim);
    return FB_BinaryFile::closeWrite();
}

const char* getVersionText() { return "1.4.2"; }
