// FB_EntityGrid: owns every entity of the level and drives them. The level is cut into square
// cells of 144 pixels, each listing the entities whose centre lies in it. Around the camera
// two windows of cells are kept: the inner one is drawn; the larger outer one is updated,
// collided with the tiles and paired for entity collision. Entities outside it stay frozen
// until the camera comes near; shots that leave it are deleted.
//
// No list is changed while it is walked: removal and moving between cells wait for the
// removal pass, and entities made during the frame wait in the pending list. A step allocates
// nothing. Every entity that leaves (removal pass, edge ring, clear, resize, shutdown) runs
// its removal hook first; the player's dolphin is never deleted here but handed to the player
// reference, which keeps it readable and frees it later.
#pragma once

#include <cstdint>

class FB_Entity;

namespace FB_EntityGrid {

const int32_t CELL_SIZE = 144;

// Start-up: a level of 10000 x 5000 with every cell empty. Again after shutdown (tests).
void init();
// Deletes every entity of every cell and of the pending list and the cells, then lets the
// player reference free the dolphin it holds.
void shutdown();
// A new level size: the cells that fit both sizes keep their entities, the others are emptied
// (their entities leave), the stored camera goes back to 0, 0. A size below one cell, above
// 65536 or not finite is refused with one log line (false) and nothing changes.
bool resize(double width, double height);
// Every entity of every cell and of the pending list leaves; the cells stay.
void clear();
// Appends the entity to the list of its cell (placement spawning). An entity already in the
// grid is refused.
bool add(FB_Entity* entity);
// Appends to the pending list: for entities made during the update pass (shots, bombs).
bool addPending(FB_Entity* entity);
// The frame's entity work: windows, update pass, tile pass, removal pass, edge ring, pending
// pass, pair pass.
void step(double camX, double camY);
// Draw, over the inner window around the camera the tiles are drawn with, the entities
// without (with) drawnInFront. The camera is the caller's, not the last step's: a frame drawn
// before the first step of a level (a help window on entering it) shows them in place.
void drawBack(double camX, double camY);
void drawFront(double camX, double camY);
// Entities with countedEnemy in every cell.
int32_t countCountedEnemies();
// The live homing target nearest to the point within the outer window; null when none.
FB_Entity* findNearestTarget(double px, double py);

// The cell of the entity's centre, clamped to the grid; a projectile that needed clamping is
// marked for removal.
void cellOf(FB_Entity* entity, int32_t& column, int32_t& row);
int32_t getColumns();
int32_t getRows();
double getLevelWidth();
double getLevelHeight();
// Windows of the last step, as first and last column and row, clamped to the grid.
void getInnerWindow(int32_t& c0, int32_t& c1, int32_t& r0, int32_t& r1);
void getOuterWindow(int32_t& c0, int32_t& c1, int32_t& r0, int32_t& r1);
// Reading the lists (tests, tools): the entities of a cell in order, the pending count.
int32_t countInCell(int32_t column, int32_t row);
FB_Entity* getInCell(int32_t column, int32_t row, int32_t index);
int32_t countPending();
// Every entity of every cell plus the pending ones.
int32_t countAll();

} // namespace FB_EntityGrid
