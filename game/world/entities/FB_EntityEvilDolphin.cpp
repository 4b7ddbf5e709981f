// FB_EntityEvilDolphin: the evil dolphin's row, the player's sprite and circles, and its eye.
#include "FB_EntityEvilDolphin.h"

#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteFrame.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"

namespace {

// The count 5 passed in TRAITS must match the number of entries here.
const FB_EnemyCircle CIRCLES[] = {{9, -48, 5}, {11, -32, 1}, {16, -6, 0}, {16, 22, 2}, {12, 44, 5}};
const FB_EnemyTraits TRAITS = {128, 64, 3, 4, 1, 1.0, 0.15, 0.6, 1.0, 1.0, true, true, true, true, 1000, 0, true, false,
                           0.1, true, true, CIRCLES, 5, FB_ENEMY_DEATH_SHRINK, nullptr};
// These indices follow the order of addAnimation in the constructor: 0 swim, 1 rest, 2 slow, 3
// flip, 4 turn, 5 unused.
const int32_t REST_ANIMATION = 1;
const int32_t SLOW_SWIM_ANIMATION = 2;
const int32_t EYE_HOTSPOT = 1;
// The eye picture is 16 x 16, centred on the hotspot.
const double EYE_HALF = 8.0;

} // namespace

FB_EntityEvilDolphin::FB_EntityEvilDolphin(double x, double y, double vx, double vy, double angle)
    : FB_EnemyEntity(TRAITS, x, y, vx, vy, angle)
{
    // The three sheets are appended in order, so the frame numbers in the steps below count across
    // all of them, up to frame 20.
    makeSprite(FB_SHEET_FINBOLT1, -1);
    sprite->addFrames(FB_SpriteBank::get(FB_SHEET_FINBOLT2), -1);
    sprite->addFrames(FB_SpriteBank::get(FB_SHEET_FINBOLT3), -1);
    const Step swim[] = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}};
    const Step rest[] = {{8}, {9}, {10}, {9}};
    const Step slow[] = {{8}, {9}, {10}, {11}, {12}, {11}, {10}, {9}};
    const Step flip[] = {{8, false, true}, {13, false, true}, {14, false, true}, {15}, {14}, {13}};
    const Step turn[] = {{8, true}, {16, true}, {17, true}, {18}, {17}, {16}};
    // Registered as animation 5; nothing in this file selects it.
    const Step unused[] = {{8}, {19}, {20}, {19}};
    addAnimation(0.8, swim);
    addAnimation(1.0, rest);
    addAnimation(1.0, slow);
    addAnimation(0.3, flip);
    addAnimation(0.3, turn);
    addAnimation(0.5, unused);
    // The dolphin starts at rest.
    sprite->setAnimation(REST_ANIMATION);
    makeCircles(CIRCLES);
}

void FB_EntityEvilDolphin::draw(double camX, double camY)
{
    FB_Entity::draw(camX, camY);
    // Without the hotspot, with the eye hidden in this frame, or with no eye sheet loaded, only
    // the body is drawn.
    const FB_Hotspot* eye = getHotspot(EYE_HOTSPOT);
    FB_SpriteSheet* picture = FB_SpriteBank::get(FB_SHEET_EVILEYE);
    if (!eye || !eye->isVisible() || !picture)
        return;
    double hx, hy;
    getHotspotPosition(EYE_HOTSPOT, hx, hy);
    // The picture's top-left corner, in screen pixels: a hotspot at (500, 300) with the camera at
    // (100, 50) draws at (392, 242).
    picture->drawFrame(0, truncateToInt32(hx - EYE_HALF - camX), truncateToInt32(hy - EYE_HALF - camY), false, false);
}

bool FB_EntityEvilDolphin::isAnimationBusy()
{
    const int32_t current = getCurrentAnimation();
    // The fast swim (animation 0) counts as busy, like the flip, the turn and animation 5.
    return current != REST_ANIMATION && current != SLOW_SWIM_ANIMATION;
}
