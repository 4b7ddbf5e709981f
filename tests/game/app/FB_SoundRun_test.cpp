// The real program heard through openal-soft's `wave` backend: started under X with an
// alsoft.conf that records its output, left on its menus for over two minutes while the music
// plays (one track ends and the next begins in that time), then closed. The recording must hold
// music throughout the last two minutes, with no quarter second of silence, nothing over full
// scale, and an end that fades out instead of stopping mid-wave. The output is mixed in real
// time, so the run takes as long as what it records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ProgramProcess.h"
#include "TestFolder.h"
#include "WaveRecording.h"

using fbtest::ProgramProcess;

namespace {

const int OUTPUT_RATE = 44100;
// Logos first, then the main menu starts the music; two minutes of it and a margin.
const int PLAY_SECONDS = 140;
const double MUSIC_SECONDS = 120.0;
// Below -60 dBFS on every channel counts as silence.
const float SILENCE = 0.001f;

double dB(double x)
{
    return 20.0 * std::log10(x + 1e-12);
}

} // namespace

TEST(SoundRun, MusicPlaysThroughoutAndTheOutputFadesAtQuit)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    ASSERT_TRUE(WaveRecording::writeConfig(folder.file("alsoft.conf"), folder.file("out.wav"), OUTPUT_RATE));
    ProgramProcess program;
    std::vector<std::string> env = {"FINBOLT_BASE=" + fbtest::buildFolder(), "FINBOLT_NONINTERACTIVE=1",
                                    "ALSOFT_CONF=" + folder.file("alsoft.conf")};
    ASSERT_TRUE(program.start(folder.path(), env, {"ALSOFT_DRIVERS"}));
    std::string window = program.waitForWindow(60);
    ASSERT_FALSE(window.empty()) << program.errors();
    sleep(PLAY_SECONDS);
    ASSERT_TRUE(program.running()) << program.errors();
    ASSERT_TRUE(ProgramProcess::requestClose(window));
    ASSERT_EQ(0, program.waitForExit(60)) << program.errors();

    WaveRecording::Recording r;
    ASSERT_TRUE(WaveRecording::read(folder.file("out.wav"), &r));
    ASSERT_EQ(r.channels, 2);
    const size_t ms = (size_t)r.rate / 1000;
    const size_t end = WaveRecording::endOfSound(r, 1e-4f);
    ASSERT_GT(end, (size_t)((MUSIC_SECONDS + 1) * 1000) * ms) << "recorded " << r.frames() / (double)r.rate << " s";

    // Music up to the quit: the two minutes before the fade hold no quarter second of silence.
    const size_t musicFrom = end - (size_t)(MUSIC_SECONDS * 1000 + 300) * ms, musicTo = end - 300 * ms;
    size_t silence = WaveRecording::longestSilence(r, musicFrom, musicTo, SILENCE);
    EXPECT_LT(silence, 250 * ms) << "silent for " << silence / (double)r.rate << " s";

    float loudest = 0;
    for (size_t i = 0; i < r.frames(); ++i)
        loudest = std::max(loudest, r.at(i));
    EXPECT_LE(loudest, 1.0f);

    // The quit: the music was playing just before it, and its last 3 ms are far below that
    // level, ending near zero.
    double playing = WaveRecording::rms(r, end - 300 * ms, end - 150 * ms);
    EXPECT_GT(dB(playing), -45.0);
    EXPECT_LT(dB(WaveRecording::rms(r, end - 3 * ms, end)) - dB(playing), -12.0);
    EXPECT_LT(r.at(r.frames() - 1), 0.01f);
    std::printf("recorded %.1f s; longest silence in the music %.3f s; loudest sample %.3f; music before the quit "
                "%.1f dBFS RMS, last 3 ms %.1f dBFS\n", r.frames() / (double)r.rate, silence / (double)r.rate, loudest,
                dB(playing), dB(WaveRecording::rms(r, end - 3 * ms, end)));
}
