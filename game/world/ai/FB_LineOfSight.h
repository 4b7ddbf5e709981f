// Line of sight through the tile world: whether a straight line between two points crosses a
// solid part of any collision cell. The walk samples the line every 5 pixels from the first
// point and tests each newly entered cell against the whole segment; the cell of the second
// point must be reached within 399 samples (1990 pixels), so farther targets are never seen.
// Points outside the level map to the border cells.
#pragma once

class FB_Box;

// A segment held as its two ends, sorted by y, and the line through them.
class FB_LineSegment {
public:
    // The first point is the end with the smaller y (the second given end when both y match).
    // Ends less than 1 px apart in x make a vertical segment (slope and intercept 0).
    FB_LineSegment(double x1, double y1, double x2, double y2);

    // Touching edges count: the box must not lie wholly beside the segment's bounds, and its
    // corners must not all lie on one side of the line.
    bool intersectsBox(const FB_Box& box) const;
    // 1 or 2: which side of the line the point is on.
    int sideOf(double x, double y) const;
    // The two lines meet at an x within both segments' x ranges (ends included); nearly
    // parallel lines (slopes within 0.01) never cross. Vertical segments use their stored
    // slope and intercept of 0.
    bool crosses(const FB_LineSegment& other) const;
    void draw(double camX, double camY) const;

    double getFirstX() const { return m_firstX; }
    double getFirstY() const { return m_firstY; }
    double getSecondX() const { return m_secondX; }
    double getSecondY() const { return m_secondY; }
    bool isVertical() const { return m_vertical; }
    double getSlope() const { return m_slope; }
    double getIntercept() const { return m_intercept; }

private:
    double m_firstX, m_firstY, m_secondX, m_secondY;
    double m_minY, m_maxY, m_minX, m_maxX;
    double m_slope = 0.0, m_intercept = 0.0;
    bool m_vertical = false;
};

// True when the walk from (fromX, fromY) reaches the cell of (toX, toY) without meeting a
// blocking cell. Identical points answer whether their own cell lets the (empty) segment
// through, without dividing by the zero length.
bool lineOfSightClear(double fromX, double fromY, double toX, double toY);
