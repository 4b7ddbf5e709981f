// The real program heard through openal-soft's `wave` backend at the default volumes, the way a
// player meets it: past the logo to the main menu (the music starts), into the first action
// level with a hoop and a gold dolphin set on the dolphin's way, three plain shots, a charge let
// go before the charged shot (the charge-up stops), a charged shot at the least charge and one at
// full charge, a full one alone as "Super Laser" fires it on a click, a charge cut by the pause,
// a swim through the hoop to the gold, a jump out of the water and back in, on until a track
// ends and the next begins, then the quit. The program runs in this process on the baked data,
// with the brief music tracks in place of the full ones so a track ends within seconds; the
// backend mixes in real time, so the run lasts as long as what it records (about a minute).
//
// The music in the recording is the decoded tracks at the music volume, sample for sample, so
// what is left when it is taken away is what the effects added. From the two the test measures
// each effect over the music around it, the charged shot against the plain one, the loudness of
// the effects against each other, the step into silence at each stop, the silence at each
// change of track, the fade at the quit, and the peak of the whole output.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AudioLevels.h"
#include "FB_Cheats.h"
#include "FB_EntityDolphin.h"
#include "FB_EntityPlacement.h"
#include "FB_GameEngine.h"
#include "FB_GameScreen.h"
#include "FB_GoldCounter.h"
#include "FB_LevelManager.h"
#include "FB_MusicPlayer.h"
#include "FB_Paths.h"
#include "FB_PlacementList.h"
#include "FB_PlayerRef.h"
#include "FB_Program.h"
#include "FB_ProgramMain.h"
#include "FB_RaceGoals.h"
#include "ProgramInProcess.h"
#include "TestFolder.h"
#include "WaveRecording.h"
#include "ZFactory.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZSound.h"
#include "ZSoundVorbis.h"
#include "ZTrueText.h"
#include "ZWindow.h"

namespace {

using AudioLevels::dB;
using WaveRecording::Recording;

const int OUTPUT_RATE = 44100;
// The default volumes: music and effects at half. The music stream's gain is exactly this.
const float MUSIC_GAIN = 0.5f;
// Below -60 dBFS on every channel counts as silence.
const float SILENCE = 0.001f;
const char* const TRACKS[] = {"reef.ogg", "surf.ogg", "depths.ogg"};

std::string buildFolder()
{
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    return build ? build : ".";
}

Recording decodeTrack(const std::string& path)
{
    Recording t;
    std::vector<uint8_t> bytes;
    ZSoundPcm pcm;
    if (!readFile(path, &bytes) || !ZSoundVorbis::decodeAll(bytes.data(), (int64_t)bytes.size(), &pcm))
        return t;
    t.channels = 2;
    t.rate = (int)pcm.rate;
    for (size_t i = 0; i + 1 < pcm.bytes.size(); i += 2)
        t.samples.push_back((int16_t)(pcm.bytes[i] | (pcm.bytes[i + 1] << 8)) / 32768.0f);
    return t;
}

// What the test did and where the recording was when it did it.
struct Mark {
    std::string what;
    long frame;
};

// Where in the recording the machine held the program up: a program frame, or the whole
// process (the watch's own thread woke late), that took longer than the stream's queue lasts.
// The backend keeps to real time, so what was stalled shows as a drop-out or a gap there, which
// a player of an unloaded machine does not hear.
class StallWatch {
public:
    // Wakes longer than this after it meant to count as a stall.
    static constexpr double LATE_SECONDS = 0.25;

    explicit StallWatch(const std::string& wave) : m_wave(wave), m_thread([this] { watch(); }) {}
    ~StallWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    // A program frame that began at recording frame `from` and lasted `seconds`.
    void frameTook(long from, double seconds)
    {
        if (seconds > LATE_SECONDS)
            add(from, seconds);
    }
    // The stalls that overlap frames [from, to): how long they lasted in all, in seconds.
    double within(long from, long to)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        double seconds = 0;
        for (const Stall& st : m_stalls)
            if (st.from < to && st.from + (long)(st.seconds * OUTPUT_RATE) > from)
                seconds += st.seconds;
        return seconds;
    }

private:
    struct Stall {
        long from;
        double seconds;
    };
    void add(long from, double seconds)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stalls.push_back({from, seconds});
    }
    void watch()
    {
        while (!m_stop) {
            long at = WaveRecording::framesSoFar(m_wave);
            auto before = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            double late = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count() - 0.010;
            if (late > LATE_SECONDS && at >= 0)
                add(at, late);
        }
    }

    std::string m_wave;
    std::mutex m_lock;
    std::vector<Stall> m_stalls;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The program in this process, its frames paced like the real loop's (60 a second at most).
class Player {
public:
    Player(const std::string& wave, StallWatch* stalls) : m_wave(wave), m_stalls(stalls) {}

    void frame()
    {
        auto next = m_last + std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        m_last = std::chrono::steady_clock::now();
        const long begun = WaveRecording::framesSoFar(m_wave);
        getGameWindow()->processEvents();
        updateProgram();
        renderProgram();
        getGameWindow()->flipBackBuffer(false);
        m_stalls->frameTook(begun, std::chrono::duration<double>(std::chrono::steady_clock::now() - m_last).count());
        // A new track is started in the frame that loads it.
        int32_t track = FB_MusicPlayer::isPlaying() ? FB_MusicPlayer::getCurrentTrack() : -1;
        if (track != m_track) {
            m_changes += m_track >= 0 && track >= 0;
            if (track >= 0)
                m_trackStart = WaveRecording::framesSoFar(m_wave);
            m_track = track;
        }
    }
    void run(double seconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::microseconds((long)(seconds * 1e6));
        while (std::chrono::steady_clock::now() < end)
            frame();
    }
    // Frames until the test holds, for at most `seconds`, and at least as many frames as that
    // many seconds hold at 60 a second (a machine that holds the program up makes fewer frames
    // in the time, and the game moves on by frames); whether it held.
    template <typename Test>
    bool runUntil(Test test, double seconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::microseconds((long)(seconds * 1e6));
        const long frames = (long)(seconds * 60);
        for (long n = 0; !test() && (n < frames || std::chrono::steady_clock::now() < end); ++n)
            frame();
        return test();
    }
    // A key held for two frames, then let go.
    void tap(int key)
    {
        ZInput::setKeyState(key, true);
        frame();
        frame();
        ZInput::setKeyState(key, false);
        frame();
    }
    void mark(const std::string& what) { marks.push_back({what, WaveRecording::framesSoFar(m_wave)}); }
    int trackChanges() const { return m_changes; }
    long lastTrackStart() const { return m_trackStart; }
    std::string currentTrack() const { return FB_MusicPlayer::getTrackName(FB_MusicPlayer::getCurrentTrack()); }
    long at(const std::string& what) const
    {
        for (const Mark& m : marks)
            if (m.what == what)
                return m.frame;
        return -1;
    }

    std::vector<Mark> marks;

private:
    std::string m_wave;
    StallWatch* m_stalls;
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
    int32_t m_track = -1;
    int m_changes = 0;
    long m_trackStart = -1;
};

FB_EntityDolphin* dolphin()
{
    return dynamic_cast<FB_EntityDolphin*>(FB_PlayerRef::getPlayer());
}

double charge()
{
    return dolphin() ? dolphin()->getChargeFraction() : -1.0;
}

FB_ProgramState* overlay()
{
    return getGameEngine() ? getGameEngine()->getActiveOverlay() : nullptr;
}

// An effect found after a mark: where it starts in the effects' part of the recording, the
// RMS of its loudest 100 ms, its loudest 400 ms in LUFS, and the median 100 ms RMS of the
// music in the second before it.
struct Heard {
    long onset = -1;
    double loudest = 0, lufs = -100, music = 0;
};

Heard hear(const Recording& effects, const AudioLevels::PowerSums& effectPower, const AudioLevels::PowerSums& effectLoudness,
           const AudioLevels::PowerSums& musicPower, long from, long to)
{
    Heard h;
    const size_t window = OUTPUT_RATE / 10, ms = OUTPUT_RATE / 1000;
    for (long i = std::max(0L, from); i < to && i < (long)effects.frames() && h.onset < 0; ++i)
        if (effects.at((size_t)i) > 0.002f)
            h.onset = i;
    if (h.onset < 0)
        return h;
    h.loudest = AudioLevels::loudestRms(effectPower, h.onset, to, window, ms);
    h.lufs = AudioLevels::loudestMomentary(effectLoudness, OUTPUT_RATE, h.onset - OUTPUT_RATE * 4 / 10, to);
    h.music = AudioLevels::medianRms(musicPower, h.onset - OUTPUT_RATE, h.onset - (long)window, window, window / 4);
    return h;
}

// The last `keep` frames of one track and the first of the next, each times gain, with `gap`
// frames of silence between them: the music across a change of track as the program played it.
Recording joined(const Recording& before, const Recording& after, float gain, long gap, size_t keep)
{
    Recording j;
    j.channels = before.channels;
    j.rate = before.rate;
    const size_t channels = (size_t)before.channels;
    const size_t from = before.frames() - std::min(before.frames(), keep);
    for (size_t i = from * channels; i < before.samples.size(); ++i)
        j.samples.push_back(gain * before.samples[i]);
    j.samples.resize(j.samples.size() + (size_t)std::max(0L, gap) * channels, 0.0f);
    for (size_t i = 0; i < std::min(after.frames(), keep) * channels; ++i)
        j.samples.push_back(gain * after.samples[i]);
    return j;
}

// A sound that stops after a mark: the first stretch of 20 ms of silence (under -100 dBFS) in
// the effects' part from there, and the largest step between neighbouring samples over its last
// millisecond into that silence. -1 when it does not fall silent.
float stepIntoSilence(const Recording& effects, long from, long to, long* silentAt)
{
    const size_t ms = OUTPUT_RATE / 1000;
    size_t quiet = 0;
    for (long i = std::max(1L, from); i < to && i < (long)effects.frames(); ++i) {
        quiet = effects.at((size_t)i) < 1e-5f ? quiet + 1 : 0;
        if (quiet == 20 * ms) {
            long start = i - (long)quiet + 1;
            *silentAt = start;
            return WaveRecording::largestStep(effects, (size_t)std::max(1L, start - (long)ms), (size_t)start + 1);
        }
    }
    return -1.0f;
}

class SoundRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.valid());
        // The baked data with the brief tracks in its music folder.
        const std::string data = folder.path() + "/base/data/full";
        ASSERT_EQ(0, system(("mkdir -p '" + data + "' '" + folder.path() + "/config'").c_str()));
        for (const char* part : {"graphics", "sound", "f", "levels", "stuntlevels", "racelevels"})
            ASSERT_EQ(0, symlink((buildFolder() + "/data/full/" + part).c_str(), (data + "/" + part).c_str())) << part;
        ASSERT_EQ(0, symlink((buildFolder() + "/data/brief/music").c_str(), (data + "/music").c_str()));
        ASSERT_TRUE(WaveRecording::writeConfig(folder.file("alsoft.conf"), folder.file("out.wav"), OUTPUT_RATE));
        setenv("ALSOFT_CONF", folder.file("alsoft.conf").c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
        setenv("XDG_CONFIG_HOME", (folder.path() + "/config").c_str(), 1);
        setenv("FINBOLT_BASE", (folder.path() + "/base").c_str(), 1);
        // The tracks as the program decodes them, read before it starts: decoding takes seconds,
        // and the program's frames must not wait for it.
        for (const char* name : TRACKS) {
            tracks.push_back(decodeTrack(buildFolder() + "/data/brief/music/" + name));
            ASSERT_GT(tracks.back().frames(), 0u) << name;
        }
        ASSERT_TRUE(fbtest::startProgramInProcess());
        started = true;
    }
    void TearDown() override
    {
        if (started && !quit)
            shutDown();
        ZFactory::shutdown();
        SDL_Quit();
        ZMiscTools::cleanupSystem();
        for (const char* name : {"ALSOFT_CONF", "XDG_CONFIG_HOME", "FINBOLT_BASE"})
            unsetenv(name);
    }
    // The quit as the program's own loop ends it: the game's shutdown, then the whole sound
    // system released (its output faded before the device closes), then the font library.
    void shutDown()
    {
        exitGame();
        updateProgram();
        shutdownProgram();
        ZSound::releaseAll();
        ZTrueText::cleanup();
        quit = true;
    }

    TestFolder folder;
    std::vector<Recording> tracks;
    bool started = false, quit = false;
};

} // namespace

TEST_F(SoundRun, EffectsStandOverTheMusicStopsAndTrackChangesAreCleanAndTheQuitFades)
{
    StallWatch stalls(folder.file("out.wav"));
    Player p(folder.file("out.wav"), &stalls);
    // The logo, then the main menu, where the music starts and the greeting laugh plays.
    p.run(0.5);
    p.tap(Z_KEY_SPACE);
    p.mark("menu");
    p.run(2.0);

    // The first action level as a custom level, with a hoop on the dolphin's row to its left
    // and its nearest gold dolphin (a level holds five at most) moved onto the row to its right.
    const std::vector<FB_LevelEntry>& actions = FB_LevelManager::getList(FB_CATEGORY_ACTION);
    ASSERT_FALSE(actions.empty());
    ASSERT_TRUE(FB_LevelManager::readLevelFile(actions[0].path));
    int32_t startX = 0, startY = 0;
    for (int32_t i = 0; i < FB_PlacementList::count(); ++i)
        if (FB_PlacementList::get(i)->type == FB_ENTITY_DOLPHIN) {
            startX = FB_PlacementList::get(i)->x;
            startY = FB_PlacementList::get(i)->y;
        }
    FB_PlacementList::add(FB_ENTITY_HOOP, startX - 256, startY);
    FB_EntityPlacement* gold = nullptr;
    for (int32_t i = 0; i < FB_PlacementList::count(); ++i) {
        FB_EntityPlacement* e = FB_PlacementList::get(i);
        if (e->type == FB_ENTITY_GOLD_FISH &&
            (!gold || std::abs(e->x - startX) + std::abs(e->y - startY) < std::abs(gold->x - startX) + std::abs(gold->y - startY)))
            gold = e;
    }
    ASSERT_NE(nullptr, gold);
    gold->x = startX + 576;
    gold->y = startY;
    ASSERT_TRUE(FB_LevelManager::writeLevelFile(FB_Paths::getCustomLevelsFolder() + "Sound Run.lvl"));
    int32_t index = -1;
    const std::vector<FB_LevelEntry>& customs = FB_LevelManager::getList(FB_CATEGORY_CUSTOM);
    for (size_t i = 0; i < customs.size(); ++i)
        if (customs[i].fileName == "Sound Run.lvl")
            index = (int32_t)i;
    ASSERT_GE(index, 0);
    FB_LevelManager::playCustomLevel(index);
    ASSERT_TRUE(p.runUntil([] { return getCurrentState() == getGameEngine() && dolphin(); }, 30)) << "the level";
    // Its help page, closed with a key.
    p.run(0.3);
    p.tap(Z_KEY_SPACE);
    ASSERT_TRUE(p.runUntil([] { return overlay() == nullptr; }, 10)) << "the help page closes";
    p.run(1.5);

    // Three plain shots to the right, a second and a quarter apart.
    ZInput::setMousePosition(700, 300);
    for (int shot = 0; shot < 3; ++shot) {
        p.mark("shot" + std::to_string(shot));
        ZInput::setButtonState(1, true);
        p.frame();
        p.frame();
        ZInput::setButtonState(1, false);
        p.run(1.25);
    }
    // Held past the start of the charge-up (a quarter of a second) and let go before the
    // charged shot (half a second): the charge-up stops, nothing else starts.
    ZInput::setButtonState(1, true);
    ASSERT_TRUE(p.runUntil([] { return charge() >= 0.2; }, 5));
    ASSERT_LT(charge(), 0.25);
    p.mark("release");
    ZInput::setButtonState(1, false);
    p.run(1.5);
    // The least charge that fires the charged shot (a quarter of the full charge), then a full
    // charge, each let go.
    ZInput::setButtonState(1, true);
    ASSERT_TRUE(p.runUntil([] { return charge() >= 0.25; }, 5));
    p.mark("half");
    ZInput::setButtonState(1, false);
    p.run(1.5);
    ZInput::setButtonState(1, true);
    ASSERT_TRUE(p.runUntil([] { return charge() >= 1.0; }, 5));
    p.mark("full");
    ZInput::setButtonState(1, false);
    p.run(1.5);
    // The full charged shot alone, as "Super Laser" fires it on a click: no throb before it.
    FB_Cheats::setOn(FB_CHEAT_SUPER_LASER, true);
    p.mark("super");
    ZInput::setButtonState(1, true);
    p.frame();
    p.frame();
    ZInput::setButtonState(1, false);
    FB_Cheats::setOn(FB_CHEAT_SUPER_LASER, false);
    p.run(1.5);
    // A charge cut by the pause, the button still held; let go and resumed after a while.
    ZInput::setButtonState(1, true);
    ASSERT_TRUE(p.runUntil([] { return charge() >= 0.5; }, 5));
    p.mark("pause");
    p.tap(Z_KEY_ESCAPE);
    ASSERT_TRUE(p.runUntil([] { return overlay() != nullptr; }, 5)) << "the pause";
    p.run(0.8);
    ZInput::setButtonState(1, false);
    p.run(0.5);
    p.tap(Z_KEY_ESCAPE);
    ASSERT_TRUE(p.runUntil([] { return overlay() == nullptr; }, 5)) << "the game again";
    p.run(1.0);

    // Left through the hoop, then right to the gold.
    const int32_t golds = FB_GoldCounter::getCount(), hoops = FB_RaceGoals::getHoopsPassed();
    ZInput::setMousePosition(100, 300);
    ZInput::setKeyState(Z_KEY_A, true);
    ASSERT_TRUE(p.runUntil([&] { return FB_RaceGoals::getHoopsPassed() > hoops; }, 10)) << "the hoop";
    p.mark("hoop");
    ZInput::setKeyState(Z_KEY_A, false);
    p.run(1.5);
    ZInput::setMousePosition(700, 300);
    ZInput::setKeyState(Z_KEY_D, true);
    ASSERT_TRUE(p.runUntil([&] { return FB_GoldCounter::getCount() > golds; }, 10)) << "the gold";
    p.mark("gold");
    ZInput::setKeyState(Z_KEY_D, false);
    p.run(1.5);

    // Up out of the water and back in with a big splash.
    ZInput::setMousePosition(400, 20);
    ZInput::setKeyState(Z_KEY_W, true);
    ASSERT_TRUE(p.runUntil([] { return dolphin() && dolphin()->isInAir(); }, 10)) << "out of the water";
    ZInput::setKeyState(Z_KEY_W, false);
    ASSERT_TRUE(p.runUntil([] { return dolphin() && !dolphin()->isInAir(); }, 10)) << "back in";
    p.mark("splash");
    ZInput::setMousePosition(400, 300);
    p.run(2.0);

    // Music until two tracks have followed others, then the quit with a track well into its
    // playing (not in the quiet of its ends). The player starts a track the frame it loads it.
    auto trackLength = [&](const std::string& name) {
        for (size_t t = 0; t < tracks.size(); ++t)
            if (name == TRACKS[t])
                return (long)tracks[t].frames();
        return 0L;
    };
    const std::string wave = folder.file("out.wav");
    ASSERT_TRUE(p.runUntil(
        [&] {
            long now = WaveRecording::framesSoFar(wave), started = p.lastTrackStart();
            return p.trackChanges() >= 2 && now - started > 4 * OUTPUT_RATE &&
                   started + trackLength(p.currentTrack()) - now > 3 * OUTPUT_RATE;
        },
        60))
        << "two changes of track";
    p.mark("quit");
    const long menu = p.at("menu");
    shutDown();

    Recording r;
    ASSERT_TRUE(WaveRecording::read(folder.file("out.wav"), &r));
    ASSERT_EQ(r.channels, 2);
    ASSERT_EQ(r.rate, OUTPUT_RATE);
    const size_t ms = (size_t)r.rate / 1000;
    const long quitAt = p.at("quit");
    ASSERT_GT(quitAt, 0);
    std::printf("recorded %.1f s, quit at %.1f s\n", r.frames() / (double)r.rate, quitAt / (double)r.rate);

    // The music: the brief tracks one after another, at the music volume sample for sample.
    std::vector<WaveRecording::TrackRun> runs =
        WaveRecording::findTracks(r, tracks, MUSIC_GAIN, std::max(0L, menu - r.rate), 5 * r.rate);
    for (const WaveRecording::TrackRun& run : runs) {
        std::printf("music: %s from %.2f s to %.2f s\n", TRACKS[run.track], run.start / (double)r.rate,
                    run.end(tracks[run.track].frames()) / (double)r.rate);
        // A drop-out is a fault of its own, which a loaded machine can cause; it is told, and
        // the measures below follow the music past it.
        for (size_t k = 1; k < run.pieces.size(); ++k)
            std::printf("music: dropped out for %.3f s near %.2f s\n",
                        (run.pieces[k].delay - run.pieces[k - 1].delay) / (double)r.rate,
                        (run.start + (long)run.pieces[k].from + run.pieces[k].delay) / (double)r.rate);
    }
    ASSERT_GE(runs.size(), 2u) << "a track and the one after it";
    Recording music = WaveRecording::musicOf(r, tracks, runs, MUSIC_GAIN);
    Recording effects = r;
    for (size_t i = 0; i < effects.samples.size(); ++i)
        effects.samples[i] -= music.samples[i];
    // From the quit on the whole output fades, music included: only the time before it counts.
    effects.samples.resize(std::min(effects.samples.size(), (size_t)quitAt * 2));
    AudioLevels::PowerSums effectPower = AudioLevels::plainPower(effects), musicPower = AudioLevels::plainPower(music);
    AudioLevels::PowerSums effectLoudness = AudioLevels::loudnessPower(effects);

    // Each effect over the music around it, and the effects' loudness against each other. A
    // charged shot let go is taken from the release on: the charge-up sounds up to it.
    struct Cue {
        const char* mark;
        const char* name;
        double before, after;  // seconds around the mark where it starts and sounds
        bool mustStandOut;
    } cues[] = {{"shot0", "plain shot", 0.05, 0.6, true},    {"shot1", "plain shot", 0.05, 0.6, true},
                {"shot2", "plain shot", 0.05, 0.6, true},    {"half", "half charge", 0.0, 0.9, false},
                {"full", "full charge", 0.0, 0.9, false},    {"super", "super laser", 0.05, 0.9, false},
                {"hoop", "hoop", 0.3, 0.9, true},            {"gold", "gold laugh", 0.3, 1.2, true},
                {"splash", "big splash", 0.3, 1.4, true}};
    double loudest = -100, quietest = 0;
    const size_t cueCount = sizeof cues / sizeof cues[0];
    double hit[cueCount];  // the loudest 100 ms of each, dBFS
    for (size_t k = 0; k < cueCount; ++k) {
        const Cue& c = cues[k];
        long at = p.at(c.mark);
        ASSERT_GT(at, 0) << c.mark;
        // Up to where the next one may begin.
        long to = at + (long)(c.after * r.rate);
        if (k + 1 < cueCount)
            to = std::min(to, p.at(cues[k + 1].mark) - (long)(cues[k + 1].before * r.rate));
        Heard h = hear(effects, effectPower, effectLoudness, musicPower, at - (long)(c.before * r.rate), to);
        ASSERT_GE(h.onset, 0) << c.name << " at " << at / (double)r.rate << " s: nothing heard";
        double over = dB(h.loudest) - dB(h.music);
        std::printf("%-12s at %6.2f s: loudest 100 ms %6.1f dBFS, music %6.1f dBFS, %+5.1f dB; loudest 400 ms %6.1f LUFS\n",
                    c.name, h.onset / (double)r.rate, dB(h.loudest), dB(h.music), over, h.lufs);
        if (c.mustStandOut) {
            EXPECT_GE(over, 8.0) << c.name << " at " << h.onset / (double)r.rate << " s";
        }
        loudest = std::max(loudest, h.lufs);
        quietest = std::min(quietest, h.lufs);
        hit[k] = dB(h.loudest);
    }
    std::printf("loudness spread %.1f LU\n", loudest - quietest);
    EXPECT_LE(loudest - quietest, 8.0);

    // The charged shot hits at least as hard as the plain one at the least charge that fires
    // it, and 3 dB harder at full charge: let go with the throb still sounding, and alone.
    auto hitAt = [&](const char* mark) {
        for (size_t k = 0; k < cueCount; ++k)
            if (strcmp(cues[k].mark, mark) == 0)
                return hit[k];
        return -300.0;
    };
    // The median of the three plain shots: another sound over one of them does not count.
    double shots[] = {hitAt("shot0"), hitAt("shot1"), hitAt("shot2")};
    std::sort(shots, shots + 3);
    const double plain = shots[1];
    EXPECT_GE(hitAt("half"), plain) << "the least charge against the plain shot";
    EXPECT_GE(hitAt("full"), plain + 3.0) << "a full charge let go against the plain shot";
    EXPECT_GE(hitAt("super"), plain + 3.0) << "a full charge alone against the plain shot";

    // The stops: the charge-up let go before the charged shot, and cut by the pause.
    for (const char* stop : {"release", "pause"}) {
        long silentAt = -1;
        float step = stepIntoSilence(effects, p.at(stop), p.at(stop) + r.rate, &silentAt);
        ASSERT_GE(step, 0.0f) << stop << ": the charge-up never stops";
        std::printf("%-12s stop at %6.2f s: step into silence %.4f\n", stop, silentAt / (double)r.rate, step);
        EXPECT_LE(step, 0.01f) << stop;
    }

    // Each change of track: the music's step across it and the silence between the tracks,
    // measured on the two tracks joined as they were (a drop-out inside either is no part of
    // the change). A gap between the files where the machine held the program up is told, not
    // counted.
    for (size_t k = 0; k + 1 < runs.size(); ++k) {
        const Recording &before = tracks[runs[k].track], &after = tracks[runs[k + 1].track];
        long end = runs[k].end(before.frames()), next = runs[k + 1].start;
        Recording join = joined(before, after, MUSIC_GAIN, next - end, 2 * r.rate);
        const size_t joint = std::min(before.frames(), (size_t)(2 * r.rate));
        size_t silence = WaveRecording::longestSilence(join, 0, join.frames(), SILENCE);
        float step = WaveRecording::largestStep(join, joint - 5 * ms, joint + (size_t)(next - end) + 5 * ms);
        double stalled = stalls.within(end - r.rate / 2, next + r.rate / 10);
        std::printf("track change at %6.2f s: %.3f s between the files, silence %.3f s, step %.4f%s\n", end / (double)r.rate,
                    (next - end) / (double)r.rate, silence / (double)r.rate, step,
                    stalled > 0 ? ", the machine stalled the program there" : "");
        if (stalled == 0) {
            EXPECT_LT(silence, 500 * ms) << "track change at " << end / (double)r.rate << " s";
        }
        EXPECT_LE(step, 0.01f) << "track change at " << end / (double)r.rate << " s";
    }

    // The quit: music playing before it, then the output fading to far below that and ending
    // at zero, without a step into the silence.
    const size_t end = WaveRecording::endOfSound(r, 1e-4f);
    ASSERT_GT(end, (size_t)quitAt);
    double playing = WaveRecording::rms(r, (size_t)quitAt - 300 * ms, (size_t)quitAt - 100 * ms);
    double last = WaveRecording::rms(r, end - 3 * ms, end);
    // As at a stop: the step into silence over the last millisecond (the music's own steps
    // before the fade are no click).
    float fadeStep = WaveRecording::largestStep(r, end - ms, r.frames());
    std::printf("quit: music %.1f dBFS before, silent %.3f s later, its last 3 ms %.1f dBFS, step into silence %.4f\n",
                dB(playing), (end - quitAt) / (double)r.rate, dB(last), fadeStep);
    EXPECT_GT(dB(playing), -50.0);
    EXPECT_LT(dB(last) - dB(playing), -12.0);
    EXPECT_LT(r.at(r.frames() - 1), 0.01f);
    EXPECT_LE(fadeStep, 0.01f);

    float peak = 0;
    for (size_t i = 0; i < r.frames(); ++i)
        peak = std::max(peak, r.at(i));
    std::printf("peak of the whole output %.3f\n", peak);
    EXPECT_LT(peak, 1.0f);
}
