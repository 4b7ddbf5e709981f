// FB_Waypoints: dropping the reached point.
#include "FB_Waypoints.h"

#include "FB_Utils.h"

void FB_Waypoints::reachedFirst(double x, double y)
{
    if (points.empty())
        return;
    // Strictly less: a follower exactly at the radius keeps the point.
    if (distance(x, y, points.front().x, points.front().y) < arriveRadius)
        points.erase(points.begin());
}
