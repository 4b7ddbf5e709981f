// FB_AITorpedo1: the torpedo's mind, beside its body. With a target it turns at up to 400
// degrees a second onto the intercept heading; it always thrusts along its facing. The
// target is not owned: the torpedo locks clear it before the target leaves play.
#pragma once

#include "FB_AI.h"

class FB_AITorpedo1 : public FB_AI {
public:
    explicit FB_AITorpedo1(FB_Entity* owner) : FB_AI(owner) {}
    void think() override;

    void setTarget(FB_Entity* entity) { target = entity; }
    FB_Entity* getTarget() const { return target; }

private:
    FB_Entity* target = nullptr;
};
