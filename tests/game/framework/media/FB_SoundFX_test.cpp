// Sound effects on openal-soft's null output: the volume and pan of positional effects, the
// choice of copy (free, stolen or dropped), splashes, and groups that cannot play.
#include <cmath>
#include <limits>

#include "FB_GameScreen.h"
#include "FB_MediaFixture.h"
#include "FB_SoundFX.h"
#include "SoundFixtures.h"
#include "ZSound.h"

namespace {

// The files written before init. Names containing ".ogg" receive Ogg data, and the others receive
// a WAV.
const char* const kFiles[] = {
    "caw.wav", "smallexplosion1.ogg", "splashsmall.ogg", "splashbig.ogg", "laugh1.ogg", "laugh2.ogg",
    "laugh3.ogg", "clicks1.ogg", "laser1.wav", "laser2.ogg", "laser3.ogg", "missile.ogg", "squeal1.wav",
    "squeal2.ogg", "squeal3.ogg", "tinyexplosion1.wav", "tinyexplosion2.wav", "tinyexplosion3.wav",
    "largeexplosion1.ogg", "largeexplosion2.ogg", "largeexplosion3.ogg", "electricity.ogg", "chargeup.ogg",
    "throb.wav", "bite.wav", "gear.ogg", "torpedo.ogg", "laserswordhit.wav", "laserswordamb.wav", "bullet.wav",
    "hoop.wav"};

class SoundFXTest : public FB_MediaFixture {
protected:
    void SetUp() override
    {
        FB_MediaFixture::SetUp();
        // Ten seconds of quiet: every copy that starts plays for the whole test.
        static const std::vector<int16_t> quiet(11025 * 10, 0);
        static const std::vector<uint8_t> wav = SoundFixtures::monoWave(quiet, 11025);
        static const std::vector<uint8_t> ogg = SoundFixtures::encodeOgg(quiet, 1, 11025);
        for (const char* f : kFiles) {
            bool isOgg = std::string(f).find(".ogg") != std::string::npos;
            writeFile(std::string("sound/") + f, isOgg ? ogg : wav);
        }
        // An 800 by 600 screen puts the centre, used by the volume and pan cases, at (400, 300).
        setScreenSize(800, 600);
        FB_SoundFX::init();
    }
    void TearDown() override
    {
        FB_SoundFX::shutdown();
        ZSound::releaseAll();
        FB_MediaFixture::TearDown();
    }

    static FB_SoundGroup* group(int32_t id) { return FB_SoundFX::getGroup(id); }

    // The stored volume of each copy, -1 for a copy that is not playing.
    static std::vector<double> playing(int32_t id)
    {
        std::vector<double> out;
        for (int32_t i = 0; i < group(id)->getVoiceCount(); ++i) {
            FB_SoundVoice* v = group(id)->getVoice(i);
            out.push_back(v->isPlaying() ? v->getVolume() : -1);
        }
        return out;
    }
};

TEST_F(SoundFXTest, TheTableHasEveryEffectWithItsCopies)
{
    struct Group {
        int32_t id, voices;
        bool steal;
    } groups[] = {{FB_SFX_CAW, 1, true},           {FB_SFX_SMALL_EXPLOSION, 2, true}, {FB_SFX_LASER1, 2, true},
                  {FB_SFX_SQUEAL, 3, true},        {FB_SFX_TINY_EXPLOSION, 3, true},  {FB_SFX_LARGE_EXPLOSION, 3, true},
                  {FB_SFX_ELECTRICITY, 1, false},  {FB_SFX_CHARGEUP, 1, false},       {FB_SFX_GEAR, 1, false},
                  {FB_SFX_TORPEDO, 2, true},       {FB_SFX_LASERSWORD_AMBIENT, 1, false}, {FB_SFX_HOOP, 1, true}};
    for (const Group& g : groups) {
        ASSERT_NE(nullptr, group(g.id)) << g.id;
        EXPECT_EQ(g.voices, group(g.id)->getVoiceCount()) << g.id;
        EXPECT_EQ(g.steal, group(g.id)->canSteal()) << g.id;
    }
    // The total across all FB_SFX_COUNT groups, not just the groups listed above, must be 36.
    int32_t voices = 0;
    for (int32_t id = 0; id < FB_SFX_COUNT; ++id)
        voices += group(id)->getVoiceCount();
    EXPECT_EQ(36, voices);
    // Every file loaded: each copy plays.
    for (int32_t id = 0; id < FB_SFX_COUNT; ++id) {
        for (int32_t i = 0; i < group(id)->getVoiceCount(); ++i) {
            // Each copy is started directly, so a copy without a loaded file would show up as not
            // playing.
            group(id)->getVoice(i)->play(0.5, 0);
            EXPECT_TRUE(group(id)->getVoice(i)->isPlaying()) << id << " copy " << i;
        }
    }
    EXPECT_EQ(nullptr, FB_SoundFX::getGroup(-1));
    EXPECT_EQ(nullptr, FB_SoundFX::getGroup(FB_SFX_COUNT));
}

// The cases fit a linear fall-off that reaches 0 at 1000 pixels. At (700, 700) the distance is
// 500, so 0.8 × 0.5 gives 0.4; at (1400, 300) it is 1000, giving 0. A volume of 2 caps at 1. NaN,
// infinite positions and negative volumes give 0.
TEST_F(SoundFXTest, VolumeAndPanFallOffFromTheScreenCentre)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    // The camera stands at the world origin: the centre is (400, 300).
    struct Case {
        double x, y, volume, expected;
    } volumes[] = {
        {400, 300, 0.8, 0.8},  {700, 700, 0.8, 0.4}, {400, 800, 1, 0.5},  {1400, 300, 1, 0},
        {400, 300, 2, 1},      {-9e307, 0, 1, 0},    {inf, 300, 1, 0},    {inf, 300, 0, 0},
        {nan, 300, 1, 0},      {400, 300, nan, 0},   {400, 300, -1, 0},
    };
    for (const Case& c : volumes)
        EXPECT_NEAR(c.expected, soundVolumeAt(c.x, c.y, c.volume), 1e-12) << c.x << "," << c.y << " " << c.volume;
    struct Pan {
        double x, expected;
    } pans[] = {{400, 0}, {600, 0.5}, {800, 1}, {5000, 1}, {300, -0.25}, {0, -1}, {-inf, -1}, {nan, 0}};
    for (const Pan& p : pans)
        EXPECT_DOUBLE_EQ(p.expected, soundPanAt(p.x)) << p.x;

    // The engine gets whole percentages, truncated and kept to 0..100.
    struct Percent {
        double volume;
        int64_t expected;
    } percents[] = {{0.8, 80}, {0.999, 99}, {1, 100}, {0, 0}, {0.004, 0}, {1.5, 100}, {-0.5, 0}, {nan, 0},
                    {inf, 100}, {-inf, 0}, {1e300, 100}};
    for (const Percent& p : percents)
        EXPECT_EQ(p.expected, FB_SoundVoice::engineVolume(p.volume)) << p.volume;
}

TEST_F(SoundFXTest, PlaySoundAtUsesTheVolumeAndPanOfThePoint)
{
    // The point is 200 pixels right of the centre: 0.8 × 0.8 gives volume 0.64, and 200 / 400
    // gives pan 0.5.
    playSoundAt(FB_SFX_CAW, 600, 300, 0.8);
    FB_SoundVoice* caw = group(FB_SFX_CAW)->getVoice(0);
    EXPECT_TRUE(caw->isPlaying());
    EXPECT_NEAR(0.64, caw->getVolume(), 1e-12);
    EXPECT_DOUBLE_EQ(0.5, caw->getPan());

    // From 1000 pixels away the sound plays silently but still takes a copy.
    playSoundAt(FB_SFX_BITE, 400, 1300, 1);
    EXPECT_EQ((std::vector<double>{0}), playing(FB_SFX_BITE));

    // A sound following its source changes every copy without starting any.
    updateSoundAt(FB_SFX_LASER2, 0, 300, 1);
    EXPECT_EQ((std::vector<double>{-1, -1}), playing(FB_SFX_LASER2));
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(0.6, group(FB_SFX_LASER2)->getVoice(i)->getVolume(), 1e-12);
        EXPECT_EQ(-1, group(FB_SFX_LASER2)->getVoice(i)->getPan());
    }

    playSound(FB_SFX_CHARGEUP, 0.7, -0.5);
    EXPECT_EQ((std::vector<double>{0.7}), playing(FB_SFX_CHARGEUP));
    EXPECT_EQ(-0.5, group(FB_SFX_CHARGEUP)->getVoice(0)->getPan());
    stopChargeUpSound();
    EXPECT_EQ((std::vector<double>{-1}), playing(FB_SFX_CHARGEUP));
    // Two plays fill both torpedo copies; stopSound must silence every one of them.
    playSound(FB_SFX_TORPEDO, 1, 0);
    playSound(FB_SFX_TORPEDO, 1, 0);
    stopSound(FB_SFX_TORPEDO);
    EXPECT_EQ((std::vector<double>{-1, -1}), playing(FB_SFX_TORPEDO));
}

TEST_F(SoundFXTest, ABusyGroupStealsItsQuietestCopyOnlyForALouderSound)
{
    struct Case {
        const char* what;
        int32_t id;
        std::vector<double> busy;     // volumes the copies play at, in copy order
        double newVolume;
        std::vector<double> expected; // the copies' volumes afterwards
        int32_t restarted;            // the copy that took the new sound, -1 for none
    } cases[] = {
        {"quieter laser dropped", FB_SFX_LASER1, {0.5, 0.5}, 0.3, {0.5, 0.5}, -1},
        {"louder laser restarts the first copy", FB_SFX_LASER1, {0.5, 0.5}, 0.6, {0.6, 0.5}, 0},
        {"as loud restarts", FB_SFX_LASER1, {0.7, 0.4}, 0.4, {0.7, 0.4}, 1},
        {"squeal restarts the quietest variant", FB_SFX_SQUEAL, {0.9, 0.2, 0.5}, 0.3, {0.9, 0.3, 0.5}, 1},
        {"quieter squeal dropped", FB_SFX_SQUEAL, {0.9, 0.2, 0.5}, 0.1, {0.9, 0.2, 0.5}, -1},
        {"no stealing from electricity", FB_SFX_ELECTRICITY, {0.1}, 1.0, {0.1}, -1},
    };
    // Busy copies all use pan 0 and the new sound uses pan 0.25, so the pan shows which copy, if
    // any, was restarted. In the "as loud" case, 0.4 ties the quietest copy and still takes it.
    for (const Case& c : cases) {
        FB_SoundGroup* g = group(c.id);
        g->stop();
        for (size_t i = 0; i < c.busy.size(); ++i)
            g->getVoice(static_cast<int32_t>(i))->play(c.busy[i], 0);
        g->play(c.newVolume, 0.25);
        EXPECT_EQ(c.expected, playing(c.id)) << c.what;
        for (int32_t i = 0; i < g->getVoiceCount(); ++i)
            EXPECT_EQ(i == c.restarted ? 0.25 : 0.0, g->getVoice(i)->getPan()) << c.what << " copy " << i;
    }

    // A free copy is always taken first.
    FB_SoundGroup* squeal = group(FB_SFX_SQUEAL);
    squeal->stop();
    squeal->getVoice(0)->play(0.9, 0);
    squeal->getVoice(2)->play(0.9, 0);
    // Copy 1 is free, so it takes the sound even though 0.05 is quieter than both busy copies.
    squeal->play(0.05, 0);
    EXPECT_EQ((std::vector<double>{0.9, 0.05, 0.9}), playing(FB_SFX_SQUEAL));
}

TEST_F(SoundFXTest, VariantsAreChosenAtRandom)
{
    // A fixed seed keeps the variant choices the same on every run.
    std::srand(7);
    FB_SoundGroup* g = group(FB_SFX_TINY_EXPLOSION);
    std::vector<int> chosen(3, 0);
    for (int i = 0; i < 30; ++i) {
        g->stop();
        g->play(1, 0);
        for (int32_t v = 0; v < 3; ++v)
            chosen[static_cast<size_t>(v)] += g->getVoice(v)->isPlaying() ? 1 : 0;
    }
    for (int v = 0; v < 3; ++v)
        EXPECT_GT(chosen[static_cast<size_t>(v)], 0) << v;
    // Each play starts exactly one of the three copies, so the counts add up to 30.
    EXPECT_EQ(30, chosen[0] + chosen[1] + chosen[2]);
}

// The cases fit volume = |vy| × size / 20000, halved for upward speed and capped at 1. 500 × 20
// gives 0.5, and 300 × 40 halved gives 0.3. Below 0.1 nothing plays. The point is the screen
// centre, so distance does not lower the volume.
TEST_F(SoundFXTest, SplashesDependOnSpeedAndSize)
{
    struct Case {
        double vy, size;
        int32_t id;       // the effect that plays, -1 for none
        double volume;
    } cases[] = {
        {50, 20, -1, 0},                      // 0.05: silent
        {99, 20, -1, 0},                      // just below 0.1
        {500, 20, FB_SFX_SPLASH_SMALL, 0.5},
        {500, 33, FB_SFX_SPLASH_BIG, 1.0},
        {-300, 40, FB_SFX_SPLASH_BIG, 0.3},   // leaving the water: half the speed counts
        {5000, 10, FB_SFX_SPLASH_SMALL, 1.0},
        {std::nan(""), 40, -1, 0},
    };
    for (const Case& c : cases) {
        group(FB_SFX_SPLASH_SMALL)->stop();
        group(FB_SFX_SPLASH_BIG)->stop();
        playSplashSound(400, 300, 123, c.vy, c.size);
        for (int32_t id : {int32_t(FB_SFX_SPLASH_SMALL), int32_t(FB_SFX_SPLASH_BIG)}) {
            double loudest = -1;
            for (double v : playing(id))
                loudest = std::max(loudest, v);
            if (id == c.id)
                EXPECT_NEAR(c.volume, loudest, 1e-12) << c.vy << " " << c.size;
            else
                EXPECT_EQ(-1, loudest) << c.vy << " " << c.size;
        }
    }
}

TEST_F(SoundFXTest, GroupsThatCannotPlayAreSafe)
{
    // A group with no copies: no free copy to find and none to steal, and every call must still
    // return normally.
    FB_SoundGroup empty(true);
    EXPECT_EQ(nullptr, empty.findFreeVoice());
    EXPECT_EQ(nullptr, empty.pickVoiceToSteal());
    empty.play(1, 0);
    empty.stop();
    empty.setVolume(0.5);
    // Zero copies requested, so nothing is loaded even though the file exists.
    FB_SoundGroup none("caw.wav", 0, false);
    none.play(1, 0);
    EXPECT_EQ(0, none.getVoiceCount());

    // A missing file leaves silent copies that never count as playing.
    FB_SoundGroup missing("nothere.wav", 2, true);
    missing.play(1, 0);
    missing.play(1, 0);
    EXPECT_FALSE(missing.getVoice(0)->isPlaying());
    EXPECT_FALSE(missing.getVoice(1)->isPlaying());

    // A released copy stays silent.
    FB_SoundVoice voice("caw.wav");
    voice.release();
    voice.play(1, 0);
    voice.stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(1, voice.getVolume());

    // Unknown ids, and every effect after shutdown, play nothing.
    for (int32_t id : {int32_t(-1), int32_t(FB_SFX_COUNT), int32_t(1000)}) {
        playSound(id, 1, 0);
        playSoundAt(id, 0, 0, 1);
        updateSoundAt(id, 0, 0, 1);
        stopSound(id);
    }
    // After shutdown getGroup returns null, and each call below must still return normally.
    FB_SoundFX::shutdown();
    playSound(FB_SFX_CAW, 1, 0);
    playSplashSound(400, 300, 0, 1000, 40);
    stopChargeUpSound();
    EXPECT_EQ(nullptr, FB_SoundFX::getGroup(FB_SFX_CAW));
}

} // namespace
