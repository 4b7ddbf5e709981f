// FB_Options: the settings and their file, on the binary file primitives.
#include "FB_Options.h"

#include <cmath>
#include <string>

#include "FB_BinaryFile.h"
#include "FB_ControllerStub.h"
#include "FB_Paths.h"
#include "FB_Utils.h"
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
}

} // namespace FB_Options

void loadOptions()
{
    std::string path = optionsPath();
    if (!FB_BinaryFile::openRead(path.c_str())) {
        saveOptions();
        return;
    }
    // Missing int and bool fields of a short file read as 0 and false; missing doubles
    // keep their values. Older versions simply stop earlier.
    int32_t version = 0;
    FB_BinaryFile::readInt(version);
    FB_BinaryFile::readInt(g_difficulty);
    FB_BinaryFile::readDouble(g_musicVolume);
    FB_BinaryFile::readDouble(g_effectsVolume);
    int32_t reservedInt;
    FB_BinaryFile::readInt(reservedInt);
    if (version >= 1) {
        double reservedDouble;
        FB_BinaryFile::readDouble(reservedDouble);
    }
    if (version >= 2)
        FB_BinaryFile::readDouble(g_ratio);
    if (version >= 3)
        FB_BinaryFile::readBool(g_windowed);
    if (version >= 4)
        FB_BinaryFile::readBool(g_autoAim);
    FB_BinaryFile::closeRead();
}

bool saveOptions()
{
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
