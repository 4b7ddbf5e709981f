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

// Front-end buttons, headings and widgets (BakePaintMenus.cpp, BakePaintWidgets.cpp)
void paintTitleButtons(cairo_t* cr, const BakeFrame& f);
void paintMenuButtons(cairo_t* cr, const BakeFrame& f);
void paintMenuButtons2(cairo_t* cr, const BakeFrame& f);
void paintSelectGameButtons(cairo_t* cr, const BakeFrame& f);
void paintSceneButtons(cairo_t* cr, const BakeFrame& f);
void paintHeading(cairo_t* cr, const BakeFrame& f);
void paintMenuTitles(cairo_t* cr, const BakeFrame& f);
void paintMapButton(cairo_t* cr, const BakeFrame& f);
void paintLevelButton(cairo_t* cr, const BakeFrame& f);
void paintMedals(cairo_t* cr, const BakeFrame& f);
void paintRadioButtons(cairo_t* cr, const BakeFrame& f);

// Help pictures (BakePaintHelp.cpp)
void paintSpaceBarHelp(cairo_t* cr, const BakeFrame& f);
void paintMouseHelp(cairo_t* cr, const BakeFrame& f);
void paintWasdHelp(cairo_t* cr, const BakeFrame& f);
void paintMouseHighlight(cairo_t* cr, const BakeFrame& f);

// Backdrops and logos (BakePaintBackdrops.cpp, BakePaintMap.cpp, BakePaintLogos.cpp)
void paintTitlePiece(cairo_t* cr, const BakeFrame& f);
void paintMapPiece(cairo_t* cr, const BakeFrame& f);
// The whole 800 x 600 action map in screen pixels (BakePaintMap.cpp).
void paintMapScene(cairo_t* cr);
void paintLogoHalf(cairo_t* cr, const BakeFrame& f);
void paintPublisherQuarter(cairo_t* cr, const BakeFrame& f);

// Comic panels (BakePaintComics.cpp with the scene kit of BakeComicKit.h)
void paintComicPanel(cairo_t* cr, const BakeFrame& f);

// Tile-set slots (BakePaintTiles.cpp, BakePaintCoral.cpp)
void paintWaterSlot(cairo_t* cr, const BakeFrame& f);
void paintSandSlot(cairo_t* cr, const BakeFrame& f);
void paintSkySlot(cairo_t* cr, const BakeFrame& f);
void paintRockSlot(cairo_t* cr, const BakeFrame& f);
void paintWaterDropSlot(cairo_t* cr, const BakeFrame& f);
void paintCoralSlot(cairo_t* cr, const BakeFrame& f);
void paintOrnamentSlot(cairo_t* cr, const BakeFrame& f);

// A terrain texture that repeats without seams, painted over the whole tile.
typedef void (*BakeSurface)(cairo_t* cr, Rgb base, unsigned seed);
// One auto-tile edge piece, solid below / right of its outline with a lit rim: kind 0 and 1 half
// edges, 2 and 3 outer corners (round, sloped), 4 and 5 inner corners (round, sloped). Every
// outline meets the tile's sides at their middles.
void bakeTerrainEdge(cairo_t* cr, int kind, BakeSurface surface, Rgb base, Rgb rim, unsigned seed);
