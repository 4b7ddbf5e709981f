// FB_HoopHalves: what a hoop offers the player's dolphin so that its ring seems to pass around
// the dolphin's body: the dolphin draws every hoop's back half, then itself, then the front
// halves. The hoop entity implements it; the dolphin holds the hoops it was given only until
// its next draw and forgets a hoop that leaves play before that.
#pragma once

class FB_HoopHalves {
public:
    virtual void drawBackHalf(double camX, double camY) = 0;
    virtual void drawFrontHalf(double camX, double camY) = 0;

protected:
    ~FB_HoopHalves() {}
};
