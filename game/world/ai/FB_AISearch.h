// FB_AISearch: the search of the hunters and the eel once the player has been out of sight
// for a while: pick a random reachable water point within 500 px (inside the level, in water,
// in line of sight), swim there, and pick another on arrival (within 100 px) or after 5 s. A
// rejected candidate leaves the hunter idle for that frame; the next frame draws again.
#pragma once

class FB_Entity;

class FB_AISearch {
public:
    // One frame. True with the point to head for while searching; false in a frame spent
    // drawing a candidate (accepted or not).
    bool update(const FB_Entity* owner, double& x, double& y);

    bool isSearching() const { return searching; }
    double getX() const { return pointX; }
    double getY() const { return pointY; }
    double getTimer() const { return timer; }

private:
    bool searching = false;
    double pointX = 0.0, pointY = 0.0;
    double timer = 0.0;
};
