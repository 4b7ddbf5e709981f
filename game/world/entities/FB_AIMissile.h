// FB_AIMissile: the missile's mind, beside its body. It pushes along its facing and turns onto
// the player only while he is within 800 px and 45 degrees of that facing; there is no
// line-of-sight test. Without a player it flies straight on.
#pragma once

#include "FB_AI.h"

class FB_AIMissile : public FB_AI {
public:
    explicit FB_AIMissile(FB_Entity* owner) : FB_AI(owner) {}
    void think() override;

private:
    double range = 800.0;
    double halfAngle = 45.0;
};
