// FB_EntityTypes: one row per type, in type order.
#include "FB_EntityTypes.h"

namespace {

// Returned for a type outside the table or one without a name.
const char* const INVALID = "invalid";
const char* const NOT_USED = "Not Used";
const char* const PATH[4] = {"Path1 X", "Path1 Y", "Path2 X", "Path2 Y"};

// One table row: the editor name and the labels of variables 1-4.
struct TypeRow {
    const char* name;           // null: made by the game only
    const char* labels[4];      // variables 1-4; null: "Not Used"
};

// Rows are indexed by type number, so their order must match the numbers. The compiler rejects
// more than 25 rows. Any missing row would be zero-filled, with a null name, and so unplaceable. A
// shorter label list leaves its remaining slots null.
const TypeRow TYPES[FB_ENTITY_TYPE_COUNT] = {
    {"Finbolt", {}},                                             // 0 dolphin
    {nullptr, {}},                                               // 1 laser
    {nullptr, {}},                                               // 2 charged laser
    {"Missile Fish", {PATH[0], PATH[1], PATH[2], PATH[3]}},      // 3
    {nullptr, {}},                                               // 4 missile
    {"Gold Dolphin", {}},                                        // 5
    {"Turret", {}},                                              // 6
    {nullptr, {}},                                               // 7 turret laser
    {"Mine", {"Armored Mine"}},                                  // 8
    {"Auto Gun", {}},                                            // 9
    {"Bird", {"Path X2"}},                                       // 10
    {nullptr, {}},                                               // 11 bomb
    {"Electric Eel", {}},                                        // 12
    {"TNT Turtle", {PATH[0], PATH[1], PATH[2], PATH[3]}},        // 13
    {"Evil Dolphin", {PATH[0], PATH[1], PATH[2], PATH[3]}},      // 14
    {nullptr, {}},                                               // 15 evil laser
    {"Robo Shark", {"Pass Frequency", "Start On Left"}},         // 16
    {"Drone", {"Travel Distance", "Rate of Fire"}},              // 17
    {"Ornament", {"Plant: 0-1  Rock: 2-3"}},                     // 18
    {nullptr, {}},                                               // 19 torpedo
    {nullptr, {}},                                               // 20 laser sword
    {nullptr, {}},                                               // 21 bullet
    {"Powerup", {"0:Tor 1:Rap 2:Swo 3:4x", "Length"}},           // 22
    {nullptr, {}},                                               // 23 power laser
    {"Hoop", {}},                                                // 24
};

} // namespace

namespace FB_EntityTypes {

bool isPlaceable(int32_t type)
{
    // The range check comes first, so TYPES is never indexed out of bounds.
    return type >= 0 && type < FB_ENTITY_TYPE_COUNT && TYPES[type].name != nullptr;
}

// Both game-only types and out-of-range numbers answer "invalid".
const char* getTypeName(int32_t type) { return isPlaceable(type) ? TYPES[type].name : INVALID; }

const char* getVarLabel(int32_t type, int32_t index)
{
    if (!isPlaceable(type))
        return INVALID;
    // Only variables 1-4 can carry a label. Any other index, 5-8 included, answers "Not Used", and
    // so does a null slot. For example, a Drone gives "Rate of Fire" for index 2 and "Not Used"
    // for index 3. A Mine gives "Not Used" for index 2.
    if (index < 1 || index > 4 || !TYPES[type].labels[index - 1])
        return NOT_USED;
    return TYPES[type].labels[index - 1];
}

} // namespace FB_EntityTypes
