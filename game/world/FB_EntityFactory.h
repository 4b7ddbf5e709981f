// FB_EntityFactory: the one place where entities are made: a type number (0-24) and the
// values of a placement become a new object of the matching class, which the caller owns and
// hands to the entity grid. The editor's names and labels come from the type table.
//
// A type whose class is not part of the game yet makes no entity, like a number outside 0-24.
#pragma once

#include <cstdint>

class FB_Entity;

namespace FB_EntityFactory {

// Every entity class's constructor arguments, in their order; variables 5-8 ride along so a
// placement can be passed whole, and no class reads them.
struct Args {
    int32_t x, y;
    int32_t var1, var2, var3;
    double vx, vy, angle;
    int32_t var4;
};

// A class's maker; null for a type whose class does not exist yet.
typedef FB_Entity* (*Maker)(const Args& args);

// Null for a type outside 0-24 or without a class. A new dolphin (type 0) becomes the player
// and then the camera's target.
FB_Entity* create(int32_t type, int32_t x, int32_t y, int32_t var1, int32_t var2, int32_t var3, double vx,
                  double vy, double angle, int32_t var4, int32_t var5 = 0, int32_t var6 = 0, int32_t var7 = 0,
                  int32_t var8 = 0);
const char* getTypeName(int32_t type);
const char* getVarLabel(int32_t type, int32_t index);
// The maker of a type (null when none or outside 0-24).
Maker getMaker(int32_t type);

} // namespace FB_EntityFactory
