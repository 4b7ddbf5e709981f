// The scroll controller driven like its owner drives it: a fake mouse fed to dragBegin /
// dragMove / endDrag, one update per frame, and a fixed 10 ms clock.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "FB_GameScreen.h"
#include "FB_ScrollController.h"
#include "game/framework/shell/ShellClock.h"

namespace {

// Sentinel for "no check": because of it, an expected scroll equal to INT_MIN can never be
// asserted.
const int32_t ANY = INT_MIN;

// One frame of the script: the mouse button and position (held for `frames` frames), then the
// scroll expected after the last of them (ANY skips the check).
struct Frame {
    bool down;
    int32_t x, y;
    // Brace lists fill these fields in order, so a fourth value is an expected scrollX and not a
    // frame count: {true, 669, 300, 1} expects scroll 1.
    int32_t scrollX = ANY, scrollY = ANY;
    int32_t frames = 1;
};

struct Point {
    int32_t x, y;
};

struct Script {
    const char* name;
    int32_t contentWidth, contentHeight;
    int32_t startScrollX;
    std::vector<Point> snapPoints;
    std::vector<Frame> frames;
    int32_t finalPoint = ANY; // the snap point the view belongs to at the end
};

// Reads the controller's motion state.
class ProbeController : public ScrollController {
public:
    // Exposes the protected motion fields, so the fling test can watch the speed fall to exactly
    // zero rather than read the rounded scroll.
    double getPositionX() const { return positionX; }
    double getVelocityX() const { return velocityX; }
};

// The owner's side: turns the fake mouse into drag calls.
class FakeMouseOwner {
public:
    explicit FakeMouseOwner(ScrollController& controller) : controller(controller) {}
    void frame(ShellClock& clock, bool down, int32_t x, int32_t y)
    {
        // The clock ticks first, so the update below runs on this frame's time.
        clock.frame();
        // Only button edges and held frames reach the controller: a press starts a drag, a held
        // button moves it, a release ends it, and an idle button sends nothing, so its x and y are
        // ignored.
        if (down && !wasDown)
            controller.dragBegin(x, y);
        else if (down)
            controller.dragMove(x, y);
        else if (wasDown)
            controller.endDrag();
        wasDown = down;
        // update runs on every frame, idle ones included, which lets springs and glides play out
        // after a release.
        controller.update();
    }

private:
    ScrollController& controller;
    bool wasDown = false;
};

void runScript(ScrollController& controller, FakeMouseOwner& owner, ShellClock& clock, const Script& s)
{
    controller.setContentSize(s.contentWidth, s.contentHeight);
    for (const Point& p : s.snapPoints)
        controller.addSnapPoint(p.x, p.y);
    owner.frame(clock, false, 0, 0); // the first update measures the view
    // Scripts with snap points start on point 0; the others start at startScrollX.
    if (s.snapPoints.empty())
        controller.scrollToX(s.startScrollX);
    else
        controller.snapToPoint(0);
    for (size_t i = 0; i < s.frames.size(); ++i) {
        const Frame& f = s.frames[i];
        // An entry is replayed f.frames times and checked once, after its last repetition.
        for (int32_t n = 0; n < f.frames; ++n)
            owner.frame(clock, f.down, f.x, f.y);
        if (f.scrollX != ANY) {
            EXPECT_EQ(f.scrollX, controller.getScrollX()) << s.name << ", frame " << i;
        }
        if (f.scrollY != ANY) {
            EXPECT_EQ(f.scrollY, controller.getScrollY()) << s.name << ", frame " << i;
        }
    }
    if (s.finalPoint != ANY) {
        EXPECT_EQ(s.finalPoint, controller.getCurrentPoint()) << s.name;
    }
}

// Ten moves of 30 pixels to the left from x = 669: a fast drag that ends at x = 369.
std::vector<Frame> fastDragLeft()
{
    // The move to 669 is 31 pixels from the press and expects scroll 1; each later move covers 30
    // pixels in one 10 ms frame, which is 3000 pixels per second.
    std::vector<Frame> frames = {{true, 700, 300}, {true, 669, 300, 1}};
    for (int32_t x = 639; x >= 369; x -= 30)
        frames.push_back({true, x, 300});
    return frames;
}

// Appends tail to a copy of frames, so fastDragLeft's list can be joined to different endings.
std::vector<Frame> withRelease(std::vector<Frame> frames, const std::vector<Frame>& tail)
{
    frames.insert(frames.end(), tail.begin(), tail.end());
    return frames;
}

} // namespace

TEST(ScrollController, FrameScripts)
{
    // Each point's scroll is its x less 400: point 0 gives 0 and point 1 gives 800, as the glide
    // scripts expect.
    const std::vector<Point> snaps = {{400, 300}, {1200, 300}, {2000, 300}};
    // The expected values fit start plus drag less 30: 100 + 31 − 30 = 101. Past an edge, half of
    // that: (130 − 30) / 2 = 50 gives −50 at the near edge and 400 + 50 = 450 at the far one, and
    // 34 pixels give −2. The vertical drag of 50 gives scrollY 20. The slow release drags 700 −
    // 369 − 30 = 301, then holds 100 frames before letting go; the fast one lets go at once.
    const Script scripts[] = {
        {"a 25-pixel drag is not live; at 31 the content is 1 pixel off", 2000, 600, 100, {},
         {{true, 400, 300, 100}, {true, 375, 300, 100}, {true, 369, 300, 101}, {true, 300, 300, 170}}},
        {"a press released before the threshold leaves the view", 2000, 600, 100, {},
         {{true, 400, 300}, {true, 380, 310}, {false, 380, 310, 100, 0, 10}}},
        {"past the near edge the content follows at half speed, then springs back", 1200, 600, 0, {},
         {{true, 100, 300, 0}, {true, 230, 300, -50}, {false, 230, 300, -45}, {false, 230, 300, -40},
          {false, 230, 300, 0, ANY, 60}}},
        {"past the far edge likewise", 1200, 600, 400, {},
         {{true, 700, 300}, {true, 570, 300, 450}, {false, 570, 300, 445}, {false, 0, 0, 400, ANY, 60}}},
        {"the spring never moves slower than 30 pixels per second", 1200, 600, 0, {},
         {{true, 100, 300}, {true, 134, 300, -2}, {false, 134, 300, -1}, {false, 134, 300, 0, ANY, 3}}},
        {"content as wide as the view does not scroll across", 800, 600, 0, {},
         {{true, 400, 300}, {true, 0, 300, 0, 0}, {true, -500, 300, 0, 0}, {false, 0, 0, 0, 0, 30}}},
        {"narrower content settles where the two springs balance", 600, 600, 0, {},
         {{false, 0, 0, -105, 0, 300}}},
        {"a vertical drag moves only the scrollable axis", 800, 2000, 0, {},
         {{true, 400, 300}, {true, 400, 250, 0, 20}, {true, 100, 250, 0, 20}}},
        {"a slow release glides back to the nearest point", 3000, 600, 0, snaps,
         withRelease(fastDragLeft(), {{true, 369, 300, 301, ANY, 100}, {false, 369, 300, 0, ANY, 300}}), 0},
        {"a fast release glides to the point the drag was heading for", 3000, 600, 0, snaps,
         withRelease(fastDragLeft(), {{false, 369, 300, 800, ANY, 300}}), 1},
    };
    // Each script gets its own clock, controller and owner, so no motion carries over between
    // scripts.
    for (const Script& s : scripts) {
        ShellClock clock(10);
        ScrollController controller;
        FakeMouseOwner owner(controller);
        runScript(controller, owner, clock, s);
    }
}

TEST(ScrollController, FlingIsCappedAndStopsAfterFourTenthsOfASecond)
{
    ShellClock clock(10);
    ProbeController controller;
    // Content of 20000 with a start of 5000 keeps both edges far away, so no spring joins the
    // fling.
    Script s = {"fling", 20000, 600, 5000, {}, {{true, 700, 300}}};
    // Twenty moves after the press at 700, 30 pixels per 10 ms frame.
    for (int32_t x = 670; x >= 100; x -= 30) // 3000 pixels per second, to the left
        s.frames.push_back({true, x, 300});
    FakeMouseOwner owner(controller);
    runScript(controller, owner, clock, s);
    // Still held here: the tracked speed is near 3000, above the 2000 that the release cap leaves.
    ASSERT_GT(controller.getVelocityX(), 2500.0);
    double released = controller.getPositionX();
    // 2000 / 50 = 40 frames: after 39 the fling still moves, and the 40th brings it to rest, 0.4 s
    // at 10 ms each.
    for (int32_t n = 0; n < 39; ++n)
        owner.frame(clock, false, 100, 300);
    EXPECT_GT(controller.getVelocityX(), 0.0);
    owner.frame(clock, false, 100, 300);
    EXPECT_EQ(0.0, controller.getVelocityX());
    // From 2000 down by 50 per frame: 19.5 + 19 + ... + 0 pixels.
    EXPECT_NEAR(390.0, controller.getPositionX() - released, 1e-6);
    // A frame after rest must leave the position where it is.
    owner.frame(clock, false, 100, 300);
    EXPECT_NEAR(390.0, controller.getPositionX() - released, 1e-6);
}

TEST(ScrollController, TargetPointIsClampedAndClearsOnArrival)
{
    ShellClock clock(10);
    ScrollController controller;
    controller.setContentSize(3000, 600);
    for (int32_t x : {400, 1200, 2000})
        controller.addSnapPoint(x, 300);
    // snapToPoint jumps at once: the scroll is 0 with no update.
    controller.snapToPoint(0);
    EXPECT_EQ(0, controller.getScrollX());
    // Index 7 is clamped to the last point, 2.
    controller.setTargetPoint(7);
    EXPECT_EQ(2, controller.getTargetPoint());
    clock.frame();
    controller.update();
    // The target stays set until arrival; one 10 ms frame at the cap of 2000 pixels per second
    // moves 20 pixels.
    EXPECT_EQ(2, controller.getTargetPoint());
    EXPECT_EQ(20, controller.getScrollX()); // 2000 pixels per second at most
    // 1600 pixels at 2000 per second take 80 frames, so 300 frames are ample for the arrival.
    for (int32_t n = 0; n < 300; ++n) {
        clock.frame();
        controller.update();
    }
    EXPECT_EQ(-1, controller.getTargetPoint());
    EXPECT_EQ(2, controller.getCurrentPoint());
    // Point 2 at x 2000 ends at scroll 1600; the offset is the negated scroll, and view x 10 maps
    // to content x 1610.
    EXPECT_EQ(1600, controller.getScrollX());
    EXPECT_EQ(-1600, controller.getOffsetX());
    EXPECT_EQ(1610, controller.viewToContentX(10));

    // An out-of-range index is ignored, so the current point stays 2.
    controller.snapToPoint(3); // names no point
    EXPECT_EQ(2, controller.getCurrentPoint());
    // Clearing resets the current point to −1 and the scroll to 0.
    controller.clearSnapPoints();
    EXPECT_EQ(0, controller.getSnapPointCount());
    EXPECT_EQ(-1, controller.getCurrentPoint());
    EXPECT_EQ(0, controller.getScrollX());
}

TEST(ScrollController, PixelSnapRoundsScrollDownToEven)
{
    struct Case {
        int32_t in, out;
    } cases[] = {{3, 2}, {-3, -4}, {4, 4}, {0, 0}, {-1, -2}};
    ScrollController controller;
    // Pixel snap is a global switch, so it is turned off again at the end to leave other tests
    // unaffected.
    setPixelSnap(true);
    for (const Case& c : cases) {
        controller.setScrollX(c.in);
        controller.setScrollY(c.in);
        EXPECT_EQ(c.out, controller.getScrollX()) << c.in;
        EXPECT_EQ(c.out, controller.getScrollY()) << c.in;
    }
    setPixelSnap(false);
    controller.setScrollX(3);
    EXPECT_EQ(3, controller.getScrollX());
}
