// drawRectOutline draws its four lines on the shell's drawing picture in a fixed order.
#include "FB_UtilsScreen.h"
#include "FB_GameScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/RecordingGraphic.h"

namespace {

class LineRecorder : public RecordingGraphic {
public:
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override
    {
        lines.push_back({x1, y1, x2, y2, r, g, b, a});
    }
    std::vector<std::array<float, 8>> lines;
};

} // namespace

TEST(UtilsScreen, RectOutlineIsTopBottomLeftRight)
{
    LineRecorder picture;
    setPrimitiveGraphic(&picture);
    drawRectOutline(10, 20, 110.5, 70, 1, 0.5, 0.25, 0.75);
    setPrimitiveGraphic(nullptr);
    const std::vector<std::array<float, 8>> expected = {
        {10, 20, 110.5f, 20, 1, 0.5f, 0.25f, 0.75f},
        {10, 70, 110.5f, 70, 1, 0.5f, 0.25f, 0.75f},
        {10, 20, 10, 70, 1, 0.5f, 0.25f, 0.75f},
        {110.5f, 20, 110.5f, 70, 1, 0.5f, 0.25f, 0.75f},
    };
    EXPECT_EQ(expected, picture.lines);
    // Without the shell's picture nothing is drawn and nothing breaks.
    drawRectOutline(0, 0, 1, 1, 1, 1, 1, 1);
}
