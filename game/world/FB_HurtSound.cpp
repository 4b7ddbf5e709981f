// FB_HurtSound: the damage sum and the squeal's spacing.
#include "FB_HurtSound.h"

#include "FB_EntityDolphin.h"
#include "FB_FrameTimer.h"
#include "FB_SoundFX.h"

namespace {

double g_sinceSqueal = 0.0;
double g_damage = 0.0;
double g_lastHealth = 0.0;
int g_squeals = 0;

const double SQUEAL_DAMAGE = 5.0;
const double SQUEAL_SPACING = 0.5;

} // namespace

namespace FB_HurtSound {

void reset()
{
    g_sinceSqueal = 0.0;
    g_damage = 0.0;
    g_lastHealth = 0.0;
    g_squeals = 0;
}

void onLeave() {}

void update()
{
    const FB_EntityDolphin* player = FB_EntityDolphin::getPlayerDolphin();
    if (!player)
        return;
    g_sinceSqueal += FB_FrameTimer::frameDelta();
    const double h = player->getHealth();
    // The first update after reset has g_lastHealth 0, so the loss is negative and nothing sums; a
    // frame without loss clears the sum, so losses of 3 and 3 in two frames squeal, while 3, 0, 3
    // does not.
    const double loss = g_lastHealth - h;
    g_damage = loss > 0.0 ? g_damage + loss : 0.0;
    // When 5 is reached within 0.5 s of the last squeal, the sum keeps growing until the spacing
    // has passed.
    if (g_damage >= SQUEAL_DAMAGE && g_sinceSqueal >= SQUEAL_SPACING) {
        playSoundAt(FB_SFX_SQUEAL, player->getX(), player->getY(), 1.0);
        ++g_squeals;
        g_damage = 0.0;
        g_sinceSqueal = 0.0;
    }
    g_lastHealth = h;
}

int getSquealCount() { return g_squeals; }

} // namespace FB_HurtSound
