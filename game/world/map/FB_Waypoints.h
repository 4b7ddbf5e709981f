// FB_Waypoints: the points a path search answers (cell centres, goal first), owned by the
// caller of the search. A follower heads for the first point and drops it once within the
// arrive radius of half a cell.
#pragma once

#include <cstddef>
#include <vector>

class FB_Waypoints {
public:
    FB_Waypoints() {}

    void clear() { points.clear(); }
    void add(double x, double y) { points.push_back(Point{x, y}); }
    // The first point; 0 when there is none.
    double getFirstX() const { return points.empty() ? 0.0 : points.front().x; }
    double getFirstY() const { return points.empty() ? 0.0 : points.front().y; }
    // Drops the first point when (x, y) lies strictly within the arrive radius of it; nothing
    // when there are no points.
    void reachedFirst(double x, double y);

    size_t size() const { return points.size(); }
    bool empty() const { return points.empty(); }
    double getX(size_t i) const { return points[i].x; }
    double getY(size_t i) const { return points[i].y; }
    double getArriveRadius() const { return arriveRadius; }

private:
    struct Point {
        double x, y;
    };
    std::vector<Point> points;
    double arriveRadius = 32.0;
};
