// The frame painters of the picture baker, one per picture file or tile-set slot.
#pragma once

#include "BakeArt.h"

// Creatures (BakePaintCreatures.cpp, BakePaintDolphin.cpp)
void paintDolphin(cairo_t* cr, const BakeFrame& f);
// The player's dolphin in its resting side view, eye at `eye`, for portraits.
void drawDolphinSide(cairo_t* cr, Pt eye, double scale);
// A leaping dolphin silhouette filled with `c` (coin and counter emblems), about 28 x 22 at scale 1.
void dolphinEmblem(cairo_t* cr, double cx, double cy, double scale, Rgb c);
void paintLaserFish(cairo_t* cr, const BakeFrame& f);
void paintBird(cairo_t* cr, const BakeFrame& f);
void paintEel(cairo_t* cr, const BakeFrame& f);
void paintTurtle(cairo_t* cr, const BakeFrame& f);
void paintShark(cairo_t* cr, const BakeFrame& f);
void paintGoldDolphin(cairo_t* cr, const BakeFrame& f);
void paintHealthHead(cairo_t* cr, const BakeFrame& f);
void paintEvilEye(cairo_t* cr, const BakeFrame& f);

// Machines and shots (BakePaintMachines.cpp)
void paintLaser(cairo_t* cr, const BakeFrame& f);
void paintParticles(cairo_t* cr, const BakeFrame& f);
void paintMissile(cairo_t* cr, const BakeFrame& f);
void paintTurret(cairo_t* cr, const BakeFrame& f);
void paintMines(cairo_t* cr, const BakeFrame& f);
void paintAutoGun(cairo_t* cr, const BakeFrame& f);
void paintBomb(cairo_t* cr, const BakeFrame& f);
void paintDrone(cairo_t* cr, const BakeFrame& f);
void paintTorpedo(cairo_t* cr, const BakeFrame& f);
void paintBullet(cairo_t* cr, const BakeFrame& f);

// Interface pictures (BakePaintUi.cpp)
void paintGoldHud(cairo_t* cr, const BakeFrame& f);
void paintArrow(cairo_t* cr, const BakeFrame& f);
void paintArrowCursor(cairo_t* cr, const BakeFrame& f);
void paintCrosshair(cairo_t* cr, const BakeFrame& f);
void paintHand(cairo_t* cr, const BakeFrame& f);
void paintPowerupIcons(cairo_t* cr, const BakeFrame& f);
void paintPowerupOverlays(cairo_t* cr, const BakeFrame& f);
void paintBall(cairo_t* cr, const BakeFrame& f);
void paintBallBlue(cairo_t* cr, const BakeFrame& f);
void paintButtonLeft(cairo_t* cr, const BakeFrame& f);
void paintButtonMiddle(cairo_t* cr, const BakeFrame& f);
void paintButtonRight(cairo_t* cr, const BakeFrame& f);
void paintWindowFrame(cairo_t* cr, const BakeFrame& f);

// Tile-set slots (BakePaintTiles.cpp, BakePaintCoral.cpp)
void paintWaterSlot(cairo_t* cr, const BakeFrame& f);
void paintSandSlot(cairo_t* cr, const BakeFrame& f);
void paintSkySlot(cairo_t* cr, const BakeFrame& f);
void paintRockSlot(cairo_t* cr, const BakeFrame& f);
void paintWaterDropSlot(cairo_t* cr, const BakeFrame& f);
void paintCoralSlot(cairo_t* cr, const BakeFrame& f);
void paintOrnamentSlot(cairo_t* cr, const BakeFrame& f);
