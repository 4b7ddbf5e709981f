// FB_EntityTypes: the table of the 25 entity types as the editor and the level files know
// them: type numbers, editor names and the labels of the placement variables. The entity
// factory makes the entities; this table only names them, so the placements and the editor
// can use it without the entity classes.
#pragma once

#include <cstdint>

enum {
    FB_ENTITY_TYPE_COUNT = 25
};

namespace FB_EntityTypes {

// The editor name; "invalid" for the types the game alone makes and outside 0-24.
const char* getTypeName(int32_t type);
// The label of variable index (1-8); "invalid" for the unnamed types and outside 0-24,
// "Not Used" for indices the type does not name.
const char* getVarLabel(int32_t type, int32_t index);
// The editor may place the type (it has a name).
bool isPlaceable(int32_t type);

} // namespace FB_EntityTypes
