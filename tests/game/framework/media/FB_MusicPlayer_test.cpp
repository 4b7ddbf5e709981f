// The music player on openal-soft's null output: which files are tracks, starting and the
// silence watchdog, the choice of the next track, and tracks that cannot play.
#include <chrono>
#include <thread>

#include "FB_MediaFixture.h"
#include "FB_MusicPlayer.h"
#include "FB_Options.h"
#include "SoundFixtures.h"
#include "ZResource.h"
#include "ZSound.h"

namespace {

class MusicPlayerTest : public FB_MediaFixture {
protected:
    void SetUp() override
    {
        FB_MediaFixture::SetUp();
        FB_Options::setMusicVolume(0.5);
    }
    void TearDown() override
    {
        FB_MusicPlayer::shutdown();
        ZSound::releaseAll();
        FB_Options::resetDefaults();
        FB_MediaFixture::TearDown();
    }

    // An Ogg Vorbis track of quiet lasting the given seconds.
    void writeTrack(const std::string& name, double seconds)
    {
        std::vector<int16_t> quiet(static_cast<size_t>(11025 * seconds), 0);
        writeFile("music/" + name, SoundFixtures::encodeOgg(quiet, 1, 11025));
    }

    // Frames of 50 ms at the given music volume.
    void frames(int count, double volume)
    {
        FB_Options::setMusicVolume(volume);
        for (int i = 0; i < count; ++i) {
            clock.frame(50);
            FB_MusicPlayer::update();
        }
    }

    static int countLines(const std::string& text)
    {
        int n = 0;
        for (size_t at = log().find(text); at != std::string::npos; at = log().find(text, at + 1))
            ++n;
        return n;
    }

    FB_TestFrameClock clock;
};

TEST_F(MusicPlayerTest, OnlyOggFilesWithANameAreTracks)
{
    struct Case {
        const char* name;
        bool track;
    } cases[] = {{"theme.ogg", true}, {"theme.OGG", false}, {"notes.txt", false}, {".ogg", false},
                 {"ogg", false},      {"a.ogg.txt", false}, {"x.ogg", true},      {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.track, FB_MusicPlayer::isMusicFile(c.name)) << c.name;

    writeTrack("theme.ogg", 0.5);
    for (const char* other : {"theme.OGG", "notes.txt", ".ogg"})
        writeFile(std::string("music/") + other);
    FB_MusicPlayer::init();
    ASSERT_EQ(1, FB_MusicPlayer::getTrackCount());
    EXPECT_EQ("theme.ogg", FB_MusicPlayer::getTrackName(0));
    EXPECT_EQ(0, FB_MusicPlayer::getCurrentTrack());
    EXPECT_FALSE(FB_MusicPlayer::isPlaying()); // loaded, not started
}

TEST_F(MusicPlayerTest, AnEmptyOrMissingFolderPlaysNothing)
{
    rmdir(dataFile("music").c_str());
    FB_MusicPlayer::init();
    EXPECT_EQ(0, FB_MusicPlayer::getTrackCount());
    EXPECT_EQ(-1, FB_MusicPlayer::getCurrentTrack());
    FB_MusicPlayer::play();
    FB_MusicPlayer::playNextTrack();
    frames(3, 1);
    EXPECT_FALSE(FB_MusicPlayer::isPlaying());
    EXPECT_EQ(-1, FB_MusicPlayer::getCurrentTrack());
}

TEST_F(MusicPlayerTest, SilenceDelaysTheStartAndALongSilenceStopsWatching)
{
    writeTrack("long.ogg", 10);
    FB_MusicPlayer::init();

    // Silent when the menu asks: nothing starts until the volume rises above 0.01.
    for (double silent : {0.0, 0.01}) {
        FB_Options::setMusicVolume(silent);
        FB_MusicPlayer::play();
        EXPECT_FALSE(FB_MusicPlayer::isPlaying()) << silent;
        frames(2, silent);
        EXPECT_FALSE(FB_MusicPlayer::isPlaying()) << silent;
    }
    frames(1, 0.02);
    EXPECT_TRUE(FB_MusicPlayer::isPlaying());

    // Three seconds of silence: the track plays on.
    frames(60, 0);
    EXPECT_TRUE(FB_MusicPlayer::isPlaying());
    frames(1, 0.5);
    EXPECT_TRUE(FB_MusicPlayer::isPlaying());

    // Six seconds: the player stops watching after five and starts again once audible.
    frames(99, 0);
    EXPECT_TRUE(FB_MusicPlayer::isPlaying());
    frames(21, 0);
    EXPECT_FALSE(FB_MusicPlayer::isPlaying());
    frames(1, 0.5);
    EXPECT_TRUE(FB_MusicPlayer::isPlaying());
    // A second play while it plays changes nothing.
    FB_MusicPlayer::play();
    EXPECT_TRUE(FB_MusicPlayer::isPlaying());
    EXPECT_EQ(0, FB_MusicPlayer::getCurrentTrack());
}

TEST_F(MusicPlayerTest, AnEndedTrackIsFollowedByAnother)
{
    writeTrack("a.ogg", 0.2);
    writeTrack("b.ogg", 0.2);
    std::srand(3);
    FB_MusicPlayer::init();
    FB_MusicPlayer::play();
    ASSERT_TRUE(FB_MusicPlayer::isPlaying());
    int32_t first = FB_MusicPlayer::getCurrentTrack();
    // The null output plays in real time; wait for the short track to end.
    for (int i = 0; i < 500 && FB_MusicPlayer::getCurrentTrack() == first; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frames(1, 0.5);
    }
    EXPECT_EQ(1 - first, FB_MusicPlayer::getCurrentTrack());
    EXPECT_TRUE(FB_MusicPlayer::isPlaying());
}

// A track ends when the device has played it, which no frame count fixes: choosing the next one
// must leave the game's random sequence where it was, or a replay diverges with the wall clock.
TEST_F(MusicPlayerTest, ChoosingTheNextTrackLeavesTheGamesRandomSequenceAlone)
{
    writeTrack("a.ogg", 5.0);
    writeTrack("b.ogg", 5.0);
    writeTrack("c.ogg", 5.0);
    std::srand(11);
    FB_MusicPlayer::init();
    const int expected = std::rand();
    std::srand(11);
    FB_MusicPlayer::init();
    for (int i = 0; i < 5; ++i)
        FB_MusicPlayer::playNextTrack();
    EXPECT_EQ(expected, std::rand());
}

TEST_F(MusicPlayerTest, ASingleTrackStartsAgainWhenItEnds)
{
    writeTrack("only.ogg", 0.2);
    ZResourceManager::setLogging(true);
    FB_MusicPlayer::init();
    FB_MusicPlayer::play();
    ASSERT_TRUE(FB_MusicPlayer::isPlaying());
    // Each load of the track opens its file once.
    const std::string opened = "opened '" + dataFile("music/only.ogg") + "'";
    ASSERT_EQ(1, countLines(opened));
    for (int i = 0; i < 500 && countLines(opened) == 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frames(1, 0.5);
    }
    ZResourceManager::setLogging(false);
    EXPECT_EQ(2, countLines(opened));
    EXPECT_EQ(0, FB_MusicPlayer::getCurrentTrack());
    EXPECT_TRUE(FB_MusicPlayer::isPlaying());
}

TEST_F(MusicPlayerTest, TracksThatNeverStartAreNotReloadedEveryFrame)
{
    // Unreadable tracks behave as a machine without a sound device: nothing ever plays.
    for (const char* name : {"bad1.ogg", "bad2.ogg", "bad3.ogg"})
        writeFile(std::string("music/") + name, {'n', 'o', 't', ' ', 'o', 'g', 'g'});
    FB_MusicPlayer::init();
    ZLog::reset();
    FB_MusicPlayer::play();
    frames(100, 0.5);
    EXPECT_FALSE(FB_MusicPlayer::isPlaying());
    EXPECT_EQ(1, countLines("no music track could be played"));
    // Three failed starts, one per track: play starts the track loaded at init, the next two
    // load a file each; then nothing more is read.
    EXPECT_EQ(2, countLines("Sound: bad Ogg Vorbis data"));

    // The next request tries again, as often.
    FB_MusicPlayer::play();
    frames(100, 0.5);
    EXPECT_EQ(2, countLines("no music track could be played"));
    EXPECT_EQ(4, countLines("Sound: bad Ogg Vorbis data"));
}

} // namespace
