// Drawing and measuring text allocates nothing: every operation a frame may call, counted
// through the global allocator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "TextFixtures.h"
#include "ZTrueText.h"


namespace {

// A cursor callback that does nothing, for the clipped and cursor-paragraph calls.
void noCursor(ZTextFace*, void*, int64_t, float, float, float, float) {}

// Runs one of every drawing and measuring call a frame may make while the global allocator is
// being counted, and returns how many allocations happened.
long allocationsOfAFrame(ZTextFace* face)
{
    const char* text = "Allocation-free text: 12 dolphins\nleap over 3 waves.";
    startCountingAllocations();
    face->drawString(text, 10, 10, -1, 1.0f);
    face->drawStringF(text, 10.5f, 10.0f, -1, 0.0f, 1.5f);
    face->drawStringRight(text, 300, 10, 0.0f);
    face->drawStringCenteredF(text, 0.0f, 300.0f, 10.0f, 0.0f);
    face->drawNumber(-1234567, 0, 0, 0.0f);
    face->drawStringClipped(text, 0, 0, 120, 30, -5, 2, 4, noCursor, nullptr, -1, 0.0f);
    int64_t x1 = 0, x2 = 0;
    face->getCharExtent(text, 0, 0, 0, 6, &x1, &x2, -1, 0.0f);
    face->getCharIndexAtX(text, 0, 0, 0, 50, true, -1, 0.0f);
    face->getStringWidth(text, -1, 0.0f, 1.0f);
    face->getNCharsWidth(text, 9, 0.0f, 1.0f);
    face->drawParagraph(text, 0, 150, 0, Z_TEXT_STYLE_JUSTIFIED, 0.0f, -1.0f);
    face->getParagraphHeight(text, 0, 150, 0, Z_TEXT_STYLE_CENTERED, 0.0f, -1.0f);
    face->drawParagraphWithCursor(text, 0, 0, 150, 40, 0, 0, 0, 12, noCursor, nullptr, 0.0f, -1.0f);
    int64_t l, t, r, b;
    face->getParagraphCursorRect(text, 0, 0, 150, 40, 0, 0, 0, 12, &l, &t, &r, &b, 0.0f, -1.0f);
    face->getParagraphIndexAt(text, 0, 0, 150, 40, 0, 0, 0, 30, 15, 0.0f, -1.0f);
    return stopCountingAllocations();
}

} // namespace

TEST(ZTextAllocation, DrawingAndMeasuringAllocateNothing)
{
    textfixtures::MonoFace mono;
    // Reserves room in the recording page's blit list up front, so that recording draws does not
    // count as the text code allocating.
    mono.page->blits.reserve(100000);
    EXPECT_EQ(allocationsOfAFrame(mono.face), 0);

    // A TrueType face from the system DejaVu font. Its page is fetched and reserved before
    // counting, so only the text calls are measured.
    ZTrueText face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    face.setHeightPt(12);
    auto* page = static_cast<RecordingGraphic*>(face.getPage(0));
    ASSERT_NE(page, nullptr);
    page->blits.reserve(100000);
    EXPECT_EQ(allocationsOfAFrame(&face), 0);
}
