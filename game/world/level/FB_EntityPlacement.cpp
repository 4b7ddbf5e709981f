// FB_EntityPlacement: spawning, the editor's queries and its label.
#include "FB_EntityPlacement.h"

#include <string>

#include "FB_EntityTypes.h"
#include "FB_Fonts.h"
#include "FB_GameScreen.h"
#include "FB_LevelHooks.h"
#include "FB_UtilsScreen.h"
#include "FB_Utils.h"
#include "FB_World.h"
#include "ZGraphic.h"
#include "ZText.h"


namespace {

// The cheat number that spawn checks for "No Enemies".
const int32_t FB_CHEAT_NO_ENEMIES = 15;
// The isNear radius in pixels. The comparison is strict, so a point exactly 25 away is not near.
const double NEAR_DISTANCE = 25.0;
// The text face's default encoding.
const int64_t DEFAULT_ENCODING = -1;

} // namespace

void FB_EntityPlacement::spawn() const
{
    // With the cheat on, only the dolphin, gold fish and ornament types get through. Every other
    // type, hoops included, is silently skipped.
    if (FB_LevelHook::cheatOn(FB_CHEAT_NO_ENEMIES) && type != FB_ENTITY_DOLPHIN && type != FB_ENTITY_GOLD_FISH &&
        type != FB_ENTITY_ORNAMENT)
        return;
    // The live entity is made by the level hook. Without a registered spawnPlacement, nothing is
    // spawned.
    const FB_LevelHooks& hooks = FB_LevelHooksStore::get();
    if (hooks.spawnPlacement)
        hooks.spawnPlacement(*this);
}

bool FB_EntityPlacement::isNear(int32_t px, int32_t py) const
{
    return distance(px, py, x, y) < NEAR_DISTANCE;
}

bool FB_EntityPlacement::isInsideLevel() const { return FB_World::isInsideLevel(x, y); }
const char* FB_EntityPlacement::getTypeName() const { return FB_EntityTypes::getTypeName(type); }
const char* FB_EntityPlacement::getVarLabel(int32_t index) const { return FB_EntityTypes::getVarLabel(type, index); }

void FB_EntityPlacement::drawLabel(double camX, double camY) const
{
    // Screen position relative to the camera, truncated toward zero.
    const int32_t sx = truncateToInt32(x - camX), sy = truncateToInt32(y - camY);
    // A label whose centre lies outside this fixed screen window is not drawn at all.
    if (sx < -99 || sx >= 900 || sy < -14 || sy >= 615)
        return;
    ZText* font = FB_Fonts::getFont(0);
    ZGraphic* primitive = getPrimitiveGraphic();
    if (!font || !primitive)
        return;
    const char* name = getTypeName();
    // The box is the text width plus 4 pixels of padding on each side, centred on the placement.
    // For example, w 40 and h 16 at (100, 50) give the box 76..124 by 38..62.
    const int32_t w = truncateToInt32(font->getStringWidth(name, DEFAULT_ENCODING, 1.0f, 1.0f));
    const int32_t h = FB_Fonts::getLineHeight(0);
    const double x1 = sx - w / 2.0 - 4, y1 = sy - h / 2.0 - 4, x2 = sx + w / 2.0 + 4, y2 = sy + h / 2.0 + 4;
    primitive->fillRect(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                        static_cast<float>(y2), 1.0f, 0.5f, 0.5f, 0.5f);
    // The text uses integer halves, so an odd width puts it half a pixel left of the box centre.
    font->drawString(name, sx - w / 2, sy - h / 2, DEFAULT_ENCODING, 1.0f);
    drawRectOutline(x1, y1, x2, y2, 1, 1, 1, 1);
}

// Index 0 is the type, 1-2 the position, 3-4 the velocity, 5 the rotation and 6-13 vars 0-7. For
// example, index 9 reads vars[3].
int32_t FB_EntityPlacement::getValue(int32_t index) const
{
    switch (index) {
    case 0: return type;
    case 1: return x;
    case 2: return y;
    case 3: return velX;
    case 4: return velY;
    case 5: return rotation;
    default: return index >= 6 && index < VALUE_COUNT ? vars[index - 6] : 0;
    }
}

// Mirrors getValue index for index, and the level reader relies on that order. An index outside
// 0-13 is ignored.
void FB_EntityPlacement::setValue(int32_t index, int32_t value)
{
    switch (index) {
    case 0: type = value; break;
    case 1: x = value; break;
    case 2: y = value; break;
    case 3: velX = value; break;
    case 4: velY = value; break;
    case 5: rotation = value; break;
    default:
        if (index >= 6 && index < VALUE_COUNT)
            vars[index - 6] = value;
    }
}
