// FB_AITntTurtle: the TNT turtle's mind: the hunters' plan without weapons. It chases the
// chase point whether it sees the player or only remembers him, at full thrust in every state;
// its damage is its body blowing up on contact.
#pragma once

#include "FB_AIHunter.h"

class FB_AITntTurtle : public FB_AIHunter {
public:
    FB_AITntTurtle(FB_EnemyEntity* owner, double path1X, double path1Y, double path2X, double path2Y);

    void think() override;

protected:
    void chase() override;
    void afterMove() override;
};
