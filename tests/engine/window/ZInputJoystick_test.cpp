// Joysticks through SDL's virtual joysticks under the offscreen video driver: slots, reads of
// axes and buttons, the calibration rule, arrivals and departures through the window's event
// pump, and the neutral answers for everything that is not an open, attached joystick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "ZHidDevice.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ZWindowGL.h"

namespace {

int attach(SDL_JoystickType type, int axes, int buttons, int hats, const char* name)
{
    SDL_VirtualJoystickDesc desc;
    std::memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = static_cast<Uint16>(hats);
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

size_t countLines(const std::string& text, const std::string& line)
{
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

class Joysticks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLog::reset();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        for (SDL_Joystick* handle : m_handles)
            SDL_JoystickClose(handle);
        ZInput::releaseJoysticks();
        while (SDL_NumJoysticks() > 0)
            SDL_JoystickDetachVirtual(0);
        SDL_Quit();
        ZLog::reset();
    }
    // The test's own handle on SDL's device, to move its axes and buttons.
    SDL_Joystick* handle(int deviceIndex)
    {
        SDL_Joystick* h = SDL_JoystickOpen(deviceIndex);
        m_handles.push_back(h);
        return h;
    }
    std::vector<SDL_Joystick*> m_handles;
};

// First in this program: the module has not searched yet.
TEST_F(Joysticks, WithoutDevicesNothingOpensAndTheSearchRunsOnce)
{
    EXPECT_FALSE(ZInput::openJoystick(0));
    EXPECT_FALSE(ZInput::openJoystick(0));
    EXPECT_FALSE(ZInput::openJoystick(-1));
    EXPECT_FALSE(ZInput::openJoystick(static_cast<int8_t>(200)));
    EXPECT_EQ(countLines(ZLog::getMemoryText(), "Input: joysticks initialized, 0 devices detected"), 1u);
    EXPECT_EQ(ZInput::getJoystickAxisX(0, false), 32767);
    EXPECT_STREQ(ZInput::getJoystickName(0), "none");
}

TEST_F(Joysticks, AxesButtonsAndHatsOfAPlainJoystick)
{
    // Seven axes give the module a second stick (axes 5 and 6), 34 buttons reach past the 32 the
    // module reads, and one hat is set to check that it does not move the stick.
    int index = attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 7, 34, 1, "Stick");
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* h = handle(index);
    ZInput::initJoysticks();
    ASSERT_TRUE(ZInput::openJoystick(0));
    EXPECT_STREQ(ZInput::getJoystickName(0), "Stick");
    EXPECT_FALSE(ZInput::openJoystick(1));

    SDL_JoystickSetVirtualAxis(h, 0, -32768);  // X full left
    SDL_JoystickSetVirtualAxis(h, 1, 32767);   // Y full down
    SDL_JoystickSetVirtualAxis(h, 5, 0);       // Rz: the second stick's X
    SDL_JoystickSetVirtualAxis(h, 6, 32767);   // slider: the second stick's Y
    SDL_JoystickSetVirtualButton(h, 0, 1);
    SDL_JoystickSetVirtualButton(h, 31, 1);
    SDL_JoystickSetVirtualButton(h, 32, 1);
    SDL_JoystickSetVirtualHat(h, 0, SDL_HAT_UP);
    // The virtual values set above become readable through the joystick API only after this
    // update.
    SDL_JoystickUpdate();
    EXPECT_TRUE(ZInput::isJoystickLeft(0));
    EXPECT_FALSE(ZInput::isJoystickRight(0));
    EXPECT_TRUE(ZInput::isJoystickDown(0));
    EXPECT_FALSE(ZInput::isJoystickUp(0));
    // Raw values shift by 32768 into 0..65535: -32768 gives 0, 32767 gives 65535, and the second
    // stick's X at 0 gives 32768.
    EXPECT_EQ(ZInput::getJoystickAxisX(0, false), 0);
    EXPECT_EQ(ZInput::getJoystickAxisY(0, false), 65535);
    EXPECT_EQ(ZInput::getJoystickAxisX(0, true), 32768);
    EXPECT_EQ(ZInput::getJoystickAxisY(0, true), 65535);
    EXPECT_EQ(ZInput::getJoystickAxisMax(), 65535);
    struct ButtonCase {
        int32_t button;
        bool down;
    };
    // Button 32 is held on the device yet reads up, like -1 and 1000, so only buttons 0 through 31
    // answer.
    const ButtonCase buttons[] = {{0, true}, {1, false}, {31, true}, {32, false}, {-1, false}, {1000, false}};
    for (const ButtonCase& c : buttons)
        EXPECT_EQ(ZInput::isJoystickButtonDown(0, c.button), c.down) << "button " << c.button;

    // A closed joystick answers neutral values.
    ZInput::closeJoystick(0);
    EXPECT_FALSE(ZInput::isJoystickButtonDown(0, 0));
    EXPECT_EQ(ZInput::getJoystickAxisX(0, false), 32767);
    EXPECT_STREQ(ZInput::getJoystickName(0), "none");
}

TEST_F(Joysticks, TheElementTreeCountsHatsApartFromAxes)
{
    // The same seven SDL axes as above, with two hats, to show how the element tree classifies
    // them.
    int index = attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 7, 4, 2, "Tree");
    ASSERT_GE(index, 0);
    ZHidDevice* d = ZHid::open(index);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->usage, Z_HID_USAGE_JOYSTICK);
    // Of the seven axes, one is counted as a slider and six as plain axes, while the two hats keep
    // their own count.
    EXPECT_EQ(d->axes, 6);
    EXPECT_EQ(d->sliders, 1);
    EXPECT_EQ(d->hats, 2);
    EXPECT_EQ(d->buttons, 4);
    // Buttons sit inside the top collection, after the axes nested before them.
    int64_t counter = 0;
    // The last argument picks the match by zero-based order, so 2 asks for the third button, whose
    // usage is 3 because button usages here start at 1; the counter is reset before each search.
    ZHidElement* third = ZHid::findElement(d->tree, Z_HID_PAGE_BUTTON, -1, &counter, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->usage, 3);
    EXPECT_EQ(third->depth, 1);
    counter = 0;
    // Index 4 would be a fifth button, and the device has only four.
    EXPECT_EQ(ZHid::findElement(d->tree, Z_HID_PAGE_BUTTON, -1, &counter, 4), nullptr);
    ZHid::close(d);
}

TEST_F(Joysticks, TheSecondStickOfAGamePadIsItsRightStick)
{
    // A game-controller type with the full controller axis and button counts is what lets SDL map
    // it, when it can, as a game controller.
    int index = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0, "Pad");
    ASSERT_GE(index, 0);
    if (!SDL_IsGameController(index))
        GTEST_SKIP() << "this SDL gives virtual pads no controller mapping";
    SDL_Joystick* h = handle(index);
    ZInput::initJoysticks();
    ASSERT_TRUE(ZInput::openJoystick(0));
    SDL_JoystickSetVirtualAxis(h, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualAxis(h, SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    SDL_JoystickSetVirtualButton(h, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();
    // The right stick is read as the second stick: 32767 on its X gives 65535 and -32768 on its Y
    // gives 0, while the untouched left X stays at 32768.
    EXPECT_EQ(ZInput::getJoystickAxisX(0, true), 65535);
    EXPECT_EQ(ZInput::getJoystickAxisY(0, true), 0);
    EXPECT_EQ(ZInput::getJoystickAxisX(0, false), 32768);
    // Controller button A is read as button 0.
    EXPECT_TRUE(ZInput::isJoystickButtonDown(0, 0));
    EXPECT_FALSE(ZInput::isJoystickButtonDown(0, 1));
}

TEST_F(Joysticks, SlotsFollowArrivalsAndDeparturesThroughTheEventPump)
{
    ASSERT_GE(attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0, "First"), 0);
    ASSERT_GE(attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0, "Second"), 0);
    ZWindowGL window{false};
    ZInput::initJoysticks();
    // SDL repeats the devices present at start-up as arrivals: no duplicate slots.
    window.processEvents();
    ASSERT_TRUE(ZInput::openJoystick(0));
    ASSERT_TRUE(ZInput::openJoystick(1));
    EXPECT_FALSE(ZInput::openJoystick(2));
    EXPECT_STREQ(ZInput::getJoystickName(0), "First");

    // Detaching reaches the module only as a removal event, which the next pump delivers.
    ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0);
    window.processEvents();
    // Slot 0 goes neutral while "Second" stays in slot 1, so slots do not shift down when a device
    // leaves.
    EXPECT_STREQ(ZInput::getJoystickName(0), "none");
    EXPECT_FALSE(ZInput::isJoystickButtonDown(0, 0));
    EXPECT_EQ(ZInput::getJoystickAxisY(0, false), 32767);
    EXPECT_STREQ(ZInput::getJoystickName(1), "Second");

    // The new device takes the freed slot 0; the module was never told to open it again.
    ASSERT_GE(attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0, "Back"), 0);
    window.processEvents();
    EXPECT_STREQ(ZInput::getJoystickName(0), "Back") << "the open flag stayed with the slot";
    std::string log = ZLog::getMemoryText();
    // Two installs are counted, one from initJoysticks and one for "Back", so the repeated
    // start-up arrivals logged nothing for slot 0.
    EXPECT_EQ(countLines(log, "Input: joystick 0 installed"), 2u) << log;
    EXPECT_EQ(countLines(log, "Input: joystick 0 removed"), 1u);
}

TEST_F(Joysticks, ASeventeenthJoystickIsIgnored)
{
    // Seventeen devices against sixteen slots: slot 15 is the last one that opens, and the log
    // counts 16.
    for (int i = 0; i < 17; ++i)
        ASSERT_GE(attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 1, 0, "Many"), 0);
    ZInput::initJoysticks();
    EXPECT_TRUE(ZInput::openJoystick(15));
    EXPECT_FALSE(ZInput::openJoystick(16));
    EXPECT_NE(std::string(ZLog::getMemoryText()).find("Input: joysticks initialized, 16 devices detected"),
              std::string::npos);
}

TEST_F(Joysticks, WaitingForAReleaseEndsWithoutAWindow)
{
    int index = attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 1, 0, "Held");
    ASSERT_GE(index, 0);
    SDL_Joystick* h = handle(index);
    ZInput::initJoysticks();
    ASSERT_TRUE(ZInput::openJoystick(0));
    SDL_JoystickSetVirtualButton(h, 0, 1);
    SDL_JoystickUpdate();
    ASSERT_TRUE(ZInput::isJoystickButtonDown(0, 0));
    // The test passes only if this call returns and does not hang while the button stays held.
    ZInput::waitForJoystickButtonRelease(0, 0);  // returns: no window to pump
    SUCCEED();
}

TEST(JoystickRules, CalibrationScalesByTheRangeActuallyCovered)
{
    ZHidElement e;
    e.minimum = 0;
    e.maximum = 255;
    // Observed bounds start inverted, so the first value read sets both of them.
    e.observedMinimum = 255;
    e.observedMaximum = 0;
    struct Step {
        int64_t value;
        int64_t expected;
    };
    // 100..160 covers less than 60 % of 0..255: the declared range scales; once 0..200 is
    // covered (more than 153), it scales, so 200 reads the top.
    const Step steps[] = {{100, 25700}, {160, 41120}, {0, 0}, {200, 65535}, {100, 32767}};
    for (const Step& s : steps)
        EXPECT_EQ(ZHid::scale(&e, s.value, 0, 65535), s.expected) << s.value;
    ZHidElement flat;
    EXPECT_EQ(ZHid::scale(&flat, 0, 0, 65535), 0) << "a declared span of 0 answers the value";
}

TEST(JoystickRules, TextsAreCutAtACharacterBoundary)
{
    struct Case {
        std::string text;
        size_t expectedLength;
    };
    std::string twoByte;
    for (int i = 0; i < 200; ++i)
        twoByte += "\xc3\xa9";  // é
    // The cases imply at most 255 text bytes plus the terminator: 400 bytes of two-byte characters
    // stop at 254 to avoid splitting a pair, one extra leading byte shifts the cut to 255, and the
    // 9-byte euro text fits whole.
    const Case cases[] = {
        {std::string(300, 'a'), 255},
        {twoByte, 254},
        {"a" + twoByte, 255},
        {"short \xe2\x82\xac", 9},
    };
    for (const Case& c : cases) {
        char out[ZHidDevice::TEXT_SIZE];
        ZHid::copyText(out, sizeof out, c.text.c_str());
        EXPECT_EQ(std::strlen(out), c.expectedLength);
        EXPECT_EQ(std::string(out), c.text.substr(0, c.expectedLength));
    }
    char out[8];
    // A null source still leaves a terminated, empty string.
    ZHid::copyText(out, sizeof out, nullptr);
    EXPECT_STREQ(out, "");
}

}  // namespace
