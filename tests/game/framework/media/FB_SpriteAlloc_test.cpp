// Updating and drawing sprites allocates nothing: this program counts every allocation.
#include <atomic>
#include <cstdlib>
#include <new>

#include "FB_MediaFixture.h"
#include "FB_Sprite.h"
#include "FB_SpriteSheet.h"

namespace {
// Counts every call to the counting operator new forms below, whichever thread makes it; the test
// reads it before and after the loop and compares.
std::atomic<long> g_allocations{0};
} // namespace

// Replaces the global operator new for the whole test program. A zero size still asks malloc for
// one byte so that the result is a distinct non-null pointer, and a failed malloc aborts instead
// of throwing.
void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    std::abort();
}
// The array form forwards to the single form so each array allocation is counted exactly once.
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow form counts as well but hands back malloc's null on failure instead of aborting.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
// Every replaced new gets its memory from malloc, so each delete form, sized or not, must release
// it with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class SpriteAllocTest : public FB_MediaFixture {};

TEST_F(SpriteAllocTest, AFrameOfUpdatesAndDrawsAllocatesNothing)
{
    FB_TestFrameClock clock;
    setLoader([](const std::string&, int* w, int* h) {
        *w = 256;
        *h = 64;
        return true;
    });
    FB_SpriteSheet sheet("strip.png", true, true);
    sheet.addFrameGrid(64, 64, -1);
    FB_Sprite sprite;
    sprite.addFrames(&sheet, -1);
    sprite.addAnimation(0.2);
    for (int i = 0; i < 4; ++i)
        sprite.getLastAnimation()->addStep(i, i % 2 == 1, false, 1);
    sprite.getLastAnimation()->normalizeWeights();
    sprite.setAnimation(0);
    FB_RecordingPicture* p = picture(sheet);

    // Taken after the sheet, sprite and animation are built, so setup allocations are excluded and
    // only the loop's are measured.
    long before = g_allocations.load();
    for (int frame = 0; frame < 20; ++frame) {
        clock.frame(16);
        // Reset each frame so the check at the end sees the draw calls of the last frame alone.
        p->drawCount = 0;
        sprite.update();
        sprite.draw(10, 20, false, false);
        sprite.drawRotated(10, 20, true, false, 30, 1.5, 0.5);
        sprite.drawBelowLine(10, 20, false, false, 40, 90, 1, 1);
        sprite.drawAboveLine(10, 20, false, false, 40, 0, 1, 1);
        sprite.drawFirstFrame(10, 20, 45, false, false, 1);
        sheet.drawFrameLeftOfLine(1, 10, 20, false, false, 0, 1, 1, 40);
        bool fx, fy;
        sprite.getCurrentFrame(fx, fy);
    }
    long allocations = g_allocations.load() - before;
    EXPECT_EQ(0, allocations);
    // Six is the number of recorded draws one pass of the loop body produces; a change to any draw
    // call above changes it.
    EXPECT_EQ(6, p->drawCount);
}

} // namespace
