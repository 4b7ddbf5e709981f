// Electric arcs: the joints' walk stays in its box with bounded speed over long runs and
// bounces at the edges; the joints' places on the line; the nearest point and its ties; the
// lines drawn through the joints.
#include <cmath>
#include <vector>

#include "FB_ElectricArc.h"
#include "FB_GameScreen.h"
#include "engine/NullGraphic.h"
#include "game/world/WorldClock.h"

namespace {

class LineRecorder : public NullGraphic {
public:
    struct Line {
        float x1, y1, x2, y2, r, g, b, a;
    };
    std::vector<Line> lines;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override
    {
        lines.push_back(Line{x1, y1, x2, y2, r, g, b, a});
    }
};

class ElectricArcTest : public MapFixture {};

TEST_F(ElectricArcTest, JointsStayInTheirBoxAtBoundedSpeed)
{
    // Long frames bounce often; short ones walk smoothly.
    for (double frame : {1.0 / 32.0, 0.05, 1.0 / 64.0}) {
        clock.setFrame(frame);
        clock.frame();
        FB_ElectricArc arc(5);
        for (int i = 0; i < 10000; ++i) {
            arc.update(100, 100, 300, 100);
            for (int32_t j = 1; j <= arc.getJointCount(); ++j) {
                const FB_ArcJoint& joint = arc.getJoint(j);
                ASSERT_GE(joint.getX(), -10.0);
                ASSERT_LE(joint.getX(), 10.0);
                ASSERT_GE(joint.getY(), -10.0);
                ASSERT_LE(joint.getY(), 10.0);
                ASSERT_LE(std::fabs(joint.getVelocityX()), 400.0);
                ASSERT_LE(std::fabs(joint.getVelocityY()), 400.0);
            }
        }
    }
}

TEST_F(ElectricArcTest, JointBouncesAtTheEdgeWithItsVelocityReversed)
{
    clock.setFrame(0.05);
    clock.frame();
    FB_ArcJoint joint;
    bool bounced = false;
    for (int i = 0; i < 2000 && !bounced; ++i) {
        const double before = joint.getVelocityX();
        joint.update();
        if (std::fabs(joint.getX()) == 10.0) {
            bounced = true;
            // Reversed after the clamp: it now heads back inside.
            EXPECT_LT(joint.getX() * joint.getVelocityX(), 0.0);
            EXPECT_GT(before * joint.getX(), -1e-9);
        }
    }
    EXPECT_TRUE(bounced);
}

TEST_F(ElectricArcTest, JointPlacesNearestPointAndLines)
{
    FB_ElectricArc arc(5);
    arc.update(0, 0, 600, 0);
    for (int32_t i = 1; i <= 5; ++i) {
        double x, y;
        arc.getJointPoint(i, x, y);
        EXPECT_NEAR(100.0 * i + arc.getJoint(i).getX(), x, 1e-9);
        EXPECT_NEAR(arc.getJoint(i).getY(), y, 1e-9);
    }
    // Halfway between start and end, far from every joint: the start wins the tie.
    FB_ElectricArc bare(0);
    bare.update(0, 0, 100, 0);
    double x, y, d;
    bare.findNearestPoint(50, 500, x, y, d);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
    EXPECT_DOUBLE_EQ(std::sqrt(50.0 * 50.0 + 500.0 * 500.0), d);
    // A joint nearer than both ends wins.
    arc.findNearestPoint(300, 0, x, y, d);
    EXPECT_LE(d, std::sqrt(200.0));

    LineRecorder picture;
    setPrimitiveGraphic(&picture);
    arc.draw(10, 20, 0.5f, 1.0f, 0.0f);
    bare.draw(0, 0, 1, 1, 1);
    setPrimitiveGraphic(nullptr);
    ASSERT_EQ(7u, picture.lines.size());
    EXPECT_EQ(-10, picture.lines[0].x1);
    EXPECT_EQ(-20, picture.lines[0].y1);
    EXPECT_EQ(590, picture.lines[5].x2);
    EXPECT_EQ(0.5f, picture.lines[0].r);
    EXPECT_EQ(1.0f, picture.lines[0].a);
    for (size_t i = 1; i < 6; ++i)
        EXPECT_EQ(picture.lines[i - 1].x2, picture.lines[i].x1);
    // Without joints: one line from start to end.
    EXPECT_EQ(0, picture.lines[6].x1);
    EXPECT_EQ(100, picture.lines[6].x2);

    // Coinciding ends: a small tangle within 10 px of the point.
    FB_ElectricArc tangle(5);
    tangle.update(400, 400, 400, 400);
    for (int32_t i = 1; i <= 5; ++i) {
        tangle.getJointPoint(i, x, y);
        EXPECT_LE(std::fabs(x - 400), 10.0);
        EXPECT_LE(std::fabs(y - 400), 10.0);
    }
}

} // namespace
