// Key watchers: auto-repeat timing, the one-frame release edge, the Escape watcher shared by
// every screen, and the text-entry table.
#include "FB_KeyState.h"

#include <gtest/gtest.h>

#include "FB_EscapeKey.h"
#include "FB_TextKeys.h"
#include "ShellClock.h"
#include "ZInput.h"

namespace {

class KeyTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (int key = 0; key < 256; ++key)
            ZInput::setKeyState(key, false);
        // A press let go before any update read it is latched until frames end.
        ZInput::endFrame();
        ZInput::endFrame();
        FB_EscapeKey::shutdown();
    }
    ShellClock m_clock{20};
};

} // namespace

TEST_F(KeyTest, HeldKeyTriggersOnPressThenRepeatsAfterTheDelay)
{
    FB_KeyState key(Z_KEY_BACKSPACE);
    ZInput::setKeyState(Z_KEY_BACKSPACE, true);
    std::vector<int> triggeredFrames;
    for (int frame = 1; frame <= 45; ++frame) {
        m_clock.frame();
        key.update();
        if (key.isTriggered())
            triggeredFrames.push_back(frame);
    }
    // The summed frame deltas first exceed 0.7 s in frame 35; the repeat timer must then exceed
    // 0.05 s, which takes three frames of 0.02 s: the third frame above 0.7 s and every third
    // frame after it.
    EXPECT_EQ((std::vector<int>{1, 37, 40, 43}), triggeredFrames);

    // Releasing stops the repeat and starts the next press from scratch.
    ZInput::setKeyState(Z_KEY_BACKSPACE, false);
    m_clock.frame();
    key.update();
    EXPECT_FALSE(key.isTriggered());
    ZInput::setKeyState(Z_KEY_BACKSPACE, true);
    int triggers = 0;
    for (int frame = 0; frame < 30; ++frame) {
        m_clock.frame();
        key.update();
        triggers += key.isTriggered();
    }
    EXPECT_EQ(1, triggers);
}

TEST_F(KeyTest, ReleaseEdgeLastsOneFrameAndGoesToTheFirstAsker)
{
    FB_KeyState key(Z_KEY_SPACE);
    ZInput::setKeyState(Z_KEY_SPACE, true);
    m_clock.frame();
    key.update();
    EXPECT_TRUE(key.isDown());
    EXPECT_FALSE(key.wasReleased());
    // Asked after the update of the press frame, the press edge is gone already.
    EXPECT_FALSE(key.wasPressed());

    ZInput::setKeyState(Z_KEY_SPACE, false);
    m_clock.frame();
    key.update();
    EXPECT_TRUE(key.wasReleased());
    EXPECT_FALSE(key.wasReleased());

    // Not asked in its frame, the edge is gone in the next.
    ZInput::setKeyState(Z_KEY_SPACE, true);
    m_clock.frame();
    key.update();
    ZInput::setKeyState(Z_KEY_SPACE, false);
    m_clock.frame();
    key.update();
    m_clock.frame();
    key.update();
    EXPECT_FALSE(key.wasReleased());
}

TEST_F(KeyTest, KeyDownAndUpBetweenUpdatesCountsOnce)
{
    FB_KeyState key(Z_KEY_A);
    ZInput::setKeyState(Z_KEY_A, true);
    ZInput::setKeyState(Z_KEY_A, false);
    m_clock.frame();
    key.update();
    EXPECT_TRUE(key.isTriggered());
    EXPECT_FALSE(key.wasReleased());
    // The window's flip ends the frame: the release shows in the next one, once.
    ZInput::endFrame();
    m_clock.frame();
    key.update();
    EXPECT_FALSE(key.isTriggered());
    EXPECT_TRUE(key.wasReleased());
    ZInput::endFrame();
    m_clock.frame();
    key.update();
    EXPECT_FALSE(key.isTriggered());
    EXPECT_FALSE(key.wasReleased());
}

TEST_F(KeyTest, EscapeReleaseGoesToTheFirstScreenThatAsks)
{
    EXPECT_FALSE(FB_EscapeKey::wasReleased()); // before init
    FB_EscapeKey::init();
    ZInput::setKeyState(Z_KEY_ESCAPE, true);
    m_clock.frame();
    FB_EscapeKey::update();
    EXPECT_TRUE(FB_EscapeKey::isDown());
    EXPECT_FALSE(FB_EscapeKey::wasReleased());
    ZInput::setKeyState(Z_KEY_ESCAPE, false);
    m_clock.frame();
    FB_EscapeKey::update();
    EXPECT_TRUE(FB_EscapeKey::wasReleased());
    EXPECT_FALSE(FB_EscapeKey::wasReleased());
    FB_EscapeKey::shutdown();
    EXPECT_FALSE(FB_EscapeKey::isDown());
}

TEST_F(KeyTest, TextKeysFollowTheEntryTable)
{
    struct Case {
        std::vector<int> held;
        uint8_t typed;
    } cases[] = {
        {{Z_KEY_K}, 'k'},
        {{Z_KEY_K, Z_KEY_LSHIFT}, 'K'},
        {{Z_KEY_K, Z_KEY_RSHIFT}, 'K'},
        {{Z_KEY_A}, 'a'},
        {{Z_KEY_Z}, 'z'},
        {{Z_KEY_0}, '0'},
        {{Z_KEY_9}, '9'},
        {{Z_KEY_KEYPAD7}, '7'},
        {{Z_KEY_KEYPAD0}, '0'},
        {{Z_KEY_KEYPAD_DECIMAL}, 0},
        {{Z_KEY_PERIOD}, '.'},
        {{Z_KEY_COMMA}, 0},
        {{Z_KEY_SPACE}, ' '},
        {{Z_KEY_BACKSPACE}, 8},
        {{Z_KEY_ESCAPE}, 0},
        {{Z_KEY_TAB}, 0},
        {{Z_KEY_RETURN}, 0},
        {{Z_KEY_F1}, 0},
        {{Z_KEY_LEFT}, 0},
        {{Z_KEY_QUOTE}, 0},
        {{Z_KEY_END}, 0},
        // The lowest key code wins; keys without a character are passed over.
        {{Z_KEY_5, Z_KEY_B, Z_KEY_SPACE}, ' '},
        {{Z_KEY_5, Z_KEY_B}, 'b'},
        {{Z_KEY_RETURN, Z_KEY_7}, '7'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held.front());
        FB_TextKeys keys;
        for (int key : c.held)
            ZInput::setKeyState(key, true);
        m_clock.frame();
        keys.update();
        EXPECT_EQ(c.typed, keys.getTypedChar());
        for (int key : c.held)
            ZInput::setKeyState(key, false);
    }
}

TEST_F(KeyTest, HeldBackspaceTypesAgainAtEachRepeat)
{
    FB_TextKeys keys;
    ZInput::setKeyState(Z_KEY_BACKSPACE, true);
    int typed = 0;
    for (int frame = 1; frame <= 44; ++frame) {
        m_clock.frame();
        keys.update();
        typed += keys.getTypedChar() == 8;
    }
    EXPECT_EQ(4, typed);
    // A held key types once only in its press frame: the next frame types nothing.
    ZInput::setKeyState(Z_KEY_BACKSPACE, false);
    ZInput::setKeyState(Z_KEY_X, true);
    m_clock.frame();
    keys.update();
    EXPECT_EQ('x', keys.getTypedChar());
    m_clock.frame();
    keys.update();
    EXPECT_EQ(0, keys.getTypedChar());
}
