// FB_EntityPlacement: one actor of a level as the level file and the editor keep it: its
// entity type, start position, start motion and eight type-specific variables. The level's
// start turns each placement into a live entity.
#pragma once

#include <cstdint>

// Entity type numbers the level modules name.
enum {
    FB_ENTITY_DOLPHIN = 0,
    FB_ENTITY_GOLD_FISH = 5,
    FB_ENTITY_ORNAMENT = 18,
    FB_ENTITY_HOOP = 24
};

class FB_EntityPlacement {
public:
    // Values in the level file, in this order.
    static const int32_t VALUE_COUNT = 14;
    static const int32_t FILE_BYTES = VALUE_COUNT * 4;

    // Every field 0.
    FB_EntityPlacement() = default;
    FB_EntityPlacement(int32_t type, int32_t x, int32_t y) : type(type), x(x), y(y) {}

    // The entity through the spawn hook; with "No Enemies" on only the player, gold
    // dolphins and ornaments spawn.
    void spawn() const;
    // Closer than 25 pixels to the point.
    bool isNear(int32_t px, int32_t py) const;
    bool isInsideLevel() const;
    // The editor's name of the type and the label of variable index (1-8).
    const char* getTypeName() const;
    const char* getVarLabel(int32_t index) const;
    // The editor's label box; nothing off screen.
    void drawLabel(double camX, double camY) const;

    // The values in file order; index 0-13 (0 for any other index).
    int32_t getValue(int32_t index) const;
    void setValue(int32_t index, int32_t value);

    int32_t type = 0;
    int32_t x = 0, y = 0;
    int32_t velX = 0, velY = 0;
    int32_t rotation = 0;
    int32_t vars[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};
