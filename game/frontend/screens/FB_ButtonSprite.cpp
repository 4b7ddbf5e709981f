// Front-end button sprites: one single-step animation per frame reference.
#include "FB_ButtonSprite.h"

#include "FB_Animation.h"
#include "FB_Sprite.h"
#include "FB_SpriteSheet.h"

namespace {

// One step per animation; the weight only matters relative to the others of its animation.
const double STEP_WEIGHT = 0.1;
const double ANIMATION_SECONDS = 1.0;

void addStepAnimations(FB_Sprite* sprite, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        sprite->addAnimation(ANIMATION_SECONDS);
        sprite->getLastAnimation()->addStep(i, false, false, STEP_WEIGHT);
        sprite->getLastAnimation()->normalizeWeights();
    }
    sprite->setAnimation(0);
}

} // namespace

FB_Sprite* makeStepSprite(FB_SpriteSheet* sheet, int32_t first, int32_t count)
{
    FB_Sprite* sprite = new FB_Sprite();
    for (int32_t i = 0; i < count; ++i)
        sprite->addFrame(sheet, first + i);
    addStepAnimations(sprite, count);
    return sprite;
}

FB_Sprite* makeSheetSprite(FB_SpriteSheet* sheet, int32_t animations)
{
    FB_Sprite* sprite = new FB_Sprite();
    sprite->addFrames(sheet, -1);
    addStepAnimations(sprite, animations);
    return sprite;
}
